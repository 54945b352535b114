#include "app/App.h"

#include "app/ScreenDescription.h"
#include "app/WindowFit.h"
#include "assets/Constants.h"
#include "board/NbBlock.h"
#include "board/generateBoard.h"
#include "widgets/TextDrawing.h"

#include <cstdlib>
#include <typeinfo>

namespace {

const int fadeEnd = -20;
const int modeFadeStart = -2;
const int buttonCooldown = 45;
const int enterCooldown = 25;
const sf::Vector2f viewSize(950, 750);
// Fades after the intro's leave the strip of controls at the bottom in view.
const sf::Vector2f laterFadeSize(950, 665);
// More steps than any widget's animation takes.
const int settlingSteps = 1000;

float widthOf(const sf::Text& text) {
    return text.getGlobalBounds().width;
}

// The number typed so far, or -1 when the field is empty.
int typedNumber(const InputZone& field) {
    int number = -1;
    if (field.digitCount > 0)
        number = 0;
    for (int i = 0; i < field.digitCount; ++i)
        number = number * 10 + field.digits[i];
    return number;
}

} // namespace

const sf::Vector2f App::pictureSize(950, 750);

App::App(const Resources& resources)
    : titleFont(resources.getFont(1)), authorFont(resources.getFont(0)),
      contactFont(resources.getFont(2)),
      generateButton({475, 700}, "G\xC3\xA9n\xC3\xA9rer", sf::Color(60, 60, 60, 255),
                     sf::Color(150, 150, 150, 255), -1),
      mode10Button({325, 695}, "10", sf::Color(120, 200, 120, 255),
                   sf::Color(150, 255, 150, 255), -1),
      mode100Button({325, 695}, "100", sf::Color(200, 120, 120, 255),
                    sf::Color(255, 150, 150, 255), -1),
      currentModeButton(&mode100Button), inputZone({600, 695}) {
    titleText.setFont(titleFont);
    titleText.setString("plavorin");
    titleText.setCharacterSize(130);
    titleText.setFillColor(sf::Color::Black);
    titleText.setPosition(475 - widthOf(titleText) / 2, 300);

    sf::FloatRect title = titleText.getGlobalBounds();
    titleCover.setPosition(title.left, title.top);
    titleCover.setSize(sf::Vector2f(title.width + 2, title.height));
    titleCover.setFillColor(backgroundColor);

    authorText.setFont(authorFont);
    authorText.setString("par Tesmalun");
    authorText.setCharacterSize(50);
    authorText.setFillColor(sf::Color(0, 0, 0, 0));
    authorText.setPosition(475 - widthOf(authorText) / 2, 440);

    contactText.setFont(contactFont);
    contactText.setString(PLAVORIN_CONTACT);
    contactText.setCharacterSize(17);
    contactText.setFillColor(sf::Color::Black);
    sf::FloatRect contact = contactText.getGlobalBounds();
    contactText.setPosition(pictureSize.x - contact.width - 6, pictureSize.y - contact.height - 10);

    fadeOverlay.setSize(pictureSize);

    generateBoard(widgets, columnButtons, 0, false);
}

// A window learns a new size while its events are polled, and its first one
// from the fitting at start-up. The clear fills the bands beside the picture.
void App::fitView(sf::RenderTarget& target) {
    if (target.getSize() == windowSize)
        return;
    windowSize = target.getSize();
    target.setView(pictureView(windowSize, pictureSize));
}

void App::update() {
    if (!introFinished) {
        introStep();
        return;
    }
    updateControls();
    for (auto& widget : widgets)
        widget->update();
    // The results are not needed: hover only sets each button's fill.
    for (Button* button : columnButtons)
        button->hover(mousePosition);
}

template <class AppType, class Visit>
void App::forEachShownWidget(AppType& app, Visit visit) {
    for (auto& widget : app.widgets)
        visit(*widget);
    visit(app.generateButton);
    visit(app.inputZone);
    visit(*app.currentModeButton);
}

void App::draw(sf::RenderTarget& target) {
    target.clear(backgroundColor);
    if (!introFinished) {
        // Magnified, as its cover is: letters drawn at the window's own size
        // stick out of it further.
        target.draw(titleText);
        target.draw(titleCover);
        drawText(target, authorText);
        return;
    }
    forEachShownWidget(*this, [&](Widget& widget) { widget.draw(target); });
    drawText(target, contactText);
    if (fading())
        stepFadeOverlay(target);
}

// What draw reads, in the same order. The contact line never changes; the
// kind of each widget is added too, so that a board whose widgets come in
// another order never reads as the same picture.
void App::describePicture(PictureValues& picture) const {
    // A new size places the picture anew, and leaves the window's new pixels
    // to be drawn.
    picture.add(sf::Vector2f(windowSize));
    picture.add(introFinished);
    if (!introFinished) {
        picture.add(titleCover.getPosition());
        picture.add(titleText.getPosition());
        picture.add(authorText.getPosition());
        picture.add(authorText.getFillColor().a);
        return;
    }
    // At rest the timer stays at 1; below it, every step of a fade is a
    // different overlay.
    picture.add(transitionTimer);
    forEachShownWidget(*this, [&](const Widget& widget) {
        picture.add(double(typeid(widget).hash_code()));
        widget.describePicture(picture);
    });
}

bool App::fading() const {
    return introFinished && transitionTimer <= 0;
}

// The widgets that update steps: the board and "Générer". The mode buttons
// and the entry field are drawn but never stepped.
bool App::atRest() const {
    if (!introFinished || transitionTimer != 1 || generateCooldown > 0 ||
        generateButton.moving())
        return false;
    for (const auto& widget : widgets)
        if (widget->moving())
            return false;
    return true;
}

void App::introStep() {
    int t = transitionTimer;
    if (t < 230) {
        titleCover.move(13, 0);
        if (t > 180) {
            float alpha = (1 - float(t - 180) / 50) * 255;
            authorText.setFillColor(sf::Color(0, 0, 0, sf::Uint8(alpha)));
        } else if (t < 45) {
            titleText.move(0, float(t - 45));
            authorText.move(0, float(45 - t));
        }
    }
    transitionTimer = t - 1;
    if (t == 1)
        introFinished = true;
}

void App::stepFadeOverlay(sf::RenderTarget& target) {
    int c = transitionTimer;
    float alpha = float(c) / 20 * 255 + 255;
    fadeOverlay.setFillColor(sf::Color(220, 220, 220, sf::Uint8(alpha)));
    target.draw(fadeOverlay);
    transitionTimer = c - 1;
    if (transitionTimer == fadeEnd) {
        transitionTimer = 1;
        fadeOverlay.setSize(laterFadeSize);
    }
}

void App::updateControls() {
    if (generateCooldown > 0)
        --generateCooldown;
    // hover before update: the flash fill wins for the whole flash.
    generateButton.hover(mousePosition);
    generateButton.update();
    currentModeButton->hover(mousePosition);
}

void App::handleEvent(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button == sf::Mouse::Left)
            handleClick();
        break;
    case sf::Event::KeyPressed:
        if (event.key.code == sf::Keyboard::Enter && generateCooldown == 0)
            requestBoard(enterCooldown);
        else if (event.key.code == sf::Keyboard::BackSpace && inputZone.digitCount > 0)
            --inputZone.digitCount;
        break;
    case sf::Event::TextEntered:
        typeCharacter(event.text.unicode);
        break;
    default:
        break;
    }
}

void App::typeCharacter(sf::Uint32 code) {
    // The whole code is compared: a character whose low byte happens to be a
    // digit's (Cyrillic "а" is U+0430) is not that digit.
    if (code < '0' || code > '9' || inputZone.digitCount >= 3)
        return;
    inputZone.digits[inputZone.digitCount] = int(code - '0');
    ++inputZone.digitCount;
}

void App::handleClick() {
    if (generateCooldown == 0 && generateButton.click(mousePosition)) {
        press(generateButton);
        return;
    }
    if (currentModeButton->click(mousePosition)) {
        press(*currentModeButton);
        return;
    }
    for (Button* button : columnButtons) {
        if (button->click(mousePosition)) {
            press(*button);
            return;
        }
    }
}

void App::activate(std::size_t index) {
    if (!introFinished)
        return;
    ScreenDescription screen = describeScreen(*this);
    if (index >= screen.controls.size())
        return;
    const DescribedControl& control = screen.controls[index];
    Button* button = nullptr;
    switch (control.action) {
    case ControlAction::typeNumber:
        return;
    case ControlAction::generate:
        if (generateCooldown > 0)
            return;
        button = &generateButton;
        break;
    case ControlAction::switchMode:
        button = currentModeButton;
        break;
    case ControlAction::reveal:
        button = columnButtons[std::size_t(control.columnButton)];
        break;
    }
    button->startFlash();
    press(*button);
}

void App::press(Button& button) {
    if (&button == &generateButton)
        requestBoard(buttonCooldown);
    else if (&button == currentModeButton)
        switchMode();
    else
        reveal(button);
}

void App::noteAction(Action action) {
    lastAction = action;
    ++actionCount;
}

void App::requestBoard(int cooldown) {
    generateCooldown = cooldown;
    int typed = typedNumber(inputZone);
    inputZone.digits[0] = inputZone.digits[1] = inputZone.digits[2] = 0;
    inputZone.digitCount = 0;
    if (typed < 0) {
        int r = std::rand();
        currentValue = twoColumnMode ? r % 99 + 1 : r % 990 + 10;
    } else {
        currentValue = typed;
        if (twoColumnMode && typed > 99) {
            twoColumnMode = false;
            currentModeButton = &mode100Button;
        }
    }
    showBoard();
    noteAction(Action::newBoard);
}

void App::switchMode() {
    twoColumnMode = !twoColumnMode;
    currentModeButton = twoColumnMode ? &mode10Button : &mode100Button;
    currentValue = 0;
    showBoard();
    transitionTimer = modeFadeStart;
    noteAction(Action::modeSwitch);
}

// The board of currentValue in the current mode, nothing revealed yet.
void App::showBoard() {
    generateBoard(widgets, columnButtons, currentValue, twoColumnMode);
    revealedPlaces.clear();
}

void App::reveal(Button& button) {
    button.hidden = true;
    if (button.place < 0 || button.place > 2)
        return;
    revealedPlaces.push_back(button.place);
    int digit = digitAt(currentValue, button.place);
    widgets.push_back(std::make_unique<NbBlock>(button.position, digit));
    lastRevealedPlace = button.place;
    noteAction(Action::reveal);
}

ExerciseState App::exerciseState() const {
    ExerciseState state;
    state.twoColumnMode = twoColumnMode;
    state.currentValue = currentValue;
    state.revealedPlaces = revealedPlaces;
    state.typedDigits.assign(inputZone.digits, inputZone.digits + inputZone.digitCount);
    return state;
}

void App::restore(const ExerciseState& state) {
    introFinished = true;
    transitionTimer = 1;
    generateCooldown = 0;
    fadeOverlay.setSize(laterFadeSize);
    twoColumnMode = state.twoColumnMode;
    currentModeButton = twoColumnMode ? &mode10Button : &mode100Button;
    currentValue = state.currentValue;
    showBoard();
    for (int place : state.revealedPlaces)
        for (Button* button : columnButtons)
            if (button->place == place && !button->hidden)
                reveal(*button);
    inputZone.digitCount = 0;
    for (int digit : state.typedDigits)
        if (inputZone.digitCount < 3)
            inputZone.digits[inputZone.digitCount++] = digit;
    // Grown and shown at once: the learner saw them so.
    for (int step = 0; step < settlingSteps && !atRest(); ++step)
        for (auto& widget : widgets)
            widget->update();
}
