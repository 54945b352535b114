/*
 * Times what a window shows by waiting for damage reports on an X connection and then reading
 * single pixels back. waitUntilShown and waitUntilQuiet both rest on nextFrames, which blocks on
 * the connection's socket. The window id is looked up by title the first time shows succeeds in
 * finding it, then kept for later probes, typeKey and close. Once stopWatching has run, no new
 * frames are reported to the waits.
 */
#include "ScreenWatcher.h"

#include <X11/Xutil.h>

#include <cstring>
#include <poll.h>
#include <stdexcept>

namespace {

// Xlib's default handler ends the process on a protocol error. A window can vanish between being
// listed and being queried, so errors are swallowed here and the calls report failure through
// their return values.
int ignoreErrors(::Display*, XErrorEvent*) {
    return 0;
}

::Window findWindow(::Display* connection, const char* title) {
    ::Window root = DefaultRootWindow(connection), parent = 0, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (!XQueryTree(connection, root, &root, &parent, &children, &count))
        return 0;
    // Only direct children of the root are compared, so a window reparented into a window
    // manager's frame would not be found.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(connection, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

ScreenWatcher::ScreenWatcher(const std::string& display) : displayName(display) {
    connection = XOpenDisplay(display.c_str());
    if (!connection)
        throw std::runtime_error("cannot open display " + display);
    // The handler is shared by the whole process, not tied to this connection.
    XSetErrorHandler(ignoreErrors);
    int damageError = 0;
    if (!XDamageQueryExtension(connection, &damageEvent, &damageError))
        throw std::runtime_error("the X server has no DAMAGE extension");
    // Raw rectangles report each drawing operation, so the damage never has to be subtracted to
    // get further events.
    damage = XDamageCreate(connection, DefaultRootWindow(connection),
                           XDamageReportRawRectangles);
    // Makes sure the server has handled the request before the constructor returns, so that no
    // later frame goes unreported.
    XSync(connection, False);
}

ScreenWatcher::~ScreenWatcher() {
    stopWatching();
    XCloseDisplay(connection);
}

// Can be called more than once; the destructor calls it again. The final sync discards events
// still queued.
void ScreenWatcher::stopWatching() {
    if (!damage)
        return;
    XDamageDestroy(connection, damage);
    damage = 0;
    XSync(connection, True);
}

std::optional<ScreenWatcher::Clock::time_point>
ScreenWatcher::nextFrames(Clock::time_point deadline) {
    std::optional<Clock::time_point> arrived;
    while (!arrived) {
        // Xlib may already have read events into its own queue, where poll would not see them, so
        // the queue is emptied before sleeping. The time kept is that of the last report read.
        while (XPending(connection)) {
            XEvent event;
            XNextEvent(connection, &event);
            if (event.type == damageEvent + XDamageNotify)
                arrived = Clock::now();
        }
        if (arrived)
            break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd readable{ConnectionNumber(connection), POLLIN, 0};
        // The cast rounds down, so 7.6 ms left becomes 7; the extra millisecond keeps poll from
        // waking just short of the deadline.
        poll(&readable, 1, int(left.count()) + 1);
    }
    return arrived;
}

bool ScreenWatcher::shows(const std::vector<Probe>& probes) {
    if (!window)
        window = findWindow(connection, "Plavorin");
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable, so the map state is checked first.
    if (!window || !XGetWindowAttributes(connection, window, &attributes) ||
        attributes.map_state != IsViewable)
        return false;
    for (const Probe& probe : probes) {
        XImage* image = XGetImage(connection, window, probe.x, probe.y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        // Takes red from bits 16 to 23, green from 8 to 15 and blue from the lowest 8: 0xDC8010 is
        // 220, 128, 16.
        if (((pixel >> 16) & 0xFF) != probe.r || ((pixel >> 8) & 0xFF) != probe.g ||
            (pixel & 0xFF) != probe.b)
            return false;
    }
    return true;
}

std::optional<ScreenWatcher::Clock::time_point>
ScreenWatcher::waitUntilShown(const std::vector<Probe>& probes, std::chrono::seconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    // The wanted picture may already be there with no further frame to come. The time returned is
    // then that of this check.
    if (window && shows(probes))
        return Clock::now();
    while (std::optional<Clock::time_point> arrived = nextFrames(deadline)) {
        // Returns the time taken before the probes were read, so the cost of reading them is not
        // counted.
        if (shows(probes))
            return arrived;
    }
    return std::nullopt;
}

bool ScreenWatcher::waitUntilQuiet(std::chrono::milliseconds quiet, std::chrono::seconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // Each frame restarts the quiet period, but never beyond the overall deadline.
        if (!nextFrames(std::min(deadline, Clock::now() + quiet)))
            return Clock::now() < deadline;
    }
    return false;
}

void ScreenWatcher::typeKey(const std::string& key) const {
    std::string command = "DISPLAY=" + displayName + " xdotool key --window " +
                          std::to_string(window) + " " + key;
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("xdotool failed: " + command);
}

void ScreenWatcher::close() const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    XSendEvent(connection, window, False, NoEventMask, &event);
    // No later call here would empty the output buffer, so the request is pushed out now.
    XFlush(connection);
}
