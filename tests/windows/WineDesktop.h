#pragma once

#include "DesktopScreen.h"

#include <optional>
#include <string>

// A Wine virtual desktop named "shell", which has a taskbar,
// as X shows it: one window for the desktop, and inside it a window for the
// taskbar and one for each program's frame, which Wine draws itself, with
// the program's picture in a window of its own inside the frame.
class WineDesktop {
public:
    explicit WineDesktop(const std::string& display);
    ~WineDesktop();
    WineDesktop(const WineDesktop&) = delete;
    WineDesktop& operator=(const WineDesktop&) = delete;

    // The desktop less its taskbar, in the desktop's pixels; none until
    // the desktop and its taskbar are shown.
    std::optional<ScreenArea> workArea() const;
    // The whole desktop; none until it is shown.
    std::optional<ScreenArea> wholeDesktop() const;
    // Whether Windows's work area leaves the taskbar out, as it does on
    // Windows and up to Wine 8. Wine 10's taskbar reserves nothing: the
    // work area that programs get there is the whole desktop.
    static bool taskbarReservesItsStrip();
    // A window inside the desktop, in the desktop's pixels.
    std::optional<ScreenArea> placeOf(unsigned long window) const;
    // The largest window shown inside a program's frame: its picture.
    std::optional<unsigned long> pictureIn(unsigned long frame) const;

private:
    std::optional<unsigned long> desktopWindow() const;

    struct _XDisplay* connection;
};
