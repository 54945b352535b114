#include "Learner.h"

Learner::Learner(BuildUnderTest& build, const VirtualDisplay& display,
                 const WorkingFolder& folder)
    : build(build), boardPictures((folder / "resources").string()),
      run(build.start(display, folder)),
      picture(std::make_unique<ProgramWindow>(build.findWindow(display))) {
    picture->spaceCaptures(build.captureSpacing);
}

void Learner::movePointerOffTheButtons() {
    picture->movePointer(layout::restingPoint);
}

testing::AssertionResult Learner::waitUntil(const std::string& what, const ScreenCheck& check) {
    return picture->waitUntil(what, check, build.patience);
}

testing::AssertionResult Learner::waitUntilStill(const std::string& what,
                                                 const ScreenCheck& check) {
    return picture->waitUntilStill(what, check, build.patience);
}

testing::AssertionResult Learner::waitForTheEmptyBoard() {
    return waitUntil("the exercise screen with an empty board",
                     allOf({exerciseScreenShown(), boardPictures.boardOf(0, false)}));
}

testing::AssertionResult Learner::typeDigit(char digit, int dotsAfter) {
    // One key at a time: SFML takes a key release followed in its queue by a
    // press of the same key at (nearly) the same time for auto-repeat, and
    // drops the press. Keys that xdotool sends to a window carry no time at
    // all, so the second "9" of "99" is lost whenever both wait in the queue.
    picture->type(std::string(1, digit));
    return waitUntil(std::to_string(dotsAfter) + " dots after typing " + digit,
                     dotsShown(dotsAfter));
}

testing::AssertionResult Learner::typeNumber(const std::string& digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        testing::AssertionResult typed = typeDigit(digits[i], int(i) + 1);
        if (!typed)
            return typed;
    }
    return testing::AssertionSuccess();
}

void Learner::pressEnter() {
    picture->pressKeys({"Return"});
}

testing::AssertionResult Learner::clickButton(const layout::ButtonPlace& button) {
    picture->movePointer(button.centre);
    testing::AssertionResult hovered =
        waitUntil(std::string(button.name) + " under the pointer", buttonShows(button, button.hover));
    if (hovered)
        picture->click();
    return hovered;
}

int Learner::closeAndWait() {
    build.close(*picture);
    return run->waitForExit(build.patience);
}

std::string Learner::closeAndReadOutput() {
    int status = closeAndWait();
    EXPECT_EQ(status, 0) << "standard error:\n" << run->standardError();
    return status == ChildProcess::stillRunning ? std::string() : run->standardOutput();
}
