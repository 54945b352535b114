#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// Xfce's window manager, xfwm4, on a display, in a D-Bus session of its own
// where its settings daemon starts on demand: without it xfwm4 has no theme
// and draws no frame. Stopped when the test ends.
class XfceWindowManager {
public:
    // Returns once xfwm4 frames new windows.
    explicit XfceWindowManager(const std::string& display);
    ~XfceWindowManager();
    XfceWindowManager(const XfceWindowManager&) = delete;
    XfceWindowManager& operator=(const XfceWindowManager&) = delete;

private:
    std::unique_ptr<ChildProcess> session;
};
