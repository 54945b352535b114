#include "app/WindowFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The screens of schools: laptops of 1366 x 768 and projectors of 1024 x 768
// with a taskbar or a panel, a display scaled to 150 %, window managers
// that frame the window and place it where they like.

namespace {

const sf::Vector2u picture(950, 750);
const sf::Vector2u picture150(1425, 1125);
// Windows 10 at 100 % and at 150 %, and xfwm4's default theme.
const FrameExtents windowsFrame{8, 8, 31, 8};
const FrameExtents windowsFrame150{11, 11, 45, 11};
const FrameExtents xfwmFrame{5, 5, 29, 5};

struct FitCase {
    std::string name;
    WindowOnScreen window;
    bool leftAlone;
    WindowPlacement expected;
};

void PrintTo(const FitCase& fit, std::ostream* out) {
    *out << fit.name;
}

WindowOnScreen at(sf::Vector2u wanted, sf::Vector2u size, sf::Vector2i framePosition,
                  FrameExtents frame, ScreenRect workArea) {
    return {wanted, size, framePosition, frame, workArea};
}

const FitCase fitCases[] = {
    {"FullHdAt100PercentKeepsEverything",
     at(picture, picture, {477, 157}, windowsFrame, {0, 0, 1920, 1040}), true, {}},
    // SFML centres the picture on the whole screen: its frame runs under the
    // taskbar. The room's height decides: 728 - 39 = 689 pixels. It shrinks
    // about its centre, and moves up.
    {"LaptopWithTaskbarShrinksAndMovesUp",
     at(picture, picture, {208, 9}, windowsFrame, {0, 0, 1366, 728}), false,
     {{872, 688}, {247, 1}}},
    {"ProjectorWithTaskbar",
     at(picture, picture, {37, 9}, windowsFrame, {0, 0, 1024, 728}), false,
     {{872, 688}, {76, 1}}},
    {"FullHdAt150PercentGrowsAsFarAsTheScreenAllows",
     at(picture150, picture, {477, 157}, windowsFrame150, {0, 0, 1920, 1040}), false,
     {{1246, 983}, {329, 1}}},
    {"LargeScreenAt150PercentTakesTheWholeScaledSize",
     at(picture150, picture, {1000, 500}, windowsFrame150, {0, 0, 2560, 1400}), false,
     {picture150, {763, 219}}},
    // xfwm4 puts the frame at the top left and lets its bottom fall off.
    {"XfwmOnALaptopWithoutPanel",
     at(picture, picture, {0, 0}, xfwmFrame, {0, 0, 1366, 768}), false, {{929, 733}, {10, 1}}},
    {"XfwmOnALaptopWithABottomPanel",
     at(picture, picture, {0, 0}, xfwmFrame, {0, 0, 1366, 740}), false, {{894, 705}, {28, 1}}},
    {"PanelOnTheLeftPushesTheFrameRight",
     at(picture, picture, {0, 0}, xfwmFrame, {48, 0, 1318, 1024}), false, {picture, {48, 0}}},
    // Openbox shrinks the window itself, to a shape of its own: it fits.
    {"WindowManagerThatAlreadyFitsIt",
     at(picture, {950, 743}, {0, 0}, {0, 0, 25, 0}, {0, 0, 1366, 768}), true, {}},
    // Without a window manager SFML puts the window 308 pixels down.
    {"NoWindowManagerOnALaptopMovesItOnScreen",
     at(picture, picture, {208, 308}, {}, {0, 0, 1366, 768}), false, {picture, {208, 18}}},
    {"FrameOffTheTopLeftComesBack",
     at(picture, picture, {-40, -20}, windowsFrame, {0, 0, 1920, 1040}), false,
     {picture, {0, 0}}},
    {"TinyScreenStillGetsAWindow",
     at(picture, picture, {0, 0}, windowsFrame, {0, 0, 100, 60}), false, {{26, 20}, {58, 1}}},
};

class WindowFit : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, LiesInsideTheWorkAreaInThePicturesShape) {
    const FitCase& fit = GetParam();
    ASSERT_EQ(fitsAlready(fit.window), fit.leftAlone);
    if (fit.leftAlone)
        return;
    WindowPlacement placement = fitWindow(fit.window);
    EXPECT_EQ(placement.size, fit.expected.size);
    EXPECT_EQ(placement.framePosition, fit.expected.framePosition);

    // What every fitted window must be, whatever the numbers above.
    const FrameExtents& frame = fit.window.frame;
    const ScreenRect& area = fit.window.workArea;
    int frameWidth = int(placement.size.x) + frame.left + frame.right;
    int frameHeight = int(placement.size.y) + frame.top + frame.bottom;
    if (frameWidth <= area.width && frameHeight <= area.height) {
        EXPECT_GE(placement.framePosition.x, area.left);
        EXPECT_GE(placement.framePosition.y, area.top);
        EXPECT_LE(placement.framePosition.x + frameWidth, area.left + area.width);
        EXPECT_LE(placement.framePosition.y + frameHeight, area.top + area.height);
    }
    // The shape to the pixel: the height that the width gives, rounded down.
    sf::Vector2u wanted = fit.window.wantedSize;
    EXPECT_EQ(placement.size.y, placement.size.x * wanted.y / wanted.x);
    EXPECT_LE(placement.size.x, wanted.x);
    // And a window made to fit stays fitted.
    WindowOnScreen fitted = fit.window;
    fitted.size = placement.size;
    fitted.framePosition = placement.framePosition;
    EXPECT_TRUE(fitsAlready(fitted));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit, testing::ValuesIn(fitCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return info.param.name;
                         });

// The picture in a window of any size: where it lands, in the window's
// pixels (left, top, width, height).
struct ViewportCase {
    std::string name;
    sf::Vector2u window;
    sf::FloatRect expected;
};

void PrintTo(const ViewportCase& viewport, std::ostream* out) {
    *out << viewport.name;
}

const sf::Vector2f picturef(950, 750);

const ViewportCase viewportCases[] = {
    {"PicturesOwnSizeIsTheWholeWindow", {950, 750}, {0, 0, 950, 750}},
    // 1.44 times: 1368 x 1080, with bands of 276 on either side.
    {"FullHdProjector", {1920, 1080}, {276, 0, 1368, 1080}},
    {"WideProjector", {1280, 800}, {1920.f / 14.4f, 0, 3040.f / 3, 800}},
    {"OldProjector", {1024, 768}, {25.6f, 0, 972.8f, 768}},
    {"PortraitTablet", {768, 1024}, {0, 1024 / 2.f - 303.158f, 768, 606.316f}},
    {"TinyWindow", {100, 80}, {0, 40 - 750.f / 19, 100, 1500.f / 19}},
};

class PictureViewport : public testing::TestWithParam<ViewportCase> {};

TEST_P(PictureViewport, IsAsLargeAsFitsInThePicturesShapeAndCentred) {
    const ViewportCase& fit = GetParam();
    sf::FloatRect viewport = pictureViewport(fit.window, picturef);
    float width = float(fit.window.x), height = float(fit.window.y);
    EXPECT_NEAR(viewport.left * width, fit.expected.left, 0.01f);
    EXPECT_NEAR(viewport.top * height, fit.expected.top, 0.01f);
    EXPECT_NEAR(viewport.width * width, fit.expected.width, 0.01f);
    EXPECT_NEAR(viewport.height * height, fit.expected.height, 0.01f);
    // Nothing of it outside the window.
    EXPECT_GE(viewport.left, 0);
    EXPECT_GE(viewport.top, 0);
    EXPECT_LE(viewport.left + viewport.width, 1);
    EXPECT_LE(viewport.top + viewport.height, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureViewport, testing::ValuesIn(viewportCases),
                         [](const testing::TestParamInfo<ViewportCase>& info) {
                             return info.param.name;
                         });

TEST(PictureViewport, AtThePicturesOwnSizeIsExactlyTheDefaultView) {
    sf::FloatRect viewport = pictureViewport({950, 750}, picturef);
    EXPECT_EQ(viewport, sf::FloatRect(0, 0, 1, 1));
}

TEST(PictureViewport, OfAWindowWithoutPixelsIsEmpty) {
    for (sf::Vector2u window : {sf::Vector2u(0, 0), sf::Vector2u(0, 750), sf::Vector2u(950, 0)}) {
        sf::FloatRect viewport = pictureViewport(window, picturef);
        EXPECT_EQ(viewport, sf::FloatRect()) << window.x << " x " << window.y;
    }
}

} // namespace
