#pragma once

#include <SFML/System/Clock.hpp>

// Keeps frames 1/60 s apart whether they are displayed or not. The window's
// frame-rate limit sleeps out a displayed frame, measured from the previous
// display; a frame that is not displayed has to sleep out its time here, and
// so does a displayed frame that follows one, for whose limiter a whole
// frame's time has already gone by.
class FramePacer {
public:
    // At the end of a frame that is not displayed.
    void frameSkipped();
    // Right before display.
    void beforeDisplay();
    // Right after display.
    void afterDisplay();
    // When the loop goes on after a rest, a wait for an event in which no
    // frame ran: the next frame is timed from now, as after a skipped one.
    void wokeUp();

private:
    void sleepOutFrame();

    sf::Clock sinceFrameEnded;
    bool previousSkipped = false;
};
