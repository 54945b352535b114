/*
 * Checks the last capture's geometry and background first, then how the program answers clicks.
 * The clicks in the band are sent before the one on the tens' button, and the other two buttons
 * are looked at only after the tens' digit has appeared, so a wrong answer to the earlier clicks
 * has had time to show.
 */
#include "EnlargedPicture.h"

#include "ScreenChecks.h"

#include <algorithm>
#include <iostream>

namespace {

float shapeOf(const sf::IntRect& area) {
    return float(area.width) / float(area.height);
}

} // namespace

void expectThePictureInItsShapeAndClickable(ProgramWindow& window,
                                            const sf::IntRect& unscaledOutline) {
    const Screenshot& enlarged = window.lastCapture();
    std::optional<sf::IntRect> outline = columnsOutline(enlarged);
    ASSERT_TRUE(outline) << "no outline around the columns";
    std::cout << "[ outline ] " << unscaledOutline.width << " x " << unscaledOutline.height
              << " at 950 x 750, " << outline->width << " x " << outline->height << " in "
              << enlarged.width() << " x " << enlarged.height() << std::endl;
    // Dividing the two shapes gives 1 when the proportions are kept: 600 x 300 grown to 1200 x 610
    // gives 1.967 / 2 = 0.984, which fails.
    EXPECT_NEAR(shapeOf(*outline) / shapeOf(unscaledOutline), 1, 0.01)
        << "the columns' outline has lost its shape";
    // The tighter side sets the scale: a 1900 x 900 window gives min(2, 1.2) = 1.2 and leaves the
    // spare room at the sides.
    float scale = std::min(float(enlarged.width()) / 950, float(enlarged.height()) / 750);
    EXPECT_NEAR(float(outline->height) / float(unscaledOutline.height) / scale, 1, 0.01)
        << "the picture is not as large as the window allows";
    int middle = int(enlarged.height() / 2);
    EXPECT_EQ(enlarged.pixelAt(1, middle), layout::background);
    EXPECT_EQ(enlarged.pixelAt(int(enlarged.width()) - 2, middle), layout::background);

    // In the band to the right of the picture, level with the "?" of the
    // units and with "Générer": nothing is there to click.
    PicturePlacement placement = enlarged.placement();
    // Only the height goes through the placement; x stays three pixels from the window's right
    // edge, whatever the scale.
    for (float viewY : {layout::unitsQuestion.centre.y, layout::generateButton.centre.y}) {
        window.movePointerToPixel(
            {int(enlarged.width()) - 3, int(placement.windowPoint({0, viewY}).y)});
        window.click();
    }
    window.movePointer(layout::tensQuestion.centre);
    ASSERT_TRUE(window.waitUntil("the tens' ? under the pointer",
                                 buttonShows(layout::tensQuestion, layout::tensQuestion.hover)));
    window.click();
    ASSERT_TRUE(
        window.waitUntil("the digit of the tens", digitRevealedUnder(layout::tensQuestion)));
    // A check returns an empty string when the screen shows what it asks for.
    EXPECT_EQ(buttonShows(layout::hundredsQuestion, layout::hundredsQuestion.normal)(
                  window.lastCapture()),
              "");
    EXPECT_EQ(
        buttonShows(layout::unitsQuestion, layout::unitsQuestion.normal)(window.lastCapture()),
        "");
}
