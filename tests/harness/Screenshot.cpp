/*
 * Turns the bytes of a binary PPM into a grid of 8-bit RGB samples, which probes then read by
 * window pixel or by view point. The parser checks the header and the length before it fills the
 * object, so a caller gets a whole picture or nothing. A view point goes through the placement
 * worked out from the picture's own size, then through the bounds check of the pixel lookup.
 */
#include "Screenshot.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

const float viewWidth = 950;
const float viewHeight = 750;

// Reads the next header number of a PPM, skipping white space and comments.
bool readHeaderNumber(const std::string& bytes, std::size_t& at, unsigned& number) {
    while (at < bytes.size()) {
        if (bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n')
                ++at;
        } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        } else {
            break;
        }
    }
    // A missing number fails here instead of reading as zero. On success, at is left on the first
    // character after the digits.
    if (at >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[at])))
        return false;
    number = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
        number = number * 10 + unsigned(bytes[at++] - '0');
    return true;
}

} // namespace

std::optional<Screenshot> Screenshot::fromPpm(const std::string& bytes) {
    if (bytes.compare(0, 2, "P6") != 0)
        return std::nullopt;
    std::size_t at = 2;
    unsigned width = 0, height = 0, maximum = 0;
    if (!readHeaderNumber(bytes, at, width) || !readHeaderNumber(bytes, at, height) ||
        !readHeaderNumber(bytes, at, maximum) || maximum == 0 || maximum > 65535)
        return std::nullopt;
    ++at; // the single white space before the samples
    // ImageMagick's default build has 16-bit channels and writes them unless
    // asked for 8; the high byte of a sample holds its 8-bit value.
    std::size_t sampleBytes = maximum > 255 ? 2 : 1;
    std::size_t sampleCount = std::size_t(width) * height * 3;
    // A truncated picture is refused; bytes after the last sample are ignored.
    if (bytes.size() < at + sampleCount * sampleBytes)
        return std::nullopt;

    Screenshot screenshot;
    screenshot.columns = width;
    screenshot.rows = height;
    screenshot.rgb.resize(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        unsigned sample = static_cast<unsigned char>(bytes[at + i * sampleBytes]);
        if (sampleBytes == 2)
            sample = (sample << 8) | static_cast<unsigned char>(bytes[at + i * 2 + 1]);
        // Adding half of maximum rounds to the nearest value: a 16-bit sample of 56540 with
        // maximum 65535 becomes 220.
        screenshot.rgb[i] = sf::Uint8((sample * 255 + maximum / 2) / maximum);
    }
    return screenshot;
}

sf::Color Screenshot::pixelAt(int x, int y) const {
    // The signs are tested first, because a negative number cast to unsigned would be huge.
    if (x < 0 || y < 0 || unsigned(x) >= columns || unsigned(y) >= rows)
        return sf::Color(0, 0, 0, 0);
    std::size_t at = (std::size_t(y) * columns + unsigned(x)) * 3;
    return sf::Color(rgb[at], rgb[at + 1], rgb[at + 2]);
}

PicturePlacement PicturePlacement::inWindow(unsigned width, unsigned height) {
    PicturePlacement placement;
    // The smaller ratio lets both dimensions fit. A 1900 x 750 window gives min(2, 1) = 1, and an
    // offset of (475, 0) that centres the picture.
    placement.scale = std::min(float(width) / viewWidth, float(height) / viewHeight);
    placement.offset = sf::Vector2f((float(width) - viewWidth * placement.scale) / 2,
                                    (float(height) - viewHeight * placement.scale) / 2);
    return placement;
}

sf::Vector2f PicturePlacement::windowPoint(sf::Vector2f viewPoint) const {
    return offset + viewPoint * scale;
}

sf::Color Screenshot::pixelAtViewPoint(float x, float y) const {
    sf::Vector2f point = placement().windowPoint({x, y});
    // The cast drops the fraction, giving the pixel that contains the point: x = 636.75 at scale 1
    // reads column 636.
    return pixelAt(int(point.x), int(point.y));
}

bool Screenshot::savePng(const std::string& path) const {
    std::vector<sf::Uint8> rgba;
    rgba.reserve(std::size_t(columns) * rows * 4);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        // sf::Image takes four bytes a pixel, so each RGB triple gains an opaque alpha.
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    }
    sf::Image image;
    image.create(columns, rows, rgba.data());
    return image.saveToFile(path);
}

bool Screenshot::operator==(const Screenshot& other) const {
    return columns == other.columns && rows == other.rows && rgb == other.rgb;
}

void saveNamedScreenshot(const Screenshot& screenshot, const std::string& name) {
    const char* folder = std::getenv("PLAVORIN_SCREENSHOT_DIR");
    if (folder == nullptr || *folder == '\0')
        return;
    // An existing folder is fine here; one that cannot be made throws, while a failed save below
    // is only reported.
    std::filesystem::create_directories(folder);
    std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
    if (!screenshot.savePng(path))
        std::cerr << "could not save " << path << '\n';
}

std::string describe(sf::Color colour) {
    std::ostringstream text;
    text << '(' << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ')';
    return text.str();
}
