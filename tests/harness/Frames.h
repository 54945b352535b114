#pragma once

#include "EventQueue.h"
#include "app/App.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace testing_support {

// One frame as the window runs it, into an offscreen target.
void runFrame(App& app, EventQueue& events, sf::RenderTarget& target);
void runFrame(App& app, sf::RenderTarget& target);
// Runs frames until the intro and the fade after it are over, drawing only
// the frames whose drawing changes more than the picture.
void finishIntro(App& app, sf::RenderTarget& target);

} // namespace testing_support
