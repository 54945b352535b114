#include "board/Column.h"

#include "board/Block.h"
#include "ProgramResources.h"
#include "SfmlPrinting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

// The heading points at the column's own font.
static_assert(!std::is_copy_constructible_v<Column> && !std::is_move_constructible_v<Column>);
static_assert(!std::is_copy_assignable_v<Column> && !std::is_move_assignable_v<Column>);

namespace {

class ColumnTest : public ::testing::Test {
protected:
    ColumnTest() { testing_support::programResources(); }
};

TEST_F(ColumnTest, LayoutOfEveryColumnOfBothModes) {
    struct Case {
        bool twoColumnMode;
        int side;
        const wchar_t* heading;
        int left;
        int right;
        float bodyWidth;
        int centre;
        sf::Color fill;
    };
    const Case cases[] = {
        {false, -1, L"Centaines", 34, 314, 288, 174, {255, 200, 200}},
        {false, 0, L"Dizaines", 335, 615, 288, 475, {200, 255, 200}},
        {false, 1, L"Unit\u00e9s", 636, 916, 288, 776, {255, 255, 200}},
        {true, -1, L"Dizaines", 48, 448, 408, 248, {200, 255, 200}},
        {true, 1, L"Unit\u00e9s", 502, 902, 408, 702, {255, 255, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.twoColumnMode ? "two" : "three")
                                          << " columns, side " << c.side);
        Column column(c.twoColumnMode, c.side);

        EXPECT_EQ(column.left, c.left);
        EXPECT_EQ(column.right, c.right);
        EXPECT_EQ(column.side, c.side);
        EXPECT_EQ(column.centre(), c.centre);

        EXPECT_EQ(column.box.getPosition(), sf::Vector2f(float(c.left), 60));
        EXPECT_EQ(column.box.getSize(), sf::Vector2f(c.bodyWidth, 550));
        EXPECT_EQ(column.box.getPosition().x + column.box.getSize().x,
                  float(c.right + 8));
        EXPECT_EQ(column.box.getFillColor(), c.fill);
        EXPECT_EQ(column.box.getOutlineColor(), sf::Color::Black);
        EXPECT_EQ(column.box.getOutlineThickness(), 4.f);

        EXPECT_EQ(column.text.getString(), sf::String(c.heading));
        EXPECT_EQ(column.text.getFont(), &column.font);
        EXPECT_EQ(column.font.getInfo().family,
                  columnResources.fonts.at(0).getInfo().family);
        EXPECT_EQ(column.text.getCharacterSize(), 32u);
        EXPECT_EQ(column.text.getFillColor(), sf::Color::Black);
        EXPECT_EQ(column.text.getOutlineColor(), sf::Color::White);
        EXPECT_EQ(column.text.getOutlineThickness(), 2.f);

        // Centred on a whole pixel, whatever half the heading's width is.
        const float headingX = column.text.getPosition().x;
        const float halfWidth = column.text.getLocalBounds().width * 0.5f;
        EXPECT_EQ(headingX, std::trunc(float(c.centre) - halfWidth));
        EXPECT_EQ(headingX, std::floor(headingX));
        EXPECT_EQ(column.text.getPosition().y, 10.f);
    }
}

TEST_F(ColumnTest, UpdateChangesNothing) {
    Column column(false, 0);
    const sf::Vector2f headingAt = column.text.getPosition();
    for (int i = 0; i < 5; ++i)
        column.update();
    EXPECT_EQ(column.text.getPosition(), headingAt);
    EXPECT_EQ(column.box.getFillColor(), sf::Color(200, 255, 200));
    EXPECT_EQ(column.left, 335);
}

// The grids of the board: cells numbered row by row, left to right, the
// first row's top at y = 75.
TEST_F(ColumnTest, CreateBlockLaysBlocksOnTheColumnGrid) {
    struct Grid {
        const char* name;
        bool twoColumnMode;
        int side;
        unsigned kind;
        float cellWidth;
        float cellHeight;
        int spacing;
        int margin;
        std::vector<float> cellX;
        float rowStep;
    };
    const Grid grids[] = {
        {"three-column flats", false, -1, 0, 120, 100, 5, 20, {54, 179}, 105},
        {"three-column rods", false, 0, 1, 75, 125, 10, 19, {354, 439, 524}, 135},
        {"three-column cubes", false, 1, 2, 75, 75, 15, 15, {651, 741, 831}, 90},
        {"two-column rods", true, -1, 1, 75, 125, 15, 28, {76, 166, 256, 346}, 140},
        {"two-column cubes", true, 1, 2, 75, 75, 20, 22, {524, 619, 714, 809}, 95},
    };
    for (const Grid& grid : grids) {
        Column column(grid.twoColumnMode, grid.side);
        const int cellsPerRow = int(grid.cellX.size());
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(::testing::Message() << grid.name << ", block " << i);
            std::unique_ptr<Block> block = column.createBlock(
                i, grid.kind, grid.cellWidth, grid.cellHeight, grid.spacing, grid.margin);
            ASSERT_NE(block, nullptr);
            const sf::Vector2f cell(grid.cellX[i % cellsPerRow],
                                    75 + grid.rowStep * float(i / cellsPerRow));
            EXPECT_EQ(block->target, cell);
            EXPECT_EQ(block->delay, 5 * i + 15);
            EXPECT_EQ(block->texture.getSize(), blockResources.textures.at(grid.kind).getSize());
            EXPECT_EQ(block->sprite.getTexture(), &block->texture);
        }
    }
}

TEST_F(ColumnTest, NinthFlatStandsAloneInTheFifthRow) {
    Column hundreds(false, -1);
    EXPECT_EQ(hundreds.createBlock(7, 0, 120, 100, 5, 20)->target, sf::Vector2f(179, 390));
    EXPECT_EQ(hundreds.createBlock(8, 0, 120, 100, 5, 20)->target, sf::Vector2f(54, 495));
}

TEST_F(ColumnTest, CellsPerRowAreTruncatedNotRounded) {
    // 400 - 2 x 15 = 370 pixels hold 4.93 cells of 75: four to a row.
    Column units(true, 1);
    ASSERT_EQ(units.right - units.left, 400);
    EXPECT_EQ(units.createBlock(3, 2, 75, 75, 15, 0)->target, sf::Vector2f(772, 75));
    EXPECT_EQ(units.createBlock(4, 2, 75, 75, 15, 0)->target, sf::Vector2f(502, 165));
}

} // namespace
