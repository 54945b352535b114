/*
 * Draws the entry field as a box with a row of dots; draw and describePicture both read digitCount
 * afresh, so update has nothing to do.
 */
#include "widgets/InputZone.h"

#include <SFML/Graphics/RenderTarget.hpp>

InputZone::InputZone(sf::Vector2f position) : position(position) {
    box.setPosition(position);
    box.setFillColor(sf::Color::Black);
    box.setOutlineThickness(4);
    box.setOutlineColor(sf::Color(100, 100, 100, 255));
    box.setSize(sf::Vector2f(75, 25));
    dot.setFillColor(sf::Color::White);
    dot.setRadius(5);
}

void InputZone::update() {}

bool InputZone::moving() const {
    return false;
}

// The dots, never the digits: the picture shows how many were typed.
void InputZone::describePicture(PictureValues& picture) const {
    picture.add(position);
    picture.add(digitCount);
}

void InputZone::draw(sf::RenderTarget& target) {
    target.draw(box);
    sf::CircleShape placedDot = dot;
    sf::FloatRect bounds = box.getLocalBounds();
    for (int i = 0; i < digitCount; ++i) {
        // The bounds include the outline, 75 + 2 * 4 = 83 wide, so dots step by 20.75: three start
        // at 11, 31.75 and 52.5, inside the box.
        placedDot.setPosition(position.x + bounds.width * 0.25f * i + 11,
                              position.y + bounds.height * 0.5f - 9);
        target.draw(placedDot);
    }
}
