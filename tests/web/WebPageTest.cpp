#include "BoardPictures.h"
#include "ChildProcess.h"
#include "ExerciseScreenFixture.h"
#include "ExpectedOutput.h"
#include "NginxServer.h"
#include "PageChecks.h"
#include "PageDriver.h"
#include "PagePicture.h"
#include "UnzippedSite.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

// The browser build's pages in headless Chromium, driven by driver.js: the
// one-file page against the native program, on a touch tablet, at rest, on
// screens of 60, 120 and 144 Hz, and the site with a damaged picture.

namespace {

using std::chrono::seconds;

const std::string pageUrl = fileUrl(PLAVORIN_WEB_PAGE);

bool holdsADigit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

} // namespace

// The native program's run comes from ExerciseScreenFixture, on its own display.
class OneFilePageAgainstNative : public ExerciseScreenFixture {};

TEST_F(OneFilePageAgainstNative, ShowsTheNativeProgramsPicturesThroughASession) {
    PageDriver page({"chromium", "session", pageUrl, folder.path().string()});
    ASSERT_TRUE(page.succeeded()) << page.report();
    EXPECT_EQ(page.consoleText(), assetLines + generationLines({0, 347}));
    expectTheNativeSessionsPictures(*learner, page);
}

// At rest nothing wakes the page: no draw call, and no timer, animation
// frame or message that the page's own scripts asked for, counted from
// before they ran. The next keys still build their board.
TEST(OneFilePage, RunsNothingWhileTheBoardRestsThenAnswersTheNextKeys) {
    WorkingFolder folder;
    PageDriver page({"chromium", "rest", pageUrl, folder.path().string()});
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
    PageDriver page({"chromium", "pace", pageUrl, std::to_string(rate)});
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
    PageDriver page({"chromium", "tablet", pageUrl, folder.path().string(), typed});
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
    PageDriver page({"chromium", "viewport", pageUrl, folder.path().string(), "1280", "800"});
    ASSERT_TRUE(page.succeeded()) << page.report();
    std::optional<Screenshot> shot = loadPagePicture(page.picture("exercise"));
    ASSERT_TRUE(shot) << page.report();
    ASSERT_EQ(shot->width(), 1280u);
    EXPECT_EQ(exerciseScreenShown()(*shot), "");
    EXPECT_EQ(contactLineInPlace()(*shot), "");
}

TEST(SplitPage, DamagedPictureShowsTheCrashReport) {
    expectTheDamagedPictureReport("chromium", "", seconds(600), ConsoleRead::fromTheStart);
}

// The WebGL context that a tablet takes from a page left in the background:
// given back, or never.
class SiteLosingItsContext : public testing::TestWithParam<std::string> {};

TEST_P(SiteLosingItsContext, ShowsTheSameBoardAgainWithoutTheIntro) {
    expectTheContextToComeBack("chromium", GetParam(), "", seconds(600));
}

INSTANTIATE_TEST_SUITE_P(Chromium, SiteLosingItsContext,
                         testing::Values("given-back", "never"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param == "never" ? std::string("NeverGivenBack")
                                                          : std::string("GivenBack");
                         });

// WebKit on iPadOS has refused WebAssembly memories it could not reserve:
// both pages say so in French.
TEST(OneFilePage, WithoutMemoryForItsProgramSaysSoInFrench) {
    expectTheMemoryMessage("chromium", pageUrl, "", seconds(600));
}

TEST(SplitPage, WithoutMemoryForItsProgramSaysSoInFrench) {
    UnzippedSite site(PLAVORIN_WEB_ZIP);
    ASSERT_TRUE(site.ok()) << site.error();
    NginxServer server;
    server.serve(site.path());
    ASSERT_TRUE(server.start()) << server.errorLog();
    expectTheMemoryMessage("chromium", server.url(), "", seconds(600));
}
