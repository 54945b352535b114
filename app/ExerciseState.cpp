/*
 * Turns the state into a line of four fields separated by spaces, and back. toText writes the
 * line; fromText splits it, checks the fields against the mode's limits and returns a state only
 * when every check passes. An empty list is written as "-", because an empty field would vanish
 * among the spaces and shift the one after it.
 */
#include "app/ExerciseState.h"

#include <sstream>

namespace {

std::string digitsText(const std::vector<int>& digits) {
    if (digits.empty())
        return "-";
    std::string text;
    for (int digit : digits)
        text += char('0' + digit);
    return text;
}

// "-" or up to maxCount digits of at most maxDigit, each at most once when
// distinct is set.
std::optional<std::vector<int>> readDigits(const std::string& text, std::size_t maxCount,
                                           int maxDigit, bool distinct) {
    std::vector<int> digits;
    if (text == "-")
        return digits;
    if (text.empty() || text.size() > maxCount)
        return std::nullopt;
    for (char c : text) {
        int digit = c - '0';
        if (c < '0' || c > '9' || digit > maxDigit)
            return std::nullopt;
        for (int seen : digits)
            if (distinct && seen == digit)
                return std::nullopt;
        digits.push_back(digit);
    }
    return digits;
}

bool isNumber(const std::string& text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool ExerciseState::operator==(const ExerciseState& other) const {
    return twoColumnMode == other.twoColumnMode && currentValue == other.currentValue &&
           revealedPlaces == other.revealedPlaces && typedDigits == other.typedDigits;
}

std::string ExerciseState::toText() const {
    return std::string(twoColumnMode ? "10" : "100") + " " + std::to_string(currentValue) + " " +
           digitsText(revealedPlaces) + " " + digitsText(typedDigits);
}

std::optional<ExerciseState> ExerciseState::fromText(const std::string& text) {
    std::istringstream stream(text);
    std::string mode, value, revealed, typed, rest;
    // The read into rest has to fail: with a fifth field, as in "100 0 - - 5", the whole line is
    // refused.
    if (!(stream >> mode >> value >> revealed >> typed) || (stream >> rest))
        return std::nullopt;
    if ((mode != "10" && mode != "100") || !isNumber(value, 3))
        return std::nullopt;
    ExerciseState state;
    state.twoColumnMode = mode == "10";
    // isNumber has let through one to three digits only, so std::stoi can neither throw nor
    // overflow here.
    state.currentValue = std::stoi(value);
    // Two columns hold at most 99.
    if (state.twoColumnMode && state.currentValue > 99)
        return std::nullopt;
    // The mode bounds the places: with two columns "10 47 1 -" is read, but "10 47 2 -" is
    // refused, since the highest place is 1.
    int columns = state.twoColumnMode ? 2 : 3;
    auto places = readDigits(revealed, std::size_t(columns), columns - 1, true);
    auto digits = readDigits(typed, 3, 9, false);
    if (!places || !digits)
        return std::nullopt;
    state.revealedPlaces = *places;
    state.typedDigits = *digits;
    return state;
}
