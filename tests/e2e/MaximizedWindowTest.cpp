// A classroom projector: the teacher maximizes the window so that the back
// row can see the blocks. The picture grows as far as the screen's height
// allows, in its own shape (a flat of a hundred stays square), between bands
// of the background, and clicks land where the picture shows the buttons.

#include "DesktopScreen.h"
#include "EnlargedPicture.h"
#include "ExpectedOutput.h"
#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "VirtualDisplay.h"
#include "WaitFor.h"
#include "WorkingFolder.h"
#include "XfceWindowManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>

namespace {

using std::chrono::seconds;

struct Projector {
    const char* name;
    unsigned width;
    unsigned height;
};

void PrintTo(const Projector& projector, std::ostream* out) {
    *out << projector.width << " x " << projector.height;
}

class MaximizedWindow : public testing::TestWithParam<Projector> {
protected:
    WorkingFolder folder;
    VirtualDisplay display{GetParam().width, GetParam().height};
    XfceWindowManager windowManager{display.name()};
    DesktopScreen screen{display.name()};
};

TEST_P(MaximizedWindow, ShowsThePictureInItsShapeAsTallAsTheScreen) {
    ProgramProcess program(display, folder);
    ProgramWindow window = ProgramWindow::find(display.name());
    ASSERT_TRUE(window.waitUntil("the exercise screen", exerciseScreenShown(), seconds(60)));
    window.type("347");
    ASSERT_TRUE(window.waitUntil("three dots", dotsShown(3)));
    window.pressKeys({"Return"});
    ASSERT_TRUE(window.waitUntilStill("the board of 347, grown",
                                      allOf({windowSizeIs(950, 750), dotsShown(0)})));
    std::optional<sf::IntRect> unscaled = columnsOutline(window.lastCapture());
    ASSERT_TRUE(unscaled) << "no outline around the columns at 950 x 750";

    screen.maximize(window.windowId());
    std::optional<ScreenArea> framed;
    const unsigned screenHeight = GetParam().height;
    ASSERT_TRUE(waitFor(
        [&] {
            framed = screen.framedWindow(window.windowId());
            return framed && unsigned(framed->height) == screenHeight;
        },
        seconds(30)))
        << "xfwm4 did not maximize the window";
    sf::Vector2u size = window.currentSize();
    std::cout << "[ window ] maximized: picture " << size.x << " x " << size.y << ", frame "
              << *framed << std::endl;
    ASSERT_TRUE(window.waitUntilStill("the board in the maximized window",
                                      allOf({windowSizeIs(size.x, size.y), columnsShown(false)})));
    // Letters drawn at the screen's resolution keep to their places.
    EXPECT_EQ(contactLineInPlace()(window.lastCapture()), "");
    expectThePictureInItsShapeAndClickable(window, *unscaled);
    window.close();
    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
    // The clicks in the band asked for no board.
    EXPECT_EQ(program.standardOutput(), assetLines + generationLines({0, 347}));
}

INSTANTIATE_TEST_SUITE_P(Projectors, MaximizedWindow,
                         testing::Values(Projector{"FullHd", 1920, 1080},
                                         Projector{"Wxga", 1280, 800}),
                         [](const testing::TestParamInfo<Projector>& info) {
                             return info.param.name;
                         });

} // namespace
