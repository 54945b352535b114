/*
 * Judges runs of the web page by the driver's printed facts, its console lines and its saved
 * pictures, set against fixed texts, layout checks and captures of the native program. Some checks
 * read a run that the caller has made; others make their own, and those that serve the site unzip
 * it, start nginx and then construct the PageDriver, whose constructor runs the driver to its end.
 * What follows works on stored output and PNG files. A failed ASSERT leaves just the function it
 * stands in, so a caller carries on unless it looks for the failure itself.
 */
#include "PageChecks.h"

#include "BoardPictures.h"
#include "ExpectedOutput.h"
#include "NginxServer.h"
#include "PagePicture.h"
#include "ScreenLayout.h"
#include "UnzippedSite.h"
#include "WorkingFolder.h"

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
// A share, not a count, so that the limit follows the picture's size: 1000 by 800 pixels would
// allow 800000 * 0.005 = 4000 differing ones.
const double differingShare = 0.005;

// Joined by the compiler, so PLAVORIN_WEB_TEST_DIR has to be defined as a quoted string literal.
const char* const failureDir = PLAVORIN_WEB_TEST_DIR "/failures";

std::string failurePath(const std::string& name) {
    std::filesystem::create_directories(failureDir);
    // Null when no test is running, so this may be called from a test's body but not from code
    // outside one.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's names hold slashes.
    std::string testName = std::string(test->test_suite_name()) + "." + test->name();
    // A slash left in would name a subfolder that nobody creates: "Web/Page.Opens/0" becomes
    // "Web-Page.Opens-0". The name argument is not treated, so it must hold no slash.
    for (char& c : testName)
        if (c == '/')
            c = '-';
    return std::string(failureDir) + "/" + testName + "-" + name + ".png";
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

// A newline at the end of the text adds no empty last line, and an empty text gives no lines,
// which callers test for before they use the last one.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Pixels of the picture other than the page's background.
std::size_t pixelsOtherThanTheBackground(const Screenshot& shot) {
    std::size_t count = 0;
    for (unsigned y = 0; y < shot.height(); ++y)
        for (unsigned x = 0; x < shot.width(); ++x)
            count += shot.pixelAt(int(x), int(y)) != background ? 1 : 0;
    return count;
}

} // namespace

void expectSamePicture(const PageDriver& page, const std::string& state,
                       const Screenshot& native, const ScreenCheck& check) {
    // Adds the state's name to the failures reported from here to the end of the function.
    SCOPED_TRACE(state);
    std::optional<Screenshot> shot = loadPagePicture(page.picture(state));
    // Has to stop here, as the picture is dereferenced below.
    ASSERT_TRUE(shot) << "no picture of the page for " << state << "\n" << page.report();
    // A ScreenCheck returns an empty string when the picture passes and what is wrong otherwise,
    // so comparing with "" puts the reason in the failure's message.
    EXPECT_EQ(check(*shot), "") << "the page's picture of " << state;
    std::size_t differing = pixelsDifferingBeyond(*shot, native, levelTolerance);
    // Rounded down. Pictures of different sizes need no test of their own: pixelsDifferingBeyond
    // then returns the pixel count of the larger one, which is above this limit.
    std::size_t allowed = std::size_t(differingShare * native.width() * native.height());
    // Printed on success too, with the count at tolerance 0, to show how near a passing run is to
    // the limit.
    std::cout << state << ": of " << native.width() * native.height() << " pixels, "
              << pixelsDifferingBeyond(*shot, native, 0)
              << " differ from the native program's, " << differing << " by more than "
              << levelTolerance << " levels\n";
    // Both pictures are kept for comparing by eye, but just when too many pixels differ; a failed
    // check alone saves nothing.
    if (differing > allowed) {
        shot->savePng(failurePath(state + "-page"));
        native.savePng(failurePath(state + "-native"));
    }
    EXPECT_LE(differing, allowed) << "pictures in " << failureDir;
}

void expectTheNativeSessionsPictures(Learner& learner, const PageDriver& page) {
    ProgramWindow& window = learner.window();
    const BoardPictures& pictures = learner.pictures();

    // Each state is first awaited in the native window with a check, then the capture that passed
    // is compared with the page's picture under the same check.
    ScreenCheck empty = allOf({exerciseScreenShown(), pictures.boardOf(0, false)});
    ASSERT_TRUE(window.waitUntilStill("the exercise screen with an empty board", empty));
    expectSamePicture(page, "empty", window.lastCapture(), empty);

    ASSERT_TRUE(learner.typeNumber("347"));
    window.pressKeys({"Return"});
    // The dots follow the digits typed and not yet entered: none are left once Enter has built the
    // board.
    ScreenCheck board = allOf({pictures.boardOf(347, false), dotsShown(0)});
    ASSERT_TRUE(window.waitUntilStill("the board of 347", board));
    expectSamePicture(page, "board-347", window.lastCapture(), board);

    // Each digit is awaited before the next click, so that a click that had no effect is reported
    // under its own button's name.
    for (const ButtonPlace* question : {&hundredsQuestion, &tensQuestion, &unitsQuestion}) {
        ASSERT_TRUE(learner.clickButton(*question));
        ASSERT_TRUE(window.waitUntil(question->name, digitRevealedUnder(*question)));
    }
    // Builds on the check of the board, so revealing the digits must leave the board and the empty
    // entry as they were.
    ScreenCheck revealed = allOf({board, digitRevealedUnder(hundredsQuestion),
                                  digitRevealedUnder(tensQuestion),
                                  digitRevealedUnder(unitsQuestion)});
    ASSERT_TRUE(window.waitUntilStill("347 with its three digits", revealed));
    expectSamePicture(page, "revealed-347", window.lastCapture(), revealed);

    // Comes last because it closes the program. The list starts with 0 since the empty board shown
    // at the start is a generation as well.
    EXPECT_EQ(learner.closeAndReadOutput(), assetLines + generationLines({0, 347}));
}

void expectConsoleLines(const PageDriver& page, const std::string& expected, ConsoleRead read) {
    std::string seen = page.consoleText();
    if (read == ConsoleRead::fromTheStart) {
        EXPECT_EQ(seen, expected);
        return;
    }
    // Compares backwards from the last lines. With A, B, C expected, B, C passes, but A, B fails
    // because its last line is not C. The size test must come before std::equal, which reads as
    // many expected lines as were seen and would otherwise run past the start. An empty console
    // fails, since it proves nothing.
    std::vector<std::string> seenLines = linesOf(seen), expectedLines = linesOf(expected);
    bool endOfExpected = !seenLines.empty() && seenLines.size() <= expectedLines.size() &&
                         std::equal(seenLines.rbegin(), seenLines.rend(), expectedLines.rbegin());
    EXPECT_TRUE(endOfExpected) << "the console's lines:\n" << seen
                               << "are not the end of:\n" << expected;
}

void expectTheKeyboardPath(const PageDriver& page, const std::filesystem::path& resources,
                           ConsoleRead read, LastTab lastTab) {
    // Accents are written as UTF-8 bytes. A hex escape takes in all the hex digits after it, so a
    // letter from a to f right after one would need a new literal.
    const std::string field = "Nombre \xC3\xA0 repr\xC3\xA9senter";
    // A fact that the driver did not print reads as an empty string, so a run that broke off early
    // fails here with its whole report.
    ASSERT_EQ(page.fact("tab out"), lastTab == LastTab::leavesThePage ? "page" : field)
        << page.report();
    EXPECT_EQ(page.fact("focused at first"), "page");
    const std::string hundreds = "Afficher le chiffre des centaines";
    const std::string tens = "Afficher le chiffre des dizaines";
    const std::string units = "Afficher le chiffre des unit\xC3\xA9s";
    // Compares the whole list in the order printed, so a missing, extra or misplaced stop fails.
    EXPECT_EQ(page.facts("tab"),
              (std::vector<std::string>{field, "G\xC3\xA9n\xC3\xA9rer",
                                        "Passer \xC3\xA0 2 colonnes : dizaines et unit\xC3\xA9s",
                                        hundreds, tens, units}));
    // One step back from the units, the last stop in the list above.
    EXPECT_EQ(page.fact("shift tab"), tens);
    // The tens' and units' digits of 347, in the order they were revealed.
    EXPECT_EQ(page.facts("status"),
              (std::vector<std::string>{"Dizaines : 4", "Unit\xC3\xA9s : 7"}));
    // A used « ? » leaves the page's layer as it leaves the picture, and the
    // focus goes to the next control still there.
    EXPECT_EQ(page.fact("focused after space"), units);
    // The tens' and the units' « ? » are both used by now, which leaves the hundreds' one.
    EXPECT_EQ(page.fact("focused after enter"), hundreds);

    std::optional<Screenshot> shot = loadPagePicture(page.picture("tens-revealed"));
    ASSERT_TRUE(shot) << page.report();
    BoardPictures pictures(resources.string());
    // The hundreds' « ? » must still be in its normal state, which shows that Space revealed the
    // tens without touching it.
    EXPECT_EQ(allOf({pictures.boardOf(347, false), digitRevealedUnder(tensQuestion),
                     buttonShows(hundredsQuestion, hundredsQuestion.normal)})(*shot),
              "");
    // A Space or Enter that also built a board would have added a generation line after 347.
    expectConsoleLines(page, assetLines + generationLines({0, 347}), read);
}

void expectTheDamagedPictureReport(const std::string& engine, const std::string& display,
                                   std::chrono::seconds timeout, ConsoleRead read) {
    UnzippedSite site(PLAVORIN_WEB_ZIP);
    ASSERT_TRUE(site.ok()) << site.error();
    NginxServer server;
    // The folder and the extra location are both given before start(). An exact "location =" wins
    // over a prefix in nginx, so this one address gets the damaged copy and the rest of the site
    // stays as unzipped.
    server.serve(site.path());
    // The damaged copy in place of plavorin.data, from a location of the
    // server's own.
    server.addServerLines("location = " + std::string(NginxServer::sitePath) +
                          "plavorin.data { alias " +
                          site.damagedData("/resources/unite.png").string() + "; }");
    ASSERT_TRUE(server.start()) << server.errorLog();
    PageDriver page({engine, "message", server.url()}, display, timeout);
    ASSERT_TRUE(page.succeeded()) << page.report();
    // The report is compared in its JSON form because facts are read line by line: its newlines
    // are escaped, so it fits on the one "message: " line.
    EXPECT_EQ(page.fact("message"), jsonString(damagedPictureReport()));
    expectConsoleLines(page, damagedPictureConsole(), read);
}

void expectANewVersionFetchedWhenShownAgain(const std::string& engine, const std::string& display,
                                            std::chrono::seconds timeout) {
    UnzippedSite site(PLAVORIN_WEB_ZIP), second(PLAVORIN_WEB_SECOND_ZIP);
    ASSERT_TRUE(site.ok()) << site.error();
    ASSERT_TRUE(second.ok()) << second.error();
    // With equal versions, the cache's name at the next opening could not tell which build it came
    // from.
    ASSERT_NE(second.version(), site.version());
    // The folder that nginx serves: a link, which the driver points at the
    // second build while the page is open.
    testing_support::TemporaryFolder links{"plavorin-served-"};
    const std::filesystem::path served = links / "plavorin";
    std::filesystem::create_directory_symlink(site.path(), served);
    NginxServer server;
    server.serve(served);
    ASSERT_TRUE(server.start()) << server.errorLog();
    WorkingFolder folder;
    // The driver gets the link's path and the second build's path, which it needs to switch the
    // folder during the run, and the version to expect.
    PageDriver run({engine, "shown-again", server.url(), folder.path().string(), served.string(),
                    second.path().string(), second.version()},
                   display, timeout);
    ASSERT_TRUE(run.succeeded()) << run.report();
    // An empty list means that no violation was printed; facts() would show each one in the
    // failure.
    EXPECT_EQ(run.facts("csp violation"), std::vector<std::string>()) << run.report();
    EXPECT_EQ(run.fact("looks within a minute"), "0") << run.report();
    EXPECT_EQ(run.fact("looks a minute later"), "1") << run.report();
    EXPECT_EQ(run.fact("controlled at the next opening"), "true");
    // A JSON array with a single name, so the check also fails if the old version's cache is still
    // there beside the new one.
    EXPECT_EQ(run.fact("caches at the next opening"),
              "[\"plavorin " + server.url() + " " + second.version() + "\"]");

    std::optional<Screenshot> before = loadPagePicture(run.picture("shown-again-before"));
    std::optional<Screenshot> updated = loadPagePicture(run.picture("shown-again-updated"));
    std::optional<Screenshot> board = loadPagePicture(run.picture("shown-again-board-52"));
    std::optional<Screenshot> next = loadPagePicture(run.picture("shown-again-next-opening"));
    // The four are dereferenced from here on, so one missing picture ends the check.
    ASSERT_TRUE(before && updated && board && next) << run.report();
    std::cout << engine << ", contact line: " << contactLineDifference(*updated, *before)
              << " pixels differ once the new version is taken, "
              << contactLineDifference(*board, *before) << " after 52 Enter, "
              << contactLineDifference(*next, *before) << " at the next opening\n";
    // The contact line is what tells the two builds apart in a picture: no difference from the
    // first picture means the old version is still shown.
    EXPECT_EQ(contactLineDifference(*updated, *before), 0u)
        << "the visit showed some of the new version";
    EXPECT_EQ(contactLineDifference(*board, *before), 0u)
        << "the visit's board is not the old version's";
    BoardPictures pictures((folder / "resources").string());
    EXPECT_EQ(pictures.boardOf(52, false)(*board), "");
    // The opposite test: enough pixels must change for the new text to be there. A blank page
    // would change them too, which is why the exercise screen is checked next.
    EXPECT_GT(contactLineDifference(*next, *before), 100u)
        << "the next opening does not show the new version";
    EXPECT_EQ(exerciseScreenShown()(*next), "");
}

void expectTheContextToComeBack(const std::string& engine, const std::string& way,
                                const std::string& display, std::chrono::seconds timeout) {
    WorkingFolder folder;
    UnzippedSite site(PLAVORIN_WEB_ZIP);
    ASSERT_TRUE(site.ok()) << site.error();
    NginxServer server;
    server.serve(site.path());
    ASSERT_TRUE(server.start()) << server.errorLog();
    PageDriver page({engine, "context-loss", server.url(), folder.path().string(), way}, display,
                    timeout);
    ASSERT_TRUE(page.succeeded()) << page.report();
    // The driver states this outright, so a missing line, read as an empty string, fails too.
    EXPECT_EQ(page.fact("intro after the loss"), "not seen");

    std::optional<Screenshot> lost = loadPagePicture(page.picture("lost"));
    ASSERT_TRUE(lost) << page.report();
    // Counted before the test so that the number is printed on success as well, and the picture is
    // saved when it is not 0.
    std::size_t shown = pixelsOtherThanTheBackground(*lost);
    std::cout << way << ", while the context is lost: " << shown
              << " pixels other than the background\n";
    if (shown > 0)
        lost->savePng(failurePath("lost"));
    EXPECT_EQ(shown, 0u);

    BoardPictures pictures((folder / "resources").string());
    std::optional<Screenshot> before = loadPagePicture(page.picture("before"));
    ASSERT_TRUE(before) << page.report();
    // Two dots for the 5 and 2 typed but not entered: the loss must not clear a number half typed.
    ScreenCheck state = allOf({pictures.boardOf(347, false), digitRevealedUnder(tensQuestion),
                               dotsShown(2)});
    // Checked first because this picture is the reference for the next comparison; two equally
    // wrong pictures would otherwise match.
    EXPECT_EQ(state(*before), "") << "the page's picture before the loss";
    // The page is compared with itself here, so on failure the file ending in "-native" holds the
    // page's picture from before the loss.
    expectSamePicture(page, "after", *before, state);

    std::optional<Screenshot> board = loadPagePicture(page.picture("board-after"));
    ASSERT_TRUE(board) << page.report();
    EXPECT_EQ(allOf({pictures.boardOf(52, false), dotsShown(0)})(*board), "");
    // Looks at the last line alone, so it does not matter how much of the start the driver read.
    std::vector<std::string> lines = linesOf(page.consoleText());
    ASSERT_FALSE(lines.empty()) << page.report();
    EXPECT_EQ(lines.back(), "Generation : 52");
}

void expectTheMemoryMessage(const std::string& engine, const std::string& url,
                            const std::string& display, std::chrono::seconds timeout) {
    PageDriver page({engine, "no-memory", url}, display, timeout);
    ASSERT_TRUE(page.succeeded()) << page.report();
    // Compared whole, so a change to the page's wording has to be made here too.
    EXPECT_EQ(page.fact("message"),
              jsonString("Plavorin n\u2019a pas pu d\u00e9marrer : l\u2019appareil ne lui a "
                         "pas donn\u00e9 assez de m\u00e9moire. Fermez les autres applications "
                         "et onglets ouverts, puis rechargez la page."));
}

// Escapes newlines, quotes and backslashes and copies other bytes as they are, so UTF-8 accents
// stay unescaped: a"b becomes "a\"b" with its outer quotes.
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
