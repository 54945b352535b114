/*
 * Flattens vectors and colours into doubles, which hold a 32-bit colour exactly.
 */
#include "widgets/PictureValues.h"

void PictureValues::add(sf::Vector2f vector) {
    values.push_back(vector.x);
    values.push_back(vector.y);
}

void PictureValues::add(sf::Color colour) {
    values.push_back(colour.toInteger());
}
