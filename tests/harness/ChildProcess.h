#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started by a test: the virtual display, plavorin itself, or a
// tool such as xdotool. It is killed if the test lets go of it while it still
// runs, so a failing test leaves nothing behind on the shared machine.
class ChildProcess {
public:
    struct Options {
        // The program, looked up in PATH unless it is a path, then its arguments.
        std::vector<std::string> arguments;
        // DISPLAY for the child; the test's own display, if any, is never passed on.
        std::string display;
        // Empty: the test's working directory.
        std::string workingDirectory;
        // Files for the child's output streams; empty: inherit the test's.
        std::string stdoutPath;
        std::string stderrPath;
        // Pipes to write the output streams into, in place of the paths, or -1.
        int stdoutDescriptor = -1;
        int stderrDescriptor = -1;
        // A descriptor the child inherits (Xvfb's -displayfd), or -1.
        int inheritedDescriptor = -1;
        // The child leads a process group of its own, and stopping it stops
        // whatever it started too (a D-Bus session and its services).
        bool ownProcessGroup = false;
    };

    // Exit status of a child that is still running when the wait ends.
    static constexpr int stillRunning = -1;

    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code, 128 + the signal number when a signal ended it, or
    // stillRunning when it has not ended within the timeout.
    int waitForExit(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL if it has not ended within the timeout.
    void stop(std::chrono::milliseconds timeout);

    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
    bool leadsGroup = false;
    bool ended = false;
    int status = stillRunning;
};

struct CommandResult {
    int status = ChildProcess::stillRunning;
    std::string output;
    std::string errors;
};

// Runs a tool to its end and returns its standard output and error; a tool that has
// not ended within the timeout is killed and reported as stillRunning.
CommandResult runCommand(const std::vector<std::string>& arguments, const std::string& display,
                         std::chrono::milliseconds timeout);
