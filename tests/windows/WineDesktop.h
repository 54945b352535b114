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

    // The work area that programs get, in the desktop's pixels: the desktop
    // less its taskbar, as on Windows and up to Wine 8; the whole desktop
    // under Wine 10, whose taskbar reserves nothing. None until the desktop
    // (and the taskbar it leaves out) is shown.
    std::optional<ScreenArea> workArea() const;
    // A window inside the desktop, in the desktop's pixels.
    std::optional<ScreenArea> placeOf(unsigned long window) const;
    // The largest window shown inside a program's frame: its picture.
    std::optional<unsigned long> pictureIn(unsigned long frame) const;

private:
    std::optional<unsigned long> desktopWindow() const;

    struct _XDisplay* connection;
    bool taskbarReservesItsStrip;
};
