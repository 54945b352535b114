// The harness's table of the exercise screen, which the end-to-end tests
// point and probe at, must be where the program draws: every probe of a
// button's body shows the button's colours, and every cell of a column gets
// its block, in three columns and in two.

#include "Frames.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"
#include "app/App.h"
#include "board/Block.h"
#include "board/generateBoard.h"
#include "widgets/Button.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace testing_support;

sf::Color pixelAt(const sf::Image& image, sf::Vector2f point) {
    return image.getPixel(unsigned(point.x), unsigned(point.y));
}

class ExerciseScreenLayout : public testing::Test {
protected:
    ExerciseScreenLayout() { programResources(); }

    // The exercise screen after the intro, with the pointer there for a
    // few frames.
    sf::Image shownWithPointerAt(sf::Vector2f pointer) {
        App app{programResources()};
        finishIntro(app, screen.target);
        app.mousePosition = pointer;
        for (int frame = 0; frame < 3; ++frame)
            runFrame(app, screen.target);
        return screen.capture();
    }

    Screen screen;
};

TEST_F(ExerciseScreenLayout, ButtonProbesShowTheButtonsColoursAtRestAndUnderThePointer) {
    const sf::Vector2f resting(475, 300);
    for (const layout::ButtonPlace* button : {&layout::generateButton, &layout::mode100Button}) {
        SCOPED_TRACE(button->name);
        EXPECT_EQ(pixelAt(shownWithPointerAt(resting), button->bodyProbe), button->normal);
        EXPECT_EQ(pixelAt(shownWithPointerAt(button->centre), button->bodyProbe), button->hover);
    }
}

TEST_F(ExerciseScreenLayout, EveryBoardButtonAndCellIsWhereTheTableSaysInBothModes) {
    for (bool twoColumnMode : {false, true}) {
        SCOPED_TRACE(twoColumnMode ? "two columns" : "three columns");
        std::vector<std::unique_ptr<Widget>> widgets;
        std::vector<Button*> buttons;
        generateBoard(widgets, buttons, twoColumnMode ? 99 : 999, twoColumnMode);
        const std::vector<layout::ColumnPlace>& columns = layout::columnsOf(twoColumnMode);
        ASSERT_EQ(buttons.size(), columns.size());

        std::vector<sf::Vector2f> cells;
        for (const layout::ColumnPlace& column : columns) {
            const std::size_t perRow = column.cellXs.size();
            for (std::size_t cell = 0; cell < 9; ++cell)
                cells.emplace_back(column.cellXs[cell % perRow],
                                   layout::firstRowY + float(cell / perRow) * column.rowStep);
        }
        std::vector<sf::Vector2f> targets;
        for (const auto& widget : widgets)
            if (auto block = dynamic_cast<const Block*>(widget.get()))
                targets.push_back(block->target);
        EXPECT_EQ(targets, cells);

        for (std::size_t i = 0; i < columns.size(); ++i) {
            const layout::ButtonPlace& question = *columns[i].question;
            SCOPED_TRACE(question.name);
            EXPECT_EQ(buttons[i]->position, question.centre);
            // The probe lies on the button's body.
            EXPECT_TRUE(buttons[i]->box.getGlobalBounds().contains(question.bodyProbe));
            EXPECT_EQ(buttons[i]->normalColor, question.normal);
            EXPECT_EQ(buttons[i]->hoverColor, question.hover);
        }
    }
}

} // namespace
