#include "LearnerRun.h"

#include "BoardPictures.h"
#include "ProgramRun.h"
#include "ScreenChecks.h"
#include "ScreenLayout.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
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
    ScreenCheck intro = introShown();
    return [intro](const Screenshot& shot) {
        return intro(shot).empty() ? std::string("the intro is still shown") : std::string();
    };
}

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
    ASSERT_TRUE(window.waitUntilStill("the digit of the tens, faded in",
                                      digitRevealedUnder(question), patience));
}

} // namespace

void runTheBoardOf347(const Launch& launch, bool revealTens, LearnerRun& run) {
    SCOPED_TRACE(launch.name);
    WorkingFolder folder;
    std::unique_ptr<VirtualDisplay> display =
        launch.display.empty() ? std::make_unique<VirtualDisplay>()
                               : std::make_unique<VirtualDisplay>(launch.display);
    BoardPictures pictures((folder / "resources").string());
    Clock::time_point start = Clock::now();
    ProgramRun program(*display, folder, launch.command, launch.workingDirectory);
    ProgramWindow window = ProgramWindow::find(display->name());
    Clock::time_point shown = Clock::now();
    run.secondsToWindow = secondsSince(start);
    window.spaceCaptures(launch.captureSpacing);
    // Off every button: on a display that other runs used, the pointer may
    // rest where one of them left it.
    window.movePointer(restingPoint);

    ASSERT_TRUE(window.waitUntil("the intro", introShown(), launch.patience));
    ASSERT_TRUE(window.waitUntil("the end of the intro", introOver(), launch.patience));
    run.secondsToIntroEnd = secondsSince(shown);
    ASSERT_TRUE(window.waitUntil("the exercise screen with an empty board",
                                 allOf({exerciseScreenShown(), pictures.boardOf(0, false)}),
                                 launch.patience));
    run.secondsToExerciseScreen = secondsSince(shown);

    typeAndGenerate(window, "347", launch.patience);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(window.waitUntilStill("the board of 347, settled",
                                      allOf({pictures.boardOf(347, false), dotsShown(0)}),
                                      launch.patience));
    run.settledBoard = window.lastCapture();
    if (revealTens) {
        revealTheTens(window, launch.patience);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        run.revealedTens = window.lastCapture();
    }

    window.close();
    run.exitStatus = program.waitForExit(launch.patience);
    run.output = program.standardOutput();
    run.errors = program.standardError();
}

PixelDifferences differingPixels(const Screenshot& first, const Screenshot& second,
                                 const PixelTolerance& tolerance) {
    PixelDifferences differences;
    std::ostringstream listed;
    for (int y = 0; y < int(first.height()); ++y) {
        for (int x = 0; x < int(first.width()); ++x) {
            sf::Color a = first.pixelAt(x, y), b = second.pixelAt(x, y);
            if (closeTo(a, b, tolerance(x, y)))
                continue;
            if (++differences.count <= 20)
                listed << "(" << x << ", " << y << ") " << describe(a) << " / " << describe(b)
                       << "\n";
        }
    }
    differences.firstOnes = listed.str();
    return differences;
}
