/*
 * Finds, drives and photographs the program's window from outside, through xdotool for input,
 * ImageMagick's import for captures and one Xlib message for closing. The finders turn a search by
 * title into a window id, and the other methods address the window by that id and its display.
 * Both waiting methods poll through nextCapture and keep the newest picture in latest, which
 * timedOut saves when time runs out. Pointer positions are given in the 950 x 750 view and scaled
 * by size, so size must match the real window before movePointer, and click must follow it.
 */
#include "ProgramWindow.h"

#include "ChildProcess.h"

#include <X11/Xlib.h>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

const seconds toolDeadline(30);
const float viewWidth = 950;
const float viewHeight = 750;

// Shared with the error handler, which Xlib calls without any context of the caller's.
int windowErrors = 0;

// Xlib's default handler ends the process on an error such as BadWindow; this one only counts it,
// so that close() can throw instead.
int countWindowError(Display*, XErrorEvent*) {
    ++windowErrors;
    return 0;
}

// Named after the test, so a failure's picture is easy to find.
std::string failurePicturePath() {
    // Counts over the whole run, so two failures within one test get names ending in -1 and -2
    // rather than overwriting each other.
    static int count = 0;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "capture";
    // Parameterized tests carry slashes in their names, which the path would take for directories:
    // "Projectors/MaximizedWindow" becomes "Projectors_MaximizedWindow".
    for (char& character : name)
        if (character == '/')
            character = '_';
    std::filesystem::create_directories(E2E_FAILURE_DIR);
    return (std::filesystem::path(E2E_FAILURE_DIR) /
            (name + "-" + std::to_string(++count) + ".png")).string();
}

std::optional<unsigned long> searchWindow(const std::string& display, bool waitForIt) {
    std::vector<std::string> arguments = {"xdotool", "search", "--onlyvisible", "--name",
                                          "^Plavorin$"};
    // --sync makes xdotool wait for a match. As an option of the search subcommand it has to stand
    // after "search", hence position 2.
    if (waitForIt)
        arguments.insert(arguments.begin() + 2, "--sync");
    CommandResult search = runCommand(arguments, display, toolDeadline);
    std::istringstream lines(search.output);
    unsigned long id = 0;
    // xdotool prints one id per line and the first is taken; output without a number counts as no
    // window.
    if (search.status != 0 || !(lines >> id))
        return std::nullopt;
    return id;
}

} // namespace

ProgramWindow::ProgramWindow(std::string display, unsigned long id)
    : display(std::move(display)), id(id) {}

ProgramWindow ProgramWindow::find(const std::string& display) {
    std::optional<unsigned long> id = searchWindow(display, true);
    if (!id)
        throw std::runtime_error("no window titled Plavorin appeared on " + display);
    return ProgramWindow(display, *id);
}

// Makes a single search without waiting, so a caller can look for the window in turn with other
// checks, such as whether the program has ended.
std::optional<ProgramWindow> ProgramWindow::findNow(const std::string& display) {
    std::optional<unsigned long> id = searchWindow(display, false);
    if (!id)
        return std::nullopt;
    return ProgramWindow(display, *id);
}

// The list is taken by value because the tool's name is put in front of it; the exception then
// quotes the whole command.
void ProgramWindow::runXdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    CommandResult result = runCommand(arguments, display, toolDeadline);
    if (result.status != 0) {
        std::string command;
        for (const std::string& argument : arguments)
            command += argument + " ";
        throw std::runtime_error(command + "failed with status " + std::to_string(result.status));
    }
}

void ProgramWindow::type(const std::string& text) const {
    runXdotool({"type", "--window", std::to_string(id), text});
}

void ProgramWindow::pressKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> arguments = {"key", "--window", std::to_string(id)};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    runXdotool(arguments);
}

void ProgramWindow::movePointer(sf::Vector2f viewPoint) const {
    // Each axis is scaled on its own and cut to a whole pixel: in a window 1900 wide, view x 475
    // becomes 475 * 1900 / 950 = 950.
    int x = int(viewPoint.x * float(size.x) / viewWidth);
    int y = int(viewPoint.y * float(size.y) / viewHeight);
    runXdotool({"mousemove", "--window", std::to_string(id), std::to_string(x),
                std::to_string(y)});
}

void ProgramWindow::click() const {
    // No window is named, so the click goes to whatever lies under the pointer.
    runXdotool({"click", "1"});
}

void ProgramWindow::resize(unsigned width, unsigned height) {
    runXdotool({"windowsize", std::to_string(id), std::to_string(width), std::to_string(height)});
    // Reached only if xdotool succeeded, so a failed resize leaves the old scale for movePointer.
    // The window itself may take the new size a moment later, which a windowSizeIs check can wait
    // for.
    size = {width, height};
}

void ProgramWindow::moveTo(int x, int y) const {
    runXdotool({"windowmove", std::to_string(id), std::to_string(x), std::to_string(y)});
}

// Without a window manager nobody else sends it; xdotool's windowclose
// would destroy the window under the program instead of asking it to close.
void ProgramWindow::close() const {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        throw std::runtime_error("cannot connect to " + display);
    // The handler is global to the process, so the previous one is put back before returning.
    XErrorHandler previous = XSetErrorHandler(countWindowError);
    windowErrors = 0;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the program itself.
    XSendEvent(connection, id, False, NoEventMask, &request);
    // Sending only queues the request. XSync waits until the server has handled it, so an error
    // for a vanished window is counted while our handler is still installed.
    XSync(connection, False);
    XSetErrorHandler(previous);
    XCloseDisplay(connection);
    // Thrown only now, after the handler is restored and the connection closed, so that neither is
    // left behind.
    if (windowErrors > 0)
        throw std::runtime_error("the close request found no window " + std::to_string(id));
}

// The picture comes through the tool's standard output as a PPM with 8 bits a channel. A failed
// import, as when the window has gone, gives nullopt rather than an exception, so the waiting
// loops can try again.
std::optional<Screenshot> ProgramWindow::capture(std::chrono::seconds timeout) const {
    CommandResult result = runCommand(
        {"import", "-silent", "-window", std::to_string(id), "-depth", "8", "ppm:-"}, display,
        timeout);
    if (result.status != 0)
        return std::nullopt;
    return Screenshot::fromPpm(result.output);
}

std::optional<Screenshot> ProgramWindow::nextCapture() {
    // The interval runs from start to start: after a capture slower than captureInterval the next
    // one begins at once.
    std::this_thread::sleep_until(lastCaptureStart + captureInterval);
    lastCaptureStart = Clock::now();
    return capture();
}

testing::AssertionResult ProgramWindow::waitUntil(const std::string& what,
                                                  const ScreenCheck& check,
                                                  std::chrono::seconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    std::string reason = "no capture could be taken";
    // The deadline is looked at only between captures, so the last one may end a little after it.
    while (Clock::now() < deadline) {
        std::optional<Screenshot> shot = nextCapture();
        if (!shot)
            continue;
        latest = *shot;
        reason = check(latest);
        if (reason.empty())
            return testing::AssertionSuccess();
    }
    return timedOut(what, reason, timeout);
}

testing::AssertionResult ProgramWindow::waitUntilStill(const std::string& what,
                                                       const ScreenCheck& check,
                                                       std::chrono::seconds timeout) {
    const seconds stillFor(1);
    Clock::time_point deadline = Clock::now() + timeout;
    std::string reason = "no capture could be taken";
    std::optional<Screenshot> unchangedSince;
    Clock::time_point unchangedFrom = Clock::now();
    while (Clock::now() < deadline) {
        std::optional<Screenshot> shot = nextCapture();
        if (!shot)
            continue;
        latest = *shot;
        reason = check(latest);
        // A failed check also ends the still period; the full second has to begin anew.
        if (!reason.empty()) {
            unchangedSince.reset();
            continue;
        }
        // The first good capture, or one that differs from its forerunner, starts the clock. If
        // the picture last changes at 0.4 s, success comes with the first equal capture at 1.4 s
        // or later.
        if (!unchangedSince || *unchangedSince != latest) {
            unchangedSince = latest;
            unchangedFrom = Clock::now();
            reason = "the picture was still changing";
        } else if (Clock::now() - unchangedFrom >= stillFor) {
            return testing::AssertionSuccess();
        }
    }
    return timedOut(what, reason, timeout);
}

testing::AssertionResult ProgramWindow::timedOut(const std::string& what,
                                                 const std::string& reason,
                                                 std::chrono::seconds timeout) const {
    std::string picture = "no capture was taken";
    // A width of zero means that no capture has ever been stored, so there is nothing to save.
    if (latest.width() > 0) {
        std::string path = failurePicturePath();
        picture = latest.savePng(path) ? "the last capture is " + path
                                       : "the last capture could not be saved to " + path;
    }
    return testing::AssertionFailure() << "the window did not show " << what << " within "
                                       << timeout.count() << " s: " << reason << "; "
                                       << picture;
}
