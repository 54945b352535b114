#pragma once

#include "BoardPictures.h"
#include "ExpectedOutput.h"
#include "ProgramRun.h"
#include "ProgramWindow.h"
#include "ScreenLayout.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// A run of the program that has reached the exercise screen, intro and fade
// over, for tests that act as a learner does. Each test pays for one start.
class ExerciseSession : public testing::Test {
protected:
    void SetUp() override;

    // Types one digit and waits until the entry field shows dotsAfter dots.
    testing::AssertionResult typeDigit(char digit, int dotsAfter);
    // Types the digits into an empty entry field, one at a time.
    testing::AssertionResult typeNumber(const std::string& digits);
    // Points at the button, waits until the program sees the pointer over it
    // (its body turns to the hover colour), then clicks. A click sent before
    // the program has seen the pointer move could land where it was before.
    testing::AssertionResult clickButton(const layout::ButtonPlace& button);
    // Closes the window as a window manager does; the program must end with
    // status 0. Returns its standard output.
    std::string closeAndReadOutput();

    WorkingFolder folder;
    VirtualDisplay display;
    BoardPictures pictures{(folder / "resources").string()};
    std::unique_ptr<ProgramRun> program;
    std::unique_ptr<ProgramWindow> window;
};
