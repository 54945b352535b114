#include "app/ScreenFacts.h"

#include <cmath>

#ifdef _WIN32

#include <windows.h>

namespace {

// A process that SFML has made DPI-aware sees the scale the user chose
// (96 dots per inch at 100 %, 144 at 150 %) and is never enlarged by
// Windows: it must size itself.
float displayScale() {
    HDC screen = GetDC(nullptr);
    int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dotsPerInch > 0 ? float(dotsPerInch) / 96.f : 1.f;
}

ScreenRect rectOf(const RECT& rect) {
    return {int(rect.left), int(rect.top), int(rect.right - rect.left),
            int(rect.bottom - rect.top)};
}

} // namespace

std::optional<WindowOnScreen> readScreenFacts(const sf::Window& window, sf::Vector2u pictureSize) {
    HWND handle = window.getSystemHandle();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT frameRect{}, clientRect{};
    POINT clientOrigin{0, 0};
    if (!GetMonitorInfo(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowRect(handle, &frameRect) || !GetClientRect(handle, &clientRect) ||
        !ClientToScreen(handle, &clientOrigin))
        return std::nullopt;

    float scale = displayScale();
    WindowOnScreen onScreen;
    onScreen.wantedSize = sf::Vector2u(unsigned(std::lround(float(pictureSize.x) * scale)),
                                       unsigned(std::lround(float(pictureSize.y) * scale)));
    onScreen.size = sf::Vector2u(unsigned(clientRect.right), unsigned(clientRect.bottom));
    onScreen.framePosition = sf::Vector2i(int(frameRect.left), int(frameRect.top));
    onScreen.frame.left = int(clientOrigin.x - frameRect.left);
    onScreen.frame.top = int(clientOrigin.y - frameRect.top);
    onScreen.frame.right = int(frameRect.right - clientOrigin.x - clientRect.right);
    onScreen.frame.bottom = int(frameRect.bottom - clientOrigin.y - clientRect.bottom);
    onScreen.workArea = rectOf(monitor.rcWork);
    return onScreen;
}

#elif defined(__EMSCRIPTEN__)

// A page knows no screen, frame nor work area: the page's own layout
// places and sizes the canvas.
std::optional<WindowOnScreen> readScreenFacts(const sf::Window&, sf::Vector2u) {
    return std::nullopt;
}

#else

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using DisplayConnection = std::unique_ptr<Display, int (*)(Display*)>;

// A property of 32-bit numbers (CARDINAL), empty when it is not there.
std::vector<long> cardinals(Display* display, Window window, const char* name) {
    Atom property = XInternAtom(display, name, True);
    if (property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, bytesLeft = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &bytesLeft, &data) == Success &&
        format == 32 && data != nullptr) {
        // Xlib hands 32-bit items over as longs.
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

// The area that the window manager leaves to windows on the current desktop
// (the screen less its panels), or the whole screen without one.
ScreenRect workArea(Display* display) {
    Window root = DefaultRootWindow(display);
    std::vector<long> area = cardinals(display, root, "_NET_WORKAREA");
    std::vector<long> desktop = cardinals(display, root, "_NET_CURRENT_DESKTOP");
    std::size_t at = desktop.empty() ? 0 : std::size_t(desktop[0]) * 4;
    if (at + 4 > area.size())
        at = 0;
    if (area.size() < 4 || area[at + 2] <= 0 || area[at + 3] <= 0) {
        Screen* screen = DefaultScreenOfDisplay(display);
        return {0, 0, WidthOfScreen(screen), HeightOfScreen(screen)};
    }
    return {int(area[at]), int(area[at + 1]), int(area[at + 2]), int(area[at + 3])};
}

// The borders and title bar that the window manager puts around the window.
// It tells them once it has taken the window in, which may be a moment
// after the window is shown; without a window manager there are none.
FrameExtents frameExtents(Display* display, Window window) {
    const auto patience = std::chrono::milliseconds(500);
    if (cardinals(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK").empty())
        return {};
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::vector<long> extents = cardinals(display, window, "_NET_FRAME_EXTENTS");
        if (extents.size() == 4)
            return {int(extents[0]), int(extents[1]), int(extents[2]), int(extents[3])};
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

std::optional<WindowOnScreen> readScreenFacts(const sf::Window& window, sf::Vector2u pictureSize) {
    DisplayConnection display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return std::nullopt;
    Window handle = window.getSystemHandle();
    XWindowAttributes attributes{};
    Window child = None;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display.get(), handle, &attributes) ||
        !XTranslateCoordinates(display.get(), handle, DefaultRootWindow(display.get()), 0, 0, &x,
                               &y, &child))
        return std::nullopt;

    WindowOnScreen onScreen;
    onScreen.wantedSize = pictureSize;
    onScreen.size = sf::Vector2u(unsigned(attributes.width), unsigned(attributes.height));
    onScreen.frame = frameExtents(display.get(), handle);
    onScreen.framePosition = sf::Vector2i(x - onScreen.frame.left, y - onScreen.frame.top);
    onScreen.workArea = workArea(display.get());
    return onScreen;
}

#endif
