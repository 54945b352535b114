/*
 * Creates the offscreen target, aborting if that fails; capture finishes the drawing with display
 * before it copies the texture.
 */
#include "Screen.h"

#include <cstdlib>
#include <iostream>

namespace testing_support {

Screen::Screen() {
    if (!target.create(950, 750)) {
        std::cerr << "no offscreen target: is DISPLAY set?\n";
        std::abort();
    }
}

sf::Image Screen::capture() {
    target.display();
    return target.getTexture().copyToImage();
}

} // namespace testing_support
