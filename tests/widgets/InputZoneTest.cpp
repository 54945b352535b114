#include "widgets/InputZone.h"

#include "assets/Constants.h"
#include "Screen.h"
#include "SfmlPrinting.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Screen;

const sf::Vector2f fieldCorner(600, 695);

// Dot centres with the field where the program puts it: 20.75 px apart, on
// the vertical middle of the black body.
const float dotCentreX[3] = {616, 636.75f, 657.5f};
const float dotCentreY = 707.5f;
// Columns of pixels between the dots and right of the last one.
const unsigned gapX[] = {626, 647, 668};

// The pixel that covers (x, y).
sf::Color pixelAt(const sf::Image& image, float x, float y) {
    return image.getPixel(unsigned(x), unsigned(y));
}

class InputZoneDrawing : public testing::Test {
protected:
    sf::Image drawn(InputZone& field) {
        screen.target.clear(backgroundColor);
        field.draw(screen.target);
        return screen.capture();
    }

    Screen screen;
};

TEST(InputZone, StartsEmptyWithABlackGreyFramedBoxAndAWhiteDot) {
    InputZone field(fieldCorner);

    EXPECT_EQ(field.digitCount, 0);
    EXPECT_EQ(field.digits[0], 0);
    EXPECT_EQ(field.digits[1], 0);
    EXPECT_EQ(field.digits[2], 0);
    EXPECT_EQ(field.position, fieldCorner);

    EXPECT_EQ(field.box.getPosition(), fieldCorner);
    EXPECT_EQ(field.box.getSize(), sf::Vector2f(75, 25));
    EXPECT_EQ(field.box.getFillColor(), sf::Color::Black);
    EXPECT_EQ(field.box.getOutlineThickness(), 4.f);
    EXPECT_EQ(field.box.getOutlineColor(), sf::Color(100, 100, 100, 255));
    // The dots are spaced by these bounds, outline included.
    EXPECT_EQ(field.box.getLocalBounds().width, 83.f);
    EXPECT_EQ(field.box.getLocalBounds().height, 33.f);

    EXPECT_EQ(field.dot.getRadius(), 5.f);
    EXPECT_EQ(field.dot.getPointCount(), 30u);
    EXPECT_EQ(field.dot.getFillColor(), sf::Color::White);
    EXPECT_EQ(field.dot.getPosition(), sf::Vector2f(0, 0));
}

TEST_F(InputZoneDrawing, EmptyFieldIsBlackInAGreyFrameWithoutAnyWhite) {
    InputZone field(fieldCorner);
    sf::Image image = drawn(field);

    for (float x : dotCentreX)
        EXPECT_EQ(pixelAt(image, x, dotCentreY), sf::Color::Black) << "x " << x;
    EXPECT_EQ(image.getPixel(601, 696), sf::Color::Black);
    EXPECT_EQ(image.getPixel(674, 719), sf::Color::Black);

    const sf::Color frame(100, 100, 100, 255);
    EXPECT_EQ(image.getPixel(597, 707), frame) << "left";
    EXPECT_EQ(image.getPixel(677, 707), frame) << "right";
    EXPECT_EQ(image.getPixel(637, 692), frame) << "top";
    EXPECT_EQ(image.getPixel(637, 722), frame) << "bottom";
    EXPECT_EQ(image.getPixel(596, 691), frame) << "outer corner";
    EXPECT_EQ(image.getPixel(595, 707), backgroundColor) << "outside the frame";
    EXPECT_EQ(image.getPixel(679, 707), backgroundColor) << "outside the frame";

    for (unsigned y = 680; y < 735; ++y)
        for (unsigned x = 585; x < 690; ++x)
            ASSERT_NE(image.getPixel(x, y), sf::Color::White) << x << ", " << y;
}

TEST_F(InputZoneDrawing, ShowsOneWhiteDotPerTypedDigit) {
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(testing::Message() << count << " digits");
        InputZone field(fieldCorner);
        field.digits[0] = 4;
        field.digits[1] = 7;
        field.digits[2] = 2;
        field.digitCount = count;
        sf::Image image = drawn(field);

        for (int i = 0; i < 3; ++i) {
            sf::Color expected = i < count ? sf::Color::White : sf::Color::Black;
            EXPECT_EQ(pixelAt(image, dotCentreX[i], dotCentreY), expected) << "dot " << i;
        }
        for (unsigned x : gapX)
            EXPECT_EQ(image.getPixel(x, 707), sf::Color::Black) << "gap at x " << x;
        // Above and below the dots: each is 10 px across, centred on 707.5.
        EXPECT_EQ(image.getPixel(616, 700), sf::Color::Black);
        EXPECT_EQ(image.getPixel(616, 714), sf::Color::Black);
    }
}

TEST_F(InputZoneDrawing, DotsStandAtTheirCorners) {
    InputZone field(fieldCorner);
    field.digitCount = 3;
    sf::Image image = drawn(field);

    // Each disc spans about its corner to corner + 10 (a 30-sided polygon, a
    // little narrower on the middle row): the pixel columns just inside both
    // edges are white there, those just outside black.
    const unsigned inside[3][2] = {{611, 620}, {632, 641}, {653, 661}};
    const unsigned outside[3][2] = {{610, 621}, {631, 642}, {652, 662}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "dot " << i);
        EXPECT_EQ(image.getPixel(inside[i][0], 707), sf::Color::White);
        EXPECT_EQ(image.getPixel(inside[i][1], 707), sf::Color::White);
        EXPECT_EQ(image.getPixel(outside[i][0], 707), sf::Color::Black);
        EXPECT_EQ(image.getPixel(outside[i][1], 707), sf::Color::Black);
    }
    EXPECT_EQ(image.getPixel(616, 703), sf::Color::White) << "top of the first dot";
    EXPECT_EQ(image.getPixel(616, 711), sf::Color::White) << "bottom of the first dot";
}

TEST_F(InputZoneDrawing, DotsFollowTheFieldWhereverItStands) {
    InputZone field(sf::Vector2f(100, 50));
    field.digitCount = 3;
    sf::Image image = drawn(field);

    EXPECT_EQ(pixelAt(image, 116, 62.5f), sf::Color::White);
    EXPECT_EQ(pixelAt(image, 136.75f, 62.5f), sf::Color::White);
    EXPECT_EQ(pixelAt(image, 157.5f, 62.5f), sf::Color::White);
    EXPECT_EQ(image.getPixel(126, 62), sf::Color::Black);
    EXPECT_EQ(image.getPixel(616, 707), backgroundColor) << "nothing at the usual place";
}

TEST_F(InputZoneDrawing, DrawingChangesNothingInTheField) {
    InputZone field(fieldCorner);
    field.digits[0] = 9;
    field.digits[1] = 0;
    field.digits[2] = 5;
    field.digitCount = 2;

    drawn(field);
    sf::Image second = drawn(field);

    EXPECT_EQ(field.dot.getPosition(), sf::Vector2f(0, 0));
    EXPECT_EQ(field.box.getPosition(), fieldCorner);
    EXPECT_EQ(field.box.getSize(), sf::Vector2f(75, 25));
    EXPECT_EQ(field.position, fieldCorner);
    EXPECT_EQ(field.digitCount, 2);
    EXPECT_EQ(field.digits[0], 9);
    EXPECT_EQ(field.digits[1], 0);
    EXPECT_EQ(field.digits[2], 5);
    // Drawn twice, still two dots at the same places.
    EXPECT_EQ(pixelAt(second, dotCentreX[0], dotCentreY), sf::Color::White);
    EXPECT_EQ(pixelAt(second, dotCentreX[1], dotCentreY), sf::Color::White);
    EXPECT_EQ(pixelAt(second, dotCentreX[2], dotCentreY), sf::Color::Black);
}

TEST(InputZone, UpdateChangesNothing) {
    InputZone field(fieldCorner);
    field.digits[0] = 3;
    field.digitCount = 1;
    field.update();
    EXPECT_EQ(field.digitCount, 1);
    EXPECT_EQ(field.digits[0], 3);
    EXPECT_EQ(field.dot.getPosition(), sf::Vector2f(0, 0));
}

} // namespace
