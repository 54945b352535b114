/*
 * Checks a column's geometry, colours and heading in both modes, that updating leaves its picture
 * unchanged, and where it places blocks. The layout table gives the expected bounds for each side,
 * and the later tests use columns built the same way, drawn to an off-screen target or asked for
 * blocks. The shared resources must be ready before a column is constructed, which the fixture
 * sees to.
 */
#include "board/Column.h"

#include "assets/Constants.h"
#include "board/Block.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "SfmlPrinting.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class ColumnTest : public ::testing::Test {
protected:
    ColumnTest() { testing_support::programResources(); }
};

TEST_F(ColumnTest, LayoutOfEveryColumnOfBothModes) {
    struct Case {
        bool twoColumnMode;
        // The position from left to right: -1, 0 and 1 with three columns, but only -1 and 1 with
        // two.
        int side;
        const wchar_t* heading;
        int left;
        int right;
        // Eight pixels more than the distance between the bounds: 314 - 34 + 8 = 288, and 448 - 48
        // + 8 = 408.
        float bodyWidth;
        // The middle of left and right, without the eight extra pixels of the body: (34 + 314) / 2
        // = 174.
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
        // sf::Text keeps only a pointer to its font, so the heading has to refer to the font held
        // by this column.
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
        // The fraction is dropped after the subtraction: a half width of 60.25 about centre 174
        // gives 113.75, hence 113.
        EXPECT_EQ(headingX, std::trunc(float(c.centre) - halfWidth));
        EXPECT_EQ(headingX, std::floor(headingX));
        EXPECT_EQ(column.text.getPosition().y, 10.f);
    }
}

TEST_F(ColumnTest, UpdateChangesNothingDrawn) {
    testing_support::Screen screen;
    auto drawn = [&](Column& column) {
        screen.target.clear(backgroundColor);
        column.draw(screen.target);
        return screen.capture();
    };
    for (int side : {-1, 0, 1}) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        Column column(false, side);
        const sf::Image before = drawn(column);
        for (int i = 0; i < 5; ++i)
            column.update();
        const sf::Image after = drawn(column);
        // The comparison below reads a fixed 950 x 750 pixels of four bytes from both pictures, so
        // it must not run if their sizes differ.
        ASSERT_EQ(before.getSize(), after.getSize());
        EXPECT_TRUE(std::equal(before.getPixelsPtr(),
                               before.getPixelsPtr() + std::size_t(950) * 750 * 4,
                               after.getPixelsPtr()));
        // The picture holds the column, so that an unchanged picture says something.
        EXPECT_NE(before.getPixel(unsigned(column.centre()), 300), backgroundColor);
    }
}

TEST_F(ColumnTest, CellsPerRowAreTruncatedNotRounded) {
    // 400 - 2 x 15 = 370 pixels hold 4.93 cells of 75: four to a row.
    Column units(true, 1);
    // The expected cells rest on this width, so a changed layout fails here first.
    ASSERT_EQ(units.right - units.left, 400);
    EXPECT_EQ(units.createBlock(3, 2, 75, 75, 15, 0)->target, sf::Vector2f(772, 75));
    // Cells are 75 + 15 = 90 apart, so index 3 stands at 502 + 270 = 772 and index 4 wraps to the
    // left, 90 lower. With five to a row it would stand at 862 and end at 937, past the right
    // bound of 902.
    EXPECT_EQ(units.createBlock(4, 2, 75, 75, 15, 0)->target, sf::Vector2f(502, 165));
}

} // namespace
