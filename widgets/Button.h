#pragma once

#include "assets/Resources.h"
#include "widgets/PictureValues.h"
#include "widgets/Widget.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <string>

// Fonts of buttons and digit labels: 0 for labels, 1 for revealed digits.
extern Resources& buttonResources;

// A labelled rectangle that lights up under the pointer and flashes its
// outline for 30 frames when clicked.
class Button : public Widget {
public:
    // label is UTF-8.
    Button(sf::Vector2f position, std::string label, sf::Color normalColor,
           sf::Color hoverColor, int place);

    void update() override;
    void draw(sf::RenderTarget& target) override;
    // While the flash plays.
    bool moving() const override;
    void describePicture(PictureValues& picture) const override;

    // Hit test of the point shifted by (2, 2); sets the fill to match.
    bool hover(sf::Vector2f point);
    // hover, and on a hit restarts the flash.
    bool click(sf::Vector2f point);
    // The flash of a click, from its start.
    void startFlash();

    sf::RectangleShape box;
    sf::Text text;
    sf::Font font;
    sf::Color normalColor;
    sf::Color hoverColor;
    int flash = 0;
    bool hidden = false;
    sf::Vector2f position;
    // -1 for a fixed button; under a column: 0 units, 1 tens, 2 hundreds.
    int place;
};
