/*
 * Plays one fixed session against a launched program, from its intro to the grown board of 347
 * and, if asked, the digit of its tens, and fills a LearnerRun with the times, captures, exit
 * status and output it gathers. Digits, Return and the click each wait until a capture shows that
 * the step before them has taken effect. Captures of two runs can then be compared pixel by pixel,
 * within a tolerance that may vary over the picture.
 */
#include "LearnerRun.h"

#include "BoardPictures.h"
#include "ProgramRun.h"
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

// Over the middle column's body, where the pointer lights up nothing.
const sf::Vector2f restingPoint(475, 300);

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first frame of the fade covers everything with the background.
ScreenCheck introOver() {
    // A check answers with an empty string when it holds and with a complaint when it does not, so
    // this one turns the intro's answer round.
    ScreenCheck intro = introShown();
    return [intro](const Screenshot& shot) {
        return intro(shot).empty() ? std::string("the intro is still shown") : std::string();
    };
}

// Each channel is held to the tolerance by itself and alpha is left out: with a tolerance of 2, a
// red of 100 matches 102 but not 103.
bool closeTo(sf::Color a, sf::Color b, int tolerance) {
    return std::abs(int(a.r) - int(b.r)) <= tolerance &&
           std::abs(int(a.g) - int(b.g)) <= tolerance &&
           std::abs(int(a.b) - int(b.b)) <= tolerance;
}

void typeAndGenerate(ProgramWindow& window, const std::string& digits, std::chrono::seconds patience) {
    // One key at a time, each once the field shows it: SFML drops a press
    // that follows the release of the same key in its queue.
    for (std::size_t typed = 1; typed <= digits.size(); ++typed) {
        window.type(digits.substr(typed - 1, 1));
        ASSERT_TRUE(window.waitUntil(std::to_string(typed) + " dots", dotsShown(int(typed)),
                                     patience));
    }
    // Sent once the last dot has shown; the wait for the board is left to the caller.
    window.pressKeys({"Return"});
}

void revealTheTens(ProgramWindow& window, std::chrono::seconds patience) {
    const layout::ButtonPlace& question = layout::tensQuestion;
    // A click before the program has seen the pointer arrive could land
    // where the pointer was.
    window.movePointer(question.centre);
    ASSERT_TRUE(window.waitUntil(std::string(question.name) + " under the pointer",
                                 buttonShows(question, question.hover), patience));
    window.click();
    // The digit fades in, so a wait for the first match alone could leave a half-faded capture for
    // the caller to keep.
    ASSERT_TRUE(window.waitUntilStill("the digit of the tens, faded in",
                                      digitRevealedUnder(question), patience));
}

} // namespace

// A step that fails returns at once, and the fields of run that later steps would fill keep what
// they held before the call.
void runTheBoardOf347(const Launch& launch, bool revealTens, LearnerRun& run) {
    SCOPED_TRACE(launch.name);
    WorkingFolder folder;
    // Declared before the program's run, so it is destroyed after it and the program does not lose
    // its display first.
    std::unique_ptr<VirtualDisplay> display =
        launch.display.empty() ? std::make_unique<VirtualDisplay>()
                               : std::make_unique<VirtualDisplay>(launch.display);
    BoardPictures pictures((folder / "resources").string());
    Clock::time_point start = Clock::now();
    ProgramRun program(*display, folder, launch.command, launch.workingDirectory);
    ProgramWindow window = ProgramWindow::find(display->name());
    // The later times count from here, not from the launch: a window after 1.5 s and an intro over
    // 4 s after the launch give 2.5 for secondsToIntroEnd.
    Clock::time_point shown = Clock::now();
    run.secondsToWindow = secondsSince(start);
    window.spaceCaptures(launch.captureSpacing);
    // Off every button: on a display that other runs used, the pointer may
    // rest where one of them left it.
    window.movePointer(restingPoint);

    // The intro must be seen first, because introOver accepts any picture that is not the intro,
    // even one from before it was drawn.
    ASSERT_TRUE(window.waitUntil("the intro", introShown(), launch.patience));
    ASSERT_TRUE(window.waitUntil("the end of the intro", introOver(), launch.patience));
    run.secondsToIntroEnd = secondsSince(shown);
    ASSERT_TRUE(window.waitUntil("the exercise screen with an empty board",
                                 allOf({exerciseScreenShown(), pictures.boardOf(0, false)}),
                                 launch.patience));
    run.secondsToExerciseScreen = secondsSince(shown);

    typeAndGenerate(window, "347", launch.patience);
    // An ASSERT in a helper leaves only that helper, so its failure has to be looked for here.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(window.waitUntilStill("the board of 347, settled",
                                      allOf({pictures.boardOf(347, false), dotsShown(0)}),
                                      launch.patience));
    // Kept before the reveal, whose waits take captures of their own.
    run.settledBoard = window.lastCapture();
    if (revealTens) {
        revealTheTens(window, launch.patience);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        run.revealedTens = window.lastCapture();
    }

    window.close();
    // The status is recorded, not judged, and the output is read after this wait so that it
    // includes what the program writes while closing.
    run.exitStatus = program.waitForExit(launch.patience);
    run.output = program.standardOutput();
    run.errors = program.standardError();
}

void reportTimes(const std::string& name, const LearnerRun& run) {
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

// The two names must differ, or the second picture saved on a failure would overwrite the first.
testing::AssertionResult samePicture(const std::string& what, const NamedCapture& first,
                                     const NamedCapture& second,
                                     const PixelTolerance& tolerance) {
    const Screenshot& a = first.capture;
    const Screenshot& b = second.capture;
    // Checked before the loops, which use the first capture's size to read from both.
    if (a.width() != b.width() || a.height() != b.height())
        return testing::AssertionFailure() << what << ": captures of different sizes";
    int count = 0;
    std::ostringstream listed;
    for (int y = 0; y < int(a.height()); ++y) {
        for (int x = 0; x < int(a.width()); ++x) {
            if (closeTo(a.pixelAt(x, y), b.pixelAt(x, y), tolerance(x, y)))
                continue;
            // Every differing pixel is counted, but only the first 20, row by row from the top,
            // are listed.
            if (++count <= 20)
                listed << "(" << x << ", " << y << ") " << describe(a.pixelAt(x, y)) << " / "
                       << describe(b.pixelAt(x, y)) << "\n";
        }
    }
    if (count == 0)
        return testing::AssertionSuccess();
    std::filesystem::create_directories(E2E_FAILURE_DIR);
    a.savePng(E2E_FAILURE_DIR "/" + what + "-" + first.name + ".png");
    b.savePng(E2E_FAILURE_DIR "/" + what + "-" + second.name + ".png");
    return testing::AssertionFailure()
           << what << ": " << count << " pixels differ, " << first.name << " / " << second.name
           << " (both captures are in " << E2E_FAILURE_DIR << "), first:\n" << listed.str();
}
