#include "app/App.h"
#include "board/Block.h"
#include "board/Column.h"
#include "Digits.h"
#include "EventQueue.h"
#include "Events.h"
#include "Frames.h"
#include "ProgramResources.h"
#include "ScreenLayout.h"

#include "StressSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// An empty field asks for a random number: over many boards, every end of
// the mode's range comes up, and nothing outside it. The draws are many, as
// the ends are one value in 990 each, and every board is asked for as the
// learner asks, with Enter once the previous request's cooldown is over.

namespace {

using namespace testing_support;
using namespace stress_support;

const sf::Vector2f modeCentre = layout::mode100Button.centre;
// Frames after a request before Enter is taken again.
const int enterCooldown = 25;
const unsigned seed = 20240517;

struct RangeCase {
    const char* name;
    bool twoColumnMode;
    int lowest;
    int highest;
    int draws;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }


class RandomRange : public testing::TestWithParam<RangeCase> {
protected:
    void SetUp() override {
        finishIntro(app, shrunkWindow());
        if (GetParam().twoColumnMode) {
            app.mousePosition = modeCentre;
            step({mousePressed()});
            waitOutCooldown();
        }
    }

    // A frame that the window would not draw: nothing of it is looked at.
    void step(const std::vector<sf::Event>& events = {}) {
        EventQueue queue;
        queue.events.assign(events.begin(), events.end());
        app.pollEvents(queue);
        app.update();
    }

    void waitOutCooldown() {
        for (int i = 1; i < enterCooldown; ++i)
            step();
    }

    int randomBoard() {
        step({keyPressed(sf::Keyboard::Enter)});
        waitOutCooldown();
        return app.currentValue;
    }

    BoardLines boardLines;
    App app{programResources()};
};

TEST_P(RandomRange, ReachesBothEndsAndNeverLeavesThem) {
    const RangeCase& c = GetParam();
    std::srand(seed);
    std::set<int> values;
    for (int draw = 0; draw < c.draws; ++draw) {
        const int boardsBefore = boardLines.count();
        const int value = randomBoard();
        ASSERT_EQ(boardLines.count(), boardsBefore + 1) << "draw " << draw << " built no board";
        ASSERT_GE(value, c.lowest);
        ASSERT_LE(value, c.highest);
        ASSERT_EQ(app.twoColumnMode, c.twoColumnMode);
        ASSERT_EQ(blocksPerColumn(app), columnDigits(value, c.twoColumnMode)) << value;
        values.insert(value);
    }
    EXPECT_EQ(*values.begin(), c.lowest);
    EXPECT_EQ(*values.rbegin(), c.highest);
    // Spread over the whole range, not stuck on a few values.
    EXPECT_GE(int(values.size()), (c.highest - c.lowest + 1) * 9 / 10);
}

const RangeCase rangeCases[] = {
    {"ThreeColumns", false, 10, 999, 8000},
    {"TwoColumns", true, 1, 99, 1000},
};

INSTANTIATE_TEST_SUITE_P(Shell, RandomRange, testing::ValuesIn(rangeCases),
                         [](const testing::TestParamInfo<RangeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
