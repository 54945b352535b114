#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Sees frames arrive on the screen as they arrive. Every frame a program
// displays is drawn into its window by the X server, which reports it at once
// to a client that asked for damage reports on the root window: the
// benchmark sleeps in poll() until then, reads the time, and only then looks
// at what the window shows, so no polling interval blurs the figure.
class ScreenWatcher {
public:
    using Clock = std::chrono::steady_clock;
    // A point of the 950 x 750 window and the colour it must show.
    struct Probe {
        int x, y;
        unsigned char r, g, b;
    };

    explicit ScreenWatcher(const std::string& display);
    ~ScreenWatcher();
    ScreenWatcher(const ScreenWatcher&) = delete;
    ScreenWatcher& operator=(const ScreenWatcher&) = delete;

    // Waits for the window titled "Plavorin" to show every probe; returns
    // when the frame that did arrived, or nothing after the timeout.
    std::optional<Clock::time_point> waitUntilShown(const std::vector<Probe>& probes,
                                                    std::chrono::seconds timeout);
    // Waits until no frame has arrived for quiet: the picture is at rest.
    bool waitUntilQuiet(std::chrono::milliseconds quiet, std::chrono::seconds timeout);
    // Stops the damage reports, which would cost the server a little while
    // CPU time is counted.
    void stopWatching();

    // Sends the keys through xdotool to the window found by waitUntilShown.
    void typeKey(const std::string& key) const;
    // Asks the window to close, as a window manager does.
    void close() const;

private:
    // Blocks until damage reports come or the deadline passes; the time the
    // last one was read, if any came.
    std::optional<Clock::time_point> nextFrames(Clock::time_point deadline);
    bool shows(const std::vector<Probe>& probes);

    ::Display* connection;
    std::string displayName;
    int damageEvent = 0;
    Damage damage = 0;
    ::Window window = 0;
};
