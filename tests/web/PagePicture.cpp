/*
 * Turns the page's PNG files into Screenshots, the form that native captures have, and counts the
 * pixels in which two of them differ. The counts share one loop over a rectangle, used for the
 * whole picture or for the contact line.
 */
#include "PagePicture.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cstdlib>

std::optional<Screenshot> loadPagePicture(const std::string& pngPath) {
    sf::Image image;
    // An empty path is what PageDriver::picture() returns for a state with no picture.
    if (pngPath.empty() || !image.loadFromFile(pngPath))
        return std::nullopt;
    sf::Vector2u size = image.getSize();
    std::string ppm = "P6\n" + std::to_string(size.x) + " " + std::to_string(size.y) + "\n255\n";
    const sf::Uint8* rgba = image.getPixelsPtr();
    ppm.reserve(ppm.size() + std::size_t(size.x) * size.y * 3);
    // Copies red, green and blue and skips the fourth byte, alpha, which PPM has no place for.
    for (std::size_t i = 0; i < std::size_t(size.x) * size.y; ++i)
        ppm.append(reinterpret_cast<const char*>(rgba + i * 4), 3);
    return Screenshot::fromPpm(ppm);
}

std::size_t pixelsDifferingBeyond(const Screenshot& one, const Screenshot& other, int tolerance) {
    if (one.width() != other.width() || one.height() != other.height())
        return std::size_t(std::max(one.width() * one.height(), other.width() * other.height()));
    return pixelsDifferingWithin(one, other, 0, 0, int(one.width()), int(one.height()), tolerance);
}

// right and bottom are exclusive, and the rectangle must lie within both pictures. A pixel counts
// once, however many of its channels differ.
std::size_t pixelsDifferingWithin(const Screenshot& one, const Screenshot& other, int left,
                                  int top, int right, int bottom, int tolerance) {
    std::size_t differing = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            sf::Color a = one.pixelAt(x, y), b = other.pixelAt(x, y);
            if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                std::abs(a.b - b.b) > tolerance)
                ++differing;
        }
    }
    return differing;
}

std::size_t contactLineDifference(const Screenshot& one, const Screenshot& other) {
    // 270 by 40 pixels, so the count is at most 10800.
    const int left = 680, top = 710, right = 950, bottom = 750;
    return pixelsDifferingWithin(one, other, left, top, right, bottom, 8);
}
