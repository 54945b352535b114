#pragma once

#include "app/ExerciseState.h"
#include "assets/Resources.h"
#include "widgets/Button.h"
#include "widgets/InputZone.h"
#include "widgets/PictureValues.h"
#include "widgets/Widget.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>
#include <cstddef>
#include <memory>
#include <vector>

// Everything the program shows and remembers from start-up to shutdown: the
// intro, the board of the exercise and the controls under it. One frame is
// pollEvents, update, then draw; the frame loop (FrameLoop) runs them, and
// tests drive the same calls with their own events.
struct App {
    // Needs the module holders filled (loadAssets) before it is built.
    explicit App(const Resources& resources);
    // The buttons and texts point at fonts held inside the App.
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Hands every pending event of source (a window, or a test's queue) to
    // handleEvent. A close request closes the source; during the intro the
    // first other event is dropped and ends the polling for this frame.
    // Whether any event came, handled or not.
    template <class EventSource> bool pollEvents(EventSource& source);

    // What a key, a character or a click does on the exercise screen.
    void handleEvent(const sf::Event& event);
    // Uses the control at index of describeScreen(*this).controls as a click
    // on it would, flash included; nothing during the intro, for an index
    // out of range, or for "Générer" during its cooldown. The entry field
    // takes keys, not activations.
    void activate(std::size_t index);
    // Places the 950 x 750 picture in the target once more when its size has
    // changed: as large as fits in its own shape, centred.
    void fitView(sf::RenderTarget& target);
    void update();
    // Clears the target and draws the frame; during a fade this also steps it.
    void draw(sf::RenderTarget& target);
    // Adds every value that draw would read now: two frames that add the
    // same values draw the same pixels.
    void describePicture(PictureValues& picture) const;
    // Whether draw steps the fade: every frame of a fade is drawn.
    bool fading() const;
    // Whether frames without events would change nothing, now or later: the
    // intro and every fade, cooldown, flash, growth and digit fade are over.
    // Still frames that only count time down are not at rest.
    bool atRest() const;

    // What the learner sees of the exercise, to be taken up again by restore.
    ExerciseState exerciseState() const;
    // The exercise screen in state, at rest, as if the learner had just
    // brought it there: no intro, no fade, blocks grown and digits shown.
    void restore(const ExerciseState& state);

    sf::Font titleFont;
    sf::Font authorFont;
    sf::Font contactFont;
    sf::Text titleText;
    sf::Text authorText;
    sf::Text contactText;
    sf::RectangleShape titleCover;
    sf::RectangleShape fadeOverlay;

    // The board: columns, blocks, "?" buttons and revealed digits, drawn in order.
    std::vector<std::unique_ptr<Widget>> widgets;
    // The "?" buttons of the board, owned by widgets.
    std::vector<Button*> columnButtons;

    // Counts down the intro from 240, then the fades from 0 or -2 to -19;
    // rests at 1 when no fade is running.
    int transitionTimer = 240;
    bool introFinished = false;
    // Pointer position in the 950 x 750 view, read once per frame.
    sf::Vector2f mousePosition;
    // The size of the target that the view was last fitted to; none before
    // the first frame.
    sf::Vector2u windowSize;

    Button generateButton;
    Button mode10Button;
    Button mode100Button;
    // The one mode button on show: "100" in three columns, "10" in two.
    Button* currentModeButton;
    InputZone inputZone;
    bool twoColumnMode = false;
    int currentValue = 0;
    // The places of the board's "?" clicked so far, in order.
    std::vector<int> revealedPlaces;
    // Frames before "Générer" or Enter may ask for another board.
    int generateCooldown = 0;

    // The learner's last action, for the words that say what it did
    // (describeScreen), and how many actions came so far.
    enum class Action { none, newBoard, reveal, modeSwitch };
    Action lastAction = Action::none;
    // The place of the column whose digit was revealed last.
    int lastRevealedPlace = -1;
    int actionCount = 0;

    // The picture's size: the view that every frame draws into.
    static const sf::Vector2f pictureSize;

private:
    // The widgets of the exercise screen in drawing order: the board, then
    // the controls under it.
    // AppType is App or const App.
    template <class AppType, class Visit>
    static void forEachShownWidget(AppType& app, Visit visit);

    void introStep();
    void stepFadeOverlay(sf::RenderTarget& target);
    void updateControls();
    void typeCharacter(sf::Uint32 code);
    void handleClick();
    // What a hit button does: the same for a click and an activation.
    void press(Button& button);
    void noteAction(Action action);
    void requestBoard(int cooldown);
    void switchMode();
    void reveal(Button& button);
    void showBoard();
};

template <class EventSource> bool App::pollEvents(EventSource& source) {
    bool eventsCame = false;
    sf::Event event;
    while (source.pollEvent(event)) {
        eventsCame = true;
        if (event.type == sf::Event::Closed) {
            source.close();
            continue;
        }
        if (!introFinished)
            return true;
        handleEvent(event);
    }
    return eventsCame;
}
