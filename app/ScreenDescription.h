#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

struct App;

// What each control of the exercise screen does when it is used.
enum class ControlAction { typeNumber, generate, switchMode, reveal };

// One control of the exercise screen, as a learner who cannot see or point
// at the picture reaches it: its place in the picture, its name in French
// (UTF-8) and what it does.
struct DescribedControl {
    ControlAction action;
    std::string name;
    sf::FloatRect place;
    // For a "?": its index among the board's column buttons; -1 otherwise.
    int columnButton = -1;

    bool operator==(const DescribedControl& other) const;
};

// One column of the board in words, as a sighted learner sees it: how many
// blocks it holds, and its digit once revealed, never before.
struct DescribedColumn {
    std::string words;
    sf::FloatRect place;

    bool operator==(const DescribedColumn& other) const;
};

// The exercise screen in places and words, made from the very widgets that
// draw it: the page's layer of real elements over its canvas is built from
// it, and the layer's buttons act through App::activate with an index into
// controls. Controls come in the order of focus, which reads as the screen
// does: the entry field, "Générer", the mode button, then the columns' "?"
// left to right. A "?" already used is gone from the picture, and so from
// the controls.
struct ScreenDescription {
    sf::Vector2f pictureSize;
    // False during the intro: nothing to reach yet.
    bool exerciseShown = false;
    std::vector<DescribedControl> controls;
    std::vector<DescribedColumn> columns;
    // The entry field's dots, one per digit typed: how many, never which.
    int dotsShown = 0;
    // What the last action did, to be said aloud, and how many actions have
    // spoken so far: the same words said twice are two announcements.
    std::string announcement;
    int announcementCount = 0;

    bool operator==(const ScreenDescription& other) const;
    bool operator!=(const ScreenDescription& other) const { return !(*this == other); }
};

ScreenDescription describeScreen(const App& app);
