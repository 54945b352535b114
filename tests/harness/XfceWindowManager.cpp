#include "XfceWindowManager.h"

#include "DesktopScreen.h"

#include <X11/Xlib.h>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const std::chrono::seconds startDeadline(60);

// xfwm4 announces itself on the root window before it has read its theme:
// it is ready once a window mapped afterwards gets a frame.
bool framesAWindow(const std::string& display, Clock::time_point deadline) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    Window probe = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 100, 100,
                                       0, 0, 0);
    XMapWindow(connection, probe);
    XSync(connection, False);
    DesktopScreen screen(display);
    bool framed = false;
    while (!framed && Clock::now() < deadline) {
        framed = screen.framedWindow(probe).has_value();
        if (!framed)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XDestroyWindow(connection, probe);
    XCloseDisplay(connection);
    return framed;
}

} // namespace

XfceWindowManager::XfceWindowManager(const std::string& display) {
    ChildProcess::Options options;
    options.arguments = {"dbus-run-session", "--", "xfwm4", "--replace"};
    options.display = display;
    options.stdoutPath = "/dev/null";
    options.stderrPath = "/dev/null";
    // The session bus and the services it starts (the settings daemon,
    // accessibility) go with it.
    options.ownProcessGroup = true;
    session = std::make_unique<ChildProcess>(options);
    if (!framesAWindow(display, Clock::now() + startDeadline))
        throw std::runtime_error("xfwm4 did not frame a window on " + display + " within " +
                                 std::to_string(startDeadline.count()) + " s");
}

XfceWindowManager::~XfceWindowManager() {
    session->stop(std::chrono::seconds(10));
}
