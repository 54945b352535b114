/*
 * Takes numbers apart into decimal digits and tallies a board's blocks by column, both from left
 * to right.
 */
#include "Digits.h"

#include "board/Block.h"
#include "board/Column.h"

namespace testing_support {

int digitOf(int value, int place) {
    int divisor = 1;
    for (int step = 0; step < place; ++step)
        divisor *= 10;
    // For value 472 and place 1 the divisor is 10: 472 / 10 is 47, and 47 % 10 is 7.
    return value / divisor % 10;
}

std::vector<int> columnDigits(int value, bool twoColumnMode) {
    if (twoColumnMode)
        return {digitOf(value, 1), digitOf(value, 0)};
    return {digitOf(value, 2), digitOf(value, 1), digitOf(value, 0)};
}

std::vector<int> blocksPerColumn(const App& app) {
    std::vector<int> counts;
    for (const auto& widget : app.widgets) {
        // A block belongs to the last column seen before it; blocks ahead of the first column are
        // not counted.
        if (dynamic_cast<const Column*>(widget.get()))
            counts.push_back(0);
        else if (dynamic_cast<const Block*>(widget.get()) && !counts.empty())
            ++counts.back();
    }
    return counts;
}

} // namespace testing_support
