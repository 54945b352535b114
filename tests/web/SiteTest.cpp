#include "BoardPictures.h"
#include "ExpectedOutput.h"
#include "NginxServer.h"
#include "PageChecks.h"
#include "PageDriver.h"
#include "PagePicture.h"
#include "ScreenChecks.h"
#include "TemporaryFolder.h"
#include "UnzippedSite.h"
#include "WorkingFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <regex>

// The site, the split page of Plavorin-<version>-web.zip, as a school's
// nginx serves it from a folder of its own, in headless Chromium: an
// installable web app that runs offline and takes a new version whole.

namespace {

using testing_support::TemporaryFolder;

std::string cacheList(const std::string& url, const std::string& version) {
    return "[\"plavorin " + url + " " + version + "\"]";
}

void expectNoPolicyViolation(const PageDriver& page) {
    EXPECT_EQ(page.facts("csp violation"), std::vector<std::string>()) << page.report();
}

std::optional<Screenshot> picture(const PageDriver& page, const std::string& state) {
    return loadPagePicture(page.picture(state));
}

} // namespace

class Site : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(site.ok()) << site.error();
        server.serve(site.path());
        ASSERT_TRUE(server.start()) << server.errorLog();
    }

    // Debian's full Chromium with the profile kept from one run to the next.
    PageDriver runInChromium(const std::string& scenario, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"chromium-full", scenario});
        arguments.insert(arguments.end(), {"--profile", profile.path().string()});
        return PageDriver(arguments);
    }

    WorkingFolder folder;
    TemporaryFolder profile{"plavorin-profile-"};
    UnzippedSite site{PLAVORIN_WEB_ZIP};
    NginxServer server;
};

// The manifest and the icons are read as Chromium and the server give them,
// and checked here, field by field.
TEST_F(Site, InstallsRunsOfflineAndTakesANewVersionWhole) {
    const std::string url = server.url();
    const std::string out = folder.path().string();

    // The first visits.
    PageDriver first = runInChromium("site", {url, out});
    ASSERT_TRUE(first.succeeded()) << first.report();
    expectNoPolicyViolation(first);
    EXPECT_EQ(first.fact("manifest errors"), "[]");
    EXPECT_EQ(first.fact("manifest name"), "\"Plavorin\"");
    EXPECT_EQ(first.fact("manifest lang"), "\"fr\"");
    EXPECT_NE(first.fact("manifest description"), "") << first.report();
    // Every device opens it in a window of its own; Android's Chrome, full
    // screen.
    EXPECT_EQ(first.fact("manifest display"), "\"standalone\"");
    EXPECT_EQ(first.fact("manifest display_override"), "[\"fullscreen\"]");
    EXPECT_EQ(first.fact("manifest orientation"), "\"any\"");
    EXPECT_EQ(first.fact("manifest background_color"), "\"#dcdcdc\"");
    EXPECT_EQ(first.fact("manifest theme_color"), "\"#dcdcdc\"");
    EXPECT_EQ(first.fact("manifest start_url"), url);
    EXPECT_EQ(first.fact("manifest scope"), url);
    // Each icon: its name, purpose, declared sizes and type, then what the
    // server gives: status, type and the PNG's own size.
    std::vector<std::string> icons = first.facts("icon");
    for (const char* size : {"192x192", "512x512"}) {
        bool found = std::any_of(icons.begin(), icons.end(), [&](const std::string& icon) {
            return std::regex_match(icon, std::regex(std::string(".* any ") + size +
                                                     " image/png 200 image/png " + size));
        });
        EXPECT_TRUE(found) << "no icon of " << size << " for any use\n" << first.report();
    }
    EXPECT_EQ(std::count_if(icons.begin(), icons.end(), [](const std::string& icon) {
                  return std::regex_match(icon, std::regex(
                      ".* maskable (\\d+x\\d+) image/png 200 image/png \\1"));
              }), 1) << first.report();
    EXPECT_TRUE(std::regex_match(first.fact("apple touch icon"),
                                 std::regex(".* 200 image/png 180x180")))
        << first.fact("apple touch icon");
    EXPECT_EQ(first.fact("served type of plavorin.wasm"), "application/wasm");
    EXPECT_EQ(first.fact("served type of plavorin.webmanifest"), "application/manifest+json");
    EXPECT_EQ(first.fact("meta apple-mobile-web-app-title"), "\"Plavorin\"");
    EXPECT_EQ(first.fact("meta apple-mobile-web-app-capable"), "\"yes\"");
    EXPECT_EQ(first.fact("meta mobile-web-app-capable"), "\"yes\"");
    EXPECT_NE(first.fact("meta apple-mobile-web-app-status-bar-style"), "");
    EXPECT_EQ(first.fact("installability errors"), "[]");
    EXPECT_EQ(first.fact("controlled after a reload"), "true");
    EXPECT_EQ(first.fact("caches after a reload"), cacheList(url, site.version()));

    // The server stopped: the site opens, and a reload runs it again.
    server.stop();
    PageDriver offline = runInChromium("offline-visit", {url, out});
    ASSERT_TRUE(offline.succeeded()) << offline.report();
    expectNoPolicyViolation(offline);
    EXPECT_EQ(offline.fact("controlled offline"), "true");
    // Opened, then reloaded.
    EXPECT_EQ(offline.consoleText(),
              assetLines + generationLines({0}) + assetLines + generationLines({0, 347}));
    std::optional<Screenshot> board = picture(offline, "offline-board-347");
    ASSERT_TRUE(board) << offline.report();
    BoardPictures pictures((folder / "resources").string());
    EXPECT_EQ(pictures.boardOf(347, false)(*board), "");

    // Another build, with another contact address, at the same address.
    UnzippedSite second(PLAVORIN_WEB_SECOND_ZIP);
    ASSERT_TRUE(second.ok()) << second.error();
    ASSERT_NE(second.version(), site.version());
    server.serve(second.path());
    ASSERT_TRUE(server.start()) << server.errorLog();
    PageDriver update = runInChromium("update", {url, out, second.version()});
    ASSERT_TRUE(update.succeeded()) << update.report();
    expectNoPolicyViolation(update);
    EXPECT_EQ(update.fact("controlled after the update"), "true");
    EXPECT_EQ(update.fact("caches after the update"), cacheList(url, second.version()));
    std::optional<Screenshot> firstBuild = picture(first, "site-first-visit");
    std::optional<Screenshot> beforeUpdate = picture(update, "update-first-visit");
    std::optional<Screenshot> afterUpdate = picture(update, "update-second-visit");
    std::optional<Screenshot> secondBuild = picture(update, "update-fresh-browser");
    ASSERT_TRUE(firstBuild && beforeUpdate && afterUpdate && secondBuild) << update.report();
    std::cout << "contact line: " << contactLineDifference(*firstBuild, *secondBuild)
              << " pixels differ between the two builds, "
              << contactLineDifference(*beforeUpdate, *firstBuild)
              << " between the visit that found the update and the first build, "
              << contactLineDifference(*afterUpdate, *secondBuild)
              << " between the next visit and the second build\n";
    ASSERT_GT(contactLineDifference(*firstBuild, *secondBuild), 100u)
        << "the two builds show the same contact line";
    EXPECT_EQ(contactLineDifference(*beforeUpdate, *firstBuild), 0u)
        << "the visit that found the new version already showed some of it";
    EXPECT_EQ(contactLineDifference(*afterUpdate, *secondBuild), 0u)
        << "the second visit does not show the new version";
}

// A tablet takes an installed app back from the background without loading
// its page again: the page looks for a new version when shown again.
TEST(SiteShownAgain, LooksForANewVersion) {
    expectANewVersionFetchedWhenShownAgain("chromium", "", std::chrono::seconds(600));
}

// An installed site whose server starts answering wrongly: the new version
// that it serves is refused, its files failing their check, and the
// installed one keeps running, whole; a browser that never saw the site is
// told what the server does.
TEST_F(Site, AnInstalledAppKeepsItsVersionWhenItsServerAnswersWrongly) {
    const std::string url = server.url();
    const std::string out = folder.path().string();
    PageDriver first = runInChromium("site", {url, out});
    ASSERT_TRUE(first.succeeded()) << first.report();
    ASSERT_EQ(first.fact("controlled after a reload"), "true") << first.report();

    // The next version at the same address, its program's files answered
    // by a sign-in page.
    UnzippedSite second(PLAVORIN_WEB_SECOND_ZIP);
    ASSERT_TRUE(second.ok()) << second.error();
    server.stop();
    server.serve(second.path());
    server.addServerLines(NginxServer::signInPageFor("\\.(wasm|data)$"));
    ASSERT_TRUE(server.start()) << server.errorLog();
    PageDriver kept = runInChromium("kept-version", {url, out});
    ASSERT_TRUE(kept.succeeded()) << kept.report();
    EXPECT_EQ(kept.fact("new version"), "redundant") << kept.report();
    EXPECT_EQ(kept.fact("controlled after the look"), "true");
    EXPECT_EQ(kept.fact("caches after the look"), cacheList(url, site.version()));

    std::optional<Screenshot> firstVisit = picture(first, "site-first-visit");
    std::optional<Screenshot> keptVisit = picture(kept, "kept-first-visit");
    std::optional<Screenshot> board = picture(kept, "kept-board-347");
    ASSERT_TRUE(firstVisit && keptVisit && board) << kept.report();
    EXPECT_EQ(contactLineDifference(*keptVisit, *firstVisit), 0u) << "not the installed version";
    EXPECT_EQ(contactLineDifference(*board, *firstVisit), 0u) << "not the installed version";
    BoardPictures pictures((folder / "resources").string());
    EXPECT_EQ(pictures.boardOf(347, false)(*board), "");
    // Its words are the broken servers' test's.
    const std::string message = kept.fact("message");
    EXPECT_NE(message.find("page web"), std::string::npos) << kept.report();
    EXPECT_NE(message.find("plavorin.wasm"), std::string::npos) << kept.report();
}

// Where the browser offers no service worker, or refuses to register it,
// the site runs online as a plain page of the server.
TEST_F(Site, RunsOnlineWithoutAServiceWorker) {
    // What Chromium then says of installing the site: over plain http, the
    // reason; a registration refused leaves the site installable.
    struct Case {
        const char* how;
        const char* offered;
        const char* installability;
    };
    for (const Case& refusal : {Case{"insecure", "false", "[\"not-from-secure-origin\"]"},
                                Case{"refused", "true", "[]"}}) {
        SCOPED_TRACE(refusal.how);
        PageDriver page({"chromium-full", "refused", server.url(), refusal.how,
                         folder.path().string()});
        ASSERT_TRUE(page.succeeded()) << page.report();
        expectNoPolicyViolation(page);
        EXPECT_EQ(page.fact("service worker offered"), refusal.offered);
        EXPECT_EQ(page.fact("controlled"), "false");
        EXPECT_EQ(page.fact("installability errors"), refusal.installability);
        EXPECT_EQ(page.consoleText(), assetLines + generationLines({0, 347}));
        std::optional<Screenshot> board = picture(page, "board-347");
        ASSERT_TRUE(board) << page.report();
        BoardPictures pictures((folder / "resources").string());
        EXPECT_EQ(pictures.boardOf(347, false)(*board), "");
    }
}

// A child's quick double tap on a « ? » is two taps: the page neither
// zooms nor scrolls, and nothing is selected.
TEST_F(Site, ADoubleTapNeitherZoomsNorSelects) {
    PageDriver page({"chromium", "taps", server.url()});
    ASSERT_TRUE(page.succeeded()) << page.report();
    expectNoPolicyViolation(page);
    EXPECT_EQ(page.fact("zoom"), "1");
    EXPECT_EQ(page.fact("selection"), "\"\"");
    EXPECT_EQ(page.fact("scroll"), "[0,0,0,0]");
    // Headless Chromium zooms on no gesture of its own, guarded or not: the
    // guards themselves, as the page applies them from its style sheet. A
    // double tap does not zoom (touch-action), and the viewport leaves
    // pinch-zoom open to a pupil with low vision.
    EXPECT_EQ(page.fact("touch guards"),
              "position=fixed; overflow=hidden; touch-action=manipulation; user-select=none; "
              "overscroll-behavior=none; touch-action=none; "
              "user-select=none; width=device-width, initial-scale=1");
}
