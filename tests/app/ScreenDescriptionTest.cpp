/*
 * Runs an App through whole frames and checks what describeScreen returns for it against literal
 * names, places, words and announcements. ExerciseApp carries most of the tests: its constructor
 * plays the intro out, and its helpers turn typing, clicks and activations into single frames,
 * after which the App can be described again. A description is a value taken at one moment, so a
 * control index read from it holds only until an action changes the list of controls. Two tables
 * feed parameterised tests, one for the words of the columns and one that compares an activation
 * with a click in a second App.
 */
#include "app/App.h"
#include "app/ScreenDescription.h"
#include "board/NbBlock.h"
#include "Events.h"
#include "EventQueue.h"
#include "Frames.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// The exercise screen described in places and words for a page's layer over
// the picture, and the layer's buttons used through App::activate: where the
// description puts a control, a click lands on it, and using it does what
// that click does.

namespace {

using namespace testing_support;

// Accented letters are spelt as their UTF-8 bytes, é being C3 A9. A hex escape takes in every hex
// digit that follows it, so a digit or a letter from a to f right after one would need the literal
// split in two.
const std::string field = "Nombre \xC3\xA0 repr\xC3\xA9senter";
const std::string generate = "G\xC3\xA9n\xC3\xA9rer";
// The mode button is named after the mode it leads to, so this name is expected while three
// columns are shown and the next one while two are.
const std::string toTwoColumns = "Passer \xC3\xA0 2 colonnes : dizaines et unit\xC3\xA9s";
const std::string toThreeColumns =
    "Passer \xC3\xA0 3 colonnes : centaines, dizaines et unit\xC3\xA9s";
const std::string showHundreds = "Afficher le chiffre des centaines";
const std::string showTens = "Afficher le chiffre des dizaines";
const std::string showUnits = "Afficher le chiffre des unit\xC3\xA9s";

// For the entry field's place, 600, 695 and 75 by 25, this gives 637.5, 707.5.
sf::Vector2f centreOf(const sf::FloatRect& place) {
    return {place.left + place.width / 2, place.top + place.height / 2};
}

// Keeps the order of the controls, so that one comparison checks which are present, how they are
// named and in what order they come.
std::vector<std::string> namesOf(const ScreenDescription& screen) {
    std::vector<std::string> names;
    for (const DescribedControl& control : screen.controls)
        names.push_back(control.name);
    return names;
}

std::vector<std::string> wordsOf(const ScreenDescription& screen) {
    std::vector<std::string> words;
    for (const DescribedColumn& column : screen.columns)
        words.push_back(column.words);
    return words;
}

// The cast gives null for a widget of another type, which then adds 0.
int digitLabelCount(const App& app) {
    int count = 0;
    for (const auto& widget : app.widgets)
        count += dynamic_cast<const NbBlock*>(widget.get()) ? 1 : 0;
    return count;
}

// An exercise screen after its intro, driven one frame at a time.
struct ExerciseApp {
    // Both members are built before this body runs, although they are declared at the end of the
    // struct.
    ExerciseApp() { finishIntro(app, screen.target); }

    // Without arguments this is a plain step of the App. All the events given are queued for the
    // same frame, and the queue ends with the call, so nothing carries over to the next one.
    void frame(std::vector<sf::Event> events = {}) {
        EventQueue queue;
        queue.events.assign(events.begin(), events.end());
        runFrame(app, queue, screen.target);
    }

    // The digits arrive together in one frame and stay in the entry field; the caller sends Enter
    // when a board is wanted.
    void type(const std::string& digits) {
        std::vector<sf::Event> events;
        for (char digit : digits)
            events.push_back(textEntered(sf::Uint32(digit)));
        frame(events);
    }

    // The press is made without a point, so the position has to be set before the frame polls it.
    // The pointer then stays there for later frames.
    void clickAt(sf::Vector2f point) {
        app.mousePosition = point;
        frame({mousePressed()});
    }

    // The frame after the activation keeps this in step with clickAt: in both, the action is
    // followed by exactly one update, so timers and flashes can be compared as they are.
    void activate(std::size_t index) {
        app.activate(index);
        frame();
    }

    // The frames of the longer cooldown, a click's.
    void waitOutCooldown() {
        // This also outlasts the fade of a mode switch, which takes 18 frames.
        for (int i = 0; i < 45; ++i)
            frame();
    }

    ScreenDescription described() const { return describeScreen(app); }

    Screen screen;
    App app{programResources()};
};

} // namespace

// No frame is run, so the App is still at the start of its intro.
TEST(ScreenDescription, TheIntroOffersNothingToReach) {
    Screen screen;
    App app(programResources());
    ScreenDescription described = describeScreen(app);
    EXPECT_EQ(described.pictureSize, sf::Vector2f(950, 750));
    EXPECT_FALSE(described.exerciseShown);
    EXPECT_TRUE(described.controls.empty());
    EXPECT_TRUE(described.columns.empty());
    // On the exercise screen index 1 is the generate button, whose use would start the cooldown.
    app.activate(1);
    EXPECT_EQ(app.generateCooldown, 0) << "the intro took an activation";
}

// The order of focus reads as the screen does; each control's place is its
// drawing's, there where the screen's layout puts it.
TEST(ScreenDescription, NamesEveryControlInReadingOrderWhereItIsDrawn) {
    ExerciseApp exercise;
    ScreenDescription described = exercise.described();
    EXPECT_EQ(described.pictureSize, App::pictureSize);
    EXPECT_TRUE(described.exerciseShown);
    EXPECT_EQ(namesOf(described), (std::vector<std::string>{field, generate, toTwoColumns,
                                                            showHundreds, showTens,
                                                            showUnits}));
    // In the order of the names above. The first point is the centre of the entry field, whose
    // exact place is checked after the loop.
    const std::vector<sf::Vector2f> drawnAt = {
        {637.5f, 707.5f}, layout::generateButton.centre, layout::mode100Button.centre,
        layout::hundredsQuestion.centre, layout::tensQuestion.centre,
        layout::unitsQuestion.centre};
    for (std::size_t i = 0; i < drawnAt.size(); ++i) {
        const sf::FloatRect& place = described.controls[i].place;
        EXPECT_TRUE(place.contains(drawnAt[i])) << described.controls[i].name << " at "
                                                << place.left << ", " << place.top;
        // Large enough for a finger, and for WCAG's 24 pixels at 950 x 750.
        EXPECT_GE(place.width, 24) << described.controls[i].name;
        EXPECT_GE(place.height, 24) << described.controls[i].name;
    }
    EXPECT_EQ(described.controls[0].place, sf::FloatRect(600, 695, 75, 25));
}

// The entry field as the picture shows it: a dot per digit typed, as many
// as there are, and gone with them once the board is built.
TEST(ScreenDescription, CountsTheFieldsDotsAsTheyAreTypedAndErased) {
    ExerciseApp exercise;
    EXPECT_EQ(exercise.described().dotsShown, 0);
    // Three digits fill the field: the fourth typed below is refused and does not replace one of
    // them.
    exercise.type("347");
    EXPECT_EQ(exercise.described().dotsShown, 3);
    exercise.type("8");
    EXPECT_EQ(exercise.described().dotsShown, 3) << "a fourth digit counted";
    exercise.frame({keyPressed(sf::Keyboard::BackSpace)});
    EXPECT_EQ(exercise.described().dotsShown, 2);
    exercise.frame({keyPressed(sf::Keyboard::Enter)});
    EXPECT_EQ(exercise.described().dotsShown, 0);
}

// What each column shows, and only that: its blocks, and its digit once
// revealed.
struct ColumnsCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Must have at least two digits that never stand side by side in the expected words, because
    // the test searches for it there. A lone 7 would be found in "7 cubes".
    std::string typed;
    bool twoColumns;
    // The centres of the "?" clicked after the board is built.
    std::vector<sf::Vector2f> revealed;
    // One entry per column shown, from left to right.
    std::vector<std::string> words;
    // What the last action says, be it the new board or the last digit revealed.
    std::string announcement;
};

// GoogleTest finds this by argument type and prints the case by its name instead of dumping its
// bytes.
void PrintTo(const ColumnsCase& c, std::ostream* out) { *out << c.name; }

class DescribedColumns : public testing::TestWithParam<ColumnsCase> {};

TEST_P(DescribedColumns, SayWhatTheBoardShows) {
    const ColumnsCase& c = GetParam();
    ExerciseApp exercise;
    // The mode is switched before anything is typed, and the cooldown waited out, since Enter is
    // refused while one runs.
    if (c.twoColumns) {
        exercise.clickAt(layout::mode100Button.centre);
        exercise.waitOutCooldown();
    }
    exercise.type(c.typed);
    exercise.frame({keyPressed(sf::Keyboard::Enter)});
    // These clicks follow Enter without a wait, as a "?" answers during the cooldown too. Each has
    // its own frame, so the last one decides the announcement: OneAndNone clicks the units, then
    // the hundreds, and expects "Centaines : 1".
    for (sf::Vector2f question : c.revealed)
        exercise.clickAt(question);
    ScreenDescription described = exercise.described();
    EXPECT_EQ(wordsOf(described), c.words);
    EXPECT_EQ(described.announcement, c.announcement);
    // The blocks and digits may be read column by column, but the whole number would give the
    // answer away. For 60, "6 barres" and "0" may appear, "60" may not.
    for (const DescribedColumn& column : described.columns)
        EXPECT_EQ(column.words.find(c.typed), std::string::npos) << "the typed number read";
}

// The cases cover the French forms as well: 101 needs the singular "1 plaque" and "1 cube", and a
// zero reads "aucune barre" but "aucun cube". A column without blocks still has a digit to reveal,
// as the units of 60 show.
const ColumnsCase columnsCases[] = {
    {"NothingRevealed", "347", false, {},
     {"Centaines : 3 plaques, chiffre cach\xC3\xA9", "Dizaines : 4 barres, chiffre cach\xC3\xA9",
      "Unit\xC3\xA9s : 7 cubes, chiffre cach\xC3\xA9"},
     "Nouveau tableau, 3 colonnes"},
    {"TensRevealed", "347", false, {layout::tensQuestion.centre},
     {"Centaines : 3 plaques, chiffre cach\xC3\xA9",
      "Dizaines : 4 barres, chiffre affich\xC3\xA9 : 4",
      "Unit\xC3\xA9s : 7 cubes, chiffre cach\xC3\xA9"},
     "Dizaines : 4"},
    {"OneAndNone", "101", false, {layout::unitsQuestion.centre, layout::hundredsQuestion.centre},
     {"Centaines : 1 plaque, chiffre affich\xC3\xA9 : 1",
      "Dizaines : aucune barre, chiffre cach\xC3\xA9",
      "Unit\xC3\xA9s : 1 cube, chiffre affich\xC3\xA9 : 1"},
     "Centaines : 1"},
    {"TwoColumns", "60", true, {layout::twoColumnUnitsQuestion.centre},
     {"Dizaines : 6 barres, chiffre cach\xC3\xA9",
      "Unit\xC3\xA9s : aucun cube, chiffre affich\xC3\xA9 : 0"},
     "Unit\xC3\xA9s : 0"},
};

INSTANTIATE_TEST_SUITE_P(ScreenDescription, DescribedColumns, testing::ValuesIn(columnsCases),
                         [](const testing::TestParamInfo<ColumnsCase>& info) {
                             // Ends the test's name with the case's name, where GoogleTest would
                             // otherwise put its index.
                             return std::string(info.param.name);
                         });

TEST(ScreenDescription, AnnouncesEachActionOnceAndTheModeSwitchedTo) {
    ExerciseApp exercise;
    EXPECT_EQ(exercise.described().announcement, "") << "nothing done yet";
    exercise.clickAt(layout::mode100Button.centre);
    ScreenDescription twoColumns = exercise.described();
    EXPECT_EQ(twoColumns.announcement, "Mode 2 colonnes : dizaines et unit\xC3\xA9s");
    // With two columns there is no hundreds question, so the tens question moves up to index 3.
    EXPECT_EQ(namesOf(twoColumns),
              (std::vector<std::string>{field, generate, toThreeColumns, showTens, showUnits}));
    exercise.waitOutCooldown();
    exercise.type("52");
    exercise.frame({keyPressed(sf::Keyboard::Enter)});
    ScreenDescription first = exercise.described();
    EXPECT_EQ(first.announcement, "Nouveau tableau, 2 colonnes");
    exercise.waitOutCooldown();
    exercise.type("52");
    exercise.frame({keyPressed(sf::Keyboard::Enter)});
    ScreenDescription second = exercise.described();
    EXPECT_EQ(second.announcement, first.announcement);
    // The text alone cannot tell the second board from the first; the growing count does, and it
    // makes the two descriptions unequal.
    EXPECT_GT(second.announcementCount, first.announcementCount)
        << "the same board asked twice is said twice";
    EXPECT_NE(second, first);
    EXPECT_EQ(exercise.described(), second) << "a frame without action changes nothing";
}

// Using a control of the description, and clicking where it is drawn, in two
// programs taken through the same steps: the same state, flash included.
struct ActivationCase {
    const char* name;
    // The control is looked up by its name in the description, so the table does not depend on the
    // order of the controls.
    std::string control;
};

void PrintTo(const ActivationCase& c, std::ostream* out) { *out << c.name; }

class Activation : public testing::TestWithParam<ActivationCase> {};

// ADD_FAILURE records the miss without leaving the function, so a value is still due: the size, an
// index that no control has.
std::size_t indexOf(const ScreenDescription& screen, const std::string& name) {
    for (std::size_t i = 0; i < screen.controls.size(); ++i)
        if (screen.controls[i].name == name)
            return i;
    ADD_FAILURE() << "no control " << name;
    return screen.controls.size();
}

TEST_P(Activation, DoesWhatAClickOnTheControlDoes) {
    const ActivationCase& c = GetParam();
    ExerciseApp clicked, activated;
    for (ExerciseApp* exercise : {&clicked, &activated}) {
        exercise->type("347");
        exercise->frame({keyPressed(sf::Keyboard::Enter)});
        exercise->waitOutCooldown();
        // Left in the field without Enter, so that an action which takes or clears the typed
        // digits shows in digitCount.
        exercise->type("25");
    }
    // One index serves both programs, because the same steps have given them the same controls.
    std::size_t index = indexOf(clicked.described(), c.control);
    // Clicking the centre of the described place also checks that the place lies over the real
    // control.
    clicked.clickAt(centreOf(clicked.described().controls[index].place));
    activated.activate(index);

    const App& a = clicked.app;
    const App& b = activated.app;
    EXPECT_NE(a.actionCount, 0);
    EXPECT_EQ(b.actionCount, a.actionCount);
    EXPECT_EQ(b.currentValue, a.currentValue);
    EXPECT_EQ(b.twoColumnMode, a.twoColumnMode);
    EXPECT_EQ(b.transitionTimer, a.transitionTimer);
    EXPECT_EQ(b.generateCooldown, a.generateCooldown);
    EXPECT_EQ(b.inputZone.digitCount, a.inputZone.digitCount);
    EXPECT_EQ(digitLabelCount(b), digitLabelCount(a));
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(b.columnButtons.size(), a.columnButtons.size());
    for (std::size_t i = 0; i < a.columnButtons.size(); ++i) {
        EXPECT_EQ(b.columnButtons[i]->hidden, a.columnButtons[i]->hidden) << i;
        EXPECT_EQ(b.columnButtons[i]->flash, a.columnButtons[i]->flash) << i;
    }
    EXPECT_EQ(b.generateButton.flash, a.generateButton.flash);
    EXPECT_EQ(b.currentModeButton->flash, a.currentModeButton->flash);
    EXPECT_EQ(wordsOf(activated.described()), wordsOf(clicked.described()));
    EXPECT_EQ(activated.described().announcement, clicked.described().announcement);
}

// The names are those of three-column mode with no digit revealed, the state in which the test
// looks them up.
const ActivationCase activationCases[] = {
    {"Generate", generate},
    {"ModeButton", toTwoColumns},
    {"HundredsQuestion", showHundreds},
    {"TensQuestion", showTens},
    {"UnitsQuestion", showUnits},
};

INSTANTIATE_TEST_SUITE_P(ScreenDescription, Activation, testing::ValuesIn(activationCases),
                         [](const testing::TestParamInfo<ActivationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ScreenDescription, ARevealedDigitsQuestionLeavesTheControls) {
    ExerciseApp exercise;
    exercise.type("347");
    exercise.frame({keyPressed(sf::Keyboard::Enter)});
    // The index is taken from a description made just before the activation, while the tens
    // question is still listed.
    exercise.activate(indexOf(exercise.described(), showTens));
    EXPECT_EQ(namesOf(exercise.described()),
              (std::vector<std::string>{field, generate, toTwoColumns, showHundreds, showUnits}));
    EXPECT_EQ(exercise.described().announcement, "Dizaines : 4");
    // The units' "?" is now the fifth control.
    exercise.activate(4);
    EXPECT_EQ(exercise.described().announcement, "Unit\xC3\xA9s : 7");
    // Revealing hides a column's button but leaves it in columnButtons, so the indices here stay
    // fixed at hundreds, tens and units while those of the controls shift.
    EXPECT_TRUE(exercise.app.columnButtons[2]->hidden);
    EXPECT_FALSE(exercise.app.columnButtons[0]->hidden);
}

// Activations that a click could not make either, or that the field takes
// as keys instead: nothing changes.
TEST(ScreenDescription, IgnoresGenerateInItsCooldownTheFieldAndUnknownControls) {
    ExerciseApp exercise;
    exercise.type("347");
    exercise.frame({keyPressed(sf::Keyboard::Enter)});
    // The cooldown begun by Enter is deliberately not waited out. The pending 5 would show whether
    // a refused activation built a board from it or cleared the field.
    exercise.type("5");
    int actions = exercise.app.actionCount;
    // With six controls listed, 0 is the field, 1 the generate button and 6 the first index past
    // the end. Each activation runs one frame, and four frames are too few to end the cooldown.
    for (std::size_t index : {std::size_t(0), std::size_t(1), std::size_t(6), std::size_t(99)})
        exercise.activate(index);
    EXPECT_EQ(exercise.app.actionCount, actions);
    EXPECT_EQ(exercise.app.currentValue, 347);
    EXPECT_EQ(exercise.app.inputZone.digitCount, 1);
    // A refused press does not light the button up either.
    EXPECT_EQ(exercise.app.generateButton.flash, 0);
}
