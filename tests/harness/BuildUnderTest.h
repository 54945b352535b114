#pragma once

#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Which build of the program a test runs, and how: how to start it, how to
// find its window and how to close it. Not a running program (that is a
// ProgramProcess) nor anyone using it (that is a Learner): this
// machine's own build by default; a build for another system through an
// emulator, Wine or a Debian root changes the command, and where Wine
// frames the window itself, where its picture is and how it is closed.
class BuildUnderTest {
public:
    explicit BuildUnderTest(std::string name,
                           std::vector<std::string> command = {PLAVORIN_BINARY});
    virtual ~BuildUnderTest() = default;

    // Starts the program on the display; it writes its output to the folder.
    virtual std::unique_ptr<ProgramProcess> start(const VirtualDisplay& display,
                                              const WorkingFolder& folder);
    // Waits for the window that shows the program's picture.
    virtual ProgramWindow findWindow(const VirtualDisplay& display);
    // Asks the program to end as its user would: by default the
    // WM_DELETE_WINDOW message a window manager sends.
    virtual void close(const ProgramWindow& picture);

    // For the test's messages and report.
    std::string name;
    // The program and its arguments.
    std::vector<std::string> command;
    // Where it starts; empty: the working folder.
    std::filesystem::path workingDirectory;
    // The display it runs on; empty: a fresh one of its own.
    std::string display;
    // The waits leave this long between two captures: capturing takes
    // processor time that an emulated program needs.
    std::chrono::milliseconds captureSpacing{0};
    // How long each step may take.
    std::chrono::seconds patience{30};
};
