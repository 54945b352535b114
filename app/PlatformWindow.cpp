#include "app/PlatformWindow.h"

#include "app/App.h"

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#ifdef __EMSCRIPTEN__
// web/pageWaits.js
extern "C" void sfml_page_wait_for_frame();
// web/pageState.js
extern "C" void plavorin_page_keep_state(const char* text);
extern "C" int plavorin_page_kept_state(char* buffer, int size);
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

// The intro is no state to take up: a page started again during it plays
// it again.
void PlatformWindow::frameEnded(const App& app) {
    if (!app.introFinished)
        return;
    ExerciseState state = app.exerciseState();
    if (handedState == state)
        return;
    plavorin_page_keep_state(state.toText().c_str());
    handedState = state;
}

std::optional<ExerciseState> PlatformWindow::stateToRestore() {
    char text[64];
    if (!plavorin_page_kept_state(text, int(sizeof text)))
        return std::nullopt;
    return ExerciseState::fromText(text);
}

#else

// A displayed frame has already slept in display, up to the window's
// frame-rate limit; a frame that was not displayed sleeps out its time here.
// Either way frames start 1/60 s apart.
void PlatformWindow::waitForFrame() {
    sf::sleep(frameTime - sinceFrameDue.getElapsedTime());
    sinceFrameDue.restart();
}

// A program started again starts afresh.
void PlatformWindow::frameEnded(const App&) {}

std::optional<ExerciseState> PlatformWindow::stateToRestore() {
    return std::nullopt;
}

#endif

void PlatformWindow::waitForEvent() {
    sf::Event event;
    if (window.waitEvent(event))
        wakingEvent = event;
    // The frames of the rest never ran: the next one is timed from now.
    sinceFrameDue.restart();
}
