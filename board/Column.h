#pragma once

#include "assets/Resources.h"
#include "widgets/PictureValues.h"
#include "widgets/Widget.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <memory>

class Block;

// The heading font of the columns.
extern Resources& columnResources;

// One place-value column: a pale outlined body under a heading that names
// the place. Its bounds lay out the blocks and centre the column's button.
class Column : public Widget {
public:
    // side: -1 left, 0 middle, 1 right.
    Column(bool twoColumnMode, int side);

    void update() override;
    void draw(sf::RenderTarget& target) override;
    bool moving() const override;
    void describePicture(PictureValues& picture) const override;

    // The block at position index among this column's blocks, on a grid of
    // cells laid from the left bound.
    std::unique_ptr<Block> createBlock(int index, unsigned kind, float cellWidth,
                                       float cellHeight, int spacing, int margin) const;

    int centre() const { return left + (right - left) / 2; }

    sf::RectangleShape box;
    sf::Text text;
    sf::Font font;
    int left;
    int right;
    int side;
};
