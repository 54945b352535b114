/*
 * Draws an InputZone into a Screen, captures the result as an image and judges the field by its
 * pixels alone. Each test goes through drawn(), which clears the target first, so a picture owes
 * nothing to the one before. whiteSpots() turns a picture into one box per dot for counting and
 * placing them, and samePicture() compares two pictures byte by byte. The tests set digits and
 * digitCount directly, without any keyboard input.
 */
#include "widgets/InputZone.h"

#include "assets/Constants.h"
#include "Screen.h"
#include "SfmlPrinting.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using testing_support::Screen;

// The top left of the black body, not of the frame: the frame lies outside it, with its outer
// corner pixel at (596, 691).
const sf::Vector2f fieldCorner(600, 695);

// Dot centres with the field where the program puts it: 20.75 px apart, on
// the vertical middle of the black body.
const float dotCentreX[3] = {616, 636.75f, 657.5f};
const float dotCentreY = 707.5f;

// The pixel that covers (x, y).
sf::Color pixelAt(const sf::Image& image, float x, float y) {
    // The casts cut off the fraction, so (636.75, 707.5) reads pixel (636, 707). Coordinates must
    // not be negative.
    return image.getPixel(unsigned(x), unsigned(y));
}

// Around the field where the program puts it, frame included, and its black
// body without the frame.
const sf::IntRect fieldArea(585, 680, 105, 55);
const sf::IntRect blackBody(600, 695, 75, 25);

// Right and bottom edges are exclusive on both sides, so a rectangle that touches the outer one's
// edge still counts as within.
bool within(const sf::IntRect& inner, const sf::IntRect& outer) {
    return outer.left <= inner.left && outer.top <= inner.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The sizes must be compared first: std::equal takes its length from a alone and would read past
// the end of a smaller b. Each pixel is four bytes.
bool samePicture(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(),
                      a.getPixelsPtr() + std::size_t(a.getSize().x) * a.getSize().y * 4,
                      b.getPixelsPtr());
}

// The bounding boxes of the separate spots of white within area.
std::vector<sf::IntRect> whiteSpots(const sf::Image& image, const sf::IntRect& area) {
    // A flood fill: the scan stops at each white pixel not yet seen, and the inner loop collects
    // all the white connected to it. Only exact white counts, so blended edge pixels are left out,
    // and spots that touch only diagonally stay separate.
    std::vector<sf::IntRect> spots;
    std::set<std::pair<int, int>> seen;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (seen.count({x, y}) || image.getPixel(unsigned(x), unsigned(y)) != sf::Color::White)
                continue;
            int left = x, top = y, right = x, bottom = y;
            std::vector<std::pair<int, int>> pending = {{x, y}};
            seen.insert({x, y});
            while (!pending.empty()) {
                auto [px, py] = pending.back();
                pending.pop_back();
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
                const std::pair<int, int> neighbours[] = {
                    {px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (auto [nx, ny] : neighbours) {
                    // Checking the area first keeps getPixel inside the image, provided the area
                    // itself is.
                    if (!area.contains(nx, ny) || seen.count({nx, ny}) ||
                        image.getPixel(unsigned(nx), unsigned(ny)) != sf::Color::White)
                        continue;
                    // Marked when queued, not when taken out, so that a pixel with several white
                    // neighbours enters the list once.
                    seen.insert({nx, ny});
                    pending.push_back({nx, ny});
                }
            }
            // right and bottom are the last white pixels, hence the + 1: columns 611 to 620 give a
            // width of 10, and a lone pixel a 1 by 1 box.
            spots.emplace_back(left, top, right - left + 1, bottom - top + 1);
        }
    }
    return spots;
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

TEST_F(InputZoneDrawing, EmptyFieldIsBlackInAGreyFrameWithoutAnyWhite) {
    InputZone field(fieldCorner);
    EXPECT_EQ(field.digitCount, 0);
    sf::Image image = drawn(field);

    for (float x : dotCentreX)
        EXPECT_EQ(pixelAt(image, x, dotCentreY), sf::Color::Black) << "x " << x;
    // Near opposite corners of the body: 75 by 25 from (600, 695) ends at pixel (674, 719).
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

    // The same rectangle as fieldArea. ASSERT stops at the first white pixel instead of reporting
    // up to 5775 of them.
    for (unsigned y = 680; y < 735; ++y)
        for (unsigned x = 585; x < 690; ++x)
            ASSERT_NE(image.getPixel(x, y), sf::Color::White) << x << ", " << y;
}

// The field tells how many digits are typed, never which.
TEST_F(InputZoneDrawing, OneDotPerDigitAndTheSamePictureWhateverTheDigits) {
    const int someDigits[3] = {4, 7, 2};
    const int otherDigits[3] = {9, 0, 5};
    for (int count = 0; count <= 3; ++count) {
        SCOPED_TRACE(testing::Message() << count << " digits");
        InputZone some(fieldCorner);
        InputZone others(fieldCorner);
        // All three digits are filled in whatever the count, so the slots beyond digitCount differ
        // too and must not show either.
        for (int i = 0; i < 3; ++i) {
            some.digits[i] = someDigits[i];
            others.digits[i] = otherDigits[i];
        }
        some.digitCount = others.digitCount = count;
        const sf::Image image = drawn(some);

        // Searched in the wider fieldArea, so that a dot outside the black body is found and fails
        // the check below.
        const std::vector<sf::IntRect> dots = whiteSpots(image, fieldArea);
        EXPECT_EQ(int(dots.size()), count);
        for (const sf::IntRect& dot : dots) {
            EXPECT_TRUE(within(dot, blackBody))
                << "a dot leaves the black body at " << dot.left << ", " << dot.top;
        }
        EXPECT_TRUE(samePicture(image, drawn(others)));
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
    // A dot reaches 5 px either side of its centre: the second, at 636.75, spans 631.75 to 641.75,
    // so 632 and 641 are white, 631 and 642 black.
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
    // Moved by (-500, -645) from the usual corner, so the first dot's centre goes from (616,
    // 707.5) to (116, 62.5).
    InputZone field(sf::Vector2f(100, 50));
    field.digitCount = 3;
    sf::Image image = drawn(field);

    EXPECT_EQ(pixelAt(image, 116, 62.5f), sf::Color::White);
    EXPECT_EQ(pixelAt(image, 136.75f, 62.5f), sf::Color::White);
    EXPECT_EQ(pixelAt(image, 157.5f, 62.5f), sf::Color::White);
    // Between the first dot, which ends near 121, and the second, which starts near 132.
    EXPECT_EQ(image.getPixel(126, 62), sf::Color::Black);
    EXPECT_EQ(image.getPixel(616, 707), backgroundColor) << "nothing at the usual place";
}

TEST_F(InputZoneDrawing, DrawingAndUpdatingChangeNothingInTheField) {
    InputZone field(fieldCorner);
    field.digits[0] = 9;
    field.digits[1] = 0;
    field.digits[2] = 5;
    field.digitCount = 2;

    const sf::Image first = drawn(field);
    const sf::Image second = drawn(field);
    for (int i = 0; i < 5; ++i)
        field.update();
    const sf::Image updated = drawn(field);

    // Without this, two pictures that both lacked the dots would pass as equal.
    EXPECT_EQ(whiteSpots(first, fieldArea).size(), 2u);
    EXPECT_TRUE(samePicture(first, second)) << "drawing moved something";
    EXPECT_TRUE(samePicture(first, updated)) << "update changed something";
    // What the shell reads back from the field.
    EXPECT_EQ(field.digitCount, 2);
    EXPECT_EQ(field.digits[0], 9);
    EXPECT_EQ(field.digits[1], 0);
    // Beyond digitCount, yet it must be kept as well.
    EXPECT_EQ(field.digits[2], 5);
}

} // namespace
