#include "ExerciseSession.h"
#include "ScreenChecks.h"

#include <regex>

using namespace layout;

TEST_F(ExerciseSession, TypedDigitsShowAsDotsAndEnterBuildsTheirBoard) {
    ASSERT_TRUE(typeDigit('9', 1));
    ASSERT_TRUE(typeDigit('9', 2));
    ASSERT_TRUE(typeDigit('5', 3));
    // A fourth digit is dropped, so one Backspace leaves two dots, not three.
    window->pressKeys({"4", "BackSpace"});
    ASSERT_TRUE(window->waitUntil("2 dots after a fourth digit and Backspace", dotsShown(2)));
    ASSERT_TRUE(typeDigit('9', 3));

    window->pressKeys({"Return"});
    ASSERT_TRUE(window->waitUntil("the whole board of 999 and an empty entry field",
                                  allOf({pictures.boardOf(999, false), dotsShown(0)})));
    saveNamedScreenshot(window->lastCapture(), "board");

    EXPECT_EQ(closeAndReadOutput(), assetLines + generationLines({0, 999}));
}

TEST_F(ExerciseSession, QuestionMarksRevealTheDigitsOfTheBoard) {
    ASSERT_TRUE(typeNumber("347"));
    window->pressKeys({"Return"});
    ASSERT_TRUE(window->waitUntil("the board of 347", pictures.boardOf(347, false)));

    const ButtonPlace* questions[] = {&hundredsQuestion, &tensQuestion, &unitsQuestion};
    for (const ButtonPlace* question : questions) {
        SCOPED_TRACE(question->name);
        ASSERT_TRUE(clickButton(*question));
        ASSERT_TRUE(window->waitUntil("a digit in place of the button",
                                      digitRevealedUnder(*question)));
    }
    saveNamedScreenshot(window->lastCapture(), "reveal");

    // 3, 4 and 7 look different: each column shows a digit of its own.
    const Screenshot& shot = window->lastCapture();
    auto hundreds = digitPixelsUnder(shot, hundredsQuestion);
    auto tens = digitPixelsUnder(shot, tensQuestion);
    auto units = digitPixelsUnder(shot, unitsQuestion);
    EXPECT_NE(hundreds, tens);
    EXPECT_NE(tens, units);
    EXPECT_NE(hundreds, units);

    EXPECT_EQ(closeAndReadOutput(), assetLines + generationLines({0, 347}));
}

TEST_F(ExerciseSession, GenerateWithAnEmptyFieldBuildsARandomBoard) {
    ASSERT_TRUE(clickButton(generateButton));
    ASSERT_TRUE(window->waitUntilStill("a board that has finished growing", pictures.anyBoard()));
    Screenshot board = window->lastCapture();

    std::string output = closeAndReadOutput();
    std::string before = assetLines + generationLines({0});
    ASSERT_EQ(output.substr(0, before.size()), before);
    std::smatch match;
    std::string last = output.substr(before.size());
    ASSERT_TRUE(std::regex_match(last, match, std::regex("Generation : ([0-9]+)\n"))) << last;
    int value = std::stoi(match[1]);
    EXPECT_GE(value, 10);
    EXPECT_LE(value, 999);
    EXPECT_EQ(pictures.boardOf(value, false)(board), "") << "the board shown is not " << value;
}

TEST_F(ExerciseSession, ModeButtonSwitchesToTwoColumnsAndBack) {
    ASSERT_TRUE(clickButton(mode100Button));
    ASSERT_TRUE(window->waitUntil("two empty columns and the mode button 10",
                                  allOf({pictures.boardOf(0, true),
                                         buttonShows(mode10Button, mode10Button.hover)})));

    // The pointer moves off the mode button, which takes its resting colour.
    window->movePointer({475, 300});
    ASSERT_TRUE(typeNumber("42"));
    window->pressKeys({"Return"});
    ASSERT_TRUE(window->waitUntil("the board of 42 in two columns",
                                  allOf({pictures.boardOf(42, true),
                                         buttonShows(mode10Button, mode10Button.normal)})));
    saveNamedScreenshot(window->lastCapture(), "two-columns");

    ASSERT_TRUE(clickButton(mode10Button));
    ASSERT_TRUE(window->waitUntil("three empty columns and the mode button 100",
                                  allOf({pictures.boardOf(0, false),
                                         buttonShows(mode100Button, mode100Button.hover)})));

    EXPECT_EQ(closeAndReadOutput(), assetLines + generationLines({0, 0, 42, 0}));
}

TEST_F(ExerciseSession, ButtonsStayClickableInAResizedWindow) {
    struct Step {
        unsigned width, height;
        std::string typed;
    };
    // import reads back only the part of a window that lies on the screen.
    window->moveTo(0, 0);
    // Nine blocks in a column: the last one starts to grow 46 frames after
    // the request, past the 45-frame cooldown of "Générer", so the next
    // click counts.
    for (const Step& step : {Step{475, 375, "9"}, Step{1140, 900, "90"}}) {
        SCOPED_TRACE(std::to_string(step.width) + " x " + std::to_string(step.height));
        window->resize(step.width, step.height);
        ASSERT_TRUE(window->waitUntil("the columns stretched over the window",
                                      allOf({windowSizeIs(step.width, step.height),
                                             columnsShown(false)})));
        ASSERT_TRUE(typeNumber(step.typed));
        ASSERT_TRUE(clickButton(generateButton));
        ASSERT_TRUE(window->waitUntil("the board of " + step.typed,
                                      allOf({pictures.boardOf(std::stoi(step.typed), false),
                                             dotsShown(0)})));
    }
    EXPECT_EQ(closeAndReadOutput(), assetLines + generationLines({0, 9, 90}));
}
