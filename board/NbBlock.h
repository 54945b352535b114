#pragma once

#include "widgets/PictureValues.h"
#include "widgets/Widget.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

// A column's digit, fading in over 40 frames in the place of its "?" button.
class NbBlock : public Widget {
public:
    // position is the centre of the button the digit replaces.
    NbBlock(sf::Vector2f position, int digit);

    void update() override;
    void draw(sf::RenderTarget& target) override;
    // Until opaque.
    bool moving() const override;
    void describePicture(PictureValues& picture) const override;

    sf::Text text;
    sf::Font font;
    int fade = 40;
};
