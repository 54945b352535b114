#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

// Where the exercise screen puts things, in the 950 x 750 view, and the
// colours they are drawn in: what a test probes for.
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
const ButtonPlace hundredsQuestion{"the ? under Centaines", {174, 630}, {162, 624},
                                   {200, 120, 120}, {255, 150, 150}};
const ButtonPlace tensQuestion{"the ? under Dizaines", {475, 630}, {463, 624},
                               {120, 200, 120}, {150, 255, 150}};
const ButtonPlace unitsQuestion{"the ? under Unit\xC3\xA9s", {776, 630}, {764, 624},
                                {200, 200, 120}, {255, 255, 150}};

// Centres of the entry field's three dots, left to right.
const float dotXs[3] = {616, 636.75f, 657.5f};
const float dotY = 707.5f;

} // namespace layout
