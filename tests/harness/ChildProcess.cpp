/*
 * Starts programs with a chosen display, output and working directory, waits for them with a
 * deadline, and makes sure they do not outlive their object. runCommand builds on this to run a
 * tool to its end and collect both output streams through pipes. One deadline covers the reading
 * and the wait that follows it.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The test's environment with DISPLAY replaced: under xvfb-run the test has a
// display and an authority file of its own, which must not leak into a run
// on another display. A run on the test's own display keeps both.
std::vector<std::string> childEnvironment(const std::string& display) {
    const char* testDisplay = std::getenv("DISPLAY");
    // An empty display name gives the child no DISPLAY at all, since the inherited one is dropped
    // below in every case.
    bool ownDisplay = testDisplay != nullptr && display == testDisplay;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable = *entry;
        if (variable.rfind("DISPLAY=", 0) == 0 ||
            (variable.rfind("XAUTHORITY=", 0) == 0 && !ownDisplay))
            continue;
        environment.push_back(variable);
    }
    if (!display.empty())
        environment.push_back("DISPLAY=" + display);
    return environment;
}

// The pointers lead into the strings themselves, so the vector passed in must stay alive and
// unchanged until exec has used them. The null at the end is what exec stops at.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int openForWriting(const std::string& path) {
    if (path.empty())
        return -1;
    // Close-on-exec keeps this descriptor out of other programs the test starts; the copy that
    // dup2 makes in the child does not have the flag and stays open.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    return descriptor;
}

// Follows the shell's convention: a program killed by SIGKILL, signal 9, gives 137. An exit with
// status 137 of its own accord looks the same.
int decode(int waitStatus) {
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return ChildProcess::stillRunning;
}

} // namespace

ChildProcess::ChildProcess(const Options& options) {
    if (options.arguments.empty())
        throw std::invalid_argument("no program to start");
    std::vector<std::string> arguments = options.arguments;
    // Everything that allocates memory is prepared before the fork, because the child may not
    // allocate between fork and exec when the test has other threads.
    std::vector<std::string> environment = childEnvironment(options.display);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    // A descriptor from the caller wins over a path. With neither, the value stays -1 and the
    // child writes to the test's own stream.
    int out = options.stdoutDescriptor >= 0 ? options.stdoutDescriptor
                                            : openForWriting(options.stdoutPath);
    int err = options.stderrDescriptor >= 0 ? options.stderrDescriptor
                                            : openForWriting(options.stderrPath);
    int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_t parent = ::getpid();

    pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would ever come. The child
        // then already has another parent, and ends here.
        if (::getppid() != parent)
            ::_exit(127);
        if (options.ownProcessGroup)
            ::setpgid(0, 0);
        if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0)
            ::_exit(127);
        ::dup2(in, 0);
        if (out >= 0)
            ::dup2(out, 1);
        if (err >= 0)
            ::dup2(err, 2);
        // Clears close-on-exec in the child's copy only, so the descriptor passes to this program
        // and the parent's flag stays as it was.
        if (options.inheritedDescriptor >= 0)
            ::fcntl(options.inheritedDescriptor, F_SETFD, 0);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // Saved at once, since the close calls below may change errno before the error is reported.
    int forkError = errno;
    if (pid > 0 && options.ownProcessGroup) {
        // Also here: the group must exist before the first signal to it.
        ::setpgid(pid, pid);
        leadsGroup = true;
    }
    ::close(in);
    // Only descriptors opened here are closed; those passed in remain the caller's to close.
    if (err >= 0 && options.stderrDescriptor < 0)
        ::close(err);
    if (out >= 0 && options.stdoutDescriptor < 0)
        ::close(out);
    if (pid < 0)
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(forkError));
}

ChildProcess::~ChildProcess() {
    // Sent even when the leader has ended, because processes it started may still be running in
    // its group.
    if (leadsGroup)
        ::kill(-pid, SIGKILL);
    // Waiting after the kill collects the exit status, so no zombie is left behind.
    if (!ended && pid > 0) {
        ::kill(pid, SIGKILL);
        int waitStatus = 0;
        ::waitpid(pid, &waitStatus, 0);
    }
}

int ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    while (!ended) {
        int waitStatus = 0;
        // Asked before the deadline is looked at, so a timeout of zero still notices a program
        // that has already ended.
        pid_t result = ::waitpid(pid, &waitStatus, WNOHANG);
        if (result == pid) {
            // Once collected, the process cannot be waited for again; later calls return the
            // stored status.
            ended = true;
            status = decode(waitStatus);
            break;
        }
        if (result < 0 && errno != EINTR)
            throw std::runtime_error(std::string("waitpid failed: ") + std::strerror(errno));
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ended ? status : stillRunning;
}

void ChildProcess::stop(std::chrono::milliseconds timeout) {
    if (ended && !leadsGroup)
        return;
    ::kill(leadsGroup ? -pid : pid, SIGTERM);
    // SIGTERM can be caught or ignored, SIGKILL cannot, so the second wait normally ends almost at
    // once despite its long limit.
    if (waitForExit(timeout) == stillRunning) {
        ::kill(leadsGroup ? -pid : pid, SIGKILL);
        waitForExit(std::chrono::hours(1));
    }
}

namespace {

// Reads both of a tool's streams until each is closed or the deadline passes,
// so that a tool writing much on either never blocks on a full pipe.
void readStreams(int outRead, int errRead, CommandResult& result, Clock::time_point deadline) {
    pollfd streams[2] = {{outRead, POLLIN, 0}, {errRead, POLLIN, 0}};
    std::string* texts[2] = {&result.output, &result.errors};
    char buffer[65536];
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        // Computed anew each round, so a tool that keeps writing cannot push the deadline back.
        // Less than a millisecond left rounds down to zero and ends the reading.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return;
        int ready = ::poll(streams, 2, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        for (int i = 0; i < 2; ++i) {
            // poll skips a negative descriptor and sets its revents to zero, so a finished stream
            // drops out while the other is still read.
            if (streams[i].fd < 0 || streams[i].revents == 0)
                continue;
            ssize_t count = ::read(streams[i].fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            // Zero is the end of the stream; any other read error ends it in the same way. The
            // descriptor itself is left for runCommand to close.
            if (count <= 0)
                streams[i].fd = -1;
            else
                texts[i]->append(buffer, std::size_t(count));
        }
    }
}

} // namespace

CommandResult runCommand(const std::vector<std::string>& arguments, const std::string& display,
                         std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    int outPipe[2];
    int errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        int pipeError = errno;
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        throw std::runtime_error(std::string("pipe failed: ") + std::strerror(pipeError));
    }

    ChildProcess::Options options;
    options.arguments = arguments;
    options.display = display;
    options.stdoutDescriptor = outPipe[1];
    options.stderrDescriptor = errPipe[1];
    std::unique_ptr<ChildProcess> tool;
    try {
        tool = std::make_unique<ChildProcess>(options);
    } catch (...) {
        // No child took over the pipes, so all four ends are closed here before the error goes on.
        for (int end : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            ::close(end);
        throw;
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    CommandResult result;
    // The parent's write ends must be closed by now: while it held them, the reads would never
    // meet the end of a stream and would last until the deadline.
    readStreams(outPipe[0], errPipe[0], result, deadline);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The time left may be negative after a long read; zero still checks once whether the tool has
    // ended.
    result.status = tool->waitForExit(std::max(left, std::chrono::milliseconds(0)));
    // The result keeps stillRunning as its status, which tells the caller of the timeout, along
    // with the output read so far.
    if (result.status == ChildProcess::stillRunning)
        tool->stop(std::chrono::milliseconds(0));
    return result;
}
