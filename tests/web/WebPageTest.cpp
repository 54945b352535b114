#include "BoardPictures.h"
#include "ChildProcess.h"
#include "ExerciseSession.h"
#include "ExpectedOutput.h"
#include "PageChecks.h"
#include "PageDriver.h"
#include "PagePicture.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

// The browser build's pages in headless Chromium, driven by driver.js: the
// one-file page against the native program, on a touch tablet, at rest, and
// the split page with a damaged picture.

namespace {

using std::chrono::seconds;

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
    expectTheNativeSessionsPictures(*learner, page);
}

TEST(OneFilePage, DrawsNothingWhileTheBoardRests) {
    PageDriver page({"rest", PLAVORIN_WEB_PAGE});
    ASSERT_TRUE(page.succeeded()) << page.report();
    std::cout << "draw calls before the rest: " << page.fact("draws before rest")
              << ", in 10 s at rest: " << page.fact("draws at rest") << '\n';
    ASSERT_NE(page.fact("draws before rest"), "0") << "no draw call counted at all";
    EXPECT_EQ(page.fact("draws at rest"), "0") << page.report();
}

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

TEST(SplitPage, DamagedPictureShowsTheCrashReport) {
    WorkingFolder folder;
    std::filesystem::path site = unpackSplitPage(folder.path());
    PageDriver page({"damaged", site.string(), "/resources/unite.png"});
    ASSERT_TRUE(page.succeeded()) << page.report();
    EXPECT_EQ(page.fact("message"), jsonString(damagedPictureReport()));
    EXPECT_EQ(page.consoleText(), damagedPictureConsole());
}
