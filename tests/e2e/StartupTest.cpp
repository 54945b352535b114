/*
 * Starts the program on a virtual display and closes its window at two moments, during the intro
 * and once the exercise screen shows. Each time it must exit with status zero and print the asset
 * lines and the generation line for 0, nothing else.
 */
#include "ExpectedOutput.h"
#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string crashReport = crashReportName;
const std::string earlierReport = "an earlier report, which a good start leaves alone\n";

// GoogleTest builds a new fixture for each test, so no file carries over from one to the other.
// The program is a local of the test body and is gone before the display and the folder are.
class StartAndClose : public testing::Test {
protected:
    WorkingFolder folder;
    VirtualDisplay display;
};

TEST_F(StartAndClose, ClosingDuringTheIntroEndsWithStatusZero) {
    // Written before the start, so that the comparison at the end would show a report overwritten
    // or removed by the run.
    folder.write(crashReport, earlierReport);
    ProgramProcess program(display, folder);
    ProgramWindow window = ProgramWindow::find(display.name());
    // The intro lasts 240 frames, four seconds at least: the request comes
    // long before it ends.
    window.close();

    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
    EXPECT_EQ(program.standardOutput(), assetLines + generationLines({0}));
    EXPECT_EQ(folder.read(crashReport), earlierReport);
}

TEST_F(StartAndClose, IntroGivesWayToTheExerciseScreenWhichClosesWithStatusZero) {
    ProgramProcess program(display, folder);
    ProgramWindow window = ProgramWindow::find(display.name());
    ASSERT_TRUE(window.waitUntilStill("the title and the author line", introShown()));
    saveNamedScreenshot(window.lastCapture(), "intro");
    ASSERT_TRUE(window.waitUntil("the exercise screen", exerciseScreenShown()));
    window.close();

    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
    EXPECT_EQ(program.standardOutput(), assetLines + generationLines({0}));
    EXPECT_FALSE(folder.holds(crashReport));
}

} // namespace
