// The portable program under Wine, at rest on the exercise screen: Wine
// draws through X, and the program waits on its message queue, which Wine
// fills from the X connection. It must sleep until the next key, answer it
// at once, and draw its picture again when a window laid over it is taken
// away (WM_PAINT), with no frame of its own in between.
//
// The pointer rests off the window. Over it, SFML asks to be told when it
// leaves (TrackMouseEvent), which Wine, unlike Windows, does by looking
// where the pointer is every 400 ms (the hover time) on a timer of the
// program's thread: each look is a wake-up and a few round trips to the Wine
// server, about 28 context switches a second in all.

#include "CoveringWindow.h"
#include "ExpectedOutput.h"
#include "Learner.h"
#include "ScreenChecks.h"
#include "ScreenLayout.h"
#include "VirtualDisplay.h"
#include "WindowsPackages.h"
#include "BuildUnderWine.h"
#include "WorkingFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A step's own frames (at most about a second) and a few captures, under
// Wine on a machine busy with other work. A program that waited for another
// event before drawing would miss it by far.
const std::chrono::seconds inTime(10);

class RestUnderWine : public testing::Test {
protected:
    void SetUp() override {
        windows::unpackPortable(folder.path());
        learner = std::make_unique<Learner>(launch, display, folder);
    }

    WorkingFolder folder;
    VirtualDisplay display{windows::wineDisplay()};
    BuildUnderWine launch{"Windows under Wine", folder / "Plavorin"};
    std::unique_ptr<Learner> learner;
};

TEST_F(RestUnderWine, SleepsUntilTheNextKeyAndDrawsAnUncoveredPictureAgain) {
    ProgramWindow& window = learner->window();
    window.movePointer({1250, 1000});
    ASSERT_TRUE(learner->waitUntilStill("the exercise screen at rest", exerciseScreenShown()));
    EXPECT_LE(learner->program().wakeUpsWhileResting(), ProgramProcess::restingWakeUpsAllowed);

    CoveringWindow covering(display.name());
    ASSERT_TRUE(window.waitUntil("the covering window", pixelIs("the cover", {475, 300}, layout::black),
                                 inTime));
    covering.takeAway();
    ASSERT_TRUE(window.waitUntil("the exercise screen, uncovered", exerciseScreenShown(), inTime));

    window.type("3");
    ASSERT_TRUE(window.waitUntil("a dot for the typed digit", dotsShown(1), inTime));
    EXPECT_NE(learner->closeAndWait(), ChildProcess::stillRunning);
    EXPECT_EQ(learner->program().standardOutput(),
              windows::withWindowsLineEnds(assetLines + generationLines({0})));
}

} // namespace
