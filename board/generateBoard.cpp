/*
 * Builds a whole board from a number. Each mode has a table with one row per column, and addColumn
 * turns a row and its digit into a column, that many blocks and a button. The widgets vector owns
 * all of them, while columnButtons only points at the buttons, in the same left to right order.
 */
#include "board/generateBoard.h"

#include "board/Block.h"
#include "board/Column.h"
#include "widgets/Button.h"

#include <iostream>

namespace {

// How one column lays out its blocks and colours its button.
struct ColumnLayout {
    int side;
    int place;
    unsigned kind;
    float cellWidth;
    float cellHeight;
    int spacing;
    int margin;
    sf::Color normalColor;
    sf::Color hoverColor;
};

const sf::Color hundredsNormal(200, 120, 120, 255), hundredsHover(255, 150, 150, 255);
const sf::Color tensNormal(120, 200, 120, 255), tensHover(150, 255, 150, 255);
const sf::Color unitsNormal(200, 200, 120, 255), unitsHover(255, 255, 150, 255);

// Rows run from left to right, and place is what digitAt receives, so side -1 shows the hundreds
// here but the tens in twoColumns.
const ColumnLayout threeColumns[] = {
    {-1, 2, 0, 120, 100, 5, 20, hundredsNormal, hundredsHover},
    {0, 1, 1, 75, 125, 10, 19, tensNormal, tensHover},
    {1, 0, 2, 75, 75, 15, 15, unitsNormal, unitsHover},
};

const ColumnLayout twoColumns[] = {
    {-1, 1, 1, 75, 125, 15, 28, tensNormal, tensHover},
    {1, 0, 2, 75, 75, 20, 22, unitsNormal, unitsHover},
};

void addColumn(std::vector<std::unique_ptr<Widget>>& widgets,
               std::vector<Button*>& columnButtons, const ColumnLayout& layout,
               bool twoColumnMode, int digit) {
    auto column = std::make_unique<Column>(twoColumnMode, layout.side);
    // Moving the unique_ptr leaves the Column where it is on the heap, so this reference stays
    // good while widgets grows.
    const Column& placed = *column;
    widgets.push_back(std::move(column));
    for (int i = 0; i < digit; ++i)
        widgets.push_back(placed.createBlock(i, layout.kind, layout.cellWidth,
                                             layout.cellHeight, layout.spacing,
                                             layout.margin));
    sf::Vector2f buttonCentre(float(placed.centre()), 630);
    auto button = std::make_unique<Button>(buttonCentre, "?", layout.normalColor,
                                           layout.hoverColor, layout.place);
    // The raw pointer has to be taken before the move empties button.
    columnButtons.push_back(button.get());
    widgets.push_back(std::move(button));
}

} // namespace

// For 347 the places 2, 1 and 0 give 3, 4 and 7. The hundreds are not reduced to one digit, so
// 1000 would give 10.
int digitAt(int value, int place) {
    switch (place) {
    case 2: return value / 100;
    case 1: return (value / 10) % 10;
    default: return value - (value / 10) * 10;
    }
}

void generateBoard(std::vector<std::unique_ptr<Widget>>& widgets,
                   std::vector<Button*>& columnButtons, int value, bool twoColumnMode) {
    std::cout << "Generation : " << value << "\n";
    // Destroys the old buttons, so the pointers to them must be dropped along with it.
    widgets.clear();
    columnButtons.clear();
    if (twoColumnMode) {
        for (const ColumnLayout& layout : twoColumns)
            addColumn(widgets, columnButtons, layout, true, digitAt(value, layout.place));
    } else {
        for (const ColumnLayout& layout : threeColumns)
            addColumn(widgets, columnButtons, layout, false, digitAt(value, layout.place));
    }
}
