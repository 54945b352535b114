/*
 * Opens an X connection of its own, maps a black window of the screen's size and destroys it on
 * request. Mapping and removal each end in XSync, so the server has handled them before the caller
 * goes on. Closing the connection also removes a cover that was never taken away.
 */
#include "CoveringWindow.h"

#include <X11/Xlib.h>

#include <stdexcept>

CoveringWindow::CoveringWindow(const std::string& display) {
    connection = XOpenDisplay(display.c_str());
    if (!connection)
        throw std::runtime_error("cannot connect to " + display);
    int screen = DefaultScreen(connection);
    // Over whatever a window manager would do with it.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(connection, screen);
    cover = XCreateWindow(connection, DefaultRootWindow(connection), 0, 0,
                          unsigned(DisplayWidth(connection, screen)),
                          unsigned(DisplayHeight(connection, screen)), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                          &attributes);
    XMapRaised(connection, cover);
    XSync(connection, False);
}

CoveringWindow::~CoveringWindow() {
    XCloseDisplay(connection);
}

void CoveringWindow::takeAway() {
    XDestroyWindow(connection, cover);
    XSync(connection, False);
}
