#include "PageChecks.h"

#include "BoardPictures.h"
#include "ExpectedOutput.h"
#include "NginxServer.h"
#include "PagePicture.h"
#include "ScreenLayout.h"
#include "UnzippedSite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using namespace layout;

// Text edges blended over coloured buttons come out a level apart from the
// native program's, on a few hundred pixels.
const int levelTolerance = 8;
const double differingShare = 0.005;

const char* const failureDir = PLAVORIN_WEB_TEST_DIR "/failures";

std::string failurePath(const std::string& name) {
    std::filesystem::create_directories(failureDir);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = test->name();
    // A parameterised test's name holds a slash.
    for (char& c : testName)
        if (c == '/')
            c = '-';
    return std::string(failureDir) + "/" + test->test_suite_name() + "." + testName + "-" +
           name + ".png";
}

// The UTF-8 of the report that the native program writes in Latin-1 when
// resources/unite.png is damaged.
std::string damagedPictureReport() {
    return crashReportOpeningInUtf8() + "resources/unite.png";
}

// What the program writes to its console before it stops on it.
std::string damagedPictureConsole() {
    return "resources/Square.ttf charge\n"
           "resources/Inversionz.ttf charge\n"
           "resources/cour.ttf charge\n"
           "resources/centaines.png charge\n"
           "resources/dizaines.png charge\n"
           "Erreur Texture\n";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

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
    EXPECT_LE(differing, allowed) << "pictures in " << failureDir;
}

void expectTheNativeSessionsPictures(Learner& learner, const PageDriver& page) {
    ProgramWindow& window = learner.window();
    const BoardPictures& pictures = learner.pictures();

    ScreenCheck empty = allOf({exerciseScreenShown(), pictures.boardOf(0, false)});
    ASSERT_TRUE(window.waitUntilStill("the exercise screen with an empty board", empty));
    expectSamePicture(page, "empty", window.lastCapture(), empty);

    ASSERT_TRUE(learner.typeNumber("347"));
    window.pressKeys({"Return"});
    ScreenCheck board = allOf({pictures.boardOf(347, false), dotsShown(0)});
    ASSERT_TRUE(window.waitUntilStill("the board of 347", board));
    expectSamePicture(page, "board-347", window.lastCapture(), board);

    for (const ButtonPlace* question : {&hundredsQuestion, &tensQuestion, &unitsQuestion}) {
        ASSERT_TRUE(learner.clickButton(*question));
        ASSERT_TRUE(window.waitUntil(question->name, digitRevealedUnder(*question)));
    }
    ScreenCheck revealed = allOf({board, digitRevealedUnder(hundredsQuestion),
                                  digitRevealedUnder(tensQuestion),
                                  digitRevealedUnder(unitsQuestion)});
    ASSERT_TRUE(window.waitUntilStill("347 with its three digits", revealed));
    expectSamePicture(page, "revealed-347", window.lastCapture(), revealed);

    EXPECT_EQ(learner.closeAndReadOutput(), assetLines + generationLines({0, 347}));
}

void expectConsoleLines(const PageDriver& page, const std::string& expected, ConsoleRead read) {
    std::string seen = page.consoleText();
    if (read == ConsoleRead::fromTheStart) {
        EXPECT_EQ(seen, expected);
        return;
    }
    std::vector<std::string> seenLines = linesOf(seen), expectedLines = linesOf(expected);
    bool endOfExpected = !seenLines.empty() && seenLines.size() <= expectedLines.size() &&
                         std::equal(seenLines.rbegin(), seenLines.rend(), expectedLines.rbegin());
    EXPECT_TRUE(endOfExpected) << "the console's lines:\n" << seen
                               << "are not the end of:\n" << expected;
}

void expectTheKeyboardPath(const PageDriver& page, const std::filesystem::path& resources,
                           ConsoleRead read, LastTab lastTab) {
    const std::string field = "Nombre \xC3\xA0 repr\xC3\xA9senter";
    ASSERT_EQ(page.fact("tab out"), lastTab == LastTab::leavesThePage ? "page" : field)
        << page.report();
    EXPECT_EQ(page.fact("focused at first"), "page");
    const std::string hundreds = "Afficher le chiffre des centaines";
    const std::string tens = "Afficher le chiffre des dizaines";
    const std::string units = "Afficher le chiffre des unit\xC3\xA9s";
    EXPECT_EQ(page.facts("tab"),
              (std::vector<std::string>{field, "G\xC3\xA9n\xC3\xA9rer",
                                        "Passer \xC3\xA0 2 colonnes : dizaines et unit\xC3\xA9s",
                                        hundreds, tens, units}));
    EXPECT_EQ(page.fact("shift tab"), tens);
    EXPECT_EQ(page.facts("status"),
              (std::vector<std::string>{"Dizaines : 4", "Unit\xC3\xA9s : 7"}));
    // A used « ? » leaves the page's layer as it leaves the picture, and the
    // focus goes to the next control still there.
    EXPECT_EQ(page.fact("focused after space"), units);
    EXPECT_EQ(page.fact("focused after enter"), hundreds);

    std::optional<Screenshot> shot = loadPagePicture(page.picture("tens-revealed"));
    ASSERT_TRUE(shot) << page.report();
    BoardPictures pictures(resources.string());
    EXPECT_EQ(allOf({pictures.boardOf(347, false), digitRevealedUnder(tensQuestion),
                     buttonShows(hundredsQuestion, hundredsQuestion.normal)})(*shot),
              "");
    expectConsoleLines(page, assetLines + generationLines({0, 347}), read);
}

void expectTheDamagedPictureReport(const std::string& engine, const std::string& display,
                                   std::chrono::seconds timeout, ConsoleRead read) {
    UnzippedSite site(PLAVORIN_WEB_ZIP);
    ASSERT_TRUE(site.ok()) << site.error();
    NginxServer server;
    server.serve(site.path());
    // The damaged copy in place of plavorin.data, from a location of the
    // server's own.
    server.addServerLines("location = " + std::string(NginxServer::sitePath) +
                          "plavorin.data { alias " +
                          site.damagedData("/resources/unite.png").string() + "; }");
    ASSERT_TRUE(server.start()) << server.errorLog();
    PageDriver page({engine, "message", server.url()}, display, timeout);
    ASSERT_TRUE(page.succeeded()) << page.report();
    EXPECT_EQ(page.fact("message"), jsonString(damagedPictureReport()));
    expectConsoleLines(page, damagedPictureConsole(), read);
}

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

std::string fileUrl(const std::filesystem::path& file) {
    return "file://" + std::filesystem::absolute(file).string();
}
