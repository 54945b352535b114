#include "app/PlatformWindow.h"

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#ifdef __EMSCRIPTEN__
// web/pageWaits.js
extern "C" void sfml_page_wait_for_frame();
#endif

namespace {
const sf::Time frameTime = sf::seconds(1.f / 60);
}

#ifdef __EMSCRIPTEN__
// In a page the first frame runs in an animation frame of the browser, as
// every later one does, so that it shows in that very animation frame.
PlatformWindow::PlatformWindow(sf::RenderWindow& window) : window(window) {
    sfml_page_wait_for_frame();
}
#else
PlatformWindow::PlatformWindow(sf::RenderWindow& window) : window(window) {}
#endif

bool PlatformWindow::isOpen() const {
    return window.isOpen();
}

bool PlatformWindow::pollEvent(sf::Event& event) {
    if (wakingEvent) {
        event = *wakingEvent;
        wakingEvent.reset();
        return true;
    }
    return window.pollEvent(event);
}

void PlatformWindow::close() {
    window.close();
}

sf::Vector2f PlatformWindow::pointerInView() {
    return window.mapPixelToCoords(sf::Mouse::getPosition(window));
}

sf::RenderTarget& PlatformWindow::target() {
    return window;
}

void PlatformWindow::display() {
    window.display();
}

#ifdef __EMSCRIPTEN__

// The page counts frames on the clock of the browser's animation frames,
// whatever the screen's rate.
void PlatformWindow::waitForFrame() {
    sfml_page_wait_for_frame();
}

#else

// A displayed frame has already slept in display, up to the window's
// frame-rate limit; a frame that was not displayed sleeps out its time here.
// Either way frames start 1/60 s apart.
void PlatformWindow::waitForFrame() {
    sf::sleep(frameTime - sinceFrameDue.getElapsedTime());
    sinceFrameDue.restart();
}

#endif

void PlatformWindow::waitForEvent() {
    sf::Event event;
    if (window.waitEvent(event))
        wakingEvent = event;
    // The frames of the rest never ran: the next one is timed from now.
    sinceFrameDue.restart();
}
