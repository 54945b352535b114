/*
 * Turns the running App into a plain value of rectangles and French phrases that can be read
 * without the picture. describeScreen drives it: it stops early during the intro, and otherwise
 * collects the controls, the columns, the dots and the announcement straight from the widgets and
 * counters of App. Nothing is kept between calls. PlatformWindow compares each result with the
 * last one through the equality operators, and tells the page only when they differ.
 */
#include "app/ScreenDescription.h"

#include "app/App.h"
#include "board/Column.h"
#include "board/generateBoard.h"

namespace {

// By a column's place: 0 units, 1 tens, 2 hundreds.
struct PlaceWords {
    // "Afficher le chiffre des ...".
    const char* ofThePlace;
    const char* blockOne;
    const char* blockMany;
    // "aucune plaque", "aucun cube".
    const char* noBlock;
};

// Accents are written as UTF-8 bytes. A hex escape swallows any hex digit that follows it, so a
// text with a letter from a to f right after an accent has to be split into two literals.
const PlaceWords placeWords[] = {
    {"unit\xC3\xA9s", "cube", "cubes", "aucun cube"},
    {"dizaines", "barre", "barres", "aucune barre"},
    {"centaines", "plaque", "plaques", "aucune plaque"},
};

const PlaceWords& wordsOf(int place) {
    // A place outside 0 to 2 reads as units, so the index never leaves the table.
    return placeWords[place >= 0 && place <= 2 ? place : 0];
}

// With the hundreds' words, 0 gives "aucune plaque", 1 gives "1 plaque" and 3 gives "3 plaques".
std::string blocksInWords(int count, const PlaceWords& words) {
    if (count == 0)
        return words.noBlock;
    return std::to_string(count) + " " + (count == 1 ? words.blockOne : words.blockMany);
}

// The board's columns, left to right as generateBoard made them, each
// beside its "?".
std::vector<const Column*> columnsOf(const App& app) {
    // Borrowed pointers: they last only as long as the widgets that app owns.
    std::vector<const Column*> columns;
    for (const auto& widget : app.widgets)
        if (auto column = dynamic_cast<const Column*>(widget.get()))
            columns.push_back(column);
    return columns;
}

// SFML returns UTF-8 as a string of unsigned bytes, so it is copied byte by byte into a
// std::string.
std::string headingOf(const Column& column) {
    auto utf8 = column.text.getString().toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

// A box at rest, without its outline, which a click's flash thickens.
sf::FloatRect placeOf(const sf::RectangleShape& box) {
    return sf::FloatRect(box.getPosition(), box.getSize());
}

// The mode button is named for the mode it switches to.
std::string modeButtonName(bool twoColumnMode) {
    return twoColumnMode ? "Passer \xC3\xA0 3 colonnes : centaines, dizaines et unit\xC3\xA9s"
                         : "Passer \xC3\xA0 2 colonnes : dizaines et unit\xC3\xA9s";
}

void addControls(const App& app, ScreenDescription& screen) {
    screen.controls.push_back({ControlAction::typeNumber,
                               "Nombre \xC3\xA0 repr\xC3\xA9senter",
                               placeOf(app.inputZone.box)});
    screen.controls.push_back({ControlAction::generate, "G\xC3\xA9n\xC3\xA9rer",
                               placeOf(app.generateButton.box)});
    screen.controls.push_back({ControlAction::switchMode, modeButtonName(app.twoColumnMode),
                               placeOf(app.currentModeButton->box)});
    // The index kept is the one in columnButtons, not the one in controls. With the first "?"
    // used, the second becomes controls[3] yet keeps columnButton 1.
    for (std::size_t i = 0; i < app.columnButtons.size(); ++i) {
        const Button& button = *app.columnButtons[i];
        if (button.hidden)
            continue;
        screen.controls.push_back({ControlAction::reveal,
                                   std::string("Afficher le chiffre des ") +
                                       wordsOf(button.place).ofThePlace,
                                   placeOf(button.box), int(i)});
    }
}

// The blocks that generateBoard put in the column, and its digit once its
// "?" is used: what the picture shows of it.
void addColumns(const App& app, ScreenDescription& screen) {
    std::vector<const Column*> columns = columnsOf(app);
    // Column i is paired with button i, so both lists must run in the same order; the shorter one
    // ends the loop.
    for (std::size_t i = 0; i < columns.size() && i < app.columnButtons.size(); ++i) {
        const Button& button = *app.columnButtons[i];
        int digit = digitAt(app.currentValue, button.place);
        std::string words = headingOf(*columns[i]) + " : " +
                            blocksInWords(digit, wordsOf(button.place)) + ", ";
        // For a digit 3 in the hundreds the words end in "3 plaques, chiffre caché", then in "3
        // plaques, chiffre affiché : 3" once the button is hidden.
        words += button.hidden ? "chiffre affich\xC3\xA9 : " + std::to_string(digit)
                               : std::string("chiffre cach\xC3\xA9");
        screen.columns.push_back({words, placeOf(columns[i]->box)});
    }
}

std::string announcementOf(const App& app) {
    switch (app.lastAction) {
    case App::Action::newBoard:
        return "Nouveau tableau, " + std::to_string(app.columnButtons.size()) + " colonnes";
    case App::Action::modeSwitch:
        return app.twoColumnMode ? "Mode 2 colonnes : dizaines et unit\xC3\xA9s"
                                 : "Mode 3 colonnes : centaines, dizaines et unit\xC3\xA9s";
    // The column is found through its button's place, since lastRevealedPlace is a place and not
    // an index. No match gives an empty announcement.
    case App::Action::reveal: {
        std::vector<const Column*> columns = columnsOf(app);
        for (std::size_t i = 0; i < columns.size() && i < app.columnButtons.size(); ++i)
            if (app.columnButtons[i]->place == app.lastRevealedPlace)
                return headingOf(*columns[i]) + " : " +
                       std::to_string(digitAt(app.currentValue, app.lastRevealedPlace));
        return "";
    }
    case App::Action::none:
        break;
    }
    return "";
}

// Exact comparison suits floats copied unchanged from the widgets: a box that did not move
// compares equal.
bool samePlace(const sf::FloatRect& a, const sf::FloatRect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

} // namespace

bool DescribedControl::operator==(const DescribedControl& other) const {
    return action == other.action && name == other.name && samePlace(place, other.place) &&
           columnButton == other.columnButton;
}

bool DescribedColumn::operator==(const DescribedColumn& other) const {
    return words == other.words && samePlace(place, other.place);
}

// A field left out here could change without the page being told. announcementCount makes the same
// words said twice count as a change.
bool ScreenDescription::operator==(const ScreenDescription& other) const {
    return pictureSize == other.pictureSize && exerciseShown == other.exerciseShown &&
           controls == other.controls && columns == other.columns &&
           dotsShown == other.dotsShown && announcement == other.announcement &&
           announcementCount == other.announcementCount;
}

ScreenDescription describeScreen(const App& app) {
    ScreenDescription screen;
    screen.pictureSize = App::pictureSize;
    screen.exerciseShown = app.introFinished;
    // Controls, columns and announcement stay empty until the intro ends.
    if (!app.introFinished)
        return screen;
    addControls(app, screen);
    addColumns(app, screen);
    screen.dotsShown = app.inputZone.digitCount;
    screen.announcement = announcementOf(app);
    screen.announcementCount = app.actionCount;
    return screen;
}
