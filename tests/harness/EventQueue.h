#pragma once

#include <SFML/Window/Event.hpp>
#include <deque>

namespace testing_support {

// Stands in for the window as the source of App::pollEvents.
struct EventQueue {
    std::deque<sf::Event> events;
    bool closeRequested = false;

    bool pollEvent(sf::Event& event);
    void close() { closeRequested = true; }
};

} // namespace testing_support
