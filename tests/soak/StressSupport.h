#pragma once

// Shared by the long random runs of the shell (event storm, long session):
// their drawing target, and what must hold after any frame,
// however the shell got there.

#include "app/App.h"
#include "board/Block.h"
#include "board/Column.h"
#include "board/NbBlock.h"

#include "Digits.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

namespace stress_support {

// Keeps the line that each board prints off the test's output, and counts
// those lines: nothing else of the shell writes to standard output.
class BoardLines {
public:
    BoardLines() : previous(std::cout.rdbuf(&counter)) {}
    ~BoardLines() { std::cout.rdbuf(previous); }
    BoardLines(const BoardLines&) = delete;
    BoardLines& operator=(const BoardLines&) = delete;

    int count() const { return counter.lines; }

private:
    struct LineCounter : std::streambuf {
        int_type overflow(int_type c) override {
            if (c == '\n')
                ++lines;
            return traits_type::not_eof(c);
        }
        int lines = 0;
    };
    LineCounter counter;
    std::streambuf* previous;
};

// The window shrunk to a tenth of its size, as a Resized event can leave it:
// the view stays 950 x 750, so every draw runs as on the full window with a
// hundredth of the pixels to fill, which is most of a full frame's time.
// One for the process: each RenderTexture keeps an X connection open.
inline sf::RenderTexture& shrunkWindow() {
    struct ShrunkWindow {
        ShrunkWindow() {
            if (!target.create(95, 75)) {
                std::cerr << "no offscreen target: is DISPLAY set?\n";
                std::abort();
            }
            target.setView(sf::View(sf::FloatRect(0, 0, 950, 750)));
        }
        sf::RenderTexture target;
    };
    static ShrunkWindow window;
    return window.target;
}

// Places of the columns from left to right: 2 hundreds, 1 tens, 0 units.
inline std::vector<int> columnPlaces(bool twoColumnMode) {
    if (twoColumnMode)
        return {1, 0};
    return {2, 1, 0};
}

inline bool isDigitOf(const std::string& shown, int value, bool twoColumnMode) {
    for (int place : columnPlaces(twoColumnMode))
        if (shown == std::to_string(testing_support::digitOf(value, place)))
            return true;
    return false;
}

inline std::string at(std::size_t index) {
    return "widgets[" + std::to_string(index) + "]";
}

// Empty when widgets holds exactly the board of currentValue in the current
// mode (each column, its blocks, its "?" button) followed only by digit
// labels of that number, and columnButtons points at the board's buttons in
// order; otherwise what is wrong.
inline std::string boardFault(const App& app) {
    const auto& widgets = app.widgets;
    const int value = app.currentValue;
    std::vector<const Button*> buttons;
    std::size_t next = 0;
    auto widgetAt = [&](std::size_t index) {
        return index < widgets.size() ? widgets[index].get() : nullptr;
    };
    for (int place : columnPlaces(app.twoColumnMode)) {
        if (!dynamic_cast<const Column*>(widgetAt(next)))
            return at(next) + " is not the column of place " + std::to_string(place);
        ++next;
        for (int block = 0; block < testing_support::digitOf(value, place); ++block, ++next)
            if (!dynamic_cast<const Block*>(widgetAt(next)))
                return at(next) + " is not block " + std::to_string(block) + " of place " +
                       std::to_string(place) + " for " + std::to_string(value);
        auto button = dynamic_cast<const Button*>(widgetAt(next));
        if (!button || button->place != place)
            return at(next) + " is not the button of place " + std::to_string(place);
        buttons.push_back(button);
        ++next;
    }
    for (; next < widgets.size(); ++next) {
        auto label = dynamic_cast<const NbBlock*>(widgets[next].get());
        if (!label)
            return at(next) + " after the board is not a digit label";
        std::string shown = label->text.getString().toAnsiString();
        if (!isDigitOf(shown, value, app.twoColumnMode))
            return at(next) + " shows \"" + shown + "\", no digit of " + std::to_string(value);
    }
    if (std::vector<const Button*>(app.columnButtons.begin(), app.columnButtons.end()) !=
        buttons)
        return "columnButtons do not point at the board's buttons in order";
    return "";
}

// Empty when the entry field, the mode, the number and the board agree;
// otherwise what is wrong.
inline std::string stateFault(const App& app) {
    const InputZone& field = app.inputZone;
    if (field.digitCount < 0 || field.digitCount > 3)
        return "digitCount " + std::to_string(field.digitCount);
    for (int digit : field.digits)
        if (digit < 0 || digit > 9)
            return "a digit of the field is " + std::to_string(digit);
    const Button* modeButton = app.twoColumnMode ? &app.mode10Button : &app.mode100Button;
    if (app.currentModeButton != modeButton)
        return "the mode button on show is not the one of the mode";
    const int highest = app.twoColumnMode ? 99 : 999;
    if (app.currentValue < 0 || app.currentValue > highest)
        return "currentValue " + std::to_string(app.currentValue) + " outside the mode";
    if (app.generateCooldown < 0 || app.generateCooldown > 45)
        return "generateCooldown " + std::to_string(app.generateCooldown);
    return boardFault(app);
}

} // namespace stress_support
