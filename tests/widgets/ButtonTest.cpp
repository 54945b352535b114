/*
 * Tests a button through its public state and through the pixels it draws. Pixel tests clear an
 * off-screen target to magenta, draw the button, capture the picture and measure where each colour
 * lies. State tests drive hover, click and update in turn: a click on the button starts a
 * countdown at 30, each update takes one off, and the outline's grey and thickness follow the
 * count. Since the outline counts in the hit area, the flash also changes where the button
 * answers, so the order of clicks and updates matters in every flash test.
 */
#include "widgets/Button.h"

#include "board/Block.h"
#include "board/Column.h"
#include "board/NbBlock.h"
#include "widgets/InputZone.h"

#include "ProgramResources.h"
#include "Screen.h"
#include "SfmlPrinting.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

// A widget's label, heading, digit or picture points at its own font or
// texture, so a copy or a move would draw with one that belongs to someone
// else: no kind of widget can be copied or moved.
template <class... Kinds> constexpr bool noneCopiesNorMoves =
    ((!std::is_copy_constructible_v<Kinds> && !std::is_move_constructible_v<Kinds> &&
      !std::is_copy_assignable_v<Kinds> && !std::is_move_assignable_v<Kinds>) && ...);
static_assert(noneCopiesNorMoves<Button, Column, Block, NbBlock, InputZone>);

namespace {

const sf::Color normal(60, 60, 60);
const sf::Color lit(150, 150, 150);
// The same grey as lit, so a button built with normal and lit could not show whether hovering or
// the flash set its fill.
const sf::Color flashFill(150, 150, 150);

class ButtonTest : public ::testing::Test {
protected:
    // Loaded in the constructor and not in SetUp(), because a base class is constructed before the
    // members of a derived one: the button of ColouredButtonTest is built after this call, whereas
    // SetUp() would run too late for it.
    ButtonTest() { testing_support::programResources(); }
};

// A button whose colours differ from the flash fill, so the flash shows.
class ColouredButtonTest : public ButtonTest {
protected:
    const sf::Color tensNormal{120, 200, 120};
    const sf::Color tensHover{150, 255, 150};
    Button button{{475.5f, 300.25f}, "?", tensNormal, tensHover, 1};

    // These four read the body alone; the outline lies outside the position and size of an SFML
    // shape, which is why the tests add its thickness themselves.
    float left() const { return button.box.getPosition().x; }
    float top() const { return button.box.getPosition().y; }
    float width() const { return button.box.getSize().x; }
    float height() const { return button.box.getSize().y; }
    // Leaves the flash at 30 - updates: 10 updates give 20. A failed assertion returns from this
    // helper only, and the calling test goes on.
    void clickAndStep(int updates) {
        ASSERT_TRUE(button.click(button.position));
        for (int i = 0; i < updates; ++i)
            button.update();
    }
};

// Where a colour covers the picture: the box around every pixel that
// matches.
template <class Matches> sf::IntRect extentOf(const sf::Image& picture, Matches matches) {
    // Starts beyond any picture on the left and top and at -1 on the right and bottom, so the
    // first match sets all four. With no match the width comes out as -1 - 1048576 + 1, a negative
    // number, which the callers' check for a width above 0 catches.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    for (unsigned y = 0; y < picture.getSize().y; ++y) {
        for (unsigned x = 0; x < picture.getSize().x; ++x) {
            if (!matches(picture.getPixel(x, y)))
                continue;
            left = std::min(left, int(x));
            top = std::min(top, int(y));
            right = std::max(right, int(x));
            bottom = std::max(bottom, int(y));
        }
    }
    // Both ends are matching pixels, hence the 1 added: columns 10 to 12 make a width of 3.
    return {left, top, right - left + 1, bottom - top + 1};
}

// The label's letters, white or nearly so where their edges are smoothed.
bool isLetter(sf::Color pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; }

TEST_F(ButtonTest, LabelStandsCentredInsideTheBodyAroundTheCentrePoint) {
    // Magenta can be taken for no part of the button: it is neither the body's grey nor the black
    // of the outline, and its green of 0 keeps it out of isLetter.
    const sf::Color background(255, 0, 255);
    struct Case {
        sf::Vector2f position;
        const char* label;
    };
    // Whole and fractional centres, with labels of seven, one and three characters, so that
    // neither rounding nor the label's width goes untested.
    const Case cases[] = {
        {{475.5f, 300.25f}, "Générer"},
        {{174.f, 630.f}, "?"},
        {{80.75f, 690.6f}, "100"},
    };
    testing_support::Screen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Button button(c.position, c.label, normal, lit, -1);
        // One screen serves all the cases, so the previous button must be wiped before the next is
        // drawn, or both would count in the extents.
        screen.target.clear(background);
        button.draw(screen.target);
        const sf::Image picture = screen.capture();

        // Only the exact fill counts. Letters and their smoothed edges leave holes in the body,
        // but the box around the matches still spans it whole.
        const sf::IntRect body = extentOf(picture, [](sf::Color p) { return p == normal; });
        const sf::IntRect letters = extentOf(picture, isLetter);
        ASSERT_GT(body.width, 0) << "no body drawn";
        ASSERT_GT(letters.width, 0) << "no label drawn";

        // The letters keep a margin of the body on every side, about as wide
        // on the left as on the right, and above as below.
        const int leftMargin = letters.left - body.left;
        // left + width is the first column past an extent. A body at 100, 80 wide, with letters at
        // 110, 58 wide, leaves 180 - 168 = 12 on the right.
        const int rightMargin = body.left + body.width - (letters.left + letters.width);
        const int topMargin = letters.top - body.top;
        const int bottomMargin = body.top + body.height - (letters.top + letters.height);
        EXPECT_GE(std::min({leftMargin, rightMargin, topMargin, bottomMargin}), 5)
            << leftMargin << " " << rightMargin << " " << topMargin << " " << bottomMargin;
        EXPECT_LE(std::abs(leftMargin - rightMargin), 3) << leftMargin << " " << rightMargin;
        EXPECT_LE(std::abs(topMargin - bottomMargin), 4) << topMargin << " " << bottomMargin;
        // Around its centre point: the letters, and the body with them, sit
        // right of and below it by no more than their font's bearings.
        const float bodyCentreX = float(body.left) + float(body.width) / 2;
        const float bodyCentreY = float(body.top) + float(body.height) / 2;
        EXPECT_NEAR(bodyCentreX, c.position.x, 4);
        EXPECT_GE(bodyCentreY, c.position.y);
        EXPECT_LE(bodyCentreY, c.position.y + 14);

        // A black outline frames the body.
        EXPECT_EQ(picture.getPixel(unsigned(body.left - 2), unsigned(body.top + body.height / 2)),
                  sf::Color::Black);
        EXPECT_EQ(picture.getPixel(unsigned(body.left + body.width + 1),
                                   unsigned(body.top + body.height / 2)),
                  sf::Color::Black);
        // The outline is 4 pixels thick at rest, so 2 pixels out from the body is still black and
        // 6 is already past it.
        EXPECT_EQ(picture.getPixel(unsigned(body.left - 6), unsigned(body.top + body.height / 2)),
                  background);

        EXPECT_EQ(button.font.getInfo().family,
                  buttonResources.fonts.at(0).getInfo().family);
        EXPECT_EQ(button.position, c.position);
        EXPECT_EQ(button.place, -1);
        EXPECT_EQ(button.flash, 0);
        EXPECT_FALSE(button.hidden);
    }
}

TEST_F(ButtonTest, EmptyLabelGivesSixteenPixelSquareBody) {
    // The centre is fractional and the expected corner whole, so the exact comparison also holds
    // the button to its rounding.
    Button button({100.7f, 200.3f}, "", normal, lit, -1);
    EXPECT_EQ(button.box.getSize(), sf::Vector2f(16, 16));
    EXPECT_EQ(button.box.getPosition(), sf::Vector2f(92, 194));
}

TEST_F(ButtonTest, AccentedLabelKeepsEachLetterWhole) {
    Button button({475, 690}, "Générer", normal, lit, -1);
    sf::String shown = button.text.getString();
    // Each é takes two bytes in UTF-8: a label read byte by byte would have 9 characters here, not
    // 7.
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
    // Along x, left - 2 shifts to left, which the open edge leaves out; left + width + 6 shifts to
    // left + width + 8, which the closed edge takes in. A quarter of a pixel further changes the
    // answer on either side.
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
        // A hit has just set the count to 30; without this reset, a miss in the next case would
        // not find the 0 it expects. No update runs in this loop, so the count never gets to
        // thicken the outline.
        button.flash = 0;
    }
}

TEST_F(ColouredButtonTest, FlashFadesAndThinsTheOutline) {
    struct Step {
        int n;
        sf::Uint8 grey;
        float thickness;
    };
    // The values match whole-number division: grey is n * 255 / 30 and thickness 4 + n / 2. For n
    // = 29 that is 7395 / 30 = 246 and 4 + 14 = 18; for n = 1, 8 and 4, the resting thickness.
    const std::vector<Step> steps = {{29, 246, 18}, {25, 212, 16}, {20, 170, 14}, {15, 127, 11},
                                     {10, 85, 9},   {5, 42, 6},    {1, 8, 4},     {0, 0, 4}};
    ASSERT_TRUE(button.click(button.position));
    EXPECT_EQ(button.flash, 30);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.n);
        // Continues from the previous step's count, so the steps must stay in falling order.
        while (button.flash > step.n)
            button.update();
        EXPECT_EQ(button.flash, step.n);
        EXPECT_EQ(button.box.getOutlineColor(), sf::Color(step.grey, step.grey, step.grey, 255));
        EXPECT_EQ(button.box.getOutlineThickness(), step.thickness);
        EXPECT_EQ(button.box.getFillColor(), flashFill);
    }
    // Over: the fill waits for the next hover.
    button.update();
    // One more update at the end leaves the count at 0 and does not take it below.
    EXPECT_EQ(button.flash, 0);
    EXPECT_EQ(button.box.getFillColor(), flashFill);
    button.hover({-100, -100});
    EXPECT_EQ(button.box.getFillColor(), tensNormal);
}

TEST_F(ColouredButtonTest, UpdateWithoutFlashChangesNothing) {
    // Hovering first gives the fill a colour other than the resting one, so an update that reset
    // it or put in the flash's grey would be noticed.
    button.hover(button.position);
    for (int i = 0; i < 3; ++i)
        button.update();
    EXPECT_EQ(button.flash, 0);
    EXPECT_EQ(button.box.getFillColor(), tensHover);
    EXPECT_EQ(button.box.getOutlineColor(), sf::Color::Black);
    EXPECT_EQ(button.box.getOutlineThickness(), 4.f);
}

TEST_F(ColouredButtonTest, ThickFlashOutlineWidensHitAreaRightAndDown) {
    // At rest the area ends 6 pixels past the body on the right and below, so 20 pixels is
    // outside; with the outline at 18 it ends at 36 - 2 = 34, and the same points are inside.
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
    // The left edge does not move: the area is measured from the body's corner, so a thicker
    // outline adds nothing on this side.
    EXPECT_FALSE(button.hover(leftOfRest));
}

TEST_F(ColouredButtonTest, ClickDuringFlashRestartsIt) {
    clickAndStep(10);
    ASSERT_EQ(button.flash, 20);
    EXPECT_TRUE(button.click(button.position));
    // The count goes back to 30 and is not added to the 20 left, so the next update gives the same
    // grey and thickness as the first of any flash.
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
    // Two pixels in from the corner is body without label, since the letters keep a wider margin;
    // the other point is midway through the outline's 4 pixels.
    const sf::Vector2u insideBody(unsigned(left() + 2), unsigned(top() + 2));
    const sf::Vector2u onOutline(unsigned(left() - 2), unsigned(top() + height() / 2));
    testing_support::Screen screen;

    screen.target.clear(background);
    button.draw(screen.target);
    sf::Image shown = screen.capture();
    // The visible button must show at both points first, or finding the background there later
    // would prove nothing about hiding.
    ASSERT_EQ(shown.getPixel(insideBody.x, insideBody.y), tensNormal);
    ASSERT_EQ(shown.getPixel(onOutline.x, onOutline.y), sf::Color::Black);

    button.hidden = true;
    EXPECT_TRUE(button.hover(button.position));
    EXPECT_EQ(button.box.getFillColor(), tensHover);
    // Leaves the flash at 25, so the click that follows also shows a hidden button restarting a
    // running flash.
    clickAndStep(5);
    EXPECT_TRUE(button.click(button.position));
    EXPECT_EQ(button.flash, 30);
    button.update();
    EXPECT_EQ(button.box.getFillColor(), flashFill);

    // Drawn in mid-flash, when body and thickened outline would cover all the points read below if
    // the button were not hidden.
    screen.target.clear(background);
    button.draw(screen.target);
    sf::Image hidden = screen.capture();
    EXPECT_EQ(hidden.getPixel(insideBody.x, insideBody.y), background);
    EXPECT_EQ(hidden.getPixel(onOutline.x, onOutline.y), background);
    EXPECT_EQ(hidden.getPixel(unsigned(button.position.x), unsigned(button.position.y)),
              background);
}

} // namespace
