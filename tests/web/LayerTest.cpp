#include "NginxServer.h"
#include "PageChecks.h"
#include "PageDriver.h"
#include "UnzippedSite.h"
#include "WorkingFolder.h"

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
