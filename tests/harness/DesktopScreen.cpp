/*
 * Reads what a window manager publishes, and sends it requests, over one X connection. The reading
 * methods share cardinals(), where a missing property or a vanished window becomes an empty
 * vector, and turn that into nullopt. Around their calls they swap Xlib's process-wide error
 * handler for a counter. The methods that ask for a change end in XSync, which means that the X
 * server has the request, not that the window manager has acted on it.
 */
#include "DesktopScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdexcept>
#include <vector>

namespace {

int windowErrors = 0;

// Xlib's default handler ends the process on a protocol error, such as the BadWindow for a window
// that has just closed; counting lets the caller carry on. Xlib ignores the return value.
int countWindowError(Display*, XErrorEvent*) {
    ++windowErrors;
    return 0;
}

// A property of 32-bit numbers, empty when it is not there or the window
// has gone.
std::vector<long> cardinals(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, bytesLeft = 0;
    unsigned char* data = nullptr;
    XErrorHandler previous = XSetErrorHandler(countWindowError);
    windowErrors = 0;
    // The offset 0 and length 1024 count 32-bit units, so at most 1024 numbers come back.
    int result = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024,
                                    False, AnyPropertyType, &type, &format, &count, &bytesLeft,
                                    &data);
    // An error still on its way must reach the counter before the previous handler is back in
    // place.
    XSync(display, False);
    XSetErrorHandler(previous);
    std::vector<long> values;
    if (result == Success && windowErrors == 0 && format == 32 && data != nullptr) {
        // Xlib hands over format 32 data as an array of long, even where long has 64 bits, so
        // reading it as a 32-bit type would give wrong values there.
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const ScreenArea& area) {
    return out << area.width << " x " << area.height << " at (" << area.left << ", " << area.top
               << ")";
}

DesktopScreen::DesktopScreen(const std::string& display)
    : connection(XOpenDisplay(display.c_str())) {
    if (connection == nullptr)
        throw std::runtime_error("cannot connect to " + display);
}

DesktopScreen::~DesktopScreen() {
    XCloseDisplay(connection);
}

std::optional<ScreenArea> DesktopScreen::workArea() const {
    Window root = DefaultRootWindow(connection);
    std::vector<long> area = cardinals(connection, root, "_NET_WORKAREA");
    std::vector<long> desktop = cardinals(connection, root, "_NET_CURRENT_DESKTOP");
    // The property holds four numbers for each desktop: desktop 2 starts at index 8 and needs 12
    // numbers in all. Without a current desktop the first one is taken.
    std::size_t at = desktop.empty() ? 0 : std::size_t(desktop[0]) * 4;
    if (at + 4 > area.size())
        return std::nullopt;
    return ScreenArea{int(area[at]), int(area[at + 1]), int(area[at + 2]), int(area[at + 3])};
}

std::optional<ScreenArea> DesktopScreen::framedWindow(unsigned long window) const {
    std::vector<long> extents = cardinals(connection, window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return std::nullopt;
    XErrorHandler previous = XSetErrorHandler(countWindowError);
    windowErrors = 0;
    XWindowAttributes attributes{};
    Window child = None;
    int x = 0, y = 0;
    bool known = XGetWindowAttributes(connection, window, &attributes) &&
                 XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0,
                                       &x, &y, &child);
    XSync(connection, False);
    XSetErrorHandler(previous);
    if (!known || windowErrors > 0)
        return std::nullopt;
    // Extents come as left, right, top, bottom. With 4, 4, 24, 4 around an 800 x 600 window at
    // (104, 74), the result is 808 x 628 at (100, 50).
    return ScreenArea{x - int(extents[0]), y - int(extents[2]),
                      attributes.width + int(extents[0] + extents[1]),
                      attributes.height + int(extents[2] + extents[3])};
}

void DesktopScreen::maximize(unsigned long window) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(connection, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    // Add both states, for a user's own action (source 2), as a pager asks.
    request.xclient.data.l[0] = 1;
    request.xclient.data.l[1] = long(XInternAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    request.xclient.data.l[2] = long(XInternAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    request.xclient.data.l[3] = 2;
    XSendEvent(connection, DefaultRootWindow(connection), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(connection, False);
}

void DesktopScreen::reserveBottom(int height) {
    Screen* screen = DefaultScreenOfDisplay(connection);
    int width = WidthOfScreen(screen);
    int top = HeightOfScreen(screen) - height;
    panel = XCreateSimpleWindow(connection, RootWindowOfScreen(screen), 0, top, unsigned(width),
                                unsigned(height), 0, 0, 0x303030);
    Atom dock = XInternAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(connection, panel, XInternAtom(connection, "_NET_WM_WINDOW_TYPE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each strip.
    long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(connection, panel, XInternAtom(connection, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(strut),
                    12);
    XChangeProperty(connection, panel, XInternAtom(connection, "_NET_WM_STRUT", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
    // The dock type and both struts are set before mapping, so a window manager finds them when it
    // first handles the window.
    XMapWindow(connection, panel);
    XSync(connection, False);
}
