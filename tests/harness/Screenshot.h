#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>
#include <optional>
#include <string>
#include <vector>

// Where a window of some size shows the program's 950 x 750 picture: as
// large as fits in the picture's shape, centred, with bands of the
// background beside it.
struct PicturePlacement {
    static PicturePlacement inWindow(unsigned width, unsigned height);
    // The window's pixel that shows a point of the picture.
    sf::Vector2f windowPoint(sf::Vector2f viewPoint) const;

    float scale = 1;
    sf::Vector2f offset;
};

// One picture of the program's window, as ImageMagick's import reads it back.
class Screenshot {
public:
    // Parses a binary PPM (P6) of 8 or 16 bits a channel; nothing if the
    // bytes are not one.
    static std::optional<Screenshot> fromPpm(const std::string& bytes);

    unsigned width() const { return columns; }
    unsigned height() const { return rows; }
    // Transparent black outside the picture, so probes never read past it.
    sf::Color pixelAt(int x, int y) const;
    // The pixel under a point of the program's 950 x 750 view, in a window
    // that may have been resized.
    sf::Color pixelAtViewPoint(float x, float y) const;
    PicturePlacement placement() const { return PicturePlacement::inWindow(columns, rows); }

    bool savePng(const std::string& path) const;
    bool operator==(const Screenshot& other) const;
    bool operator!=(const Screenshot& other) const { return !(*this == other); }

private:
    unsigned columns = 0;
    unsigned rows = 0;
    std::vector<sf::Uint8> rgb;
};

// Saves the picture as <name>.png in the folder named by PLAVORIN_SCREENSHOT_DIR,
// when that is set: this is how the pictures of the README are made.
void saveNamedScreenshot(const Screenshot& screenshot, const std::string& name);

std::string describe(sf::Color colour);
