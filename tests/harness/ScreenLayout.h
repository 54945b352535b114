#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <vector>

// Where the exercise screen puts things, in the 950 x 750 view, and the
// colours they are drawn in: what a test probes for and points at, in
// process and in the real window alike.
namespace layout {

const sf::Color background(220, 220, 220);
const sf::Color black(0, 0, 0);
const sf::Color white(255, 255, 255);

const sf::Color hundredsFill(255, 200, 200);
const sf::Color tensFill(200, 255, 200);
const sf::Color unitsFill(255, 255, 200);

// A button: the point to click, and a point of its body, clear of the label,
// whose colour tells whether the program sees the pointer over it.
struct ButtonPlace {
    const char* name;
    sf::Vector2f centre;
    sf::Vector2f bodyProbe;
    sf::Color normal;
    sf::Color hover;
};

const ButtonPlace generateButton{"the G\xC3\xA9n\xC3\xA9rer button", {475, 700}, {408, 688},
                                 {60, 60, 60}, {150, 150, 150}};
const ButtonPlace mode100Button{"the mode button 100", {325, 695}, {310, 689},
                                {200, 120, 120}, {255, 150, 150}};
const ButtonPlace mode10Button{"the mode button 10", {325, 695}, {310, 689},
                               {120, 200, 120}, {150, 255, 150}};

// The "?" buttons under the columns, all centred at y = 630.
const float questionY = 630;
const ButtonPlace hundredsQuestion{"the ? under Centaines", {174, questionY}, {162, 624},
                                   {200, 120, 120}, {255, 150, 150}};
const ButtonPlace tensQuestion{"the ? under Dizaines", {475, questionY}, {463, 624},
                               {120, 200, 120}, {150, 255, 150}};
const ButtonPlace unitsQuestion{"the ? under Unit\xC3\xA9s", {776, questionY}, {764, 624},
                                {200, 200, 120}, {255, 255, 150}};
// In two-column mode.
const ButtonPlace twoColumnTensQuestion{"the ? under Dizaines", {248, questionY}, {236, 624},
                                        {120, 200, 120}, {150, 255, 150}};
const ButtonPlace twoColumnUnitsQuestion{"the ? under Unit\xC3\xA9s", {702, questionY},
                                         {690, 624}, {200, 200, 120}, {255, 255, 150}};

// One column of the board, left to right on screen: block i stands in cell
// i, cells numbered row by row from the first row.
struct ColumnPlace {
    const char* heading;
    // The picture's index among the textures: 0 flat, 1 rod, 2 cube.
    unsigned kind;
    // 2 hundreds, 1 tens, 0 units.
    int place;
    std::vector<float> cellXs;
    float rowStep;
    sf::Color fill;
    const ButtonPlace* question;
};

const float firstRowY = 75;

const std::vector<ColumnPlace> threeColumns = {
    {"Centaines", 0, 2, {54, 179}, 105, hundredsFill, &hundredsQuestion},
    {"Dizaines", 1, 1, {354, 439, 524}, 135, tensFill, &tensQuestion},
    {"Unit\xC3\xA9s", 2, 0, {651, 741, 831}, 90, unitsFill, &unitsQuestion},
};
const std::vector<ColumnPlace> twoColumns = {
    {"Dizaines", 1, 1, {76, 166, 256, 346}, 140, tensFill, &twoColumnTensQuestion},
    {"Unit\xC3\xA9s", 2, 0, {524, 619, 714, 809}, 95, unitsFill, &twoColumnUnitsQuestion},
};

inline const std::vector<ColumnPlace>& columnsOf(bool twoColumnMode) {
    return twoColumnMode ? twoColumns : threeColumns;
}

// Over the middle column's body, where the pointer lights up nothing.
const sf::Vector2f restingPoint(475, 300);

// Centres of the entry field's three dots, left to right.
const float dotXs[3] = {616, 636.75f, 657.5f};
const float dotY = 707.5f;

} // namespace layout
