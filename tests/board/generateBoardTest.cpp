/*
 * Checks what generateBoard leaves in a widget list, in its list of column buttons and on the
 * console. The expected columns are copied from the harness's layout into ColumnPlan tables, one
 * table for each mode. expectBoard walks the widget list with a single cursor and matches it to a
 * table in drawing order, so a missing, extra or misplaced widget fails as a wrong property does.
 * The tests generate several boards into the same fixture lists, so leftovers of an earlier board
 * show up too.
 */
#include "board/generateBoard.h"

#include "board/Block.h"
#include "board/Column.h"
#include "board/NbBlock.h"
#include "Digits.h"
#include "ProgramResources.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"
#include "StreamCapture.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using testing_support::StreamCapture;
using testing_support::digitOf;

using WidgetList = std::vector<std::unique_ptr<Widget>>;

// What one column of a board must hold, from left to right on screen.
struct ColumnPlan {
    const char* name;
    // Compared with Column::side. Tens has 0 among three columns but -1 when there are two, as it
    // is then the leftmost.
    int side;
    int place;
    // Index into blockResources.textures for this column's blocks.
    unsigned kind;
    // Its length is also the number of blocks in a row, so it must not be empty: expectBoard
    // divides by it.
    std::vector<float> cellX;
    float rowStep;
    float centre;
    sf::Color normalColor;
    sf::Color hoverColor;
};

// The column's place on screen from the harness's layout, which the
// end-to-end tests probe the window for.
ColumnPlan planOf(const char* name, int side, const layout::ColumnPlace& column) {
    return {name,           side,
            column.place,   column.kind,
            column.cellXs,  column.rowStep,
            column.question->centre.x, column.question->normal,
            column.question->hover};
}

const std::vector<ColumnPlan> threeColumns = {
    planOf("hundreds", -1, layout::threeColumns[0]),
    planOf("tens", 0, layout::threeColumns[1]),
    planOf("units", 1, layout::threeColumns[2]),
};
const std::vector<ColumnPlan> twoColumns = {
    planOf("tens", -1, layout::twoColumns[0]),
    planOf("units", 1, layout::twoColumns[1]),
};

// Checks widgets and columnButtons against the board of value: each column,
// then its blocks on their cells, then its button, which columnButtons names too.
void expectBoard(const WidgetList& widgets, const std::vector<Button*>& columnButtons,
                 int value, bool twoColumnMode) {
    const std::vector<ColumnPlan>& plans = twoColumnMode ? twoColumns : threeColumns;
    // The loop below indexes columnButtons by plan, so a wrong size must end the check here.
    // ASSERT_ leaves only this function; the calling test goes on.
    ASSERT_EQ(columnButtons.size(), plans.size());
    std::size_t next = 0;
    // Null once the list is used up. A dynamic_cast of null gives null, so a list that is too
    // short fails an ASSERT_NE below and is not read past its end.
    auto take = [&]() -> Widget* {
        return next < widgets.size() ? widgets[next++].get() : nullptr;
    };
    for (std::size_t p = 0; p < plans.size(); ++p) {
        const ColumnPlan& plan = plans[p];
        SCOPED_TRACE(plan.name);
        auto* column = dynamic_cast<Column*>(take());
        ASSERT_NE(column, nullptr) << "widget " << next - 1 << " is not a column";
        EXPECT_EQ(column->side, plan.side);
        EXPECT_EQ(column->right - column->left, twoColumnMode ? 400 : 280);

        const int digit = digitOf(value, plan.place);
        const int cellsPerRow = int(plan.cellX.size());
        for (int i = 0; i < digit; ++i) {
            SCOPED_TRACE(::testing::Message() << "block " << i);
            auto* block = dynamic_cast<Block*>(take());
            ASSERT_NE(block, nullptr) << "widget " << next - 1 << " is not a block";
            // Rows fill from left to right: with three cells in a row, block 4 would belong at
            // cellX[1], one rowStep below 75.
            EXPECT_EQ(block->target, sf::Vector2f(plan.cellX[i % cellsPerRow],
                                                  75 + plan.rowStep * float(i / cellsPerRow)));
            EXPECT_EQ(block->texture.getSize(), blockResources.textures.at(plan.kind).getSize());
            // i restarts in each column, so the delays run from 15 for its first block to 55 for a
            // ninth.
            EXPECT_EQ(block->delay, 5 * i + 15);
        }

        auto* button = dynamic_cast<Button*>(take());
        ASSERT_NE(button, nullptr) << "widget " << next - 1 << " is not a button";
        EXPECT_EQ(columnButtons[p], button);
        EXPECT_EQ(button->position, sf::Vector2f(plan.centre, layout::questionY));
        // Ties the button to the column actually built, not only to the layout's figures.
        EXPECT_EQ(button->position.x, float(column->centre()));
        EXPECT_EQ(button->text.getString(), sf::String("?"));
        EXPECT_EQ(button->normalColor, plan.normalColor);
        EXPECT_EQ(button->hoverColor, plan.hoverColor);
        EXPECT_EQ(button->box.getFillColor(), plan.normalColor);
        EXPECT_EQ(button->place, plan.place);
        EXPECT_FALSE(button->hidden);
    }
    EXPECT_EQ(next, widgets.size()) << "widgets holds more than the board";
}

// A revealed digit that reports its own destruction.
class CountedLabel : public NbBlock {
public:
    CountedLabel(sf::Vector2f position, int digit, int& destroyed)
        : NbBlock(position, digit), destroyed(destroyed) {}
    // Runs when the list deletes the label through a Widget pointer; override compiles only
    // because the base destructor is virtual.
    ~CountedLabel() override { ++destroyed; }

private:
    int& destroyed;
};

class GenerateBoardTest : public ::testing::Test {
protected:
    GenerateBoardTest() { testing_support::programResources(); }

    WidgetList widgets;
    // Pointers into widgets, which owns the buttons: they dangle once a new board has replaced
    // that list's contents.
    std::vector<Button*> columnButtons;
};

TEST_F(GenerateBoardTest, BuildsColumnsBlocksAndButtonsInDrawingOrder) {
    struct Case {
        int value;
        bool twoColumnMode;
        std::size_t widgetCount;
    };
    // Each column counts itself, its button and as many blocks as its digit: 305 in three columns
    // gives 6 + 3 + 0 + 5 = 14, and 47 in two gives 4 + 4 + 7 = 15.
    const Case cases[] = {
        {0, false, 6}, {100, false, 7}, {999, false, 33}, {305, false, 14},
        {0, true, 4},  {7, true, 11},   {47, true, 15},   {90, true, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " in "
                                          << (c.twoColumnMode ? "two" : "three") << " columns");
        // The lists are not cleared between cases, so from the second case on the previous board
        // must be gone for the count to fit.
        generateBoard(widgets, columnButtons, c.value, c.twoColumnMode);
        EXPECT_EQ(widgets.size(), c.widgetCount);
        expectBoard(widgets, columnButtons, c.value, c.twoColumnMode);
    }
}

TEST_F(GenerateBoardTest, WritesOneConsoleLinePerBoard) {
    StreamCapture output(std::cout);
    generateBoard(widgets, columnButtons, 0, false);
    generateBoard(widgets, columnButtons, 47, true);
    generateBoard(widgets, columnButtons, 999, false);
    EXPECT_EQ(output.text(), "Generation : 0\nGeneration : 47\nGeneration : 999\n");
}

TEST_F(GenerateBoardTest, NextBoardReplacesEverythingIncludingRevealedDigits) {
    int labelsDestroyed = 0;
    generateBoard(widgets, columnButtons, 999, false);
    for (int frame = 0; frame < 30; ++frame)
        for (auto& widget : widgets)
            widget->update();
    columnButtons[1]->hidden = true;
    widgets.push_back(std::make_unique<CountedLabel>(columnButtons[1]->position, 9,
                                                     labelsDestroyed));
    // A null entry has to go as well. It is added after the updates, because their loop
    // dereferences every entry.
    widgets.push_back(nullptr);

    generateBoard(widgets, columnButtons, 7, true);

    // Growing the vector only moves its pointers and destroys no label, so the count comes from
    // the replacement alone.
    EXPECT_EQ(labelsDestroyed, 1);
    // Fresh blocks and buttons: delays from the start, nothing hidden.
    expectBoard(widgets, columnButtons, 7, true);
}

} // namespace
