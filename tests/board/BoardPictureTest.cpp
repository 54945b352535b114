#include "board/generateBoard.h"

#include "assets/Constants.h"
#include "board/Block.h"
#include "board/Column.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "SfmlPrinting.h"
#include "widgets/Button.h"

#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Where a column's blocks go and what its body and button look like.
struct ColumnLook {
    const char* name;
    unsigned kind;
    std::vector<float> cellX;
    float rowStep;
    sf::Color fill;
    sf::Color buttonFill;
};

const ColumnLook hundreds{"hundreds", 0, {54, 179}, 105, {255, 200, 200}, {200, 120, 120}};
const ColumnLook tens3{"tens", 1, {354, 439, 524}, 135, {200, 255, 200}, {120, 200, 120}};
const ColumnLook units3{"units", 2, {651, 741, 831}, 90, {255, 255, 200}, {200, 200, 120}};
const ColumnLook tens2{"tens", 1, {76, 166, 256, 346}, 140, {200, 255, 200}, {120, 200, 120}};
const ColumnLook units2{"units", 2, {524, 619, 714, 809}, 95, {255, 255, 200}, {200, 200, 120}};

int difference(sf::Color a, sf::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class BoardPictureTest : public ::testing::Test {
protected:
    BoardPictureTest() { testing_support::programResources(); }

    void build(int value, bool twoColumnMode) {
        generateBoard(widgets, columnButtons, value, twoColumnMode);
    }
    void runFrames(int count) {
        for (int frame = 0; frame < count; ++frame)
            for (auto& widget : widgets)
                widget->update();
    }
    sf::Image draw() {
        screen.target.clear(backgroundColor);
        for (auto& widget : widgets)
            widget->draw(screen.target);
        return screen.capture();
    }

    // The centre of cell i, as the picture of this column's kind covers it.
    static sf::Vector2u cellCentre(const ColumnLook& look, int i) {
        const int cellsPerRow = int(look.cellX.size());
        const sf::Vector2f size(blockResources.textures.at(look.kind).getSize());
        return sf::Vector2u(unsigned(look.cellX[i % cellsPerRow] + size.x / 2),
                            unsigned(75 + look.rowStep * float(i / cellsPerRow) + size.y / 2));
    }

    // Every column's body, its button and its cells: digit cells show a
    // picture, the cells after them the bare body.
    void expectColumns(const sf::Image& picture, const std::vector<ColumnLook>& looks,
                       const std::vector<int>& digits, int cellsToProbe) {
        ASSERT_EQ(columnButtons.size(), looks.size());
        std::size_t column = 0;
        for (auto& widget : widgets) {
            auto* placed = dynamic_cast<Column*>(widget.get());
            if (placed == nullptr)
                continue;
            const ColumnLook& look = looks.at(column);
            SCOPED_TRACE(look.name);
            // Cells start at least 15 pixels right of the left bound.
            EXPECT_EQ(picture.getPixel(unsigned(placed->left + 6), 300), look.fill);
            EXPECT_EQ(picture.getPixel(unsigned(placed->left + 6), 605), look.fill);

            const sf::Vector2f corner = columnButtons[column]->box.getPosition();
            EXPECT_EQ(picture.getPixel(unsigned(corner.x + 2), unsigned(corner.y + 2)),
                      look.buttonFill);

            for (int i = 0; i < cellsToProbe; ++i) {
                SCOPED_TRACE(::testing::Message() << "cell " << i);
                const sf::Vector2u at = cellCentre(look, i);
                const sf::Color seen = picture.getPixel(at.x, at.y);
                if (i < digits[column])
                    EXPECT_GT(difference(seen, look.fill), 60) << "no block at " << at.x << ", " << at.y;
                else
                    EXPECT_EQ(seen, look.fill);
            }
            ++column;
        }
        EXPECT_EQ(column, looks.size());
    }

    testing_support::Screen screen;
    std::vector<std::unique_ptr<Widget>> widgets;
    std::vector<Button*> columnButtons;
};

// The last block of a full column starts after 5 x 8 + 5 frames and grows in 10.
const int framesToGrowNineBlocks = 55;

TEST_F(BoardPictureTest, FullThreeColumnBoardOnceGrown) {
    build(999, false);
    runFrames(framesToGrowNineBlocks);
    // Nine blocks fill the first nine cells; the tenth is bare.
    expectColumns(draw(), {hundreds, tens3, units3}, {9, 9, 9}, 10);
}

TEST_F(BoardPictureTest, TwoColumnBoardOnceGrown) {
    build(47, true);
    runFrames(framesToGrowNineBlocks);
    expectColumns(draw(), {tens2, units2}, {4, 7}, 9);
}

TEST_F(BoardPictureTest, BlocksAreInvisibleBeforeTheirDelay) {
    build(999, false);
    runFrames(5);
    expectColumns(draw(), {hundreds, tens3, units3}, {0, 0, 0}, 9);
}

} // namespace
