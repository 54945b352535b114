#include "NginxServer.h"
#include "PageDriver.h"
#include "TemporaryFolder.h"
#include "VirtualDisplay.h"

#include <filesystem>
#include <gtest/gtest.h>

// driver.js itself, in each engine, on controls.html, a page that logs what
// reaches it: the keys, click, tap and change of visibility that the tests
// of the keyboard path and of a hidden page are written with, as each
// engine's driver delivers them; and nginx made to break a site with lines
// of configuration of the test's own, as the tests of such servers do.

namespace {

using std::chrono::seconds;
using testing_support::TemporaryFolder;

// The page's log: Tab, Tab, Shift+Tab, Space and Enter on the focused
// button, 7, a click, a tap, the page hidden and shown.
std::string controlsLog(const std::string& engine) {
    // WebKitGTK's driver gives the page a tap as the mouse's, and Tab with
    // Shift as a key named "Unidentified", of Tab's keyCode.
    const bool webkit = engine == "webkit";
    const std::string tapPointer = webkit ? "mouse" : "touch";
    const std::string shiftTab = webkit ? "\"Unidentified\"" : "\"Tab\"";
    return "key \"Tab\" (9) on the page\n"
           "focus first\n"
           "key \"Tab\" (9) on first\n"
           "focus second\n"
           "key " + shiftTab + " (9) with shift on second\n"
           "focus first\n"
           "key \" \" (32) on first\n"
           "click on first from the keyboard\n"
           "key \"Enter\" (13) on first\n"
           "click on first from the keyboard\n"
           "key \"7\" (55) on first\n"
           "mouse down at 300,200\n"
           "click on area at 300,200\n" +
           tapPointer + " down at 100,250\n"
           "click on area at 100,250\n"
           "visibility hidden true\n"
           "visibility visible false\n";
}

} // namespace

class Driver : public testing::TestWithParam<std::string> {};

TEST_P(Driver, DeliversKeysPointersAndVisibilityAndReadsABrokenServer) {
    TemporaryFolder page{"plavorin-controls-"};
    std::filesystem::copy_file(PageDriver::folder() / "controls.html", page / "index.html");
    NginxServer server;
    server.serve(page.path());
    // A sign-in page in place of the program's files, a file lost, and a
    // policy that refuses every picture on the site's own files.
    server.addServerLines(NginxServer::signInPageFor("\\.(wasm|data)$"));
    server.addServerLines("location = " + std::string(NginxServer::sitePath) +
                          "gone.png { return 404; }");
    server.addSiteLines("add_header Content-Security-Policy \"img-src 'none'\" always;");
    ASSERT_TRUE(server.start()) << server.errorLog();

    VirtualDisplay display;
    PageDriver run({GetParam(), "controls", server.url()}, display.name(), seconds(600));
    ASSERT_TRUE(run.succeeded()) << run.report();
    EXPECT_EQ(run.consoleText(), controlsLog(GetParam())) << run.report();
    EXPECT_EQ(run.facts("answer"), (std::vector<std::string>{"plavorin.wasm 200 text/html",
                                                              "plavorin.data 200 text/html",
                                                              "gone.png 404 text/html"}));
    EXPECT_EQ(run.fact("policy"), "img-src 'none'");
    EXPECT_NE(run.fact("csp violation").find("img-src"), std::string::npos) << run.report();
}

INSTANTIATE_TEST_SUITE_P(Engines, Driver, testing::Values("chromium", "firefox", "webkit"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });
