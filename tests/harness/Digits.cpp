#include "Digits.h"

namespace testing_support {

int digitOf(int value, int place) {
    int divisor = 1;
    for (int step = 0; step < place; ++step)
        divisor *= 10;
    return value / divisor % 10;
}

std::vector<int> columnDigits(int value, bool twoColumnMode) {
    if (twoColumnMode)
        return {digitOf(value, 1), digitOf(value, 0)};
    return {digitOf(value, 2), digitOf(value, 1), digitOf(value, 0)};
}

} // namespace testing_support
