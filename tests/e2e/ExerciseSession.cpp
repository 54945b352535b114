#include "ExerciseSession.h"

#include "ScreenChecks.h"

void ExerciseSession::SetUp() {
    program = std::make_unique<ProgramRun>(display, folder);
    window = std::make_unique<ProgramWindow>(ProgramWindow::find(display.name()));
    ASSERT_TRUE(window->waitUntil("the exercise screen with an empty board",
                                  allOf({exerciseScreenShown(), pictures.boardOf(0, false)})));
}

testing::AssertionResult ExerciseSession::typeDigit(char digit, int dotsAfter) {
    // One key at a time: SFML takes a key release followed in its queue by a
    // press of the same key at (nearly) the same time for auto-repeat, and
    // drops the press. Keys that xdotool sends to a window carry no time at
    // all, so the second "9" of "99" is lost whenever both wait in the queue.
    window->type(std::string(1, digit));
    return window->waitUntil(std::to_string(dotsAfter) + " dots after typing " + digit,
                             dotsShown(dotsAfter));
}

testing::AssertionResult ExerciseSession::typeNumber(const std::string& digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        testing::AssertionResult typed = typeDigit(digits[i], int(i) + 1);
        if (!typed)
            return typed;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult ExerciseSession::clickButton(const layout::ButtonPlace& button) {
    window->movePointer(button.centre);
    testing::AssertionResult hovered =
        window->waitUntil(std::string(button.name) + " under the pointer",
                          buttonShows(button, button.hover));
    if (hovered)
        window->click();
    return hovered;
}

std::string ExerciseSession::closeAndReadOutput() {
    window->close();
    int status = program->waitForExit();
    EXPECT_EQ(status, 0) << "standard error:\n" << program->standardError();
    return status == ChildProcess::stillRunning ? std::string() : program->standardOutput();
}
