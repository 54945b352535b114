#include "PageChecks.h"
#include "PageDriver.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <string>

// The keyboard's path through the one-file page's layer in Firefox ESR and
// WebKitGTK, each in a real window on an Xvfb display of the test's own.

class KeyboardInAnotherEngine : public testing::TestWithParam<std::string> {};

TEST_P(KeyboardInAnotherEngine, ReachesEveryControlInOrderAndLeavesThePage) {
    WorkingFolder folder;
    VirtualDisplay display;
    PageDriver page({GetParam(), "keyboard", fileUrl(PLAVORIN_WEB_PAGE), folder.path().string()},
                    display.name(), std::chrono::seconds(840));
    ASSERT_TRUE(page.succeeded()) << page.report();
    // WebKitGTK's console is read from the page's load event on.
    expectTheKeyboardPath(page, folder / "resources",
                          GetParam() == "webkit" ? ConsoleRead::fromTheLoadEvent
                                                 : ConsoleRead::fromTheStart);
}

INSTANTIATE_TEST_SUITE_P(PageLayer, KeyboardInAnotherEngine,
                         testing::Values("firefox", "webkit"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });
