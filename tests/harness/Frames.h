#pragma once

#include "EventQueue.h"
#include "app/App.h"

#include <SFML/Graphics/RenderTexture.hpp>

namespace testing_support {

// One frame of the program's frame loop on the App, in a test window over
// the target, with the App's mousePosition as the pointer. Each call is a
// loop of its own, which has drawn nothing yet: the frame is drawn.
void runFrame(App& app, EventQueue& events, sf::RenderTexture& target);
void runFrame(App& app, sf::RenderTexture& target);
// Runs frames until the intro and the fade after it are over, drawing only
// the frames whose drawing changes more than the picture.
void finishIntro(App& app, sf::RenderTexture& target);

} // namespace testing_support
