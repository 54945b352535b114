#include "VirtualDisplay.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const seconds startDeadline(30);

// Xvfb writes the number of the display it chose, then a newline, once it
// accepts connections.
std::string readDisplayNumber(int descriptor) {
    Clock::time_point deadline = Clock::now() + startDeadline;
    std::string number;
    while (Clock::now() < deadline) {
        pollfd readable{descriptor, POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0)
            continue;
        char character = 0;
        ssize_t count = ::read(descriptor, &character, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0 || character == '\n')
            break;
        number += character;
    }
    return number;
}

bool answers(const std::string& display) {
    return runCommand({"xdpyinfo", "-display", display}, "", seconds(10)).status == 0;
}

} // namespace

VirtualDisplay::VirtualDisplay() : VirtualDisplay(1280, 1024) {}

VirtualDisplay::VirtualDisplay(unsigned screenWidth, unsigned screenHeight) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));

    ChildProcess::Options options;
    // 24 bits: SFML's GLX setup fails on 16 and crashes on 8. Without
    // -noreset the server resets whenever its last client leaves (xdpyinfo,
    // xdotool, import), refusing a program that connects at that moment.
    options.arguments = {"Xvfb", "-displayfd", std::to_string(pipeEnds[1]),
                         "-screen", "0",
                         std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24",
                         "-nolisten", "tcp",
                         "-noreset"};
    options.stdoutPath = "/dev/null";
    options.stderrPath = "/dev/null";
    options.inheritedDescriptor = pipeEnds[1];
    try {
        server = std::make_unique<ChildProcess>(options);
    } catch (...) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        throw;
    }
    ::close(pipeEnds[1]);
    std::string number = readDisplayNumber(pipeEnds[0]);
    ::close(pipeEnds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not tell which display it opened");
    displayName = ":" + number;

    Clock::time_point deadline = Clock::now() + startDeadline;
    while (!answers(displayName)) {
        if (Clock::now() >= deadline)
            throw std::runtime_error("Xvfb on " + displayName + " does not answer");
        std::this_thread::sleep_for(milliseconds(50));
    }
}

VirtualDisplay::VirtualDisplay(std::string existingDisplay)
    : displayName(std::move(existingDisplay)) {}

// Xvfb has one output, "screen", with the mode of its starting size; the
// others are added on first use. Adding a mode that the server already has
// fails, and the switch to it still succeeds.
void VirtualDisplay::showDesktopAt(unsigned width, unsigned height, unsigned dotsPerInch) const {
    const std::string mode = std::to_string(width) + "x" + std::to_string(height);
    const seconds timeout(30);
    runCommand({"xrandr", "--newmode", mode, "0", std::to_string(width), "0", "0", "0",
                std::to_string(height), "0", "0", "0"},
               displayName, timeout);
    runCommand({"xrandr", "--addmode", "screen", mode}, displayName, timeout);
    CommandResult switched = runCommand({"xrandr", "--output", "screen", "--mode", mode, "--dpi",
                                         std::to_string(dotsPerInch)},
                                        displayName, timeout);
    if (switched.status != 0)
        throw std::runtime_error("xrandr cannot show " + displayName + " at " + mode + ": " +
                                 switched.errors);
}

VirtualDisplay::~VirtualDisplay() {
    if (server)
        server->stop(seconds(10));
}
