#include "widgets/Button.h"

#include "ProgramResources.h"
#include "Screen.h"
#include "SfmlPrinting.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

// The label points at the button's own font, so a copy or a move would draw
// with a font that belongs to someone else.
static_assert(!std::is_copy_constructible_v<Button> && !std::is_move_constructible_v<Button>);
static_assert(!std::is_copy_assignable_v<Button> && !std::is_move_assignable_v<Button>);

namespace {

const sf::Color normal(60, 60, 60);
const sf::Color lit(150, 150, 150);
const sf::Color flashFill(150, 150, 150);

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() { testing_support::programResources(); }
};

// A button whose colours differ from the flash fill, so the flash shows.
class ColouredButtonTest : public ButtonTest {
protected:
    const sf::Color tensNormal{120, 200, 120};
    const sf::Color tensHover{150, 255, 150};
    Button button{{475.5f, 300.25f}, "?", tensNormal, tensHover, 1};

    float left() const { return button.box.getPosition().x; }
    float top() const { return button.box.getPosition().y; }
    float width() const { return button.box.getSize().x; }
    float height() const { return button.box.getSize().y; }
    void clickAndStep(int updates) {
        ASSERT_TRUE(button.click(button.position));
        for (int i = 0; i < updates; ++i)
            button.update();
    }
};

TEST_F(ButtonTest, BodyFramesTheLabelFromItsTextBounds) {
    struct Case {
        sf::Vector2f position;
        const char* label;
    };
    const Case cases[] = {
        {{475.5f, 300.25f}, "Générer"},
        {{174.f, 630.f}, "?"},
        {{80.75f, 690.6f}, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Button button(c.position, c.label, normal, lit, -1);
        sf::FloatRect bounds = button.text.getGlobalBounds();

        // Only the size of the bounds centres the text, not their offsets.
        EXPECT_FLOAT_EQ(button.text.getPosition().x, c.position.x - bounds.width * 0.5f);
        EXPECT_FLOAT_EQ(button.text.getPosition().y, c.position.y - bounds.height * 0.5f);
        EXPECT_EQ(button.box.getSize(),
                  sf::Vector2f(float(int(bounds.width) + 16), float(int(bounds.height) + 16)));
        EXPECT_EQ(button.box.getPosition(),
                  sf::Vector2f(float(int(bounds.left) - 8), float(int(bounds.top) - 6)));

        EXPECT_EQ(button.box.getOutlineThickness(), 4.f);
        EXPECT_EQ(button.box.getOutlineColor(), sf::Color::Black);
        EXPECT_EQ(button.box.getFillColor(), normal);
        EXPECT_EQ(button.text.getFillColor(), sf::Color::White);
        EXPECT_EQ(button.text.getCharacterSize(), 32u);
        EXPECT_EQ(button.text.getOutlineThickness(), 0.f);
        EXPECT_EQ(button.text.getFont(), &button.font);
        EXPECT_EQ(button.font.getInfo().family,
                  buttonResources.fonts.at(0).getInfo().family);
        EXPECT_EQ(button.position, c.position);
        EXPECT_EQ(button.place, -1);
        EXPECT_EQ(button.flash, 0);
        EXPECT_FALSE(button.hidden);
    }
}

TEST_F(ButtonTest, EmptyLabelGivesSixteenPixelSquareBody) {
    Button button({100.7f, 200.3f}, "", normal, lit, -1);
    EXPECT_EQ(button.box.getSize(), sf::Vector2f(16, 16));
    EXPECT_EQ(button.box.getPosition(), sf::Vector2f(92, 194));
}

TEST_F(ButtonTest, AccentedLabelKeepsEachLetterWhole) {
    Button button({475, 690}, "Générer", normal, lit, -1);
    sf::String shown = button.text.getString();
    ASSERT_EQ(shown.getSize(), 7u);
    EXPECT_EQ(shown[1], sf::Uint32(0xE9));
    EXPECT_EQ(shown[3], sf::Uint32(0xE9));
    EXPECT_EQ(shown, sf::String(L"G\u00e9n\u00e9rer"));
}

// Shifted by (2, 2), the pointer must lie in (left, left + bw] x (top, top + bh],
// with bw and bh the outline-inclusive bounds: size + 8 at rest.
TEST_F(ColouredButtonTest, HitAreaIsOpenLeftAndTopClosedRightAndBottom) {
    const float midX = left() + width() / 2;
    const float midY = top() + height() / 2;
    struct Case {
        const char* edge;
        sf::Vector2f point;
        bool inside;
    };
    const Case cases[] = {
        {"left, on the edge", {left() - 2, midY}, false},
        {"left, just in", {left() - 1.75f, midY}, true},
        {"right, on the edge", {left() + width() + 6, midY}, true},
        {"right, just out", {left() + width() + 6.25f, midY}, false},
        {"top, on the edge", {midX, top() - 2}, false},
        {"top, just in", {midX, top() - 1.75f}, true},
        {"bottom, on the edge", {midX, top() + height() + 6}, true},
        {"bottom, just out", {midX, top() + height() + 6.25f}, false},
        {"top left corner, just in", {left() - 1.75f, top() - 1.75f}, true},
        {"bottom right corner, on both edges", {left() + width() + 6, top() + height() + 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(button.hover(c.point), c.inside);
        EXPECT_EQ(button.box.getFillColor(), c.inside ? tensHover : tensNormal);
        EXPECT_EQ(button.click(c.point), c.inside);
        EXPECT_EQ(button.flash, c.inside ? 30 : 0);
        button.flash = 0;
    }
}

TEST_F(ColouredButtonTest, FlashFadesAndThinsTheOutline) {
    struct Step {
        int n;
        sf::Uint8 grey;
        float thickness;
    };
    const std::vector<Step> steps = {{29, 246, 18}, {25, 212, 16}, {20, 170, 14}, {15, 127, 11},
                                     {10, 85, 9},   {5, 42, 6},    {1, 8, 4},     {0, 0, 4}};
    ASSERT_TRUE(button.click(button.position));
    EXPECT_EQ(button.flash, 30);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.n);
        while (button.flash > step.n)
            button.update();
        EXPECT_EQ(button.flash, step.n);
        EXPECT_EQ(button.box.getOutlineColor(), sf::Color(step.grey, step.grey, step.grey, 255));
        EXPECT_EQ(button.box.getOutlineThickness(), step.thickness);
        EXPECT_EQ(button.box.getFillColor(), flashFill);
    }
    // Over: the fill waits for the next hover.
    button.update();
    EXPECT_EQ(button.flash, 0);
    EXPECT_EQ(button.box.getFillColor(), flashFill);
    button.hover({-100, -100});
    EXPECT_EQ(button.box.getFillColor(), tensNormal);
}

TEST_F(ColouredButtonTest, UpdateWithoutFlashChangesNothing) {
    button.hover(button.position);
    for (int i = 0; i < 3; ++i)
        button.update();
    EXPECT_EQ(button.flash, 0);
    EXPECT_EQ(button.box.getFillColor(), tensHover);
    EXPECT_EQ(button.box.getOutlineColor(), sf::Color::Black);
    EXPECT_EQ(button.box.getOutlineThickness(), 4.f);
}

TEST_F(ColouredButtonTest, ThickFlashOutlineWidensHitAreaRightAndDown) {
    const sf::Vector2f rightOfRest(left() + width() + 20, top() + height() / 2);
    const sf::Vector2f belowRest(left() + width() / 2, top() + height() + 20);
    const sf::Vector2f leftOfRest(left() - 2, top() + height() / 2);
    EXPECT_FALSE(button.hover(rightOfRest));
    EXPECT_FALSE(button.hover(belowRest));

    clickAndStep(1);
    ASSERT_EQ(button.box.getOutlineThickness(), 18.f);
    // Bounds are now size + 36 wide, measured from the unchanged position.
    EXPECT_TRUE(button.hover(rightOfRest));
    EXPECT_TRUE(button.hover(belowRest));
    EXPECT_TRUE(button.hover({left() + width() + 34, top() + height() + 34}));
    EXPECT_FALSE(button.hover({left() + width() + 34.25f, top() + height() / 2}));
    EXPECT_FALSE(button.hover(leftOfRest));
}

TEST_F(ColouredButtonTest, ClickDuringFlashRestartsIt) {
    clickAndStep(10);
    ASSERT_EQ(button.flash, 20);
    EXPECT_TRUE(button.click(button.position));
    EXPECT_EQ(button.flash, 30);
    button.update();
    EXPECT_EQ(button.box.getOutlineColor(), sf::Color(246, 246, 246));
    EXPECT_EQ(button.box.getOutlineThickness(), 18.f);

    // A miss leaves the running flash alone.
    EXPECT_FALSE(button.click({-100, -100}));
    EXPECT_EQ(button.flash, 29);
}

TEST_F(ColouredButtonTest, HiddenButtonAnswersButDrawsNothing) {
    const sf::Color background(255, 0, 255);
    const sf::Vector2u insideBody(unsigned(left() + 2), unsigned(top() + 2));
    const sf::Vector2u onOutline(unsigned(left() - 2), unsigned(top() + height() / 2));
    testing_support::Screen screen;

    screen.target.clear(background);
    button.draw(screen.target);
    sf::Image shown = screen.capture();
    ASSERT_EQ(shown.getPixel(insideBody.x, insideBody.y), tensNormal);
    ASSERT_EQ(shown.getPixel(onOutline.x, onOutline.y), sf::Color::Black);

    button.hidden = true;
    EXPECT_TRUE(button.hover(button.position));
    EXPECT_EQ(button.box.getFillColor(), tensHover);
    clickAndStep(5);
    EXPECT_TRUE(button.click(button.position));
    EXPECT_EQ(button.flash, 30);
    button.update();
    EXPECT_EQ(button.box.getFillColor(), flashFill);

    screen.target.clear(background);
    button.draw(screen.target);
    sf::Image hidden = screen.capture();
    EXPECT_EQ(hidden.getPixel(insideBody.x, insideBody.y), background);
    EXPECT_EQ(hidden.getPixel(onOutline.x, onOutline.y), background);
    EXPECT_EQ(hidden.getPixel(unsigned(button.position.x), unsigned(button.position.y)),
              background);
}

} // namespace
