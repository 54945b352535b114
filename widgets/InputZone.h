#pragma once

#include "widgets/PictureValues.h"
#include "widgets/Widget.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

// The entry field: one white dot per typed digit, never the digits, so a
// teacher can type a number the class does not see.
class InputZone : public Widget {
public:
    explicit InputZone(sf::Vector2f position);

    void update() override;
    void draw(sf::RenderTarget& target) override;
    bool moving() const override;
    void describePicture(PictureValues& picture) const override;

    // Most significant first; only the first digitCount are typed.
    int digits[3] = {0, 0, 0};
    int digitCount = 0;
    sf::RectangleShape box;
    sf::CircleShape dot;
    sf::Vector2f position;
};
