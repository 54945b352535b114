/*
 * Runs a command as a child process on a virtual display and reads back what it wrote. The
 * constructor sends both streams to files in the working folder, and the two output getters read
 * those files by the same names.
 */
#include "ProgramProcess.h"

#include "ProcessFigures.h"

#include <iostream>
#include <thread>

namespace {
const char* const stdoutFile = "plavorin-stdout.txt";
const char* const stderrFile = "plavorin-stderr.txt";
} // namespace

ProgramProcess::ProgramProcess(const VirtualDisplay& display, const WorkingFolder& folder,
                       std::vector<std::string> command,
                       const std::filesystem::path& workingDirectory)
    : folder(folder) {
    ChildProcess::Options options;
    options.arguments = std::move(command);
    options.display = display.name();
    options.workingDirectory =
        (workingDirectory.empty() ? folder.path() : workingDirectory).string();
    // These paths stay in the folder even when the process starts in another directory, because
    // the getters look only there.
    options.stdoutPath = (folder / stdoutFile).string();
    options.stderrPath = (folder / stderrFile).string();
    process = std::make_unique<ChildProcess>(options);
}

int ProgramProcess::waitForExit(std::chrono::seconds timeout) {
    return process->waitForExit(timeout);
}

std::string ProgramProcess::standardOutput() const {
    return folder.read(stdoutFile);
}

pid_t ProgramProcess::id() const {
    return process->id();
}

long ProgramProcess::wakeUpsWhileResting() const {
    const std::chrono::seconds span(10);
    // The counter is a running total, so the result is the difference of two readings; the call
    // blocks for the whole span.
    long before = voluntarySwitchesOf(id());
    std::this_thread::sleep_for(span);
    long wakeUps = voluntarySwitchesOf(id()) - before;
    std::cout << "[ rest ] " << wakeUps << " wake-ups in " << span.count() << " s" << std::endl;
    return wakeUps;
}

std::string ProgramProcess::standardError() const {
    return folder.read(stderrFile);
}
