#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// A fresh Xvfb server of its own for one test, stopped when the test ends.
// Every test gets a display nobody else uses, so tests run in parallel and a
// window search never finds the window of an earlier run.
class VirtualDisplay {
public:
    // Starts the server, with a screen of 1280 x 1024 or of the size given,
    // and returns once it answers.
    VirtualDisplay();
    VirtualDisplay(unsigned screenWidth, unsigned screenHeight);
    // A display that is already there, such as the one the tests run on, and
    // stays when the test ends.
    explicit VirtualDisplay(std::string existingDisplay);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":<number>", for DISPLAY.
    const std::string& name() const { return displayName; }

    // Shows the desktop at another size and resolution, as a change of the
    // display's scaling does: at 125 % a screen of 1280 x 1024 pixels holds
    // a desktop of 1024 x 819 at 120 dpi. The server's one output takes a
    // mode of that size, and the screen its size, through RandR (xrandr);
    // the windows stay where they are, cut where they leave the screen.
    void showDesktopAt(unsigned width, unsigned height, unsigned dotsPerInch) const;

private:
    std::unique_ptr<ChildProcess> server;
    std::string displayName;
};
