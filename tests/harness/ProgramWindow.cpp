/*
 * Drives a window on an X display through command line tools and direct Xlib calls, and reads its
 * picture back for tests. A search by title, or withId, supplies the window id that later calls
 * use; runXdotool turns a failing status into an exception. The waits loop over nextCapture, keep
 * the newest picture in latest and run the caller's check on it until the reason comes back empty;
 * otherwise timedOut saves that picture. Measuring and closing share one error counter and swap
 * the process-wide X error handler, so they must not overlap on two threads.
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

// The longest that a single xdotool run, or a single capture within a wait, may take, however long
// the wait around it is.
const seconds toolDeadline(30);
const std::chrono::milliseconds failedCapturePause(100);

// Xlib hands an error handler no data of the caller's, so the count lives at file scope; each user
// sets it to 0 before its requests.
int windowErrors = 0;

// Xlib's default handler ends the process on an error. Counting instead lets the caller turn a
// vanished window into an exception that fails just one test.
int countWindowError(Display*, XErrorEvent*) {
    ++windowErrors;
    return 0;
}

// Named after the test, so a failure's picture is easy to find.
std::string failurePicturePath() {
    // Counts over the whole test process, so several failures in one test get different files: the
    // third picture overall, taken in Suite.Draws/0, becomes Suite.Draws_0-3.png.
    static int count = 0;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "capture";
    // Parameterized tests have slashes in their names, which would otherwise be taken as folders
    // that do not exist.
    for (char& character : name)
        if (character == '/')
            character = '_';
    std::filesystem::create_directories(TEST_FAILURE_DIR);
    return (std::filesystem::path(TEST_FAILURE_DIR) /
            (name + "-" + std::to_string(++count) + ".png")).string();
}

enum class SearchResult { found, absent, failed };

// One pass of xdotool over the window tree. A window that vanishes while
// xdotool walks the tree (a window of another program closing, a Wine window
// replaced) makes its X requests fail, and xdotool dies on the first X error:
// that pass tells nothing about our window, so it is "failed", not "absent".
SearchResult searchOnce(const std::string& display, std::chrono::milliseconds timeout,
                        unsigned long& id) {
    CommandResult search = runCommand(
        {"xdotool", "search", "--onlyvisible", "--name", "^Plavorin$"}, display, timeout);
    std::istringstream lines(search.output);
    // Only the first id is read, so when several windows match, the first one that xdotool lists
    // is taken.
    if (search.status == 0 && (lines >> id))
        return SearchResult::found;
    bool xError = search.errors.find("X Error") != std::string::npos;
    // xdotool says nothing and ends with 1 when no window matches.
    return search.status == 1 && !xError ? SearchResult::absent : SearchResult::failed;
}

// Searches again and again until a pass gives an answer that the caller
// takes (found, or absent too when acceptAbsent) or the deadline passes.
std::optional<unsigned long> searchWindow(const std::string& display, Clock::time_point deadline,
                                          bool acceptAbsent) {
    using std::chrono::milliseconds;
    const milliseconds pause(100);
    for (;;) {
        // A pass that starts just before the deadline still gets a second.
        milliseconds left = std::max(
            std::chrono::duration_cast<milliseconds>(deadline - Clock::now()), milliseconds(1000));
        unsigned long id = 0;
        // A failed pass falls through both tests below and is repeated after the pause, whatever
        // the caller accepts.
        SearchResult result = searchOnce(display, std::min<milliseconds>(left, toolDeadline), id);
        if (result == SearchResult::found)
            return id;
        if (result == SearchResult::absent && acceptAbsent)
            return std::nullopt;
        Clock::time_point now = Clock::now();
        if (now >= deadline)
            return std::nullopt;
        // Never sleeps past the deadline, but one more pass follows the sleep: with 40 ms left it
        // sleeps 40 ms, searches once more for up to a second, and then gives up.
        std::this_thread::sleep_until(std::min(now + pause, deadline));
    }
}

} // namespace

ProgramWindow::ProgramWindow(std::string display, unsigned long id)
    : display(std::move(display)), id(id) {}

ProgramWindow ProgramWindow::find(const std::string& display, seconds timeout) {
    // With false, an absent window only means waiting on, since the program may not have opened it
    // yet.
    std::optional<unsigned long> id = searchWindow(display, Clock::now() + timeout, false);
    if (!id)
        throw std::runtime_error("no window titled Plavorin appeared on " + display + " within " +
                                 std::to_string(timeout.count()) + " s");
    return ProgramWindow(display, *id);
}

std::optional<ProgramWindow> ProgramWindow::findNow(const std::string& display) {
    // Long enough to get past windows coming and going, short beside a wait.
    const seconds answerDeadline(10);
    // With true, a clean answer that no window matches ends the search at once. An empty result
    // can also mean that no pass gave an answer before the deadline.
    std::optional<unsigned long> id = searchWindow(display, Clock::now() + answerDeadline, true);
    if (!id)
        return std::nullopt;
    return ProgramWindow(display, *id);
}

ProgramWindow ProgramWindow::withId(const std::string& display, unsigned long id) {
    return ProgramWindow(display, id);
}

void ProgramWindow::runXdotool(std::vector<std::string> arguments) const {
    // The vector was passed by value, so the tool's name goes into this call's own copy.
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

sf::Vector2u ProgramWindow::currentSize() const {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        throw std::runtime_error("cannot connect to " + display);
    // The handler belongs to the whole process, not to this connection, so the previous one is put
    // back once the request is done.
    XErrorHandler previous = XSetErrorHandler(countWindowError);
    windowErrors = 0;
    XWindowAttributes attributes{};
    // This call waits for the server's reply, so an error for a missing window has been counted by
    // the time it returns; no XSync is needed here.
    Status known = XGetWindowAttributes(connection, id, &attributes);
    XSetErrorHandler(previous);
    XCloseDisplay(connection);
    if (!known || windowErrors > 0)
        throw std::runtime_error("no window " + std::to_string(id) + " to measure");
    return sf::Vector2u(unsigned(attributes.width), unsigned(attributes.height));
}

void ProgramWindow::movePointer(sf::Vector2f viewPoint) const {
    // The size is asked for on each move, because a resize may have changed where the view lies in
    // the window since the last one.
    sf::Vector2u size = currentSize();
    sf::Vector2f point = PicturePlacement::inWindow(size.x, size.y).windowPoint(viewPoint);
    // The conversion to whole pixels cuts off the fraction: 120.8 becomes 120.
    movePointerToPixel(sf::Vector2i(point));
}

// "--": a pixel left of or above the window has a negative coordinate, which
// xdotool would otherwise read as an option.
void ProgramWindow::movePointerToPixel(sf::Vector2i pixel) const {
    runXdotool({"mousemove", "--window", std::to_string(id), "--", std::to_string(pixel.x),
                std::to_string(pixel.y)});
}

void ProgramWindow::click() const {
    runXdotool({"click", "1"});
}

void ProgramWindow::doubleClick() const {
    runXdotool({"click", "--repeat", "2", "--delay", "100", "1"});
}

void ProgramWindow::resize(unsigned width, unsigned height) const {
    runXdotool({"windowsize", std::to_string(id), std::to_string(width), std::to_string(height)});
}

void ProgramWindow::minimize() const {
    // With --sync xdotool returns only after the window has changed state, so the next step does
    // not race the window manager.
    runXdotool({"windowminimize", "--sync", std::to_string(id)});
}

void ProgramWindow::restore() const {
    runXdotool({"windowactivate", "--sync", std::to_string(id)});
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
    XErrorHandler previous = XSetErrorHandler(countWindowError);
    windowErrors = 0;
    // Zeroed first, so that the fields and data words not set below go out as 0.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    // Format 32 says that the data are long words, which is why the two values below go into
    // data.l.
    request.xclient.format = 32;
    request.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the program itself.
    XSendEvent(connection, id, False, NoEventMask, &request);
    // XSendEvent only queues the request. XSync sends it and waits until the server has handled
    // it, so an error arrives while countWindowError is still installed and before windowErrors is
    // read.
    XSync(connection, False);
    XSetErrorHandler(previous);
    XCloseDisplay(connection);
    if (windowErrors > 0)
        throw std::runtime_error("the close request found no window " + std::to_string(id));
}

std::optional<Screenshot> ProgramWindow::capture(std::chrono::milliseconds timeout) const {
    // The picture comes through standard output as PPM with 8 bits a channel, so no temporary file
    // is involved.
    CommandResult result = runCommand(
        {"import", "-silent", "-window", std::to_string(id), "-depth", "8", "ppm:-"}, display,
        timeout);
    // A failed import gives an empty result instead of an exception, so that a wait can simply try
    // again.
    if (result.status != 0)
        return std::nullopt;
    return Screenshot::fromPpm(result.output);
}

// A capture never runs past the wait's deadline, however long import would
// wait for a window that is going away.
std::optional<Screenshot> ProgramWindow::nextCapture(Clock::time_point deadline) {
    // The interval runs from start to start: with 500 ms between captures and one that took 200
    // ms, this sleeps for the remaining 300 ms. A capture slower than the interval is followed by
    // the next at once.
    std::this_thread::sleep_until(std::min(lastCaptureStart + captureInterval, deadline));
    lastCaptureStart = Clock::now();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - lastCaptureStart);
    // The sleep may have used up the rest of the wait; then no import is started at all.
    if (left.count() <= 0)
        return std::nullopt;
    return capture(std::min<std::chrono::milliseconds>(left, toolDeadline));
}

testing::AssertionResult ProgramWindow::waitUntil(const std::string& what,
                                                  const ScreenCheck& check,
                                                  std::chrono::seconds timeout) {
    // One deadline covers the captures, the pauses and the checks together, so a slow capture
    // leaves less time for the others.
    Clock::time_point deadline = Clock::now() + timeout;
    // Reported only if no capture succeeds; after that, reason holds what the latest check still
    // missed.
    std::string reason = "no capture could be taken";
    while (Clock::now() < deadline) {
        std::optional<Screenshot> shot = nextCapture(deadline);
        if (!shot) {
            // Not in a busy loop of failing imports.
            std::this_thread::sleep_for(failedCapturePause);
            continue;
        }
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
    // The picture that later captures are compared with, and below it the time when it was first
    // seen; only captures that pass the check get here.
    std::optional<Screenshot> unchangedSince;
    Clock::time_point unchangedFrom = Clock::now();
    while (Clock::now() < deadline) {
        std::optional<Screenshot> shot = nextCapture(deadline);
        if (!shot) {
            // Not in a busy loop of failing imports.
            std::this_thread::sleep_for(failedCapturePause);
            // A failed capture leaves the reference picture and its time alone, so the still
            // second goes on if the next capture shows the same picture.
            continue;
        }
        latest = *shot;
        reason = check(latest);
        if (!reason.empty()) {
            // Stillness counts only while the check passes: a picture that fails it starts the
            // second afresh.
            unchangedSince.reset();
            continue;
        }
        // Any differing pixel makes the new capture the reference. If the picture changes at 0.4 s
        // and captures at 0.8 s and 1.4 s equal it, the wait succeeds at 1.4 s, a full second
        // after the change.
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
    // A width of 0 stands for no capture so far. Since latest outlives a wait, the saved picture
    // can come from an earlier wait if this one took none.
    if (latest.width() > 0) {
        std::string path = failurePicturePath();
        picture = latest.savePng(path) ? "the last capture is " + path
                                       : "the last capture could not be saved to " + path;
    }
    return testing::AssertionFailure() << "the window did not show " << what << " within "
                                       << timeout.count() << " s: " << reason << "; "
                                       << picture;
}
