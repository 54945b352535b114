#pragma once

#include "BoardPictures.h"
#include "BuildUnderTest.h"
#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "ScreenLayout.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The pupil at the keyboard and mouse: starts one ProgramProcess of a
// BuildUnderTest, then plays a learner's steps on it: types digits, presses
// Enter, points at a button and clicks it, and waits for what the screen
// shows, each step within the build's patience. The build says how the
// program starts and where its picture is.
class Learner {
public:
    // Starts the program and waits for its window.
    Learner(BuildUnderTest& build, const VirtualDisplay& display, const WorkingFolder& folder);

    ProgramWindow& window() { return *picture; }
    ProgramProcess& program() { return *run; }
    // The board's pictures as the program's copy of resources/ draws them.
    const BoardPictures& pictures() const { return boardPictures; }

    // Off every button: on a display that other runs used, the pointer may
    // rest where one of them left it.
    void movePointerOffTheButtons();
    testing::AssertionResult waitUntil(const std::string& what, const ScreenCheck& check);
    testing::AssertionResult waitUntilStill(const std::string& what, const ScreenCheck& check);
    // The exercise screen with no board yet, once the intro and fade are over.
    testing::AssertionResult waitForTheEmptyBoard();

    // Types one digit and waits until the entry field shows dotsAfter dots.
    testing::AssertionResult typeDigit(char digit, int dotsAfter);
    // Types the digits into an empty entry field, one at a time.
    testing::AssertionResult typeNumber(const std::string& digits);
    void pressEnter();
    // Points at the button, waits until the program sees the pointer over it
    // (its body turns to the hover colour), then clicks. A click sent before
    // the program has seen the pointer move could land where it was before.
    testing::AssertionResult clickButton(const layout::ButtonPlace& button);

    // Closes the window as its user would and waits for the end: the exit
    // status, or ChildProcess::stillRunning.
    int closeAndWait();
    // Closes the window; the program must end with status 0. Returns its
    // standard output.
    std::string closeAndReadOutput();

private:
    BuildUnderTest& build;
    BoardPictures boardPictures;
    std::unique_ptr<ProgramProcess> run;
    std::unique_ptr<ProgramWindow> picture;
};
