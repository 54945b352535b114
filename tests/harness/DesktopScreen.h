#pragma once

#include <optional>
#include <ostream>
#include <string>

struct _XDisplay;

// A rectangle of the screen in pixels, y downwards.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenArea& other) const {
        return left == other.left && top == other.top && width == other.width &&
               height == other.height;
    }
    bool holds(const ScreenArea& inner) const {
        return inner.left >= left && inner.top >= top &&
               inner.left + inner.width <= left + width &&
               inner.top + inner.height <= top + height;
    }
};

// "950 x 750 at (0, 0)", in test failures.
std::ostream& operator<<(std::ostream& out, const ScreenArea& area);

// The screen of a display as a desktop's window manager publishes it: the
// work area that its panels leave, and the frames it puts around windows.
// It can also play a panel: a dock that reserves a strip of the screen.
class DesktopScreen {
public:
    explicit DesktopScreen(const std::string& display);
    ~DesktopScreen();
    DesktopScreen(const DesktopScreen&) = delete;
    DesktopScreen& operator=(const DesktopScreen&) = delete;

    // _NET_WORKAREA of the current desktop, if a window manager set it.
    std::optional<ScreenArea> workArea() const;
    // The window with the frame that the window manager put around it
    // (_NET_FRAME_EXTENTS), once it has put one.
    std::optional<ScreenArea> framedWindow(unsigned long window) const;
    // Asks the window manager to maximize the window, as the button of its
    // title bar does.
    void maximize(unsigned long window);
    // Maps a dock along the bottom of the screen that reserves height
    // pixels, as a desktop's panel does; it stays while this object lives.
    void reserveBottom(int height);

private:
    _XDisplay* connection;
    unsigned long panel = 0;
};
