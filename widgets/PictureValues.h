#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <vector>

// Every value a picture is drawn from, in drawing order. Two frames whose
// values are equal draw the same pixels, so the second need not be drawn.
class PictureValues {
public:
    void add(double value) { values.push_back(value); }
    void add(sf::Vector2f vector);
    void add(sf::Color colour);

    bool operator==(const PictureValues& other) const { return values == other.values; }
    bool operator!=(const PictureValues& other) const { return values != other.values; }

private:
    std::vector<double> values;
};
