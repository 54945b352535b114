/*
 * Checks the harness's digit helpers twice: against digits written out by hand, and against the
 * program's own digitAt, so that tests built on them expect what the board shows.
 */
#include "Digits.h"
#include "board/generateBoard.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using testing_support::columnDigits;
using testing_support::digitOf;

struct DigitsCase {
    int value;
    bool twoColumnMode;
    std::vector<int> digits;
};

TEST(Digits, SplitANumberIntoTheDigitsUnderItsColumnsLeftToRight) {
    // Leading zeros are kept, one digit per column: 7 gives 0, 7 in two columns and 9 gives 0, 0,
    // 9 in three.
    const DigitsCase cases[] = {
        {347, false, {3, 4, 7}}, {734, false, {7, 3, 4}}, {999, false, {9, 9, 9}},
        {0, false, {0, 0, 0}},   {9, false, {0, 0, 9}},   {90, false, {0, 9, 0}},
        {42, true, {4, 2}},      {7, true, {0, 7}},       {99, true, {9, 9}},
    };
    for (const DigitsCase& c : cases)
        EXPECT_EQ(columnDigits(c.value, c.twoColumnMode), c.digits)
            << c.value << (c.twoColumnMode ? " in two columns" : "");
}

// The harness's expectations and the program's board must count the same
// blocks for every number the board can show.
TEST(Digits, AgreeWithTheProgramsDigitOfEveryPlaceOfEveryNumber) {
    // Three places for each of 1000 numbers; ASSERT stops at the first mismatch.
    for (int value = 0; value <= 999; ++value)
        for (int place = 0; place <= 2; ++place)
            ASSERT_EQ(digitOf(value, place), digitAt(value, place)) << value << ", " << place;
}

} // namespace
