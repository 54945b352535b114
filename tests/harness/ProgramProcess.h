#pragma once

#include "ChildProcess.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One running process of a build of the program (BuildUnderTest starts it)
// on a virtual display, started in a working folder that the test prepared.
// Its two output streams go to files beside it: the program does not flush after each line, so its standard
// output is complete only once it has ended.
class ProgramProcess {
public:
    // command is the program and its arguments: an emulator in front runs
    // a build for another system. It starts in workingDirectory, or in the
    // folder when that is empty; its output goes to the folder.
    ProgramProcess(const VirtualDisplay& display, const WorkingFolder& folder,
               std::vector<std::string> command = {PLAVORIN_BINARY},
               const std::filesystem::path& workingDirectory = {});

    // The exit status, or ChildProcess::stillRunning after the timeout.
    int waitForExit(std::chrono::seconds timeout = std::chrono::seconds(30));
    std::string standardOutput() const;
    std::string standardError() const;
    // The process, for what /proc tells of it.
    pid_t id() const;
    // How often its threads woke over 10 s, which the program should spend
    // at rest, counted by the kernel: each voluntary context switch ends in
    // a wake-up. A program that looked for events every 10 ms would wake
    // about 1,000 times, one that drew its frames 60 times a second about
    // 600.
    long wakeUpsWhileResting() const;
    // At most 5 a second: whatever the system itself wakes it for.
    static constexpr long restingWakeUpsAllowed = 50;

private:
    const WorkingFolder& folder;
    std::unique_ptr<ChildProcess> process;
};
