#include "board/generateBoard.h"

#include "board/Block.h"
#include "board/Column.h"
#include "ProgramResources.h"
#include "widgets/Button.h"

#include <SFML/Graphics/Rect.hpp>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The rules every board's layout follows, in both modes and for every digit
// in every column: each block lies inside its column's body, no two blocks
// overlap, and each "?" button stands under its column's body, centred on
// it. The exact cells are pinned once, in generateBoardTest.

namespace {

// Past the growth of the ninth block of a column: 5 x 8 + 15 updates.
const int updatesToGrowNineBlocks = 55;
// The label of a button is centred by the size of its letters alone, so its
// body may sit a few pixels right of the centre point; the columns' bodies
// also reach 8 pixels past their right bound.
const float centringTolerance = 6;

struct PlacedColumn {
    sf::FloatRect body;
    std::vector<sf::FloatRect> blocks;
    const Button* button = nullptr;
};

float centreX(const sf::FloatRect& rect) { return rect.left + rect.width / 2; }

bool inside(const sf::FloatRect& inner, const sf::FloatRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The drawn body of a column without its outline, each grown block's drawn
// rectangle, and the button that closes the column's group in widgets.
std::vector<PlacedColumn> placedColumns(const std::vector<std::unique_ptr<Widget>>& widgets) {
    std::vector<PlacedColumn> columns;
    for (const auto& widget : widgets) {
        if (auto column = dynamic_cast<const Column*>(widget.get())) {
            columns.push_back({});
            columns.back().body =
                sf::FloatRect(column->box.getPosition(), column->box.getSize());
        } else if (columns.empty()) {
            ADD_FAILURE() << "a widget before the first column";
        } else if (auto block = dynamic_cast<const Block*>(widget.get())) {
            columns.back().blocks.push_back(block->sprite.getGlobalBounds());
        } else if (auto button = dynamic_cast<const Button*>(widget.get())) {
            columns.back().button = button;
        }
    }
    return columns;
}

class BoardLayoutTest : public testing::TestWithParam<bool> {
protected:
    BoardLayoutTest() { testing_support::programResources(); }

    std::vector<std::unique_ptr<Widget>> widgets;
    std::vector<Button*> columnButtons;
};

TEST_P(BoardLayoutTest, BlocksInsideTheirColumnApartAndButtonsCentredBelow) {
    const bool twoColumnMode = GetParam();
    const std::size_t columnCount = twoColumnMode ? 2 : 3;
    for (int digit = 0; digit <= 9; ++digit) {
        // The same digit in every column: 0, 11, ... 99 or 0, 111, ... 999.
        const int value = twoColumnMode ? 11 * digit : 111 * digit;
        SCOPED_TRACE(testing::Message() << "board of " << value);
        generateBoard(widgets, columnButtons, value, twoColumnMode);
        for (int update = 0; update < updatesToGrowNineBlocks; ++update)
            for (auto& widget : widgets)
                widget->update();

        const std::vector<PlacedColumn> columns = placedColumns(widgets);
        ASSERT_EQ(columns.size(), columnCount);
        std::vector<sf::FloatRect> allBlocks;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            SCOPED_TRACE(testing::Message() << "column " << c + 1 << " from the left");
            const PlacedColumn& column = columns[c];
            EXPECT_EQ(column.blocks.size(), std::size_t(digit));
            for (const sf::FloatRect& block : column.blocks) {
                EXPECT_GT(block.width, 0.f);
                EXPECT_TRUE(inside(block, column.body))
                    << "block at (" << block.left << ", " << block.top << ") sized "
                    << block.width << " x " << block.height;
                allBlocks.push_back(block);
            }
            if (c > 0) {
                EXPECT_LT(columns[c - 1].body.left + columns[c - 1].body.width,
                          column.body.left)
                    << "the columns themselves overlap";
            }

            ASSERT_NE(column.button, nullptr);
            const sf::FloatRect button = column.button->box.getGlobalBounds();
            EXPECT_NEAR(centreX(button), centreX(column.body), centringTolerance);
            EXPECT_GE(button.top, column.body.top + column.body.height)
                << "the button is not below its column";
            EXPECT_LE(button.top + button.height, 750.f) << "the button leaves the window";
        }

        for (std::size_t a = 0; a < allBlocks.size(); ++a)
            for (std::size_t b = a + 1; b < allBlocks.size(); ++b)
                EXPECT_FALSE(allBlocks[a].intersects(allBlocks[b]))
                    << "blocks " << a << " and " << b << " overlap";
    }
}

INSTANTIATE_TEST_SUITE_P(Board, BoardLayoutTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "TwoColumns" : "ThreeColumns");
                         });

} // namespace
