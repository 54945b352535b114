/*
 * Times frames with one clock, restarted at each frame's end or wake-up.
 */
#include "app/FramePacer.h"

#include <SFML/System/Sleep.hpp>

namespace {
const sf::Time frameTime = sf::seconds(1.f / 60);
}

void FramePacer::frameSkipped() {
    sleepOutFrame();
    previousSkipped = true;
}

void FramePacer::beforeDisplay() {
    if (previousSkipped)
        sleepOutFrame();
}

void FramePacer::afterDisplay() {
    sinceFrameEnded.restart();
    previousSkipped = false;
}

void FramePacer::wokeUp() {
    sinceFrameEnded.restart();
    previousSkipped = true;
}

void FramePacer::sleepOutFrame() {
    // For a frame that ran late the difference is negative, and sf::sleep returns at once.
    sf::sleep(frameTime - sinceFrameEnded.getElapsedTime());
    sinceFrameEnded.restart();
}
