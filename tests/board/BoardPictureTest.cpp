/*
 * Builds whole boards, runs their animation for a number of frames, draws them off screen and
 * checks the pixels. The widget list is first split into columns with their blocks and button,
 * whose geometry then says where in the picture to look. Each block must show something unlike the
 * column's fill at its centre, and the rest of the body is probed on a grid for the bare fill, so
 * a missing block and a stray one are both caught. A test must build, then run frames, then draw,
 * since all three work on the same widgets.
 */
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

// What a column's body and its button look like.
struct ColumnLook {
    const char* name;
    sf::Color fill;
    sf::Color buttonFill;
};

const ColumnLook hundreds{"hundreds", {255, 200, 200}, {200, 120, 120}};
const ColumnLook tens{"tens", {200, 255, 200}, {120, 200, 120}};
const ColumnLook units{"units", {255, 255, 200}, {200, 200, 120}};

// Points of a column's body probed for its bare fill, this many pixels apart.
const unsigned probeStep = 7;

// Sums the differences of the three colour channels and leaves out alpha, giving 0 to 765. The
// hundreds and tens fills, for example, differ by 55 + 55 + 0 = 110.
int difference(sf::Color a, sf::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Each rectangle is widened by a pixel on every side, so that blended edge pixels of a block are
// not taken for bare body.
bool nearAny(const std::vector<sf::FloatRect>& rects, float x, float y) {
    for (const sf::FloatRect& rect : rects)
        if (x >= rect.left - 1 && x <= rect.left + rect.width + 1 && y >= rect.top - 1 &&
            y <= rect.top + rect.height + 1)
            return true;
    return false;
}

// A column as widgets holds it: the column, its blocks, its button.
struct ColumnGroup {
    const Column* column = nullptr;
    std::vector<const Block*> blocks;
    const Button* button = nullptr;
};

// Relies on the order of widgets: a column comes before its own blocks and button, and whatever
// follows belongs to the latest column. Widgets ahead of the first column are skipped.
std::vector<ColumnGroup> groups(const std::vector<std::unique_ptr<Widget>>& widgets) {
    std::vector<ColumnGroup> found;
    for (const auto& widget : widgets) {
        if (auto column = dynamic_cast<const Column*>(widget.get()))
            found.push_back({column, {}, nullptr});
        else if (found.empty())
            continue;
        else if (auto block = dynamic_cast<const Block*>(widget.get()))
            found.back().blocks.push_back(block);
        else if (auto button = dynamic_cast<const Button*>(widget.get()))
            found.back().button = button;
    }
    return found;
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
    // Clearing first keeps earlier drawings out of the picture. Widgets are drawn in list order,
    // so blocks land on top of their column's body.
    sf::Image draw() {
        screen.target.clear(backgroundColor);
        for (auto& widget : widgets)
            widget->draw(screen.target);
        return screen.capture();
    }

    // Every column's body and its button; a picture where each block
    // stands, and the bare body everywhere else.
    void expectColumns(const sf::Image& picture, const std::vector<ColumnLook>& looks,
                       const std::vector<int>& visibleBlocks) {
        const std::vector<ColumnGroup> found = groups(widgets);
        // Has to stop here on a mismatch, because the loop indexes looks and visibleBlocks by the
        // columns found.
        ASSERT_EQ(found.size(), looks.size());
        for (std::size_t c = 0; c < found.size(); ++c) {
            const ColumnLook& look = looks[c];
            const ColumnGroup& group = found[c];
            SCOPED_TRACE(look.name);
            ASSERT_NE(group.button, nullptr);
            const sf::Vector2f corner = group.button->box.getPosition();
            // Two pixels in from the corner the button shows its fill, away from the label in its
            // middle.
            EXPECT_EQ(picture.getPixel(unsigned(corner.x + 2), unsigned(corner.y + 2)),
                      look.buttonFill);

            std::vector<sf::FloatRect> shown;
            for (const Block* block : group.blocks) {
                const sf::FloatRect rect = block->sprite.getGlobalBounds();
                // A block still waiting has scale zero and so an empty rectangle; it is left out
                // of the count and hides no probe.
                if (rect.width <= 0)
                    continue;
                shown.push_back(rect);
                const sf::Color seen = picture.getPixel(unsigned(rect.left + rect.width / 2),
                                                        unsigned(rect.top + rect.height / 2));
                EXPECT_GT(difference(seen, look.fill), 60)
                    << "no block at " << rect.left << ", " << rect.top;
            }
            EXPECT_EQ(int(shown.size()), visibleBlocks[c]);

            // The body below the heading, its outline left out.
            const sf::Vector2f bodyCorner = group.column->box.getPosition();
            const sf::Vector2f bodySize = group.column->box.getSize();
            int bare = 0;
            // With a body from 60 to 610, the rows probed are 64, 71 and so on to 603, which stays
            // off the outline at the bottom.
            for (unsigned y = 64; y < unsigned(bodyCorner.y + bodySize.y) - 1; y += probeStep) {
                for (unsigned x = unsigned(bodyCorner.x) + 1;
                     x < unsigned(bodyCorner.x + bodySize.x) - 1; x += probeStep) {
                    if (nearAny(shown, float(x), float(y)))
                        continue;
                    ++bare;
                    // Stops at the first wrong pixel, since one misplaced shape would otherwise
                    // report a failure for every probe it covers.
                    ASSERT_EQ(picture.getPixel(x, y), look.fill) << "at " << x << ", " << y;
                }
            }
            // Without this the loop would pass even if it had skipped every probe.
            EXPECT_GT(bare, 0);
        }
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
    expectColumns(draw(), {hundreds, tens, units}, {9, 9, 9});
}

TEST_F(BoardPictureTest, TwoColumnBoardOnceGrown) {
    build(47, true);
    runFrames(framesToGrowNineBlocks);
    expectColumns(draw(), {tens, units}, {4, 7});
}

TEST_F(BoardPictureTest, BlocksAreInvisibleBeforeTheirDelay) {
    build(999, false);
    // A column's first block makes its first visible step on update 6, so five frames are the
    // longest run that shows none.
    runFrames(5);
    expectColumns(draw(), {hundreds, tens, units}, {0, 0, 0});
}

} // namespace
