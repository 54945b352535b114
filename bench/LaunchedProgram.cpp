/*
 * Starts a program with posix_spawnp, its output sent to /dev/null, and measures it from outside.
 * The child leads a new process group whose id is its pid, so the figures and the final kill also
 * cover processes that a launcher starts in that group. waitForExit reaps the child and records
 * that it ended; otherwise the destructor kills the group and reaps it.
 */
#include "LaunchedProgram.h"

#include "ProcessFigures.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Copies this process's environment but replaces DISPLAY and drops XAUTHORITY, which would
// otherwise carry over the caller's own X credentials.
std::vector<std::string> environmentFor(const std::string& display) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0 && std::strncmp(*entry, "XAUTHORITY=", 11) != 0)
            environment.push_back(*entry);
    environment.push_back("DISPLAY=" + display);
    return environment;
}

// The pointers lead into the strings themselves, so the vector must outlive them unchanged. The
// closing null is the end marker that argv and envp require.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

LaunchedProgram::LaunchedProgram(const std::vector<std::string>& launcher,
                                 const std::string& program, const std::string& display) {
    std::vector<std::string> arguments = launcher;
    arguments.push_back(program);
    std::vector<std::string> environment = environmentFor(display);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered after the child's own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    start = Clock::now();
    int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself. Throwing here also means the destructor never
    // runs, so no signal is sent on the strength of a pid that was not set.
    if (failed != 0)
        throw std::runtime_error("cannot start " + arguments.front() + ": " +
                                 std::strerror(failed));
}

LaunchedProgram::~LaunchedProgram() {
    // Once reaped, the pid may be reused by the system, so it must not be signalled.
    if (ended)
        return;
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

double LaunchedProgram::cpuSeconds() const {
    double seconds = 0;
    for (pid_t member : processGroup(pid))
        seconds += cpuSecondsOf(member);
    return seconds;
}

long LaunchedProgram::peakKibibytes() const {
    long peak = 0;
    for (pid_t member : processGroup(pid))
        peak = std::max(peak, peakKibibytesOf(member));
    return peak;
}

long LaunchedProgram::voluntarySwitches() const {
    long switches = 0;
    for (pid_t member : processGroup(pid))
        switches += voluntarySwitchesOf(member);
    return switches;
}

int LaunchedProgram::waitForExit(std::chrono::seconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    while (Clock::now() < deadline) {
        // With WNOHANG, waitpid returns 0 while the child still runs, and the loop sleeps 5 ms
        // before asking again.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // On timeout ended stays false, which leaves the kill to the destructor.
    return -1;
}
