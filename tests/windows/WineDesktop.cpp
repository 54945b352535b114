/*
 * Watches a Wine virtual desktop from outside, as an X client that reads the window tree. The
 * constructor opens the connection and asks Wine's version whether the taskbar's strip has to be
 * subtracted; the queries then work on live windows and keep nothing between calls. They find the
 * desktop by its name among the root window's children, and measure what is shown inside it. As a
 * window may vanish between being listed and being measured, each query holds an
 * IgnoringGoneWindows while it reads.
 */
#include "WineDesktop.h"

#include "ChildProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

// "shell - Wine desktop" up to Wine 8, "shell - Wine Desktop" in Wine 10.
bool isDesktopName(std::string name) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes outside ASCII.
    for (char& character : name)
        character = char(std::tolower(static_cast<unsigned char>(character)));
    return name == "shell - wine desktop";
}

// Windows come and go while the tree is read: one that has gone is skipped,
// while an object of this lives.
class IgnoringGoneWindows {
public:
    // The handler is global to the process, so the one it replaces is kept and put back. Objects
    // may nest, as when workArea() calls desktopWindow(): the inner one restores ignore, the outer
    // one the original.
    IgnoringGoneWindows() : previous(XSetErrorHandler(ignore)) {}
    ~IgnoringGoneWindows() { XSetErrorHandler(previous); }
    IgnoringGoneWindows(const IgnoringGoneWindows&) = delete;
    IgnoringGoneWindows& operator=(const IgnoringGoneWindows&) = delete;

private:
    // Xlib's default handler ends the process on such an error. With this one the failed call just
    // returns zero, which the helpers below check.
    static int ignore(Display*, XErrorEvent*) { return 0; }
    XErrorHandler previous;
};

std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> list;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children != nullptr)
        list.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return list;
}

// A shown window's place within its parent.
std::optional<ScreenArea> shownPlace(Display* display, Window window) {
    XWindowAttributes attributes{};
    // IsViewable also requires every ancestor to be mapped, so a window inside a hidden one does
    // not count as shown.
    if (!XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    return ScreenArea{attributes.x, attributes.y, attributes.width, attributes.height};
}

std::string nameOf(Display* display, Window window) {
    char* name = nullptr;
    std::string text;
    // A window without a name yields an empty text, which isDesktopName turns down.
    if (XFetchName(display, window, &name) && name != nullptr)
        text = name;
    if (name != nullptr)
        XFree(name);
    return text;
}

// Whether this Wine's taskbar leaves its strip out of the work area, as
// Windows's does: Wine 8's does, Wine 10's reserves nothing.
bool wineTaskbarReservesItsStrip() {
    // "wine-8.0 (Debian 8.0~repack-4)"
    CommandResult version = runCommand({"wine", "--version"}, "", std::chrono::seconds(60));
    std::size_t number = version.output.find_first_of("0123456789");
    if (version.status != 0 || number == std::string::npos)
        throw std::runtime_error("wine --version: " + version.output + version.errors);
    // stoi stops at the first character that is not a digit: "8.0 (Debian..." gives 8, so the
    // strip is reserved, and "10.0" gives 10, so it is not.
    return std::stoi(version.output.substr(number)) <= 8;
}

} // namespace

WineDesktop::WineDesktop(const std::string& display)
    : connection(XOpenDisplay(display.c_str())),
      taskbarReservesItsStrip(wineTaskbarReservesItsStrip()) {
    if (connection == nullptr)
        throw std::runtime_error("cannot connect to " + display);
}

WineDesktop::~WineDesktop() {
    XCloseDisplay(connection);
}

std::optional<unsigned long> WineDesktop::desktopWindow() const {
    IgnoringGoneWindows ignoring;
    for (Window window : childrenOf(connection, DefaultRootWindow(connection)))
        if (isDesktopName(nameOf(connection, window)) && shownPlace(connection, window))
            return window;
    return std::nullopt;
}

std::optional<ScreenArea> WineDesktop::workArea() const {
    IgnoringGoneWindows ignoring;
    std::optional<unsigned long> desktop = desktopWindow();
    if (!desktop)
        return std::nullopt;
    std::optional<ScreenArea> whole = shownPlace(connection, *desktop);
    // whole is empty here if the desktop went away after desktopWindow() found it.
    if (!whole || !taskbarReservesItsStrip)
        return whole;
    // The taskbar: as wide as the desktop, along its bottom edge.
    for (Window window : childrenOf(connection, *desktop)) {
        std::optional<ScreenArea> place = shownPlace(connection, window);
        // On a 1024x768 desktop, a window at 0,738 of 1024x30 fits, as 738 + 30 = 768, and leaves
        // an area of 1024x738. The height limit keeps out a program's frame that fills the
        // desktop, which spans its width and reaches its bottom edge as well.
        if (place && place->left == 0 && place->width == whole->width && place->height < 100 &&
            place->top + place->height == whole->height)
            return ScreenArea{0, 0, whole->width, place->top};
    }
    // The desktop is shown but its taskbar is not yet: answering with the whole desktop would give
    // an area too large, so the caller has to ask again.
    return std::nullopt;
}

std::optional<ScreenArea> WineDesktop::placeOf(unsigned long window) const {
    IgnoringGoneWindows ignoring;
    // X gives a position relative to the parent, so this is in the desktop's pixels for a direct
    // child of the desktop, such as a program's frame.
    return shownPlace(connection, window);
}

std::optional<unsigned long> WineDesktop::pictureIn(unsigned long frame) const {
    IgnoringGoneWindows ignoring;
    std::optional<unsigned long> largest;
    int largestArea = 0;
    for (Window window : childrenOf(connection, frame)) {
        std::optional<ScreenArea> place = shownPlace(connection, window);
        // Hidden children are passed over, and of two equally large ones the first listed stays.
        // With no child shown, the result is empty.
        if (place && place->width * place->height > largestArea) {
            largestArea = place->width * place->height;
            largest = window;
        }
    }
    return largest;
}
