/*
 * Builds SFML events by hand, setting the type and, where the event carries data, the union member
 * that goes with it.
 */
#include "Events.h"

namespace testing_support {

sf::Event keyPressed(sf::Keyboard::Key key) {
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    // A new sf::Event leaves its union uninitialised; the value-initialised KeyEvent clears the
    // modifier flags, so no stray Ctrl or Shift comes with the key.
    event.key = sf::Event::KeyEvent();
    event.key.code = key;
    return event;
}

sf::Event textEntered(sf::Uint32 code) {
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = code;
    return event;
}

sf::Event mousePressed(sf::Mouse::Button button) {
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    // The program reads the pointer once per frame, not from the event.
    event.mouseButton = {button, -1, -1};
    return event;
}

sf::Event closed() {
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

sf::Event exposed() {
    sf::Event event;
    event.type = sf::Event::Exposed;
    return event;
}

} // namespace testing_support
