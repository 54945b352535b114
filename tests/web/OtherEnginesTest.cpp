#include "BoardPictures.h"
#include "ExerciseScreenFixture.h"
#include "ExpectedOutput.h"
#include "NginxServer.h"
#include "PageChecks.h"
#include "PageDriver.h"
#include "PagePicture.h"
#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "UnzippedSite.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

// The browser build's pages in Firefox ESR and in WebKitGTK, Safari's engine
// (every iPad browser is WebKit), each in a real window on an Xvfb display
// of the test's own, driven by driver.js: the one-file page from file://
// and the site served by nginx, against the native program; their French
// messages; and a reload of the site with its server stopped.

namespace {

using std::chrono::seconds;

const std::vector<std::string> engines = {"firefox", "webkit"};

// Firefox hands puppeteer every console line; WebKitGTK's are read by a hook
// that driver.js puts in after the page's load event.
ConsoleRead consoleReadBy(const std::string& engine) {
    return engine == "webkit" ? ConsoleRead::fromTheLoadEvent : ConsoleRead::fromTheStart;
}

// A browser's start, llvmpipe's drawing and a session's waits, on a busy
// machine.
const seconds engineRunTimeout(840);

PageDriver runEngine(const std::string& engine, const VirtualDisplay& display,
                     std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), engine);
    return PageDriver(arguments, display.name(), engineRunTimeout);
}

// The site of the browser build served by nginx.
struct ServedSite {
    ServedSite() {
        EXPECT_TRUE(files.ok()) << files.error();
        server.serve(files.path());
        EXPECT_TRUE(server.start()) << server.errorLog();
    }

    UnzippedSite files{PLAVORIN_WEB_ZIP};
    NginxServer server;
};

// What the page says when the browser offers no WebGL.
const std::string noWebGLMessage =
    "Plavorin a besoin de WebGL pour dessiner, et ce navigateur ne le propose pas "
    "ou l\u2019a d\u00e9sactiv\u00e9. Essayez un autre navigateur, ou activez "
    "l\u2019acc\u00e9l\u00e9ration mat\u00e9rielle dans ses r\u00e9glages.";

struct EnginePage {
    std::string engine;
    // The split page served by nginx, or the one-file page from file://.
    bool site;
};

void PrintTo(const EnginePage& page, std::ostream* out) {
    *out << page.engine << (page.site ? ", the site" : ", the one-file page");
}

std::string testName(const testing::TestParamInfo<EnginePage>& info) {
    return info.param.engine + (info.param.site ? "_Site" : "_OneFilePage");
}

std::string engineName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// The page's intro against the native program's, from a start of its own
// on the display given: the session's program is past its intro. The
// driver may have seen the page only once its intro was over (its
// navigation returns at the load event): that is printed.
void expectTheNativeIntro(const PageDriver& page, const VirtualDisplay& display) {
    if (page.fact("intro") == "missed") {
        std::cout << "intro: over before the driver saw it still, not compared\n";
        return;
    }
    WorkingFolder folder;
    ProgramProcess program(display, folder);
    ProgramWindow window = ProgramWindow::find(display.name());
    ASSERT_TRUE(window.waitUntilStill("the title and the author line", introShown()));
    expectSamePicture(page, "intro", window.lastCapture(), introShown());
    window.close();
    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
}

} // namespace

// The native program's run comes from ExerciseScreenFixture, on its own display;
// the browser's window opens on another.
class PageInAnotherEngine : public ExerciseScreenFixture,
                            public testing::WithParamInterface<EnginePage> {
protected:
    VirtualDisplay browserDisplay;
};

TEST_P(PageInAnotherEngine, ShowsTheNativeProgramsPicturesThroughASession) {
    std::optional<ServedSite> site;
    std::string url = fileUrl(PLAVORIN_WEB_PAGE);
    if (GetParam().site)
        url = site.emplace().server.url();
    PageDriver run = runEngine(GetParam().engine, browserDisplay,
                               {"session", url, folder.path().string()});
    ASSERT_TRUE(run.succeeded()) << run.report();
    expectConsoleLines(run, assetLines + generationLines({0, 347}),
                       consoleReadBy(GetParam().engine));
    // The browser's window is closed: its display takes the native intro.
    expectTheNativeIntro(run, browserDisplay);
    expectTheNativeSessionsPictures(*learner, run);
}

INSTANTIATE_TEST_SUITE_P(Engines, PageInAnotherEngine,
                         testing::Values(EnginePage{"firefox", false}, EnginePage{"firefox", true},
                                         EnginePage{"webkit", false}, EnginePage{"webkit", true}),
                         testName);

class OneFilePageInAnotherEngine : public testing::TestWithParam<std::string> {};

TEST_P(OneFilePageInAnotherEngine, WithoutWebGLSaysSoInFrench) {
    VirtualDisplay display;
    PageDriver run = runEngine(GetParam(), display,
                               {"message", fileUrl(PLAVORIN_WEB_PAGE), "--no-webgl"});
    ASSERT_TRUE(run.succeeded()) << run.report();
    EXPECT_EQ(run.fact("message"), jsonString(noWebGLMessage));
    EXPECT_EQ(run.consoleText(), "") << "the program started without WebGL";
}

INSTANTIATE_TEST_SUITE_P(Engines, OneFilePageInAnotherEngine, testing::ValuesIn(engines),
                         engineName);

class SiteInAnotherEngine : public testing::TestWithParam<std::string> {
protected:
    WorkingFolder folder;
    VirtualDisplay display;
};

TEST_P(SiteInAnotherEngine, DamagedPictureShowsTheCrashReport) {
    expectTheDamagedPictureReport(GetParam(), display.name(), engineRunTimeout,
                                  consoleReadBy(GetParam()));
}

// Served from the cache of a service worker that controls the page, the
// program runs as it did online.
void expectTheOfflineReloadRuns(const std::string& engine, const PageDriver& run,
                                const WorkingFolder& folder) {
    EXPECT_EQ(run.fact("offline reload"), "runs") << run.report();
    // The first visit, the one online that the service worker serves, and
    // the one offline.
    expectConsoleLines(run, assetLines + generationLines({0}) + assetLines +
                            generationLines({0}) + assetLines + generationLines({0, 347}),
                       consoleReadBy(engine));
    std::optional<Screenshot> shot = loadPagePicture(run.picture("offline-board-347"));
    ASSERT_TRUE(shot) << run.report();
    BoardPictures pictures((folder / "resources").string());
    EXPECT_EQ(pictures.boardOf(347, false)(*shot), "");
}

// The site's service worker controls the page from the second visit on, and
// a reload with the server stopped runs the program from its cache.
TEST_P(SiteInAnotherEngine, ReloadsWithItsServerStopped) {
    ServedSite site;
    // The driver stops the server between the visits and the reload.
    PageDriver run = runEngine(GetParam(), display,
                               {"offline-reload", site.server.url(), folder.path().string(),
                                std::to_string(site.server.processId())});
    ASSERT_TRUE(run.succeeded()) << run.report();
    std::cout << GetParam() << ", service worker: " << run.fact("service worker")
              << "; reloaded with nginx stopped: " << run.fact("offline reload") << '\n';
    ASSERT_EQ(run.fact("service worker"), "controls the page") << run.report();
    expectTheOfflineReloadRuns(GetParam(), run, folder);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteInAnotherEngine, testing::ValuesIn(engines), engineName);

// WebKit looks for a new worker only when a page loads, and an iPad takes
// an app back from the background without loading it: the page looks
// itself when shown again. Safari's engine, where it matters.
TEST(SiteInWebKit, LooksForANewVersionWhenShownAgain) {
    VirtualDisplay display;
    expectANewVersionFetchedWhenShownAgain("webkit", display.name(), engineRunTimeout);
}

// WebKitGTK's driver runs no script before the page's own: Firefox alone
// has its WebAssembly refused its memory.
TEST(SiteInFirefox, WithoutMemoryForItsProgramSaysSoInFrench) {
    VirtualDisplay display;
    ServedSite site;
    expectTheMemoryMessage("firefox", site.server.url(), display.name(), engineRunTimeout);
}

// The WebGL context taken from the page, given back or never: the site
// comes back to the same board.
struct ContextLoss {
    std::string engine;
    std::string way;
};

void PrintTo(const ContextLoss& loss, std::ostream* out) {
    *out << loss.engine << ", " << loss.way;
}

class SiteLosingItsContextInAnotherEngine : public testing::TestWithParam<ContextLoss> {
protected:
    VirtualDisplay display;
};

TEST_P(SiteLosingItsContextInAnotherEngine, ShowsTheSameBoardAgainWithoutTheIntro) {
    expectTheContextToComeBack(GetParam().engine, GetParam().way, display.name(),
                               engineRunTimeout);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, SiteLosingItsContextInAnotherEngine,
    testing::Values(ContextLoss{"firefox", "given-back"}, ContextLoss{"firefox", "never"},
                    ContextLoss{"webkit", "given-back"}, ContextLoss{"webkit", "never"}),
    [](const testing::TestParamInfo<ContextLoss>& info) {
        return info.param.engine + (info.param.way == "never" ? "_NeverGivenBack" : "_GivenBack");
    });
