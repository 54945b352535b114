#pragma once

#include "BuildUnderTest.h"
#include "WineDesktop.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// plavorin.exe under Wine, started in its folder on the display that the
// Windows tests share, for the learner. Without a Wine desktop its window
// is found and closed as the native program's; in a desktop with a
// taskbar, Wine draws the frame itself and the picture is a window of its
// own inside it, closed with Alt+F4 as a user closes such a window.
class BuildUnderWine : public BuildUnderTest {
public:
    BuildUnderWine(std::string name, const std::filesystem::path& programFolder);

    // Programs of the prefix open in a desktop with a taskbar.
    void openInADesktop();

    ProgramWindow findWindow(const VirtualDisplay& display) override;
    void close(const ProgramWindow& picture) override;

    // Set once findWindow has found the window; in a desktop, the frame Wine
    // draws around the picture, otherwise the picture itself.
    unsigned long frameId() const { return frame; }
    // The desktop, once the program is on one.
    const WineDesktop* desktop() const { return wine.get(); }

private:
    bool inADesktop = false;
    std::unique_ptr<WineDesktop> wine;
    unsigned long frame = 0;
};
