#include "board/NbBlock.h"

#include "ProgramResources.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class NbBlockTest : public ::testing::Test {
protected:
    NbBlockTest() { testing_support::programResources(); }
};

TEST_F(NbBlockTest, ShowsTheDigitLargeOverTheButtonPlace) {
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        NbBlock label(layout::tensQuestion.centre, digit);
        EXPECT_EQ(label.text.getString(), sf::String(std::to_string(digit)));
        EXPECT_EQ(label.text.getPosition(), sf::Vector2f(450, 575));
        EXPECT_EQ(label.text.getCharacterSize(), 100u);
        EXPECT_EQ(label.text.getFillColor(), sf::Color::Black);
        EXPECT_EQ(label.text.getOutlineThickness(), 0.f);
        EXPECT_EQ(label.text.getFont(), &label.font);
        EXPECT_EQ(label.fade, 40);
    }
}

TEST_F(NbBlockTest, TakesTheDigitFontNotTheLabelFont) {
    NbBlock label({248.5f, 630.25f}, 0);
    EXPECT_EQ(label.text.getString(), sf::String("0"));
    EXPECT_EQ(label.text.getPosition(), sf::Vector2f(223.5f, 575.25f));
    EXPECT_EQ(label.font.getInfo().family, buttonResources.fonts.at(1).getInfo().family);
    EXPECT_NE(label.font.getInfo().family, buttonResources.fonts.at(0).getInfo().family);
}

// What the fade promises, not its formula: a black digit that is barely
// there after its first update, grows more opaque with every update in
// steady steps, is fully opaque at the 40th and from then on stays so.
TEST_F(NbBlockTest, FadesInOverFortyUpdatesThenStays) {
    NbBlock label(layout::unitsQuestion.centre, 3);
    std::vector<int> alphas;
    for (int update = 1; update <= 60; ++update) {
        label.update();
        const sf::Color colour = label.text.getFillColor();
        ASSERT_EQ(sf::Color(colour.r, colour.g, colour.b), sf::Color::Black) << "update " << update;
        alphas.push_back(colour.a);
    }
    EXPECT_EQ(alphas[0], 6) << "first drawn alpha";
    for (int update = 2; update <= 40; ++update) {
        SCOPED_TRACE(testing::Message() << "update " << update);
        const int rise = alphas[update - 1] - alphas[update - 2];
        // 255 over 40 steps: 6.375 a step, truncated to whole values.
        EXPECT_GE(rise, 6);
        EXPECT_LE(rise, 7);
        if (update < 40) {
            EXPECT_LT(alphas[update - 1], 255);
        }
    }
    for (int update = 40; update <= 60; ++update)
        EXPECT_EQ(alphas[update - 1], 255) << "update " << update;
}

} // namespace
