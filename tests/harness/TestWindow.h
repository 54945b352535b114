#pragma once

#include "EventQueue.h"
#include "app/LoopWindow.h"

#include <SFML/Graphics/RenderTexture.hpp>

namespace testing_support {

// The frame loop's window in a test: the test's own queue of events, a
// pointer that the test places in the picture's coordinates, and an
// offscreen target, which keeps its picture. Its waits return at once, and
// are counted: the test decides when the next frame runs.
class TestWindow : public LoopWindow {
public:
    TestWindow(EventQueue& events, sf::RenderTexture& target);

    bool isOpen() const override;
    bool pollEvent(sf::Event& event) override;
    void close() override;
    sf::Vector2f pointerInView() override;
    sf::RenderTarget& target() override;
    void display() override;
    // The loop's waits, for runFrameLoop.
    void waitForFrame();
    void waitForEvent();
    // The window's new size, from the next frame on.
    void useTarget(sf::RenderTexture& target) { drawTarget = &target; }

    sf::Vector2f pointer;
    int displays = 0;
    int framesWaited = 0;
    int eventsWaited = 0;

private:
    EventQueue& events;
    sf::RenderTexture* drawTarget;
};

} // namespace testing_support
