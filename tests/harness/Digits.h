#pragma once

#include <vector>

namespace testing_support {

// The digit of value at place: 2 hundreds, 1 tens, 0 units.
int digitOf(int value, int place);
// The digits of value under the board's columns, left to right: hundreds,
// tens and units, or tens and units in two-column mode.
std::vector<int> columnDigits(int value, bool twoColumnMode);

} // namespace testing_support
