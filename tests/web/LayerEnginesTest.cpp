#include "PageChecks.h"
#include "PageDriver.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

// The keyboard's path through the one-file page's layer in Firefox ESR and
// WebKitGTK, each in a real window on an Xvfb display of the test's own.

class KeyboardInAnotherEngine : public testing::TestWithParam<std::string> {};

TEST_P(KeyboardInAnotherEngine, ReachesEveryControlInOrderAndLeavesThePage) {
    WorkingFolder folder;
    VirtualDisplay display;
    PageDriver page({GetParam(), "keyboard", fileUrl(PLAVORIN_WEB_PAGE), folder.path().string()},
                    display.name(), std::chrono::seconds(840));
    ASSERT_TRUE(page.succeeded()) << page.report();
    // WebKitGTK's console is read from the page's load event on, and its
    // MiniBrowser, with no control of its own to take the focus, hands it
    // back to the page's first.
    bool webkit = GetParam() == "webkit";
    expectTheKeyboardPath(page, folder / "resources",
                          webkit ? ConsoleRead::fromTheLoadEvent : ConsoleRead::fromTheStart,
                          webkit ? LastTab::wrapsAround : LastTab::leavesThePage);
}

INSTANTIATE_TEST_SUITE_P(PageLayer, KeyboardInAnotherEngine,
                         testing::Values("firefox", "webkit"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// Orca, Debian's screen reader, reading the one-file page in Firefox ESR
// through the accessibility bus, its speech taken from its own debug log:
// the landmark and heading as the page loads, the field as a password field
// whose typed digits are dots, the buttons by their names, and the status
// after each action. No digit is spoken before its column shows it.
// Disabled: it has not yet read this page through. Orca now starts and
// speaks the page's landmark, heading, field and buttons, but Tab during
// the intro leaves the page for Firefox's toolbar, where some stops are
// spoken and some are not, so the way back to the page stalls. The virtual
// screen reader's test (LayerTest.cpp) reads the page in its place. Run it
// by hand with --gtest_also_run_disabled_tests, with orca, at-spi2-core and
// dbus-x11 installed.
TEST(PageLayerWithOrca, DISABLED_SpeaksTheControlsAndTheStatusAndNeverTheTypedDigits) {
    WorkingFolder folder;
    VirtualDisplay display;
    PageDriver page({"firefox", "orca", fileUrl(PLAVORIN_WEB_PAGE), folder.path().string()},
                    display.name(), std::chrono::seconds(840));
    ASSERT_TRUE(page.succeeded()) << page.report();
    std::vector<std::string> speech = page.facts("speech");
    std::string spoken;
    for (const std::string& line : speech)
        spoken += line + "\n";
    std::cout << "Orca spoke:\n" << spoken;
    EXPECT_EQ(page.facts("step"),
              (std::vector<std::string>{"loaded", "exercise screen", "field", "typed", "board",
                                        "tens", "revealed"}));
    for (const char* words :
         {"Page has 1 landmark, 1 heading.", "Nombre \xC3\xA0 repr\xC3\xA9senter password text",
          "Nouveau tableau, 3 colonnes", "Afficher le chiffre des dizaines push button.",
          "Dizaines : 4"})
        EXPECT_NE(spoken.find(words), std::string::npos) << words;
    // Up to the revealed tens, neither the typed number nor any of its
    // digits alone, as key echo would say them.
    for (const std::string& line : speech) {
        if (line.find("Dizaines : 4") != std::string::npos)
            break;
        EXPECT_EQ(line.find("347"), std::string::npos) << line;
        EXPECT_NE(line.find_first_not_of("0123456789 "), std::string::npos) << line;
    }
}
