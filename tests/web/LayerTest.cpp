#include "NginxServer.h"
#include "PageChecks.h"
#include "PageDriver.h"
#include "UnzippedSite.h"
#include "WorkingFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

// The page's layer for a keyboard and a screen reader, in headless
// Chromium: what its accessibility tree offers a screen reader, axe-core's
// rules, and the keyboard's path through the one-file page and the site.

namespace {

const std::string pageUrl = fileUrl(PLAVORIN_WEB_PAGE);

bool holdsADigit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& seen : lines)
        if (seen == line)
            return true;
    return false;
}

} // namespace

// With 3 4 7 typed into the field, and with their board: the landmark, the
// heading, the picture, the field as a password field and every button by
// its name; the typed number in no name and no value, and the field's
// digits never.
TEST(PageLayer, ChromiumsTreeNamesEveryControlAndNeverTheTypedNumber) {
    PageDriver page({"chromium", "tree", pageUrl});
    ASSERT_TRUE(page.succeeded()) << page.report();
    for (const std::string when : {"typed", "board"}) {
        SCOPED_TRACE(when);
        std::vector<std::string> tree = page.facts("tree " + when);
        for (const std::string& line : tree)
            std::cout << when << ": " << line << '\n';
        for (const char* node :
             {"main \"\" \"\"", "heading \"Plavorin : la num\xC3\xA9ration en base dix\" \"\"",
              "image \"Tableau de num\xC3\xA9ration : les blocs de chaque colonne et, sous "
              "chacune, son bouton \xC2\xAB ? \xC2\xBB\" \"\"",
              "button \"G\xC3\xA9n\xC3\xA9rer\" \"\"",
              "button \"Passer \xC3\xA0 2 colonnes : dizaines et unit\xC3\xA9s\" \"\"",
              "button \"Afficher le chiffre des centaines\" \"\"",
              "button \"Afficher le chiffre des dizaines\" \"\"",
              "button \"Afficher le chiffre des unit\xC3\xA9s\" \"\"",
              "status \"\" \"\""})
            EXPECT_TRUE(contains(tree, node)) << node;
        bool fieldFound = false;
        for (const std::string& line : tree) {
            if (line.rfind("textbox \"Nombre \xC3\xA0 repr\xC3\xA9senter\"", 0) == 0)
                fieldFound = true;
            EXPECT_EQ(line.find("347"), std::string::npos) << line;
            if (line.rfind("textbox", 0) == 0) {
                EXPECT_FALSE(holdsADigit(line)) << line;
            }
        }
        EXPECT_TRUE(fieldFound) << "no entry field in the tree";
    }
    // The board's columns in words, as a sighted pupil sees them.
    std::vector<std::string> board = page.facts("tree board");
    EXPECT_TRUE(contains(board, "listitem \"\" \"\""));
    EXPECT_TRUE(contains(board, "StaticText \"Dizaines : 4 barres, chiffre cach\xC3\xA9\" \"\""));
    EXPECT_TRUE(contains(board, "StaticText \"Nouveau tableau, 3 colonnes\" \"\""));
    EXPECT_EQ(page.fact("page text").find("347"), std::string::npos) << page.fact("page text");
}

// axe-core with WCAG 2.2's target size on, on a board in three columns and
// in two: no violation. A bare canvas would pass too: the tree test checks
// that the layer is there.
TEST(PageLayer, AxeCoreFindsNoViolationInEitherMode) {
    PageDriver page({"chromium", "axe", pageUrl});
    ASSERT_TRUE(page.succeeded()) << page.report();
    for (const std::string when : {"three columns", "two columns"}) {
        std::cout << "axe, " << when << ": violations " << page.fact("axe violations " + when)
                  << "\n  passes " << page.fact("axe passes " + when) << '\n';
        EXPECT_EQ(page.fact("axe violations " + when), "[]") << when;
        for (const std::string rule : {"\"target-size\"", "\"region\"", "\"meta-viewport\"",
                                       "\"button-name\"", "\"label\""})
            EXPECT_NE(page.fact("axe passes " + when).find(rule), std::string::npos)
                << rule << " not checked, " << when;
    }
}

// A screen reader reading the site as nginx serves it, in Chromium: the
// virtual screen reader (@guidepup/virtual-screen-reader, driver.js's
// reader) walks the page with its next, then back with its previous, and
// follows the keys: Tab to the field, 3 4 7 and Enter, Tab to the tens'
// « ? » and Space. It hears the landmark, the heading, the field by its
// name, each button by its name and the status after each action; the
// field never holds a digit, and the typed number is spoken nowhere.
TEST(PageLayer, AScreenReaderHearsTheControlsAndTheStatusAndNeverTheTypedNumber) {
    UnzippedSite site(PLAVORIN_WEB_ZIP);
    ASSERT_TRUE(site.ok()) << site.error();
    NginxServer server;
    server.serve(site.path());
    ASSERT_TRUE(server.start()) << server.errorLog();
    PageDriver page({"chromium", "reader", server.url()});
    ASSERT_TRUE(page.succeeded()) << page.report();
    std::vector<std::string> spoken;
    for (const std::string step : {"next", "previous", "typed", "board", "revealed", "columns"})
        for (const std::string& phrase : page.facts("reader " + step)) {
            std::cout << step << ": " << phrase << '\n';
            spoken.push_back(phrase);
        }
    const std::string field = "Nombre \xC3\xA0 repr\xC3\xA9senter, ";
    const std::string generate = "button, G\xC3\xA9n\xC3\xA9rer";
    const std::string mode = "button, Passer \xC3\xA0 2 colonnes : dizaines et unit\xC3\xA9s";
    const std::string hundreds = "button, Afficher le chiffre des centaines";
    const std::string tens = "button, Afficher le chiffre des dizaines";
    const std::string units = "button, Afficher le chiffre des unit\xC3\xA9s";
    std::vector<std::string> walk = page.facts("reader next");
    ASSERT_GE(walk.size(), 10u);
    // The field before any digit: no dot. With its three dots further on:
    // a dot for each digit, as the picture shows them.
    const std::string dot = "\xE2\x80\xA2";
    auto dotsIn = [&dot](const std::string& phrase) {
        std::size_t count = 0;
        for (std::size_t at = phrase.find(dot); at != std::string::npos;
             at = phrase.find(dot, at + dot.size()))
            ++count;
        return count;
    };
    EXPECT_EQ(dotsIn(walk[4]), 0u) << walk[4];
    walk[4] = walk[4].substr(0, field.size());
    EXPECT_EQ(std::vector<std::string>(walk.begin(), walk.begin() + 10),
              (std::vector<std::string>{
                  "document", "main",
                  "heading, Plavorin : la num\xC3\xA9ration en base dix, level 1",
                  "image, Tableau de num\xC3\xA9ration : les blocs de chaque colonne et, "
                  "sous chacune, son bouton \xC2\xAB ? \xC2\xBB",
                  field, generate, mode, hundreds, tens, units}));
    EXPECT_EQ(page.facts("reader next").back(), "end of document");
    // Back with previous: the same items, from the last to the first.
    std::vector<std::string> back = page.facts("reader previous");
    std::reverse(back.begin(), back.end());
    std::vector<std::string> forth = page.facts("reader next");
    forth.pop_back();
    EXPECT_EQ(back, forth);
    std::vector<std::string> typed = page.facts("reader typed");
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.back().rfind(field, 0), 0u) << typed.back();
    EXPECT_EQ(dotsIn(typed.back()), 3u) << typed.back();
    EXPECT_EQ(page.facts("reader board"),
              (std::vector<std::string>{"polite: Nouveau tableau, 3 colonnes", generate, mode,
                                        hundreds, tens}));
    std::vector<std::string> revealed = page.facts("reader revealed");
    ASSERT_FALSE(revealed.empty());
    EXPECT_EQ(revealed.front(), "polite: Dizaines : 4");
    for (const std::string& phrase : spoken) {
        EXPECT_EQ(phrase.find("347"), std::string::npos) << phrase;
        EXPECT_NE(phrase.find_first_not_of("0123456789 "), std::string::npos) << phrase;
        if (phrase.rfind(field, 0) == 0) {
            EXPECT_FALSE(holdsADigit(phrase)) << phrase;
        }
    }
}

class KeyboardInChromium : public testing::TestWithParam<bool> {};

TEST_P(KeyboardInChromium, ReachesEveryControlInOrderAndLeavesThePage) {
    WorkingFolder folder;
    std::string url = pageUrl;
    UnzippedSite site(PLAVORIN_WEB_ZIP);
    NginxServer server;
    if (GetParam()) {
        ASSERT_TRUE(site.ok()) << site.error();
        server.serve(site.path());
        ASSERT_TRUE(server.start()) << server.errorLog();
        url = server.url();
    }
    PageDriver page({"chromium", "keyboard", url, folder.path().string()});
    ASSERT_TRUE(page.succeeded()) << page.report();
    expectTheKeyboardPath(page, folder / "resources", ConsoleRead::fromTheStart);
}

INSTANTIATE_TEST_SUITE_P(PageLayer, KeyboardInChromium, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Site" : "OneFilePage");
                         });
