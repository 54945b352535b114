#include "CoveringWindow.h"
#include "ExerciseScreenFixture.h"
#include "ExpectedOutput.h"
#include "ScreenChecks.h"
#include "WaitFor.h"
#include "XfceWindowManager.h"

#include <algorithm>
#include <regex>

// The program draws only the frames whose picture changes, and at rest it
// sleeps in the system until the window's next event, among them the word
// that part of its picture was lost (uncovered, shown again after being
// minimized). Each step of a session must still reach the screen in the time
// its animation takes, however long the screen was still before it, and an
// uncovered picture must be drawn again.

using namespace layout;

namespace {

// Time for a step to show: its own frames (at most about a second) and a
// capture or two, three times over for a machine busy with other work. A
// program that waited for another event before drawing would miss it by far.
const std::chrono::seconds inTime(6);

} // namespace

// With nothing to do, the exercise screen at rest, the pointer off the
// window, the program sleeps until the next key, and answers it as soon as
// it comes; so too with a grown board on the screen.
TEST_F(ExerciseScreenFixture, SleepsAtRestUntilTheNextKey) {
    window->movePointer({1250, 1000});
    ASSERT_TRUE(window->waitUntilStill("the exercise screen at rest", exerciseScreenShown()));
    EXPECT_LE(learner->program().wakeUpsWhileResting(), ProgramProcess::restingWakeUpsAllowed);
    window->type("3");
    ASSERT_TRUE(window->waitUntil("a dot for the typed digit", dotsShown(1), inTime));

    window->type("47");
    ASSERT_TRUE(window->waitUntil("three dots", dotsShown(3), inTime));
    window->pressKeys({"Return"});
    ASSERT_TRUE(window->waitUntilStill("the board of 347, grown",
                                       allOf({pictures->boardOf(347, false), dotsShown(0)})));
    EXPECT_LE(learner->program().wakeUpsWhileResting(), ProgramProcess::restingWakeUpsAllowed);
    window->type("5");
    ASSERT_TRUE(window->waitUntil("a dot under the board", dotsShown(1), inTime));
    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 347}));
}

// A window manager minimizes the window, which leaves the screen, and
// restores it: the X server shows what lay under it until the program draws
// its picture again, which it does at once, though at rest.
TEST(WindowManagerAtRest, MinimizedAndRestoredShowsItsPictureAgain) {
    WorkingFolder folder;
    VirtualDisplay display;
    XfceWindowManager windowManager(display.name());
    BuildUnderTest build("native");
    Learner learner(build, display, folder);
    ProgramWindow& window = learner.window();
    window.movePointer({1250, 1000});
    ASSERT_TRUE(learner.waitForTheEmptyBoard());
    window.type("7");
    ASSERT_TRUE(window.waitUntilStill("a dot at rest", dotsShown(1)));

    window.minimize();
    ASSERT_TRUE(waitFor([&] { return !ProgramWindow::findNow(display.name()); },
                        std::chrono::seconds(30)))
        << "the window is still visible";
    EXPECT_LE(learner.program().wakeUpsWhileResting(), ProgramProcess::restingWakeUpsAllowed) << "minimized";
    window.restore();
    ASSERT_TRUE(window.waitUntil("the exercise screen, restored",
                                 allOf({columnsShown(false), dotsShown(1), contactLineInPlace()}), inTime));
    EXPECT_EQ(learner.closeAndReadOutput(), assetLines + generationLines({0}));
}

// The display's scaling goes to 125 % and back, as a desktop changes it:
// the screen holds a desktop of 1024 x 819 pixels at 120 dpi, which cuts the
// window at its right and bottom, then of 1280 x 1024 at 100 dpi again. The
// X server tells the window of each change by exposing what of it is on the
// screen; the program draws its picture again, the same to the pixel, and
// goes back to rest, from which it answers the next click at once. Xvfb
// keeps the window's pixels through the change, as a server that makes its
// screen anew would not: here a picture drawn otherwise after it, a program
// that no longer answers and one that does not rest again are what fail.
TEST_F(ExerciseScreenFixture, ScalingOfTheDisplayChangedLeavesThePictureAsItWas) {
    // Left of the window, where the smaller screen keeps the pointer too.
    window->movePointer({-100, 700});
    ASSERT_TRUE(learner->typeNumber("347"));
    learner->pressEnter();
    ASSERT_TRUE(window->waitUntilStill("the board of 347, grown",
                                       allOf({pictures->boardOf(347, false), dotsShown(0)})));
    Screenshot board = window->lastCapture();

    display.showDesktopAt(1024, 819, 120);
    display.showDesktopAt(1280, 1024, 100);
    ASSERT_TRUE(window->waitUntilStill("the board of 347 after the change",
                                       samePictureAs("the board of 347 before", board)));
    EXPECT_LE(learner->program().wakeUpsWhileResting(), ProgramProcess::restingWakeUpsAllowed);
    ASSERT_TRUE(learner->clickButton(tensQuestion));
    ASSERT_TRUE(window->waitUntil("the digit 4 under its column", digitRevealedUnder(tensQuestion),
                                  inTime));
    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 347}));
}

TEST_F(ExerciseScreenFixture, EveryStepAfterAStillScreenShowsInTime) {
    window->moveTo(0, 0);
    ASSERT_TRUE(window->waitUntilStill("the exercise screen at rest", exerciseScreenShown()));

    // Uncovered, with no event for the program to act on: the pointer is
    // off the window, which neither loses nor regains it.
    window->movePointer({1250, 1000});
    CoveringWindow covering(display.name());
    ASSERT_TRUE(window->waitUntil("the covering window", pixelIs("the cover", {475, 300}, black)));
    covering.takeAway();
    ASSERT_TRUE(window->waitUntil("the exercise screen, uncovered", exerciseScreenShown(), inTime));

    ASSERT_TRUE(window->waitUntilStill("the screen at rest", exerciseScreenShown()));
    window->type("7");
    ASSERT_TRUE(window->waitUntil("a dot for the typed digit", dotsShown(1), inTime));

    ASSERT_TRUE(window->waitUntilStill("the screen at rest", dotsShown(1)));
    window->pressKeys({"Return"});
    // The seventh cube starts growing 45 frames after the request, for 10.
    ASSERT_TRUE(window->waitUntil("the board of 7, grown",
                                  allOf({pictures->boardOf(7, false), dotsShown(0)}), inTime));

    ASSERT_TRUE(window->waitUntilStill("the board at rest", pictures->boardOf(7, false)));
    ASSERT_TRUE(learner->clickButton(unitsQuestion));
    // The digit fades in over 40 frames.
    ASSERT_TRUE(window->waitUntil("the digit 7 under its column",
                                  digitRevealedUnder(unitsQuestion), inTime));

    ASSERT_TRUE(window->waitUntilStill("the revealed digit at rest",
                                       digitRevealedUnder(unitsQuestion)));
    ASSERT_TRUE(learner->clickButton(generateButton));
    // The click flashes the button grey for 30 frames; the pointer stays on it.
    ASSERT_TRUE(window->waitUntil("the flash of the button",
                                  buttonShows(generateButton, {150, 150, 150}), inTime));
    ASSERT_TRUE(window->waitUntilStill("a random board, grown and at rest", pictures->anyBoard()));

    ASSERT_TRUE(learner->clickButton(mode100Button));
    // The mode fade lasts 18 frames.
    ASSERT_TRUE(window->waitUntil("two empty columns", pictures->boardOf(0, true), inTime));

    ASSERT_TRUE(window->waitUntilStill("two columns at rest", columnsShown(true)));
    window->resize(633, 500);
    ASSERT_TRUE(window->waitUntil("the columns stretched over the resized window",
                                  allOf({windowSizeIs(633, 500), columnsShown(true)}), inTime));

    std::string output = learner->closeAndReadOutput();
    std::string before = assetLines + generationLines({0, 7});
    EXPECT_EQ(output.substr(0, before.size()), before);
    EXPECT_TRUE(std::regex_match(output.substr(std::min(before.size(), output.size())),
                                 std::regex("Generation : [0-9]+\nGeneration : 0\n")))
        << output;
}
