// Measures the real program from outside, as a teacher's machine runs it:
// time from start to the first frame on screen, peak resident memory over a
// short session, and CPU use while the exercise screen waits for input.
// Run it from the build folder, with DISPLAY set.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
};

const Rgb background{220, 220, 220};
const Rgb hundredsFill{255, 200, 200};

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

pid_t startProgram() {
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(PLAVORIN_BINARY), nullptr};
    if (posix_spawn(&pid, PLAVORIN_BINARY, &actions, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

Window findWindow(Display* display, const char* title) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool pixelIs(Display* display, Window window, int x, int y, Rgb expected) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    Rgb seen{int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
    return seen == expected;
}

// Polls until the program's window shows colour at (x, y), or gives up.
Window waitForPixel(Display* display, Window window, int x, int y, Rgb colour,
                    double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (!window)
            window = findWindow(display, "Plavorin");
        if (window && pixelIs(display, window, x, y, colour))
            return window;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 0;
}

void sendClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int waitForExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long procStatusKilobytes(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
}

// User plus system CPU time of the process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) { stime = std::stol(field); break; }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void row(const char* figure, double value, const char* unit, const char* budget) {
    std::printf("%-38s %10.1f %-4s  budget %s\n", figure, value, unit, budget);
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "no X display: set DISPLAY\n";
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);

    std::vector<double> firstFrame;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        pid_t pid = startProgram();
        Window window = waitForPixel(display, 0, 475, 100, background, 30);
        double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!window) {
            std::cerr << "the window never showed its first frame\n";
            return 1;
        }
        firstFrame.push_back(elapsed);
        sendClose(display, window);
        if (waitForExit(pid) != 0) {
            std::cerr << "the program did not exit cleanly\n";
            return 1;
        }
    }

    // A short session: the intro, a board of 999, then the idle screen.
    pid_t pid = startProgram();
    Window window = waitForPixel(display, 0, 200, 300, hundredsFill, 60);
    if (!window) {
        std::cerr << "the exercise screen never showed\n";
        return 1;
    }
    std::string id = std::to_string(window);
    std::system(("xdotool type --window " + id + " 999 && xdotool key --window " + id +
                 " Return").c_str());
    // The board has grown once the last flat is on screen.
    waitForPixel(display, window, 54 + 48, 495 + 48, Rgb{35, 95, 205}, 30);
    double idleSeconds = 5;
    double cpuBefore = cpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    double idleCpu = (cpuSeconds(pid) - cpuBefore) / idleSeconds * 100;
    long peakKilobytes = procStatusKilobytes(pid, "VmHWM:");
    sendClose(display, window);
    int status = waitForExit(pid);
    XCloseDisplay(display);

    std::printf("\n%-38s %10s %-4s\n", "Whole process", "median", "");
    row("start to first frame", median(firstFrame), "ms", "<= 250 ms");
    row("peak resident memory, short session", double(peakKilobytes) / 1024, "MB", "(reported)");
    row("CPU while idle on the exercise screen", idleCpu, "%", "(reported)");
    std::printf("(%d starts; exit status after the session: %d)\n", runs, status);
    return status;
}
