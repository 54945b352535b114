#pragma once

#include <optional>
#include <string>
#include <vector>

// What a learner sees of the exercise and would miss if the program started
// again: the mode, the board's number, the digits revealed under it and the
// digits typed so far. A page keeps it as text while it runs, and a page
// started again after its drawing context was lost takes it back up
// (App::exerciseState, App::restore).
struct ExerciseState {
    bool twoColumnMode = false;
    int currentValue = 0;
    // The places whose "?" was clicked, in the order they were: 0 units,
    // 1 tens, 2 hundreds.
    std::vector<int> revealedPlaces;
    // The digits in the entry field, most significant first.
    std::vector<int> typedDigits;

    bool operator==(const ExerciseState& other) const;
    bool operator!=(const ExerciseState& other) const { return !(*this == other); }

    // One short line of ASCII, such as "100 347 1 52": the mode, the number,
    // the places revealed and the digits typed, "-" for none.
    std::string toText() const;
    // A line of toText's, or nothing for any other text (one written by
    // another version, or damaged): a state that the exercise could reach.
    static std::optional<ExerciseState> fromText(const std::string& text);
};
