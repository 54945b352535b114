/*
 * Starts a command line as a ProgramRun on a virtual display and finds its window by searching
 * that same display; a close request is passed on to the window.
 */
#include "ProgramLaunch.h"

ProgramLaunch::ProgramLaunch(std::string name, std::vector<std::string> command)
    : name(std::move(name)), command(std::move(command)) {}

std::unique_ptr<ProgramRun> ProgramLaunch::start(const VirtualDisplay& display,
                                                 const WorkingFolder& folder) {
    return std::make_unique<ProgramRun>(display, folder, command, workingDirectory);
}

ProgramWindow ProgramLaunch::findWindow(const VirtualDisplay& display) {
    return ProgramWindow::find(display.name());
}

void ProgramLaunch::close(const ProgramWindow& picture) {
    picture.close();
}
