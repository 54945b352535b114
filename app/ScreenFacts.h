#pragma once

#include "app/WindowFit.h"

#include <SFML/Window/Window.hpp>
#include <optional>

// The one place that asks the system about the screen: the display's scale,
// the work area of the screen the window opened on and the frame around
// the window, from Windows or from the X window manager. Nothing when the
// system tells nothing usable, and nothing in a web page, whose layout
// places the canvas.
std::optional<WindowOnScreen> readScreenFacts(const sf::Window& window, sf::Vector2u pictureSize);
