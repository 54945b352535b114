/*
 * Supplies the default way to start, find and close a build, passing each step on to
 * ProgramProcess or ProgramWindow; a derived class overrides only the steps that differ for its
 * system.
 */
#include "BuildUnderTest.h"

BuildUnderTest::BuildUnderTest(std::string name, std::vector<std::string> command)
    : name(std::move(name)), command(std::move(command)) {}

std::unique_ptr<ProgramProcess> BuildUnderTest::start(const VirtualDisplay& display,
                                                 const WorkingFolder& folder) {
    return std::make_unique<ProgramProcess>(display, folder, command, workingDirectory);
}

ProgramWindow BuildUnderTest::findWindow(const VirtualDisplay& display) {
    return ProgramWindow::find(display.name());
}

void BuildUnderTest::close(const ProgramWindow& picture) {
    picture.close();
}
