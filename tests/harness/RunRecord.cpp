/*
 * Plays one fixed scenario against a build, records pictures, times and output, and compares the
 * captures of two builds. The scenario fills the caller's RunRecord step by step, so after a
 * failure the record holds what was reached by then. reportTimes and samePicture work on such
 * results afterwards and need no running program.
 */
#include "RunRecord.h"

#include "Learner.h"
#include "ScreenChecks.h"
#include "ScreenLayout.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first frame of the fade covers everything with the background.
ScreenCheck introOver() {
    ScreenCheck intro = introShown();
    // The lambda keeps its own copy of the intro check and turns its answer round: an empty reason
    // there means that the intro is still visible.
    return [intro](const Screenshot& shot) {
        return intro(shot).empty() ? std::string("the intro is still shown") : std::string();
    };
}

// Compares red, green and blue separately and leaves alpha out. With a tolerance of 2, channels of
// 100 and 102 match, 100 and 103 do not.
bool closeTo(sf::Color a, sf::Color b, int tolerance) {
    return std::abs(int(a.r) - int(b.r)) <= tolerance &&
           std::abs(int(a.g) - int(b.g)) <= tolerance &&
           std::abs(int(a.b) - int(b.b)) <= tolerance;
}

} // namespace

// A failed ASSERT_TRUE returns from this function only. The caller goes on with exitStatus still
// at stillRunning, so it has to check for a fatal failure before it uses the record.
void runTheBoardOf347(BuildUnderTest& build, bool revealTens, RunRecord& run) {
    SCOPED_TRACE(build.name);
    WorkingFolder folder;
    std::unique_ptr<VirtualDisplay> display =
        build.display.empty() ? std::make_unique<VirtualDisplay>()
                               : std::make_unique<VirtualDisplay>(build.display);
    Clock::time_point start = Clock::now();
    Learner learner(build, *display, folder);
    Clock::time_point shown = Clock::now();
    run.secondsToWindow = secondsSince(start);
    learner.movePointerOffTheButtons();

    ASSERT_TRUE(learner.waitUntil("the intro", introShown()));
    ASSERT_TRUE(learner.waitUntil("the end of the intro", introOver()));
    run.secondsToIntroEnd = secondsSince(shown);
    ASSERT_TRUE(learner.waitForTheEmptyBoard());
    run.secondsToExerciseScreen = secondsSince(shown);

    ASSERT_TRUE(learner.typeNumber("347"));
    learner.pressEnter();
    ASSERT_TRUE(learner.waitUntilStill(
        "the board of 347, settled",
        allOf({learner.pictures().boardOf(347, false), dotsShown(0)})));
    // Copied now, because the next wait on the window replaces its last capture.
    run.settledBoard = learner.window().lastCapture();
    if (revealTens) {
        ASSERT_TRUE(learner.clickButton(layout::tensQuestion));
        ASSERT_TRUE(learner.waitUntilStill("the digit of the tens, faded in",
                                           digitRevealedUnder(layout::tensQuestion)));
        run.revealedTens = learner.window().lastCapture();
    }

    run.exitStatus = learner.closeAndWait();
    // Both streams are read after the close, so they include what the program writes while it
    // ends.
    run.output = learner.program().standardOutput();
    run.errors = learner.program().standardError();
}

void reportTimes(const std::string& name, const RunRecord& run) {
    // Formatting in a separate stream gives the console and the report the same text, and leaves
    // the number format of std::cout as it was.
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << name << ": window after "
         << run.secondsToWindow << " s; from the window, intro over after "
         << run.secondsToIntroEnd << " s, exercise screen after " << run.secondsToExerciseScreen
         << " s";
    std::cout << line.str() << std::endl;
    testing::Test::RecordProperty(name, line.str());
}

int noTolerance(int, int) {
    return 0;
}

testing::AssertionResult samePicture(const std::string& what, const NamedCapture& first,
                                     const NamedCapture& second,
                                     const PixelTolerance& tolerance) {
    const Screenshot& a = first.capture;
    const Screenshot& b = second.capture;
    // Must come before the loops, which take their bounds from the first capture and read the
    // second at the same places.
    if (a.width() != b.width() || a.height() != b.height())
        return testing::AssertionFailure() << what << ": captures of different sizes";
    int count = 0;
    std::ostringstream listed;
    for (int y = 0; y < int(a.height()); ++y) {
        for (int x = 0; x < int(a.width()); ++x) {
            // The tolerance is asked for at each pixel, so a caller can allow more in one region
            // than in another.
            if (closeTo(a.pixelAt(x, y), b.pixelAt(x, y), tolerance(x, y)))
                continue;
            // Every differing pixel is counted, but only the first 20 are listed, row by row from
            // the top.
            if (++count <= 20)
                listed << "(" << x << ", " << y << ") " << describe(a.pixelAt(x, y)) << " / "
                       << describe(b.pixelAt(x, y)) << "\n";
        }
    }
    if (count == 0)
        return testing::AssertionSuccess();
    std::filesystem::create_directories(TEST_FAILURE_DIR);
    // The texts go into the file name unchanged, so a slash in them would point into a subfolder.
    a.savePng(TEST_FAILURE_DIR "/" + what + "-" + first.name + ".png");
    b.savePng(TEST_FAILURE_DIR "/" + what + "-" + second.name + ".png");
    return testing::AssertionFailure()
           << what << ": " << count << " pixels differ, " << first.name << " / " << second.name
           << " (both captures are in " << TEST_FAILURE_DIR << "), first:\n" << listed.str();
}
