#include "BoardPictures.h"
#include "ChildProcess.h"
#include "ExerciseSession.h"
#include "ExpectedOutput.h"
#include "PageDriver.h"
#include "PagePicture.h"
#include "ScreenChecks.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

// The browser build's pages in headless Chromium, driven by driver.js: the
// one-file page against the native program, on a touch tablet, at rest, on
// screens of 60, 120 and 144 Hz, and the split page with a damaged picture.

namespace {

using namespace layout;
using std::chrono::seconds;

// Text edges blended over coloured buttons come out a level apart from the
// native program's, on a few hundred pixels.
const int levelTolerance = 8;
const double differingShare = 0.005;

std::string failurePath(const std::string& name) {
    std::filesystem::create_directories(WEB_FAILURE_DIR);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(WEB_FAILURE_DIR) + "/" + test->name() + "-" + name + ".png";
}

// The page's picture of a state, which must pass the check that the native
// window's passed, and differ from the native picture on few pixels.
void expectSamePicture(const PageDriver& page, const std::string& state,
                       const Screenshot& native, const ScreenCheck& check) {
    SCOPED_TRACE(state);
    std::optional<Screenshot> shot = loadPagePicture(page.picture(state));
    ASSERT_TRUE(shot) << "no picture of the page for " << state << "\n" << page.report();
    EXPECT_EQ(check(*shot), "") << "the page's picture of " << state;
    std::size_t differing = pixelsDifferingBeyond(*shot, native, levelTolerance);
    std::size_t allowed = std::size_t(differingShare * native.width() * native.height());
    std::cout << state << ": of " << native.width() * native.height() << " pixels, "
              << pixelsDifferingBeyond(*shot, native, 0)
              << " differ from the native program's, " << differing << " by more than "
              << levelTolerance << " levels\n";
    if (differing > allowed) {
        shot->savePng(failurePath(state + "-page"));
        native.savePng(failurePath(state + "-native"));
    }
    EXPECT_LE(differing, allowed) << "pictures in " << WEB_FAILURE_DIR;
}

// The UTF-8 of the report that the native program writes in Latin-1.
const std::string crashReportText = crashReportOpeningInUtf8() + "resources/unite.png";

// A JSON string as driver.js prints it, for text without escapes of its own.
std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (char c : text) {
        if (c == '\n')
            json += "\\n";
        else if (c == '"' || c == '\\')
            json += std::string("\\") + c;
        else
            json += c;
    }
    return json + "\"";
}

bool holdsADigit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

} // namespace

// The native program's run comes from ExerciseSession, on its own display.
class OneFilePageAgainstNative : public ExerciseSession {};

TEST_F(OneFilePageAgainstNative, ShowsTheNativeProgramsPicturesThroughASession) {
    PageDriver page({"session", PLAVORIN_WEB_PAGE, folder.path().string()});
    ASSERT_TRUE(page.succeeded()) << page.report();
    EXPECT_EQ(page.consoleText(), assetLines + generationLines({0, 347}));

    ScreenCheck empty = allOf({exerciseScreenShown(), pictures->boardOf(0, false)});
    ASSERT_TRUE(window->waitUntilStill("the exercise screen with an empty board", empty));
    expectSamePicture(page, "empty", window->lastCapture(), empty);

    ASSERT_TRUE(learner->typeNumber("347"));
    window->pressKeys({"Return"});
    ScreenCheck board = allOf({pictures->boardOf(347, false), dotsShown(0)});
    ASSERT_TRUE(window->waitUntilStill("the board of 347", board));
    expectSamePicture(page, "board-347", window->lastCapture(), board);

    for (const ButtonPlace* question : {&hundredsQuestion, &tensQuestion, &unitsQuestion}) {
        ASSERT_TRUE(learner->clickButton(*question));
        ASSERT_TRUE(window->waitUntil(question->name, digitRevealedUnder(*question)));
    }
    ScreenCheck revealed = allOf({board, digitRevealedUnder(hundredsQuestion),
                                  digitRevealedUnder(tensQuestion),
                                  digitRevealedUnder(unitsQuestion)});
    ASSERT_TRUE(window->waitUntilStill("347 with its three digits", revealed));
    expectSamePicture(page, "revealed-347", window->lastCapture(), revealed);

    EXPECT_EQ(learner->closeAndReadOutput(), assetLines + generationLines({0, 347}));
}

// At rest nothing wakes the page: no draw call, and no timer, animation
// frame or message that the page's own scripts asked for, counted from
// before they ran. The next keys still build their board.
TEST(OneFilePage, RunsNothingWhileTheBoardRestsThenAnswersTheNextKeys) {
    WorkingFolder folder;
    PageDriver page({"rest", PLAVORIN_WEB_PAGE, folder.path().string()});
    ASSERT_TRUE(page.succeeded()) << page.report();
    std::cout << "draw calls before the rest: " << page.fact("draws before rest")
              << ", in 10 s at rest: " << page.fact("draws at rest")
              << "; callbacks before the rest: " << page.fact("callbacks before rest")
              << ", in 10 s at rest: " << page.fact("callbacks at rest") << '\n';
    ASSERT_NE(page.fact("draws before rest"), "0") << "no draw call counted at all";
    ASSERT_NE(page.fact("callbacks before rest"), "0") << "no callback counted at all";
    EXPECT_EQ(page.fact("draws at rest"), "0") << page.report();
    EXPECT_EQ(page.fact("callbacks at rest").substr(0, 2), "0 ") << page.report();

    EXPECT_EQ(page.consoleText(), assetLines + generationLines({0, 347, 52}));
    std::optional<Screenshot> shot = loadPagePicture(page.picture("after-rest"));
    ASSERT_TRUE(shot) << page.report();
    BoardPictures pictures((folder / "resources").string());
    EXPECT_EQ(pictures.boardOf(52, false)(*shot), "");
}

// The program's frames come 60 a second on any screen: the page's animation
// frames come at the screen's rate, with the times of such a screen, and
// the intro and the fade after it last their frames of 1/60 s on that
// clock. From the intro's first frame to its last, which already draws the
// exercise screen, 239 frames; then 20 of fade, and the frame after it
// without the overlay is the last one drawn.
class FramesOnAScreen : public testing::TestWithParam<int> {};

TEST_P(FramesOnAScreen, LastSixtiethsOfASecondOnTheScreensClock) {
    const int rate = GetParam();
    PageDriver page({"pace", PLAVORIN_WEB_PAGE, std::to_string(rate)});
    ASSERT_TRUE(page.succeeded()) << page.report();
    const double frame = 1000.0 / 60;
    // A frame runs in the first animation frame at or after its time.
    const double tolerance = 1000.0 / rate + 1;
    std::cout << rate << " Hz: intro " << page.fact("intro ms") << " ms, fade "
              << page.fact("fade ms") << " ms, " << page.fact("drawing frames")
              << " animation frames drawn\n";
    EXPECT_NEAR(std::stod("0" + page.fact("intro ms")), 239 * frame, tolerance) << page.report();
    EXPECT_NEAR(std::stod("0" + page.fact("fade ms")), 20 * frame, tolerance) << page.report();
}

INSTANTIATE_TEST_SUITE_P(OneFilePage, FramesOnAScreen, testing::Values(60, 120, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return "At" + std::to_string(info.param) + "Hz";
                         });

TEST(OneFilePage, WeighsAtMostOneAndAHalfMegabytesGzipped) {
    CommandResult gzip = runCommand({"gzip", "-c", PLAVORIN_WEB_PAGE}, "", seconds(120));
    ASSERT_EQ(gzip.status, 0) << gzip.errors;
    std::cout << PLAVORIN_WEB_PAGE << ": " << std::filesystem::file_size(PLAVORIN_WEB_PAGE)
              << " bytes, " << gzip.output.size() << " gzipped\n";
    EXPECT_LE(gzip.output.size(), 1500000u);
}

// A tablet's on-screen keyboard types into the unseen field over the entry
// field; the class must not read the number anywhere on the page.
TEST(OneFilePageOnATablet, TypedDigitsBuildTheirBoardAndCannotBeRead) {
    WorkingFolder folder;
    const std::string typed = "586";
    PageDriver page({"tablet", PLAVORIN_WEB_PAGE, folder.path().string(), typed});
    ASSERT_TRUE(page.succeeded()) << page.report();

    EXPECT_EQ(page.fact("focused"), "\"digits\"") << "the tap did not reach the entry field";
    EXPECT_FALSE(holdsADigit(page.fact("field values"))) << page.fact("field values");
    EXPECT_FALSE(holdsADigit(page.fact("page text"))) << page.fact("page text");
    EXPECT_FALSE(holdsADigit(page.fact("title"))) << page.fact("title");
    EXPECT_EQ(page.fact("url").find(typed), std::string::npos) << page.fact("url");

    EXPECT_EQ(page.consoleText(), assetLines + generationLines({0, 586}));
    std::optional<Screenshot> shot = loadPagePicture(page.picture("tablet-board"));
    ASSERT_TRUE(shot) << page.report();
    EXPECT_EQ(shot->width(), 1536u);
    BoardPictures pictures((folder / "resources").string());
    EXPECT_EQ(pictures.boardOf(586, false)(*shot), "");
}

// A laptop's browser window: the picture is magnified, its letters drawn at
// the screen's resolution, and none of them leaves its place.
TEST(OneFilePage, KeepsTheContactLineWholeInAWindowOf1280By800) {
    WorkingFolder folder;
    PageDriver page({"viewport", PLAVORIN_WEB_PAGE, folder.path().string(), "1280", "800"});
    ASSERT_TRUE(page.succeeded()) << page.report();
    std::optional<Screenshot> shot = loadPagePicture(page.picture("exercise"));
    ASSERT_TRUE(shot) << page.report();
    ASSERT_EQ(shot->width(), 1280u);
    EXPECT_EQ(exerciseScreenShown()(*shot), "");
    EXPECT_EQ(contactLineInPlace()(*shot), "");
}

TEST(SplitPage, DamagedPictureShowsTheCrashReport) {
    WorkingFolder folder;
    CommandResult unzip = runCommand(
        {"python3", "-m", "zipfile", "-e", PLAVORIN_WEB_ZIP, folder.path().string()}, "",
        seconds(120));
    ASSERT_EQ(unzip.status, 0) << unzip.errors;
    PageDriver page({"damaged", (folder / "plavorin").string(), "/resources/unite.png"});
    ASSERT_TRUE(page.succeeded()) << page.report();
    EXPECT_EQ(page.fact("message"), jsonString(crashReportText));
    EXPECT_EQ(page.consoleText(), "resources/Square.ttf charge\n"
                                  "resources/Inversionz.ttf charge\n"
                                  "resources/cour.ttf charge\n"
                                  "resources/centaines.png charge\n"
                                  "resources/dizaines.png charge\n"
                                  "Erreur Texture\n");
}
