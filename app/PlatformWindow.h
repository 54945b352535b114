#pragma once

#include "app/LoopWindow.h"
#include "app/ScreenDescription.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <optional>

// The program's own window, as the frame loop sees it, with its platform's
// two waits. On the desktop the loop sleeps out each frame, and at rest the
// system holds it until the window's next event (waitEvent). In a page both
// waits hand the browser its turn (web/pageWaits.js): for the next frame,
// on the clock of the browser's animation frames, and at rest until the
// page's next input.
class PlatformWindow final : public LoopWindow {
public:
    explicit PlatformWindow(sf::RenderWindow& window);

    bool isOpen() const override;
    bool pollEvent(sf::Event& event) override;
    void close() override;
    sf::Vector2f pointerInView() override;
    sf::RenderTarget& target() override;
    void display() override;
    bool keepsItsPicture() const override;
    // In a page: the exercise screen described to the page's layer of real
    // elements over the canvas, whenever it changed, and the page's uses of
    // that layer's buttons handed to the App.
    void frameEnded(const App& app) override;
    bool nextActivation(std::size_t& index) override;

    // Returns when the next frame is due, 1/60 s after the last one.
    void waitForFrame();
    // Returns once an event has come, and nothing runs meanwhile; the frame
    // after it is due 1/60 s later.
    void waitForEvent();

private:
    sf::RenderWindow& window;
    // The event that ended a waitForEvent, handed out first by pollEvent.
    std::optional<sf::Event> wakingEvent;
    // Since the last frame became due.
    sf::Clock sinceFrameDue;
    // What the page was last told.
    std::optional<ScreenDescription> described;
};
