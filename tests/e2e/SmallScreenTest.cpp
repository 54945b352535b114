// A school laptop's 1366 x 768 screen under Xfce's window manager, which
// does not shrink a window to fit the screen, with a panel along the
// bottom: the whole window, frame and title bar included, must lie in the
// work area the window manager publishes, in the picture's shape, and take
// a typed number.

#include "DesktopScreen.h"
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

namespace {

using std::chrono::seconds;

const int panelHeight = 40;
const ScreenArea workAreaAbovePanel{0, 0, 1366, 768 - panelHeight};

class SmallScreen : public testing::Test {
protected:
    WorkingFolder folder;
    VirtualDisplay display{1366, 768};
    XfceWindowManager windowManager{display.name()};
    DesktopScreen screen{display.name()};
};

TEST_F(SmallScreen, UnderXfwmTheFramedWindowLiesInTheWorkAreaAndTakesANumber) {
    screen.reserveBottom(panelHeight);
    ASSERT_TRUE(waitFor([&] { return screen.workArea() == workAreaAbovePanel; }, seconds(30)))
        << "xfwm4 did not leave the panel out of the work area";

    ProgramProcess program(display, folder);
    ProgramWindow window = ProgramWindow::find(display.name());
    std::optional<ScreenArea> framed;
    bool inside = waitFor(
        [&] {
            framed = screen.framedWindow(window.windowId());
            return framed && workAreaAbovePanel.holds(*framed);
        },
        seconds(30));
    ASSERT_TRUE(framed) << "xfwm4 put no frame around the window";
    ASSERT_TRUE(inside) << "the framed window, " << *framed << ", runs out of the work area, "
                        << workAreaAbovePanel;
    // As large as the room allows, in the shape of the 950 x 750 picture:
    // the height that the width gives, to the pixel.
    sf::Vector2u size = window.currentSize();
    std::cout << "[ window ] picture " << size.x << " x " << size.y << ", frame " << *framed
              << ", work area " << workAreaAbovePanel << std::endl;
    EXPECT_EQ(size.y, size.x * 750 / 950) << size.x << " x " << size.y;
    EXPECT_GE(framed->height, workAreaAbovePanel.height - 1);

    ASSERT_TRUE(window.waitUntil("the exercise screen", exerciseScreenShown(), seconds(60)));
    window.type("347");
    ASSERT_TRUE(window.waitUntil("three dots", dotsShown(3)));
    window.pressKeys({"Return"});
    ASSERT_TRUE(window.waitUntil("the emptied entry field over the board",
                                 allOf({dotsShown(0), columnsShown(false)})));
    window.close();
    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
    EXPECT_EQ(program.standardOutput(), assetLines + generationLines({0, 347}));
}

} // namespace
