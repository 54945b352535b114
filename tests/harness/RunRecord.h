#pragma once

#include "ChildProcess.h"
#include "BuildUnderTest.h"
#include "ProgramWindow.h"
#include "Screenshot.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What one scripted run of a build went through (runTheBoardOf347 fills it),
// and how long its first steps took: a record to compare builds with.
struct RunRecord {
    double secondsToWindow = 0;
    // From the window's appearance.
    double secondsToIntroEnd = 0;
    double secondsToExerciseScreen = 0;
    Screenshot settledBoard;
    // Taken only when the run reveals the digit of the tens.
    Screenshot revealedTens;
    int exitStatus = ChildProcess::stillRunning;
    std::string output;
    std::string errors;
};

// Starts the program on the build's display, or on a display of its own,
// and acts as a learner: waits
// for the end of the intro and for the exercise screen, types 347 and Enter,
// and waits until the board has stopped growing. With revealTens it then
// clicks the "?" under the tens and waits until the digit has faded in.
// Last it closes the window as a window manager does and waits for the end.
void runTheBoardOf347(BuildUnderTest& build, bool revealTens, RunRecord& run);

// Prints how long the run's first steps took, and records it in the test's
// report, under the name of the build.
void reportTimes(const std::string& name, const RunRecord& run);

// How far apart two captures may be at a pixel, channel by channel.
using PixelTolerance = std::function<int(int x, int y)>;
int noTolerance(int x, int y);

// Whether two captures of the same picture by two builds match within the
// tolerance. When they do not, the failure lists the first pixels that
// differ, and both captures are saved beside the test's other failures as
// <what>-<name>.png.
struct NamedCapture {
    std::string name;
    const Screenshot& capture;
};
testing::AssertionResult samePicture(const std::string& what, const NamedCapture& first,
                                     const NamedCapture& second,
                                     const PixelTolerance& tolerance = noTolerance);
