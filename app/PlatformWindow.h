#pragma once

#include "app/ExerciseState.h"
#include "app/LoopWindow.h"
#include "app/ScreenDescription.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <optional>

// The program's own window, as the frame loop sees it, with its platform's
// two waits. On the desktop the loop sleeps out each frame, and at rest the
// system holds it until the window's next event (waitEvent, which SFML's
// desktop patch has block on the X connection or the Win32 message queue);
// an uncovered or restored window tells of it with sf::Event::Exposed. In a
// page both waits hand the browser its turn (web/pageWaits.js): for the next
// frame, on the clock of the browser's animation frames, and at rest until
// the page's next input.
class PlatformWindow final : public LoopWindow {
public:
    explicit PlatformWindow(sf::RenderWindow& window);

    bool isOpen() const override;
    bool pollEvent(sf::Event& event) override;
    void close() override;
    sf::Vector2f pointerInView() override;
    sf::RenderTarget& target() override;
    void display() override;
    // In a page: the exercise's state handed to the page whenever it
    // changes (web/pageState.js), so that a page whose drawing context was
    // lost starts the program again in that state; and the exercise screen
    // described to the page's layer of real elements over the canvas,
    // whenever it changed. Nothing on the desktop.
    void frameEnded(const App& app) override;
    // The page's uses of its layer's buttons, handed to the App.
    bool nextActivation(std::size_t& index) override;

    // The state that the page kept from the program's last run in it, to
    // be taken up instead of the intro; none on the desktop.
    std::optional<ExerciseState> stateToRestore();

    // Returns when the next frame is due, 1/60 s after the last one.
    void waitForFrame();
    // Returns once an event has come, and nothing runs meanwhile; the frame
    // after it is due 1/60 s later.
    void waitForEvent();

private:
    void handStateToThePage(const App& app);
    void describeToThePage(const App& app);

    sf::RenderWindow& window;
    // The event that ended a waitForEvent, handed out first by pollEvent.
    std::optional<sf::Event> wakingEvent;
    // Since the last frame became due.
    sf::Clock sinceFrameDue;
    // The state last handed to the page.
    std::optional<ExerciseState> handedState;
    // What the page was last told.
    std::optional<ScreenDescription> described;
};
