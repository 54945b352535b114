/*
 * Lays out and draws one column. The constructor turns mode and side into left and right bounds, a
 * heading and a colour, and createBlock later uses the same bounds to place blocks in rows, giving
 * each block to the caller. No method changes the column once built, so update does nothing and
 * moving is false.
 */
#include "board/Column.h"

#include "board/Block.h"
#include "widgets/TextDrawing.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <cmath>

// Never destroyed, as every module holder (assets/Resources.h).
Resources& columnResources = *new Resources();

namespace {

struct Place {
    const char* heading;
    sf::Color fill;
};

const Place units{"Unit\xC3\xA9s", sf::Color(255, 255, 200, 255)};
const Place tens{"Dizaines", sf::Color(200, 255, 200, 255)};
const Place hundreds{"Centaines", sf::Color(255, 200, 200, 255)};

const Place& placeOf(bool twoColumnMode, int side) {
    if (side == 1)
        return units;
    if (side == 0 || twoColumnMode)
        return tens;
    return hundreds;
}

} // namespace

Column::Column(bool twoColumnMode, int side)
    : font(columnResources.getFont(0)),
      left(twoColumnMode ? 227 * side + 275 : 301 * side + 335),
      right(twoColumnMode ? 227 * side + 675 : 301 * side + 615), side(side) {
    float bodyWidth = twoColumnMode ? 408.f : 288.f;
    box.setSize(sf::Vector2f(bodyWidth, 550));
    box.setPosition(float(left), 60);
    box.setOutlineColor(sf::Color::Black);
    box.setOutlineThickness(4);

    // text only points at the font member, so the font must stay in place as long as text is used.
    text.setFont(font);
    text.setFillColor(sf::Color::Black);
    text.setCharacterSize(32);
    text.setOutlineColor(sf::Color::White);
    text.setOutlineThickness(2);

    const Place& place = placeOf(twoColumnMode, side);
    std::string heading = place.heading;
    text.setString(sf::String::fromUtf8(heading.begin(), heading.end()));
    box.setFillColor(place.fill);

    // The width is right only once font, size and string are set; trunc keeps the heading on a
    // whole pixel.
    float width = text.getLocalBounds().width;
    text.setPosition(std::trunc(centre() - width * 0.5f), 10);
}

void Column::update() {}

bool Column::moving() const {
    return false;
}

// Its bounds fix its place, and with its side its heading and colour.
void Column::describePicture(PictureValues& picture) const {
    picture.add(left);
    picture.add(right);
    picture.add(side);
}

void Column::draw(sf::RenderTarget& target) {
    target.draw(box);
    drawText(target, text);
}

std::unique_ptr<Block> Column::createBlock(int index, unsigned kind, float cellWidth,
                                           float cellHeight, int spacing, int margin) const {
    // Whole cells that fit between the bounds less two spacings: (280 - 30) / 75 gives 3, so index
    // 4 lands in column 1 of row 1. At least one cell must fit, since index is divided by this
    // count.
    int cellsPerRow = int(float(right - 2 * spacing - left) / cellWidth);
    int column = index % cellsPerRow;
    int row = index / cellsPerRow;
    sf::Vector2f target((float(spacing) + cellWidth) * float(column) + float(left + margin),
                        (float(spacing) + cellHeight) * float(row) + 75);
    return std::make_unique<Block>(kind, target, index);
}
