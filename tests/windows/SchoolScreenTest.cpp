// The portable program on the screens of schools, in a Wine desktop with a
// taskbar: a 1366 x 768 laptop and a 1024 x 768 projector, where the window
// at 950 x 750 would run under the taskbar, and a 1920 x 1080 screen at
// 100 % and at 150 % display scaling. The whole window, frame and title bar
// included, must lie above the taskbar, in the picture's shape, as large as
// the scale asks and the room allows; where it fits at 100 % it stays the
// window it always was; a scaled window takes numbers and clicks where its
// picture shows them. Maximized on a large screen, the picture keeps its
// shape.

#include "EnlargedPicture.h"
#include "ExpectedOutput.h"
#include "Learner.h"
#include "ScreenChecks.h"
#include "VirtualDisplay.h"
#include "WaitFor.h"
#include "WindowsPackages.h"
#include "WineDesktop.h"
#include "BuildUnderWine.h"
#include "WorkingFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const seconds patience(60);

struct SchoolScreen {
    const char* name;
    int width;
    int height;
    // Windows's LogPixels: 96 at 100 %, 144 at 150 %.
    int dotsPerInch;
};

void PrintTo(const SchoolScreen& screen, std::ostream* out) {
    *out << screen.width << " x " << screen.height << " at " << screen.dotsPerInch << " dpi";
}

void setRegistryValue(const std::string& key, const std::string& name, const std::string& type,
                      const std::string& value) {
    CommandResult set =
        windows::runWine({"reg", "add", key, "/v", name, "/t", type, "/d", value, "/f"});
    if (set.status != 0)
        throw std::runtime_error("cannot set " + key + "\\" + name + ": " + set.errors);
}

void deleteRegistryValue(const std::string& key, const std::string& name) {
    windows::runWine({"reg", "delete", key, "/v", name, "/f"});
}

// Windows's LogPixels: 96 at 100 %, 144 at 150 %.
void setDotsPerInch(int dotsPerInch) {
    setRegistryValue("HKCU\\Control Panel\\Desktop", "LogPixels", "REG_DWORD",
                     std::to_string(dotsPerInch));
}

// Every program of the prefix opens in a virtual desktop named "shell", of
// the screen's size, with a taskbar: programs started by wine itself keep
// their standard output, which Wine 10 does not pass on to a program that
// `wine explorer /desktop=...` starts.
const char* const explorerKey = "HKCU\\Software\\Wine\\Explorer";
const char* const desktopsKey = "HKCU\\Software\\Wine\\Explorer\\Desktops";

void openProgramsInADesktop(int width, int height) {
    setRegistryValue(explorerKey, "Desktop", "REG_SZ", "shell");
    setRegistryValue(desktopsKey, "shell", "REG_SZ",
                     std::to_string(width) + "x" + std::to_string(height));
}

// The desktop lives as long as the Wine server: it is ended with it, so
// that the next test's desktop has the next test's size.
void openProgramsWithoutDesktop() {
    deleteRegistryValue(explorerKey, "Desktop");
    deleteRegistryValue(desktopsKey, "shell");
    runCommand({"wineserver", "-k"}, "", seconds(60));
    runCommand({"wineserver", "-w"}, "", seconds(60));
}

class SchoolScreens : public testing::TestWithParam<SchoolScreen> {
protected:
    void SetUp() override {
        windows::unpackPortable(folder.path());
        setDotsPerInch(GetParam().dotsPerInch);
        openProgramsInADesktop(GetParam().width, GetParam().height);
    }
    // The prefix is shared with the other Windows tests, which run at 100 %.
    void TearDown() override {
        setDotsPerInch(96);
        openProgramsWithoutDesktop();
    }

    // Starts the program in a desktop of the screen's size and waits until
    // it has drawn its first frame: it fits its window to the screen before
    // that. The frame, the work area and the picture are then known.
    void startOnTheDesktop() {
        launch.openInADesktop();
        learner = std::make_unique<Learner>(launch, display, folder);
        const WineDesktop& wine = *launch.desktop();
        pictureWindow = learner->window().windowId();
        workArea = wine.workArea();
        framePlace = wine.placeOf(launch.frameId());
        pictureSize = wine.placeOf(pictureWindow);
        printWhereTheWindowOpened();
    }

    // For the test's report: what each screen gave the window.
    void printWhereTheWindowOpened() const {
        auto described = [](const std::optional<ScreenArea>& area) {
            std::ostringstream text;
            if (area)
                text << *area;
            else
                text << "none";
            return text.str();
        };
        std::cout << "[ window ] picture " << described(pictureSize) << ", frame "
                  << described(framePlace) << ", work area " << described(workArea)
                  << std::endl;
    }

    // Types 347 into the picture and waits for its board to have grown.
    void showTheBoardOf347() {
        learner->movePointerOffTheButtons();
        ASSERT_TRUE(learner->waitUntil("the exercise screen", exerciseScreenShown()));
        ASSERT_TRUE(learner->typeNumber("347"));
        learner->pressEnter();
        ASSERT_TRUE(learner->waitUntilStill("the board, grown", dotsShown(0)));
    }

    std::string closeAndReadOutput() {
        EXPECT_NE(learner->closeAndWait(), ChildProcess::stillRunning);
        return learner->program().standardOutput();
    }

    WorkingFolder folder;
    const fs::path programFolder = folder / "Plavorin";
    VirtualDisplay display{windows::wineDisplay()};
    BuildUnderWine launch{"Windows under Wine", programFolder};
    std::unique_ptr<Learner> learner;
    std::optional<ScreenArea> workArea, framePlace, pictureSize;
    unsigned long pictureWindow = 0;
};

// Above the taskbar, in the picture's shape to the pixel.
void expectInsideAndInShape(const std::optional<ScreenArea>& workArea,
                            const std::optional<ScreenArea>& framePlace,
                            const std::optional<ScreenArea>& picture) {
    ASSERT_TRUE(workArea) << "no desktop with a taskbar";
    ASSERT_TRUE(framePlace && picture) << "no framed window on the desktop";
    EXPECT_TRUE(workArea->holds(*framePlace))
        << "the frame, " << *framePlace << ", runs out of the work area, " << *workArea;
    EXPECT_EQ(picture->height, picture->width * 750 / 950) << *picture;
}

class TooSmallScreens : public SchoolScreens {};

TEST_P(TooSmallScreens, ShrinkTheWindowWhichTakesANumberAndAClickOnItsTens) {
    ASSERT_NO_FATAL_FAILURE(startOnTheDesktop());
    expectInsideAndInShape(workArea, framePlace, pictureSize);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(pictureSize->width, 950);

    ProgramWindow& picture = learner->window();
    ASSERT_NO_FATAL_FAILURE(showTheBoardOf347());
    // The "?" of the tens at its place in the shrunk picture.
    ASSERT_TRUE(learner->clickButton(layout::tensQuestion));
    ASSERT_TRUE(
        learner->waitUntil("the digit of the tens", digitRevealedUnder(layout::tensQuestion)));
    // Only the tens': the clicks went where the picture shows the buttons.
    EXPECT_TRUE(buttonShows(layout::hundredsQuestion, layout::hundredsQuestion.normal)(
                    picture.lastCapture())
                    .empty());
    EXPECT_TRUE(
        buttonShows(layout::unitsQuestion, layout::unitsQuestion.normal)(picture.lastCapture())
            .empty());
    // The board was 347's, so the digit shown is 4.
    EXPECT_EQ(closeAndReadOutput(),
              windows::withWindowsLineEnds(assetLines + generationLines({0, 347})));
}

INSTANTIATE_TEST_SUITE_P(Wine, TooSmallScreens,
                         testing::Values(SchoolScreen{"Laptop", 1366, 768, 96},
                                         SchoolScreen{"Projector", 1024, 768, 96}),
                         [](const testing::TestParamInfo<SchoolScreen>& info) {
                             return info.param.name;
                         });

class LargeScreens : public SchoolScreens {};

TEST_P(LargeScreens, GiveTheWindowItsSizeAtTheDisplaysScale) {
    ASSERT_NO_FATAL_FAILURE(startOnTheDesktop());
    expectInsideAndInShape(workArea, framePlace, pictureSize);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().dotsPerInch == 96) {
        // Exactly the window of before: 950 x 750, where SFML centres it.
        EXPECT_EQ(pictureSize->width, 950);
        EXPECT_EQ(pictureSize->height, 750);
        EXPECT_EQ(framePlace->left, (GetParam().width - 950) / 2);
        EXPECT_EQ(framePlace->top, (GetParam().height - 750) / 2);
    } else {
        // 1425 x 1125 does not fit above the taskbar of a 1080-line screen:
        // as large as fits, and larger than at 100 %.
        EXPECT_GT(pictureSize->width, 950);
        EXPECT_GE(framePlace->top + framePlace->height, workArea->height - 1)
            << "the frame, " << *framePlace << ", leaves room in the work area, " << *workArea
            << "; the picture is " << *pictureSize;
    }
    learner->movePointerOffTheButtons();
    EXPECT_TRUE(learner->waitUntil("the exercise screen", exerciseScreenShown()));
    EXPECT_EQ(closeAndReadOutput(),
              windows::withWindowsLineEnds(assetLines + generationLines({0})));
}

INSTANTIATE_TEST_SUITE_P(Wine, LargeScreens,
                         testing::Values(SchoolScreen{"FullHd", 1920, 1080, 96},
                                         SchoolScreen{"FullHdAt150Percent", 1920, 1080, 144}),
                         [](const testing::TestParamInfo<SchoolScreen>& info) {
                             return info.param.name;
                         });

class MaximizedOnALargeScreen : public SchoolScreens {};

TEST_P(MaximizedOnALargeScreen, ShowsThePictureInItsShapeAsLargeAsTheScreenAllows) {
    ASSERT_NO_FATAL_FAILURE(startOnTheDesktop());
    ProgramWindow& picture = learner->window();
    ASSERT_NO_FATAL_FAILURE(showTheBoardOf347());
    ASSERT_EQ(picture.lastCapture().width(), 950u);
    std::optional<sf::IntRect> unscaled = columnsOutline(picture.lastCapture());
    ASSERT_TRUE(unscaled) << "no outline around the columns at 950 x 750";

    // A double click on the title bar, which Wine draws itself on its desktop.
    ProgramWindow frameWindow = ProgramWindow::withId(display.name(), launch.frameId());
    frameWindow.movePointerToPixel({framePlace->width / 2, 10});
    frameWindow.doubleClick();
    std::optional<ScreenArea> maximized;
    ASSERT_TRUE(waitFor(
        [&] {
            maximized = launch.desktop()->placeOf(pictureWindow);
            return maximized && maximized->width > 950;
        },
        patience))
        << "Wine did not maximize the window";
    std::optional<ScreenArea> maximizedFrame = launch.desktop()->placeOf(launch.frameId());
    std::cout << "[ window ] maximized: picture " << *maximized << ", frame "
              << (maximizedFrame ? *maximizedFrame : ScreenArea{}) << ", work area " << *workArea
              << std::endl;
    ASSERT_TRUE(maximizedFrame);
    // The frame covers the work area, its borders past the screen's edges
    // as on Windows.
    EXPECT_TRUE(maximizedFrame->holds(*workArea) || *maximizedFrame == *workArea)
        << *maximizedFrame;
    ASSERT_TRUE(picture.waitUntilStill(
        "the board in the maximized window",
        allOf({windowSizeIs(unsigned(maximized->width), unsigned(maximized->height)),
               columnsShown(false)}),
        patience));
    expectThePictureInItsShapeAndClickable(picture, *unscaled);
    EXPECT_EQ(closeAndReadOutput(),
              windows::withWindowsLineEnds(assetLines + generationLines({0, 347})));
}

INSTANTIATE_TEST_SUITE_P(Wine, MaximizedOnALargeScreen,
                         testing::Values(SchoolScreen{"FullHd", 1920, 1080, 96}),
                         [](const testing::TestParamInfo<SchoolScreen>& info) {
                             return info.param.name;
                         });

} // namespace
