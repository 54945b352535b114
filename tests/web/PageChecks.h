#pragma once

#include "Learner.h"
#include "PageDriver.h"
#include "ScreenChecks.h"
#include "Screenshot.h"

#include <chrono>
#include <filesystem>
#include <string>

// What the web tests check of a page's run, whichever browser drove it.

// The page's picture of a state, which must pass the check that the native
// window's passed, and differ from the native picture on few pixels: at
// most 0.5 % of them by more than 8 levels.
void expectSamePicture(const PageDriver& page, const std::string& state,
                       const Screenshot& native, const ScreenCheck& check);

// The native program, started by an ExerciseScreenFixture, taken through what the
// driver's "session" scenario did (the empty board, 3 4 7 Enter, the three
// "?"), each state's picture compared with the page's; the native program's
// output is checked, the page's console is left to the caller.
void expectTheNativeSessionsPictures(Learner& learner, const PageDriver& page);

// The lines the page's program wrote: all of expected, or where the driver
// may have started reading the console late (WebKitGTK's hook goes in after
// the page's load event, when the one-file page's program has already
// started), the end of expected that holds its last line.
enum class ConsoleRead { fromTheStart, fromTheLoadEvent };
void expectConsoleLines(const PageDriver& page, const std::string& expected, ConsoleRead read);

// The site served by nginx with the bytes of resources/unite.png inside
// plavorin.data all zero, a picture damaged on the server, opened in engine
// (on the X display given): the page shows the native program's crash
// report, and the program's console the files it loaded before it stopped.
void expectTheDamagedPictureReport(const std::string& engine, const std::string& display,
                                   std::chrono::seconds timeout, ConsoleRead read);

// The site served by nginx and visited twice in engine, its worker then in
// control; the site's second build put into the server's folder while the
// page is open, and the page hidden and shown again, as a tablet does with
// an app it takes back from the background: within a minute of its last
// look for a new version, the page fetches nothing; a minute later by its
// clock, it fetches the new version whole, and the visit goes on with the
// old one (its contact line, and 52 Enter's board); the next opening shows
// the new one.
void expectANewVersionFetchedWhenShownAgain(const std::string& engine, const std::string& display,
                                            std::chrono::seconds timeout);

// The site served by nginx, opened in engine (on the X display given), its
// WebGL context lost in the background on the board of 347 with its tens'
// digit revealed and 5 2 typed (driver.js's "context-loss", way
// "given-back" or "never"): the page shows its background alone meanwhile,
// then the same picture again, with no intro, and Enter builds the board
// of 52.
void expectTheContextToComeBack(const std::string& engine, const std::string& way,
                                const std::string& display, std::chrono::seconds timeout);

// The page at url, opened in engine (on the X display given), in a browser
// that refuses the program's WebAssembly its memory (driver.js's
// "no-memory"): the page says so in French.
void expectTheMemoryMessage(const std::string& engine, const std::string& url,
                            const std::string& display, std::chrono::seconds timeout);

// The driver's "keyboard" scenario in any engine, read from the console
// from read on: the focus nowhere at first, digits and Enter building their
// board; Tab through the entry field and the buttons over the controls in
// the screen's order, Shift+Tab back; Space on the tens' « ? » and Enter on
// the units' one reveal their digits in the picture and say so, and build
// no board; then Tab leaves the page. resources is where the program's
// pictures are, for the check of the board. A browser with no control of
// its own to take the focus after the page's last one (WebKitGTK's
// MiniBrowser) brings it round to the page's first: wrapsAround.
enum class LastTab { leavesThePage, wrapsAround };
void expectTheKeyboardPath(const PageDriver& page, const std::filesystem::path& resources,
                           ConsoleRead read, LastTab lastTab = LastTab::leavesThePage);

// A JSON string as the driver prints it, for text without escapes of its own.
std::string jsonString(const std::string& text);

// The address of a file on this machine.
std::string fileUrl(const std::filesystem::path& file);
