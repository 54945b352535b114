#pragma once

#include "ProgramWindow.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

// The three block pictures as the program reads them from resources/, and
// where a board puts them: a check that the window shows the board of a
// number, block by block.
class BoardPictures {
public:
    explicit BoardPictures(const std::string& resourcesFolder);

    // In a 950 x 750 window every block must show its whole picture at its
    // place; in a resized one a pixel near the middle of the picture must
    // differ from the column. Cells without a block show the column's colour.
    ScreenCheck boardOf(int value, bool twoColumns) const;
    // A three-column board of some number: a whole block stands in the first
    // cell of at least one column.
    ScreenCheck anyBoard() const;

private:
    struct Picture {
        sf::Vector2f size;
        // Only opaque pixels keep their colour over the column.
        std::vector<std::pair<sf::Vector2i, sf::Color>> opaquePixels;
        // The opaque pixel nearest the middle.
        sf::Vector2i middle;
    };
    std::string missingBlock(const Screenshot& shot, const Picture& picture,
                             sf::Vector2f place, sf::Color fill) const;

    Picture pictures[3];
};
