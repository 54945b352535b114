#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

namespace testing_support {

// An offscreen 950 x 750 target, as the window's default view.
struct Screen {
    Screen();
    sf::Image capture();
    sf::RenderTexture target;
};

} // namespace testing_support
