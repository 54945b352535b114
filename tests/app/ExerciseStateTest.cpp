#include "app/App.h"
#include "app/ExerciseState.h"

#include "Events.h"
#include "EventQueue.h"
#include "Frames.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// A page whose drawing context was lost starts the program again in the
// exercise's state as the program last handed it over: the state read from
// one App and restored into a fresh one must draw the very same picture,
// without the intro, and the next keys and clicks must be answered alike.

namespace {

using namespace testing_support;

const sf::Vector2f nowhere(5, 740);

// One of the learner's steps: a character typed, Enter, or a click at a
// point of the view.
struct Step {
    enum Kind { type, enter, click } kind;
    sf::Uint32 character = 0;
    sf::Vector2f point{};
};

Step typed(char c) {
    return {Step::type, sf::Uint32(c), {}};
}
Step enter() {
    return {Step::enter, 0, {}};
}
Step clickOn(const layout::ButtonPlace& place) {
    return {Step::click, 0, place.centre};
}

struct Session {
    const char* name;
    std::vector<Step> steps;
    std::string stateText;
};

void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

// More frames than any animation of a step takes.
const int framesPerStep = 70;

void play(App& app, sf::RenderTexture& target, const Step& step) {
    EventQueue events;
    app.mousePosition = nowhere;
    if (step.kind == Step::type)
        events.events.push_back(textEntered(step.character));
    else if (step.kind == Step::enter)
        events.events.push_back(keyPressed(sf::Keyboard::Enter));
    else {
        app.mousePosition = step.point;
        events.events.push_back(mousePressed());
    }
    runFrame(app, events, target);
    app.mousePosition = nowhere;
    for (int i = 0; i < framesPerStep; ++i)
        runFrame(app, target);
}

// Pixels that differ between two pictures of one size.
int differingPixels(const sf::Image& one, const sf::Image& other) {
    int count = 0;
    for (unsigned y = 0; y < one.getSize().y; ++y)
        for (unsigned x = 0; x < one.getSize().x; ++x)
            count += one.getPixel(x, y) != other.getPixel(x, y) ? 1 : 0;
    return count;
}

class RestoredSession : public testing::TestWithParam<Session> {
protected:
    RestoredSession() : learners(programResources()), restored(programResources()) {}

    App learners;
    App restored;
    Screen learnersScreen;
    Screen restoredScreen;
};

const std::vector<Step> boardOf347 = {typed('3'), typed('4'), typed('7'), enter()};

} // namespace

TEST_P(RestoredSession, DrawsTheSamePictureWithoutTheIntroAndAnswersAlike) {
    std::srand(1);
    finishIntro(learners, learnersScreen.target);
    for (const Step& step : GetParam().steps)
        play(learners, learnersScreen.target, step);
    // finishIntro leaves the last frames undrawn.
    learners.mousePosition = nowhere;
    runFrame(learners, learnersScreen.target);
    ExerciseState state = learners.exerciseState();
    EXPECT_EQ(state.toText(), GetParam().stateText);

    std::optional<ExerciseState> carried = ExerciseState::fromText(state.toText());
    ASSERT_TRUE(carried);
    restored.restore(*carried);
    EXPECT_TRUE(restored.introFinished);
    EXPECT_TRUE(restored.atRest()) << "blocks still growing or digits still fading";
    restored.mousePosition = nowhere;
    runFrame(restored, restoredScreen.target);
    EXPECT_EQ(restored.exerciseState(), state);
    EXPECT_EQ(differingPixels(restoredScreen.capture(), learnersScreen.capture()), 0);

    // The next steps: a digit revealed, Enter on what was typed, a mode
    // switch, each answered alike.
    for (const Step& step : {clickOn(layout::unitsQuestion), enter(),
                             clickOn(layout::mode100Button), typed('8'), enter()}) {
        std::srand(2);
        play(learners, learnersScreen.target, step);
        std::srand(2);
        play(restored, restoredScreen.target, step);
        EXPECT_EQ(restored.exerciseState(), learners.exerciseState());
        EXPECT_EQ(differingPixels(restoredScreen.capture(), learnersScreen.capture()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, RestoredSession,
    testing::Values(
        Session{"TheFirstBoard", {}, "100 0 - -"},
        Session{"TensRevealedAndTwoDigitsTyped",
                {typed('3'), typed('4'), typed('7'), enter(), clickOn(layout::tensQuestion),
                 typed('5'), typed('2')},
                "100 347 1 52"},
        Session{"ThreeRevealedInTheirOrder",
                {typed('3'), typed('4'), typed('7'), enter(), clickOn(layout::unitsQuestion),
                 clickOn(layout::hundredsQuestion), clickOn(layout::tensQuestion)},
                "100 347 021 -"},
        Session{"TwoColumns",
                {clickOn(layout::mode100Button), typed('4'), typed('7'), enter(),
                 clickOn(layout::twoColumnUnitsQuestion), typed('9')},
                "10 47 0 9"}),
    [](const testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

TEST(ExerciseStateText, ReadsBackWhatItWrites) {
    ExerciseState state;
    state.twoColumnMode = true;
    state.currentValue = 9;
    state.revealedPlaces = {1, 0};
    state.typedDigits = {0, 0, 7};
    EXPECT_EQ(state.toText(), "10 9 10 007");
    EXPECT_EQ(ExerciseState::fromText(state.toText()), state);
}

// A state from storage is never trusted: anything the exercise could not
// reach is refused whole.
TEST(ExerciseStateText, RefusesWhatTheExerciseCannotReach) {
    for (const char* text : {"", "100 347 1", "100 347 1 52 x", "1000 347 - -", "100 1000 - -",
                             "10 347 - -", "100 -3 - -", "100 347 3 -", "10 47 2 -",
                             "100 347 11 -", "100 347 0123 -", "100 347 - 1234",
                             "100 347 - 5a", "100 347 - ", "100 34x - -"})
        EXPECT_FALSE(ExerciseState::fromText(text)) << '"' << text << '"';
    for (const char* text : {"100 0 - -", "100 999 210 999", "10 99 01 5"})
        EXPECT_TRUE(ExerciseState::fromText(text)) << '"' << text << '"';
}
