#include "board/NbBlock.h"

#include "ProgramResources.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

// The digit points at the label's own font.
static_assert(!std::is_copy_constructible_v<NbBlock> && !std::is_move_constructible_v<NbBlock>);
static_assert(!std::is_copy_assignable_v<NbBlock> && !std::is_move_assignable_v<NbBlock>);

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

TEST_F(NbBlockTest, FadesInOverFortyUpdatesThenStays) {
    // (1 - fade / 40) x 255 in single precision, truncated: steps 8 and 16
    // land one below the exact fraction.
    const sf::Uint8 alphas[40] = {
        6,   12,  19,  25,  31,  38,  44,  50,  57,  63,  70,  76,  82,  89,
        95,  101, 108, 114, 121, 127, 133, 140, 146, 153, 159, 165, 172, 178,
        184, 191, 197, 204, 210, 216, 223, 229, 235, 242, 248, 255};
    NbBlock label(layout::unitsQuestion.centre, 3);
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step + 1);
        label.update();
        EXPECT_EQ(label.fade, 39 - step);
        EXPECT_EQ(label.text.getFillColor(), sf::Color(0, 0, 0, alphas[step]));
    }
    EXPECT_EQ(label.text.getFillColor(), sf::Color::Black);
    for (int i = 0; i < 10; ++i)
        label.update();
    EXPECT_EQ(label.fade, 0);
    EXPECT_EQ(label.text.getFillColor(), sf::Color::Black);
}

} // namespace
