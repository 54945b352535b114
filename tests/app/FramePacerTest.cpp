#include "app/FramePacer.h"

#include <SFML/System/Clock.hpp>
#include <gtest/gtest.h>

// A frame that is not displayed still lasts its 1/60 s: at rest, when no
// frame is drawn, the loop must sleep rather than spin. A busy machine only
// makes frames longer, so only the shortest times are checked.

namespace {

const float frameSeconds = 1.f / 60;
const int frames = 30;

TEST(FramePacer, FramesThatAreNotDisplayedLastASixtiethOfASecondEach) {
    FramePacer pacer;
    sf::Clock clock;
    for (int i = 0; i < frames; ++i)
        pacer.frameSkipped();
    EXPECT_GE(clock.getElapsedTime().asSeconds(), frames * frameSeconds * 0.9f);
}

TEST(FramePacer, ADisplayedFrameAfterSkippedOnesSleepsOutItsOwnTime) {
    FramePacer pacer;
    pacer.frameSkipped();
    sf::Clock clock;
    for (int i = 0; i < frames; ++i) {
        pacer.beforeDisplay();
        pacer.afterDisplay();
        pacer.frameSkipped();
    }
    EXPECT_GE(clock.getElapsedTime().asSeconds(), 2 * frames * frameSeconds * 0.9f);
}

} // namespace
