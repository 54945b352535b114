#include "ExerciseScreenFixture.h"
#include "ExpectedOutput.h"
#include "ScreenChecks.h"

#include <regex>
#include <string>
#include <vector>

using namespace layout;

TEST_F(ExerciseScreenFixture, TypedDigitsShowAsDotsAndEnterBuildsTheirBoard) {
    ASSERT_TRUE(learner->typeDigit('9', 1));
    ASSERT_TRUE(learner->typeDigit('9', 2));
    ASSERT_TRUE(learner->typeDigit('5', 3));
    // A fourth digit is dropped, so one Backspace leaves two dots, not three.
    window->pressKeys({"4", "BackSpace"});
    ASSERT_TRUE(window->waitUntil("2 dots after a fourth digit and Backspace", dotsShown(2)));
    ASSERT_TRUE(learner->typeDigit('9', 3));

    window->pressKeys({"Return"});
    ASSERT_TRUE(window->waitUntil("the whole board of 999 and an empty entry field",
                                  allOf({pictures->boardOf(999, false), dotsShown(0)})));
    saveNamedScreenshot(window->lastCapture(), "board");

    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 999}));
}

// The digits shown under the three columns, as pixels relative to each
// button's centre, once the board of number has grown and every "?" is
// clicked.
struct RevealedDigits {
    std::vector<sf::Vector2i> hundreds, tens, units;
};

class RevealedBoard : public ExerciseScreenFixture {
protected:
    RevealedDigits revealAll(const std::string& number) {
        RevealedDigits digits;
        EXPECT_TRUE(learner->typeNumber(number));
        window->pressKeys({"Return"});
        EXPECT_TRUE(window->waitUntil("the board of " + number,
                                      pictures->boardOf(std::stoi(number), false)));
        const ButtonPlace* questions[] = {&hundredsQuestion, &tensQuestion, &unitsQuestion};
        for (const ButtonPlace* question : questions) {
            SCOPED_TRACE(question->name);
            EXPECT_TRUE(learner->clickButton(*question));
            EXPECT_TRUE(
                window->waitUntil("a digit in place of the button", digitRevealedUnder(*question)));
        }
        const Screenshot& shot = window->lastCapture();
        digits.hundreds = digitPixelsUnder(shot, hundredsQuestion);
        digits.tens = digitPixelsUnder(shot, tensQuestion);
        digits.units = digitPixelsUnder(shot, unitsQuestion);
        return digits;
    }
};

TEST_F(RevealedBoard, QuestionMarksRevealTheDigitsOfTheBoardPlaceByPlace) {
    RevealedDigits first = revealAll("347");
    ASSERT_FALSE(HasFailure());
    saveNamedScreenshot(window->lastCapture(), "reveal");
    // The same digits in other places: each digit's picture must come back
    // under the column whose digit it now is, so that 347 shown as 743, or
    // any other order, fails.
    RevealedDigits second = revealAll("734");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(first.hundreds, second.tens) << "3";
    EXPECT_EQ(first.tens, second.units) << "4";
    EXPECT_EQ(first.units, second.hundreds) << "7";
    EXPECT_NE(first.hundreds, first.tens);
    EXPECT_NE(first.tens, first.units);
    EXPECT_NE(first.hundreds, first.units);

    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 347, 734}));
}

// The numeric keypad, which many teachers type numbers on.
TEST_F(ExerciseScreenFixture, KeypadDigitsAndKeypadEnterBuildTheBoard) {
    const char* const keypadDigits[] = {"KP_3", "KP_4", "KP_7"};
    for (int typed = 1; typed <= 3; ++typed) {
        window->pressKeys({keypadDigits[typed - 1]});
        ASSERT_TRUE(window->waitUntil(std::to_string(typed) + " dots", dotsShown(typed)));
    }
    window->pressKeys({"KP_Enter"});
    ASSERT_TRUE(window->waitUntil("the board of 347 and an empty entry field",
                                  allOf({pictures->boardOf(347, false), dotsShown(0)})));
    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 347}));
}

TEST_F(ExerciseScreenFixture, GenerateWithAnEmptyFieldBuildsARandomBoard) {
    ASSERT_TRUE(learner->clickButton(generateButton));
    ASSERT_TRUE(window->waitUntilStill("a board that has finished growing", pictures->anyBoard()));
    Screenshot board = window->lastCapture();

    std::string output = learner->closeAndReadOutput();
    std::string before = assetLines + generationLines({0});
    ASSERT_EQ(output.substr(0, before.size()), before);
    std::smatch match;
    std::string last = output.substr(before.size());
    ASSERT_TRUE(std::regex_match(last, match, std::regex("Generation : ([0-9]+)\n"))) << last;
    int value = std::stoi(match[1]);
    EXPECT_GE(value, 10);
    EXPECT_LE(value, 999);
    EXPECT_EQ(pictures->boardOf(value, false)(board), "") << "the board shown is not " << value;
}

TEST_F(ExerciseScreenFixture, ModeButtonSwitchesToTwoColumnsAndBack) {
    ASSERT_TRUE(learner->clickButton(mode100Button));
    ASSERT_TRUE(window->waitUntil("two empty columns and the mode button 10",
                                  allOf({pictures->boardOf(0, true),
                                         buttonShows(mode10Button, mode10Button.hover)})));

    // The pointer moves off the mode button, which takes its resting colour.
    window->movePointer(layout::restingPoint);
    ASSERT_TRUE(learner->typeNumber("42"));
    window->pressKeys({"Return"});
    ASSERT_TRUE(window->waitUntil("the board of 42 in two columns",
                                  allOf({pictures->boardOf(42, true),
                                         buttonShows(mode10Button, mode10Button.normal)})));
    saveNamedScreenshot(window->lastCapture(), "two-columns");

    ASSERT_TRUE(learner->clickButton(mode10Button));
    ASSERT_TRUE(window->waitUntil("three empty columns and the mode button 100",
                                  allOf({pictures->boardOf(0, false),
                                         buttonShows(mode100Button, mode100Button.hover)})));

    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 0, 42, 0}));
}

TEST_F(ExerciseScreenFixture, ButtonsStayClickableInAResizedWindow) {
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
        ASSERT_TRUE(learner->typeNumber(step.typed));
        ASSERT_TRUE(learner->clickButton(generateButton));
        ASSERT_TRUE(window->waitUntil("the board of " + step.typed,
                                      allOf({pictures->boardOf(std::stoi(step.typed), false),
                                             dotsShown(0)})));
    }
    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 9, 90}));
}
