#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A program under measurement, started in a process group of its own on the
// benchmark's display, optionally through a launcher: the command prefix
// ("wine" for a Windows build) comes before the program's path.
class LaunchedProgram {
public:
    using Clock = std::chrono::steady_clock;

    LaunchedProgram(const std::vector<std::string>& launcher, const std::string& program,
                    const std::string& display);
    // Kills what is left of it, for a benchmark that gave up.
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // Taken right before the exec.
    Clock::time_point started() const { return start; }
    // CPU time of every process of the group, in seconds.
    double cpuSeconds() const;
    // The largest peak resident memory of the group's processes, in kibibytes.
    long peakKibibytes() const;
    // How often the group's threads have chosen to sleep, all together.
    long voluntarySwitches() const;
    // The exit status, or -1 when it did not end within the timeout or by a signal.
    int waitForExit(std::chrono::seconds timeout);

private:
    pid_t pid = -1;
    bool ended = false;
    Clock::time_point start;
};
