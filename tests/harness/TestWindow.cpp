/*
 * Lets a test drive the frame loop: events and the open state come from the test's queue, drawing
 * goes to its texture, and waits only count.
 */
#include "TestWindow.h"

namespace testing_support {

TestWindow::TestWindow(EventQueue& events, sf::RenderTexture& target)
    : events(events), drawTarget(&target) {}

bool TestWindow::isOpen() const {
    return !events.closeRequested;
}

bool TestWindow::pollEvent(sf::Event& event) {
    return events.pollEvent(event);
}

void TestWindow::close() {
    events.close();
}

sf::Vector2f TestWindow::pointerInView() {
    return pointer;
}

sf::RenderTarget& TestWindow::target() {
    return *drawTarget;
}

void TestWindow::display() {
    // A render texture needs this call before its picture is read.
    drawTarget->display();
    ++displays;
}

void TestWindow::waitForFrame() {
    ++framesWaited;
}

void TestWindow::waitForEvent() {
    ++eventsWaited;
}

} // namespace testing_support
