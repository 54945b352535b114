/*
 * Hands out the queued events oldest first, removing each on delivery.
 */
#include "EventQueue.h"

namespace testing_support {

bool EventQueue::pollEvent(sf::Event& event) {
    if (events.empty())
        return false;
    event = events.front();
    events.pop_front();
    return true;
}

} // namespace testing_support
