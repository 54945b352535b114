#pragma once

#include "app/App.h"

#include <vector>

namespace testing_support {

// The digit of value at place: 2 hundreds, 1 tens, 0 units.
int digitOf(int value, int place);
// The digits of value under the board's columns, left to right: hundreds,
// tens and units, or tens and units in two-column mode.
std::vector<int> columnDigits(int value, bool twoColumnMode);

// The blocks under each column of app's board, left to right, as
// generateBoard lays them out: every column is followed by its own blocks.
std::vector<int> blocksPerColumn(const App& app);

} // namespace testing_support
