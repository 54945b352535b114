/*
 * Drives an App one frame at a time with hand-built SFML events and checks what it does with typed
 * digits, Enter, clicks, mode switches and fades. A typed string goes through keys and queueOf
 * into an EventQueue, runFrame feeds that to the app, and the tests then read the app's fields,
 * the captured pixels or the text sent to std::cout. The fixture ExerciseScreen holds the app and
 * the screen, and the parameterised suites derive from it and run one body over a table. Time is
 * counted in frames only, so a test must run enough frames for a cooldown, flash or fade to end
 * before it relies on the next request or colour.
 */
#include "app/App.h"
#include "board/Block.h"
#include "board/Column.h"
#include "board/NbBlock.h"
#include "Digits.h"
#include "Events.h"
#include "EventQueue.h"
#include "Frames.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"
#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

using Events = std::vector<sf::Event>;
using Digits = std::array<int, 3>;

// Both centres are taken from the layout, so the clicks follow the buttons when the layout moves
// them.
const sf::Vector2f generateCentre = layout::generateButton.centre;
const sf::Vector2f modeCentre = layout::mode100Button.centre;
// Bottom left corner: over no button, so hover leaves every fill at rest.
const sf::Vector2f nowhere(10, 740);

// Distance in frames from an accepted request to the first frame that can accept another: after
// Enter in frame 0, Enter is refused in frame 24 and taken in frame 25. After a click the same
// holds with 44 and 45.
const int enterCooldown = 25;
const int buttonCooldown = 45;
// Value a click gives to a button's flash. The update of the clicked frame already takes one off,
// so "Générer" reads 29, not 30, once that frame is over.
const int flashFrames = 30;

// Keys as a keyboard sends them: a character gives its TextEntered, '\b' and
// '\n' give the KeyPressed of Backspace and Enter followed by their own
// TextEntered (8 and 13), which must stay harmless.
Events keys(const std::string& typed) {
    // A string may hold several keys, and they all become events of the same frame when passed to
    // frame() once: "47\n" types and asks for the board in a single frame.
    Events events;
    for (char c : typed) {
        if (c == '\b') {
            events.push_back(keyPressed(sf::Keyboard::Backspace));
            events.push_back(textEntered(8));
        } else if (c == '\n') {
            events.push_back(keyPressed(sf::Keyboard::Enter));
            events.push_back(textEntered(13));
        } else {
            // Meant for plain ASCII only: where char is signed, a byte above 127 would turn into a
            // huge code. Tests that need other characters call textEntered with the code itself.
            events.push_back(textEntered(sf::Uint32(c)));
        }
    }
    return events;
}

EventQueue queueOf(const Events& events) {
    EventQueue queue;
    queue.events.assign(events.begin(), events.end());
    return queue;
}

// Copies the three slots whatever digitCount says, so a digit that was erased but not overwritten
// still shows up in the result.
Digits digitsOf(const InputZone& field) {
    return {field.digits[0], field.digits[1], field.digits[2]};
}


// Collects the revealed digits in the order they were added, so back() is the newest. The pointers
// belong to app.widgets and must not be kept once widgets are removed; callers ask again after
// each change.
std::vector<const NbBlock*> digitLabels(const App& app) {
    std::vector<const NbBlock*> labels;
    for (const auto& widget : app.widgets)
        if (auto label = dynamic_cast<const NbBlock*>(widget.get()))
            labels.push_back(label);
    return labels;
}

std::string shown(const NbBlock& label) {
    return label.text.getString().toAnsiString();
}

// A pixel of a button's body that its label never covers.
sf::Color bodyPixel(const sf::Image& image, const Button& button) {
    sf::Vector2f corner = button.box.getPosition();
    return image.getPixel(unsigned(corner.x) + 2, unsigned(corner.y) + 2);
}

// The exercise screen right after the intro and its fade, driven one frame
// at a time as the window would drive it.
class ExerciseScreen : public testing::Test {
protected:
    // googletest builds a new fixture for each test and each table row, so nothing carries over
    // between them. Loops inside one test do share the app and have to restore its state
    // themselves.
    void SetUp() override { finishIntro(app, screen.target); }

    // Called without events, it still lets cooldowns, flashes and fades advance by one frame.
    void frame(const Events& events = {}) {
        EventQueue queue = queueOf(events);
        runFrame(app, queue, screen.target);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // The pointer is read once per frame, before the events.
    void clickAt(sf::Vector2f point, sf::Mouse::Button button = sf::Mouse::Left) {
        // The pointer stays here after the click, so later frames keep hovering this spot. Tests
        // that check resting colours move it to nowhere first.
        app.mousePosition = point;
        frame({mousePressed(button)});
    }

    // Only the polling step of a frame: what the events themselves set,
    // before update and draw move it on.
    void pollOnly(const Events& events) {
        // Leaves the frame half done. Call finishFrame next, or the following frame starts without
        // this one's update and draw.
        EventQueue queue = queueOf(events);
        app.pollEvents(queue);
    }

    void finishFrame() {
        app.update();
        app.draw(screen.target);
    }

    // Frames as the window runs them when nothing on screen changes: stepped,
    // not drawn. Long enough for the longer cooldown, that of a click.
    void waitOutCooldown() {
        for (int i = 0; i < buttonCooldown; ++i) {
            // A new empty queue for each step: no input arrives while waiting, so whatever is
            // typed in the field is still there afterwards.
            EventQueue none;
            app.pollEvents(none);
            app.update();
        }
    }

    // Checks the slots as well as the count, because a request clears both while Backspace only
    // lowers the count.
    void expectFieldEmpty() {
        EXPECT_EQ(app.inputZone.digitCount, 0);
        EXPECT_EQ(digitsOf(app.inputZone), (Digits{0, 0, 0}));
    }

    // Checks together the things that must change as one when a board is built or the mode
    // switches: value, mode, the mode button on show, the blocks in each column and the number of
    // column buttons. The button is compared by address, since the app points at one of its own
    // two mode buttons.
    void expectBoardOf(int value, bool twoColumnMode) {
        EXPECT_EQ(app.currentValue, value);
        EXPECT_EQ(app.twoColumnMode, twoColumnMode);
        EXPECT_EQ(app.currentModeButton,
                  twoColumnMode ? &app.mode10Button : &app.mode100Button);
        EXPECT_EQ(blocksPerColumn(app), columnDigits(value, twoColumnMode));
        EXPECT_EQ(app.columnButtons.size(), twoColumnMode ? 2u : 3u);
    }

    App app{programResources()};
    Screen screen;
};

// ---------------------------------------------------------------------------
// Typing a number and asking for its board with Enter

struct TypedCase {
    // Also becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores and no duplicates within a table.
    const char* name;
    std::string typed;
    // Raw content of the three slots before Enter, erased digits included; fieldCount tells how
    // many of them make up the value.
    Digits fieldDigits;
    int fieldCount;
    int value;
};

// googletest finds this by argument type and prints the row's name in failures instead of its raw
// bytes. It has to stay in the same namespace as the type.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedNumber : public ExerciseScreen, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNumber, FillsTheFieldThenEnterBuildsItsBoardAndEmptiesTheField) {
    const TypedCase& c = GetParam();

    // Typing and Enter go in separate frames so that the field can be inspected before the request
    // empties it.
    frame(keys(c.typed));
    EXPECT_EQ(digitsOf(app.inputZone), c.fieldDigits);
    EXPECT_EQ(app.inputZone.digitCount, c.fieldCount);
    EXPECT_EQ(app.currentValue, 0) << "typing alone builds nothing";

    frame(keys("\n"));
    expectBoardOf(c.value, false);
    expectFieldEmpty();
    // 1 is where the timer rests when no fade runs; negative values mean a fade is in progress.
    EXPECT_EQ(app.transitionTimer, 1) << "a board request starts no fade";
    EXPECT_EQ(app.generateButton.flash, 0) << "Enter does not flash the button";
}

// Backspace lowers the count and leaves the slot alone. For "56\b\b\b8" the count goes 1, 2, 1, 0,
// stays at 0 for the third Backspace, and 8 then overwrites slot 0: the slots read 8, 6, 0 with a
// count of 1, so the value is 8.
const TypedCase typedCases[] = {
    {"TwoDigits", "47", {4, 7, 0}, 2, 47},
    {"ThreeDigits", "472", {4, 7, 2}, 3, 472},
    {"EveryDigitKey", "890", {8, 9, 0}, 3, 890},
    {"BackspaceThenAnotherDigit", "12\b3", {1, 3, 0}, 2, 13},
    {"FourthDigitDropped", "1234", {1, 2, 3}, 3, 123},
    {"LettersIgnored", "a4Z x7:/", {4, 7, 0}, 2, 47},
    {"LeadingZeros", "007", {0, 0, 7}, 3, 7},
    {"AllZerosIsZeroNotRandom", "000", {0, 0, 0}, 3, 0},
    {"BackspaceOnEmptyField", "\b\b5", {5, 0, 0}, 1, 5},
    // The erased 9 stays in its slot but is no longer read.
    {"StaleDigitAfterBackspace", "479\b", {4, 7, 9}, 2, 47},
    {"ErasedDigitOverwritten", "479\b2", {4, 7, 2}, 3, 472},
    {"EraseAllThenRetype", "56\b\b\b8", {8, 6, 0}, 1, 8},
};

INSTANTIATE_TEST_SUITE_P(Shell, TypedNumber, testing::ValuesIn(typedCases),
                         [](const testing::TestParamInfo<TypedCase>& info) {
                             return std::string(info.param.name);
                         });

// Guards against cutting a character code down to one byte: 0x430 would become 0x30, which is '0',
// and a Cyrillic letter would be typed as a digit.
TEST_F(ExerciseScreen, OnlyTheExactCodesOfTheTenDigitsAreDigits) {
    struct Ignored {
        sf::Uint32 code;
        const char* what;
    };
    // A code whose low byte is a digit's is still another character.
    const Ignored ignored[] = {
        {0x430, "Cyrillic a, low byte '0'"},
        {0x131, "dotless i, low byte '1'"},
        {0x139, "L with acute, low byte '9'"},
        {0x130, "I with dot, low byte '0'"},
        {0x935, "Devanagari letter, low byte '5'"},
        {0x939, "Devanagari ha, low byte '9'"},
        {0xFF10, "fullwidth zero"},
        {0x1F633, "emoji, low byte '3'"},
        {233, "e acute"},
        {13, "Enter as a character"},
        {8, "Backspace as a character"},
        {9, "Tab"},
        {27, "Escape"},
        {127, "Delete"},
        {'/', "just below '0'"},
        {':', "just above '9'"},
        {'a', "letter"},
        {' ', "space"},
    };
    for (const Ignored& character : ignored) {
        SCOPED_TRACE(character.what);
        {
            // The capture ends with this block because the Enter below does print a board, and
            // that output must not count against the ignored character.
            StreamCapture boards(std::cout);
            // The suspect code sits between two real digits, so a digit wrongly read from it would
            // give a count of 3, and a wrong Backspace would leave only the 7.
            frame({textEntered('4'), textEntered(character.code), textEntered('7')});
            EXPECT_EQ(boards.text(), "") << "no board was asked for";
        }
        EXPECT_EQ(app.inputZone.digitCount, 2);
        EXPECT_EQ(digitsOf(app.inputZone), (Digits{4, 7, 0}));

        frame(keys("\n"));
        EXPECT_EQ(app.currentValue, 47);
        expectFieldEmpty();
        // Without this wait the next character's Enter would fall within the cooldown and its
        // board would never be built.
        waitOutCooldown();
    }
}

// The field tells how many digits are typed, never which: as many digits,
// whatever they are, draw the very same screen.
TEST_F(ExerciseScreen, TheScreenShowsHowManyDigitsAreTypedButNeverWhich) {
    // The two numbers differ in each position, so a screen that leaked any single digit would
    // differ between the captures.
    const std::string some = "305", others = "978";
    for (std::size_t count = 1; count <= 3; ++count) {
        SCOPED_TRACE(std::to_string(count) + " digits");
        frame(keys(some.substr(0, count)));
        sf::Image first = screen.capture();
        // Erases and retypes within one frame, so both captures are taken with the same number of
        // digits in the field.
        frame(keys(std::string(count, '\b') + others.substr(0, count)));
        ASSERT_EQ(app.inputZone.digitCount, int(count));
        // Proves the second number really replaced the first; otherwise two pictures of the same
        // digits would match and the test would pass for nothing.
        ASSERT_EQ(app.inputZone.digits[0], others[0] - '0');
        sf::Image second = screen.capture();
        // Compares the raw RGBA bytes, four for each pixel of the 950 by 750 window.
        EXPECT_TRUE(std::equal(first.getPixelsPtr(),
                               first.getPixelsPtr() + std::size_t(950) * 750 * 4,
                               second.getPixelsPtr()));
        // Empties the field without a request, so no cooldown starts and the next round can type
        // at once.
        frame(keys(std::string(count, '\b')));
    }
}

TEST_F(ExerciseScreen, KeysOtherThanEnterAndBackspaceDoNothing) {
    frame(keys("12"));
    StreamCapture boards(std::cout);
    // KeyPressed events with no TextEntered after them: the digit keys must add nothing by
    // themselves, or a real key press, which sends both events, would type its digit twice.
    frame({keyPressed(sf::Keyboard::Num3), keyPressed(sf::Keyboard::Numpad3),
           keyPressed(sf::Keyboard::Space), keyPressed(sf::Keyboard::Escape),
           keyPressed(sf::Keyboard::Delete), keyPressed(sf::Keyboard::Tab)});
    EXPECT_EQ(app.inputZone.digitCount, 2);
    EXPECT_EQ(digitsOf(app.inputZone), (Digits{1, 2, 0}));
    EXPECT_EQ(boards.text(), "") << "no board was asked for";
    EXPECT_EQ(app.currentValue, 0);
}

TEST_F(ExerciseScreen, EveryRequestEmptiesTheField) {
    struct Request {
        const char* name;
        std::string typed;
        bool byClick;
    };
    const Request requests[] = {
        {"typed, Enter", "472", false},
        {"typed, click", "472", true},
        {"empty, Enter", "", false},
        {"empty, click", "", true},
        {"erased to empty, Enter", "9\b", false},
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(request.name);
        frame(keys(request.typed));
        {
            StreamCapture boards(std::cout);
            if (request.byClick)
                clickAt(generateCentre);
            else
                frame(keys("\n"));
            // rfind with position 0 can only match at the very start, so this is a "starts with"
            // test. It shows that the request was taken, which an empty field alone would not
            // prove for the rows that type nothing.
            EXPECT_EQ(boards.text().rfind("Generation : ", 0), 0u) << "the request was taken";
        }
        expectFieldEmpty();
        // Long enough after either kind of request, so the next row is not refused because of this
        // one.
        waitOutCooldown();
    }
}

// ---------------------------------------------------------------------------
// Cooldowns and the flash of "Générer"

struct SecondRequestCase {
    const char* name;
    bool firstByClick;
    bool secondByClick;
    // Counted from the frame of the first request to the frame of the second: 1 would mean the
    // very next frame.
    int framesLater;
    bool taken;
};

void PrintTo(const SecondRequestCase& c, std::ostream* out) { *out << c.name; }

class SecondRequest : public ExerciseScreen,
                      public testing::WithParamInterface<SecondRequestCase> {
protected:
    // Types, then asks for a board, in one frame.
    void request(const std::string& typed, bool byClick) {
        // Set for Enter too, so the pointer is the same in all rows and only the kind of request
        // differs.
        app.mousePosition = generateCentre;
        Events events = keys(typed);
        Events asking = byClick ? Events{mousePressed()} : keys("\n");
        // The request comes after the digits in the queue, so the field is already filled when the
        // app reaches it.
        events.insert(events.end(), asking.begin(), asking.end());
        frame(events);
    }
};

// An ignored second request leaves its 34 waiting in the field and the board
// of the first, 12, on show.
TEST_P(SecondRequest, IsTakenOnlyOnceTheCooldownIsOver) {
    const SecondRequestCase& c = GetParam();
    request("12", c.firstByClick);
    ASSERT_EQ(app.currentValue, 12);
    // One less than framesLater, because the second request runs a frame of its own.
    frames(c.framesLater - 1);
    // For a second click 5 frames after the first, the first frame leaves 29 and four idle frames
    // bring it to 25. The refused click then has to leave 24, where an accepted one would leave
    // 29.
    const int flashBefore = app.generateButton.flash;

    request("34", c.secondByClick);

    // Whatever happens, the frame's own step runs the flash down by one.
    const int flashRunningDown = std::max(flashBefore - 1, 0);
    if (c.taken) {
        expectBoardOf(34, false);
        expectFieldEmpty();
        EXPECT_EQ(app.generateButton.flash,
                  c.secondByClick ? flashFrames - 1 : flashRunningDown);
    } else {
        expectBoardOf(12, false);
        EXPECT_EQ(app.inputZone.digitCount, 2);
        EXPECT_EQ(digitsOf(app.inputZone), (Digits{3, 4, 0}));
        // An ignored click is not even tested, so it does not flash.
        EXPECT_EQ(app.generateButton.flash, flashRunningDown);
    }
}

const SecondRequestCase secondRequestCases[] = {
    {"EnterTenFramesAfterEnter", false, false, 10, false},
    {"EnterOneFrameShortOfEnterCooldown", false, false, 24, false},
    {"EnterRightAfterEnterCooldown", false, false, 25, true},
    {"ClickDuringEnterCooldown", false, true, 3, false},
    {"ClickRightAfterEnterCooldown", false, true, 25, true},
    {"EnterTenFramesAfterClick", true, false, 10, false},
    {"EnterOneFrameShortOfClickCooldown", true, false, 44, false},
    {"EnterRightAfterClickCooldown", true, false, 45, true},
    {"ClickDuringClickFlash", true, true, 5, false},
    {"ClickOneFrameShortOfClickCooldown", true, true, 44, false},
    {"ClickRightAfterClickCooldown", true, true, 45, true},
};

INSTANTIATE_TEST_SUITE_P(Shell, SecondRequest, testing::ValuesIn(secondRequestCases),
                         [](const testing::TestParamInfo<SecondRequestCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ExerciseScreen, EnterNeverFlashesGenerate) {
    // Keeps hover from changing the fill, so any colour other than the normal one could only come
    // from a flash.
    app.mousePosition = nowhere;
    frame(keys("47\n"));
    ASSERT_EQ(app.currentValue, 47);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(app.generateButton.flash, 0);
        EXPECT_EQ(app.generateButton.box.getFillColor(), app.generateButton.normalColor);
        frame();
    }
    EXPECT_EQ(bodyPixel(screen.capture(), app.generateButton), sf::Color(60, 60, 60));
}

TEST_F(ExerciseScreen, ClickFlashesGenerateGreyForTheWholeFlashWhereverThePointerIs) {
    const sf::Color flashFill(150, 150, 150);
    clickAt(generateCentre);
    app.mousePosition = nowhere;
    // Covers 30 drawn frames, with the counter reading 29 down to 0. The frame that ends on 0 is
    // still grey; the resting colour returns one frame later, which the checks after the loop
    // confirm.
    for (int expected = flashFrames - 1; expected >= 0; --expected) {
        SCOPED_TRACE(testing::Message() << "flash " << expected);
        EXPECT_EQ(app.generateButton.flash, expected);
        // hover runs before update in each frame, so the flash fill wins.
        EXPECT_EQ(app.generateButton.box.getFillColor(), flashFill);
        EXPECT_EQ(bodyPixel(screen.capture(), app.generateButton), flashFill);
        frame();
    }
    EXPECT_EQ(app.generateButton.flash, 0);
    EXPECT_EQ(app.generateButton.box.getFillColor(), sf::Color(60, 60, 60));
    EXPECT_EQ(bodyPixel(screen.capture(), app.generateButton), sf::Color(60, 60, 60));
}

TEST_F(ExerciseScreen, OtherMouseButtonsDoNothing) {
    frame(keys("47\n"));
    // Lets the cooldown run out, so that a refused press is due to its button and not to the
    // earlier Enter.
    waitOutCooldown();
    frame(keys("12"));
    // The positions are copied before the loop, and the column button must be read after the board
    // of 47 exists.
    const sf::Vector2f places[] = {generateCentre, modeCentre, app.columnButtons[1]->position};
    const sf::Mouse::Button buttons[] = {sf::Mouse::Right, sf::Mouse::Middle,
                                         sf::Mouse::XButton1, sf::Mouse::XButton2};
    const std::size_t widgetCount = app.widgets.size();
    for (sf::Vector2f place : places) {
        for (sf::Mouse::Button button : buttons) {
            SCOPED_TRACE(testing::Message() << "button " << button << " at " << place.x
                                            << ", " << place.y);
            StreamCapture boards(std::cout);
            clickAt(place, button);
            EXPECT_EQ(boards.text(), "") << "no board was asked for";
            expectBoardOf(47, false);
            EXPECT_EQ(app.generateButton.flash, 0);
            EXPECT_EQ(app.mode100Button.flash, 0);
            EXPECT_EQ(app.widgets.size(), widgetCount);
            for (const Button* columnButton : app.columnButtons) {
                EXPECT_FALSE(columnButton->hidden);
                EXPECT_EQ(columnButton->flash, 0);
            }
            EXPECT_EQ(digitsOf(app.inputZone), (Digits{1, 2, 0}));
            EXPECT_EQ(app.transitionTimer, 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Mode after a typed request

struct ModeAfterRequestCase {
    const char* name;
    bool startInTwoColumns;
    std::string typed;
    bool byClick;
    int value;
    bool twoColumnsAfter;
};

void PrintTo(const ModeAfterRequestCase& c, std::ostream* out) { *out << c.name; }

class ModeAfterRequest : public ExerciseScreen,
                         public testing::WithParamInterface<ModeAfterRequestCase> {};

TEST_P(ModeAfterRequest, NumbersAbove99BringBackThreeColumns) {
    const ModeAfterRequestCase& c = GetParam();
    if (c.startInTwoColumns)
        clickAt(modeCentre);
    ASSERT_EQ(app.twoColumnMode, c.startInTwoColumns);
    // The click's own frame leaves the fade with 17 more frames to run, so 20 are enough for it to
    // end before the number is typed.
    frames(20);

    frame(keys(c.typed));
    if (c.byClick)
        clickAt(generateCentre);
    else
        frame(keys("\n"));

    expectBoardOf(c.value, c.twoColumnsAfter);
    // A click leaves the pointer on a button, and a hovered mode button is drawn lighter than the
    // two resting colours compared below.
    app.mousePosition = nowhere;
    frame();
    // Both mode buttons share one place: the colour tells which one is drawn.
    sf::Color shownMode = c.twoColumnsAfter ? sf::Color(120, 200, 120) : sf::Color(200, 120, 120);
    EXPECT_EQ(bodyPixel(screen.capture(), *app.currentModeButton), shownMode);
}

// The value decides, not the number of digits typed: "042" has three digits but is worth 42 and
// keeps two columns, while "100" is the smallest number that brings back three.
const ModeAfterRequestCase modeAfterRequestCases[] = {
    {"FiveHundredByEnterInTwoColumns", true, "500", false, 500, false},
    {"FiveHundredByClickInTwoColumns", true, "500", true, 500, false},
    {"HundredInTwoColumns", true, "100", false, 100, false},
    {"NineHundredNinetyNineInTwoColumns", true, "999", true, 999, false},
    {"NinetyNineStaysInTwoColumns", true, "99", false, 99, true},
    {"FortyTwoStaysInTwoColumns", true, "42", false, 42, true},
    {"FortyTwoWithLeadingZeroStaysInTwoColumns", true, "042", true, 42, true},
    {"SevenInThreeColumnsHasNoHundredsNorTens", false, "7", false, 7, false},
    {"FortyTwoInThreeColumns", false, "42", true, 42, false},
};

INSTANTIATE_TEST_SUITE_P(Shell, ModeAfterRequest, testing::ValuesIn(modeAfterRequestCases),
                         [](const testing::TestParamInfo<ModeAfterRequestCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The mode button

TEST_F(ExerciseScreen, ModeSwitchShowsEmptyTwoColumnsAndFadesOnlyTheBoard) {
    frame(keys("472\n"));
    frames(30);
    ASSERT_EQ(app.transitionTimer, 1);
    // The fade after the intro left the overlay short of the bottom strip.
    EXPECT_EQ(app.fadeOverlay.getSize(), sf::Vector2f(950, 665));

    app.mousePosition = modeCentre;
    // The frame is split here because a whole frame would already have moved the timer from -2 to
    // -3, hiding the value that the click sets.
    pollOnly({mousePressed()});
    EXPECT_EQ(app.transitionTimer, -2);
    finishFrame();

    // The switch drops the 472 on show: the value goes back to 0 instead of being rebuilt in the
    // new mode.
    expectBoardOf(0, true);
    EXPECT_EQ(blocksPerColumn(app), (std::vector<int>{0, 0}));
    EXPECT_EQ(app.fadeOverlay.getFillColor(), sf::Color(220, 220, 220, 229));
    EXPECT_EQ(app.fadeOverlay.getSize(), sf::Vector2f(950, 665));
    EXPECT_EQ(app.transitionTimer, -3);

    sf::Image image = screen.capture();
    // Below 665 nothing is blended: the field and "Générer" keep their fills.
    EXPECT_EQ(image.getPixel(640, 715), sf::Color::Black);
    EXPECT_EQ(bodyPixel(image, app.generateButton), sf::Color(60, 60, 60));
    EXPECT_EQ(bodyPixel(image, app.mode10Button), sf::Color(150, 255, 150)) << "under the pointer";
    // The tens column (200, 255, 200) under the overlay (220, 220, 220, 229).
    sf::Color column = image.getPixel(250, 400);
    // The overlay weighs 229/255, about 0.898. Red and blue give 220 * 0.898 + 200 * 0.102, about
    // 218, and green gives 220 * 0.898 + 255 * 0.102, about 224. The margin of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(column.r, 218, 2);
    EXPECT_NEAR(column.g, 224, 2);
    EXPECT_NEAR(column.b, 218, 2);

    // 18 frames of fade in all, then the timer rests.
    frames(16);
    // The first fade frame ended on -3, and 16 more lead to -19. The next one is the 18th and
    // last: it still draws the overlay, at alpha 12, and puts the timer back to 1, so the bare
    // column colour only shows in the frame after it.
    EXPECT_EQ(app.transitionTimer, -19);
    frame();
    EXPECT_EQ(app.transitionTimer, 1);
    EXPECT_EQ(app.fadeOverlay.getFillColor().a, 12);
    frame();
    EXPECT_EQ(screen.capture().getPixel(250, 400), sf::Color(200, 255, 200));
}

TEST_F(ExerciseScreen, SecondModeClickReturnsToThreeEmptyColumnsAndRestartsTheFade) {
    clickAt(modeCentre);
    frames(5);
    // -3 after the click's frame, then one less for each of the five frames. The typed request
    // below takes one more frame and does not disturb the fade.
    ASSERT_EQ(app.transitionTimer, -8);
    frame(keys("42\n"));
    ASSERT_EQ(app.currentValue, 42);

    clickAt(modeCentre);

    expectBoardOf(0, false);
    EXPECT_EQ(blocksPerColumn(app), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(app.transitionTimer, -3) << "started again from -2";
    EXPECT_EQ(app.fadeOverlay.getFillColor().a, 229);
}

// Enter is taken again in the 25th frame after the one that took it (the
// SecondRequest table): a mode switch in between neither ends nor restarts
// that wait.
TEST_F(ExerciseScreen, ModeSwitchLeavesTheFieldAndTheCooldownAlone) {
    // Counting this as frame 0, the digits come in frame 1, the mode click in frame 2 and the
    // refused Enter in frame 3. The 20 idle frames are 4 to 23, so the next two Enters fall in
    // frame 24, refused, and frame 25, taken.
    frame(keys("\n"));
    frame(keys("12"));
    clickAt(modeCentre);
    ASSERT_TRUE(app.twoColumnMode);
    EXPECT_EQ(app.inputZone.digitCount, 2);
    EXPECT_EQ(digitsOf(app.inputZone), (Digits{1, 2, 0}));

    frame(keys("\n"));
    expectBoardOf(0, true);
    EXPECT_EQ(app.inputZone.digitCount, 2) << "Enter was taken during the cooldown";

    frames(enterCooldown - 5);
    frame(keys("\n"));
    EXPECT_EQ(app.inputZone.digitCount, 2) << "Enter was taken one frame early";
    frame(keys("\n"));
    expectBoardOf(12, true);
}

TEST_F(ExerciseScreen, ModeSwitchWorksDuringTheCooldownOfAClick) {
    clickAt(generateCentre);
    // Taken in the frame right after the click on "Générer": the cooldown holds back requests for
    // a board, not mode switches.
    clickAt(modeCentre);
    expectBoardOf(0, true);
    frame(keys("7\n"));
    expectBoardOf(0, true);
    EXPECT_EQ(app.inputZone.digitCount, 1) << "the click's cooldown ended with the switch";
}

TEST_F(ExerciseScreen, ModeButtonsFollowThePointerButNeverFlash) {
    // Each click hits the button shown at that moment, first mode100Button and then mode10Button,
    // so both have had their flash set before the loop. The pointer stays on the button, which is
    // why the hover colours are expected until it moves away.
    clickAt(modeCentre);
    clickAt(modeCentre);
    ASSERT_FALSE(app.twoColumnMode);
    // A click sets the flash, but a mode button is never updated.
    for (int i = 0; i < 40; ++i) {
        frame();
        ASSERT_EQ(app.mode100Button.flash, flashFrames);
        ASSERT_EQ(app.mode10Button.flash, flashFrames);
    }
    EXPECT_EQ(app.mode100Button.box.getOutlineThickness(), 4.f);
    EXPECT_EQ(app.mode100Button.box.getOutlineColor(), sf::Color::Black);
    EXPECT_EQ(bodyPixel(screen.capture(), app.mode100Button), sf::Color(255, 150, 150));

    app.mousePosition = nowhere;
    frame();
    EXPECT_EQ(app.mode100Button.box.getFillColor(), sf::Color(200, 120, 120));
    EXPECT_EQ(bodyPixel(screen.capture(), app.mode100Button), sf::Color(200, 120, 120));
}

// ---------------------------------------------------------------------------
// Revealing the digit under a column

struct RevealCase {
    const char* name;
    // Mode clicks made before and after the number is requested; an odd total ends in two columns.
    int modeClicksBefore;
    std::string typed;
    int modeClicksAfter;
    // Expected labels from left to right, one for each column of the mode the row ends in.
    std::vector<std::string> digits;
};

void PrintTo(const RevealCase& c, std::ostream* out) { *out << c.name; }

class Reveal : public ExerciseScreen, public testing::WithParamInterface<RevealCase> {
protected:
    void switchMode(int times) {
        for (int i = 0; i < times; ++i)
            clickAt(modeCentre);
    }
};

TEST_P(Reveal, EachQuestionMarkShowsItsColumnsDigitInItsPlace) {
    const RevealCase& c = GetParam();
    switchMode(c.modeClicksBefore);
    frame(keys(c.typed + "\n"));
    switchMode(c.modeClicksAfter);
    // Stops the test on a mismatch, since the loop uses the same index for the buttons and the
    // expected digits.
    ASSERT_EQ(app.columnButtons.size(), c.digits.size());

    for (std::size_t i = 0; i < app.columnButtons.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "button " << i);
        Button* button = app.columnButtons[i];
        // Read again for each button, because the label revealed in the previous round has already
        // made the list longer.
        std::size_t widgetCount = app.widgets.size();

        clickAt(button->position);

        EXPECT_TRUE(button->hidden);
        // The buttons are clicked from left to right, so those further right must still be showing
        // their question marks.
        for (std::size_t later = i + 1; later < app.columnButtons.size(); ++later)
            EXPECT_FALSE(app.columnButtons[later]->hidden);
        ASSERT_EQ(app.widgets.size(), widgetCount + 1);
        auto label = dynamic_cast<const NbBlock*>(app.widgets.back().get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(shown(*label), c.digits[i]);
        // The label is placed from its button: 25 to the left of the button's position, at a fixed
        // height of 575.
        EXPECT_EQ(label->text.getPosition(), sf::Vector2f(button->position.x - 25, 575));
    }
}

// The last two rows show that a switch empties the board before the reveal: 472 is forgotten and
// each column answers "0", even when the second switch returns to three columns.
const RevealCase revealCases[] = {
    {"ThreeDigits", 0, "472", 0, {"4", "7", "2"}},
    {"NoHundredsNorTens", 0, "7", 0, {"0", "0", "7"}},
    {"TwoColumns", 1, "47", 0, {"4", "7"}},
    {"AfterSwitchingToTwoColumns", 0, "472", 1, {"0", "0"}},
    {"AfterSwitchingBackToThreeColumns", 0, "472", 2, {"0", "0", "0"}},
};

INSTANTIATE_TEST_SUITE_P(Shell, Reveal, testing::ValuesIn(revealCases),
                         [](const testing::TestParamInfo<RevealCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ExerciseScreen, SecondClickOnAHiddenButtonAddsASecondLabel) {
    frame(keys("472\n"));
    Button* tens = app.columnButtons[1];
    clickAt(tens->position);
    // A hidden button still takes clicks, and neither click waits for the cooldown of the Enter
    // just before.
    clickAt(tens->position);

    std::vector<const NbBlock*> labels = digitLabels(app);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(shown(*labels[0]), "7");
    EXPECT_EQ(shown(*labels[1]), "7");
    EXPECT_EQ(labels[0]->text.getPosition(), labels[1]->text.getPosition());
    EXPECT_TRUE(tens->hidden);
    EXPECT_FALSE(app.columnButtons[0]->hidden);
    EXPECT_FALSE(app.columnButtons[2]->hidden);
}

TEST_F(ExerciseScreen, ClickOutsideEveryButtonDoesNothing) {
    frame(keys("472\n"));
    waitOutCooldown();
    // Leaves a digit waiting in the field: a board request would empty it, so the count of 1
    // checked below shows that none was taken.
    frame(keys("5"));
    const std::size_t widgetCount = app.widgets.size();
    const sf::Vector2f points[] = {
        nowhere, {10, 10}, {174, 400}, {475, 30}, {640, 707}, {900, 700},
    };
    for (sf::Vector2f point : points) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        StreamCapture boards(std::cout);
        clickAt(point);
        EXPECT_EQ(boards.text(), "") << "no board was asked for";
        expectBoardOf(472, false);
        EXPECT_EQ(app.widgets.size(), widgetCount);
        for (const Button* button : app.columnButtons) {
            EXPECT_FALSE(button->hidden);
            EXPECT_EQ(button->flash, 0);
        }
        EXPECT_EQ(app.generateButton.flash, 0);
        EXPECT_EQ(app.mode100Button.flash, 0);
        EXPECT_EQ(app.transitionTimer, 1);
        EXPECT_EQ(app.inputZone.digitCount, 1);
    }
}

// ---------------------------------------------------------------------------
// Input during fades

class DuringFade : public ExerciseScreen {
protected:
    // Stops at the first exercise frame, with the whole-window fade running.
    void SetUp() override {
        // Replaces the base SetUp, which would go past the fade. Updates alone count the intro
        // down to 1, and the one full frame that follows starts the fade and leaves the timer at
        // -1.
        while (app.transitionTimer > 1)
            app.update();
        runFrame(app, screen.target);
    }
};

TEST_F(DuringFade, InputRightAfterTheIntroIsHandled) {
    ASSERT_EQ(app.transitionTimer, -1);
    frame(keys("472"));
    clickAt(generateCentre);
    expectBoardOf(472, false);
    // The column buttons must be read after the board is built. Index 1 is the tens column here,
    // hence the 7 of 472.
    clickAt(app.columnButtons[1]->position);
    ASSERT_FALSE(digitLabels(app).empty());
    EXPECT_EQ(shown(*digitLabels(app).back()), "7");
    EXPECT_LT(app.transitionTimer, 0) << "all of it within the fade";
}

TEST_F(ExerciseScreen, InputDuringTheFadeOfAModeSwitchIsHandled) {
    clickAt(modeCentre);
    frame(keys("42\n"));
    expectBoardOf(42, true);
    // With two columns index 1 is the units, hence the 2 of 42. The click's frame ends on -3 and
    // the two frames after it on -4 and -5, well inside the fade.
    clickAt(app.columnButtons[1]->position);
    ASSERT_FALSE(digitLabels(app).empty());
    EXPECT_EQ(shown(*digitLabels(app).back()), "2");
    EXPECT_LT(app.transitionTimer, 0) << "all of it within the fade";
}

} // namespace
