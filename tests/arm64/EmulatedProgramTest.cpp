// The arm64 program of the Raspberry Pi package, run with qemu-aarch64-static
// on this machine, must do what the native program does: open its window,
// load the six files, show the exercise screen after the intro, build the
// board of a typed number pixel for pixel as the native program draws it,
// and end with status 0 when its window is closed.

#include "BoardPictures.h"
#include "ExpectedOutput.h"
#include "ProgramRun.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "ScreenLayout.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const char* const emulator = "qemu-aarch64-static";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What one run of a program went through, and how long it took.
struct RunRecord {
    std::string name;
    double secondsToWindow = 0;
    // From the window's appearance to the end of the intro, then to the
    // exercise screen once the fade after it is over.
    double secondsToIntroEnd = 0;
    double secondsToExerciseScreen = 0;
    Screenshot settledBoard;
    int exitStatus = ChildProcess::stillRunning;
    std::string output;
    std::string errors;
};

class EmulatedProgram : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(PLAVORIN_ARM64_BINARY))
            GTEST_SKIP() << "no arm64 build at " << PLAVORIN_ARM64_BINARY
                         << ": bash tools/build-arm64.sh makes it";
        if (runCommand({"sh", "-c", std::string("command -v ") + emulator}, "", seconds(10))
                .status != 0)
            GTEST_SKIP() << emulator << " is not installed: bash tools/build-arm64.sh installs it";
    }

    // Starts the program, waits for its exercise screen, types 347 and Enter
    // as a learner does, and waits until the board has stopped growing.
    void runToTheBoardOf347(RunRecord& record, const std::vector<std::string>& command,
                            milliseconds captureSpacing, seconds patience);
};

// The intro's first frame of fade covers everything with the background.
ScreenCheck introOver() {
    ScreenCheck intro = introShown();
    return [intro](const Screenshot& shot) {
        return intro(shot).empty() ? std::string("the intro is still shown") : std::string();
    };
}

void EmulatedProgram::runToTheBoardOf347(RunRecord& record,
                                         const std::vector<std::string>& command,
                                         milliseconds captureSpacing, seconds patience) {
    SCOPED_TRACE(record.name);
    WorkingFolder folder;
    VirtualDisplay display;
    BoardPictures pictures((folder / "resources").string());
    Clock::time_point start = Clock::now();
    ProgramRun program(display, folder, command);
    ProgramWindow window = ProgramWindow::find(display.name());
    Clock::time_point shown = Clock::now();
    record.secondsToWindow = secondsSince(start);
    window.spaceCaptures(captureSpacing);

    ASSERT_TRUE(window.waitUntil("the intro", introShown(), patience));
    ASSERT_TRUE(window.waitUntil("the end of the intro", introOver(), patience));
    record.secondsToIntroEnd = secondsSince(shown);
    ASSERT_TRUE(window.waitUntil("the exercise screen with an empty board",
                                 allOf({exerciseScreenShown(), pictures.boardOf(0, false)}),
                                 patience));
    record.secondsToExerciseScreen = secondsSince(shown);

    // One key at a time, each once the field shows it: SFML drops a press
    // that follows the release of the same key in its queue.
    const std::string digits = "347";
    for (std::size_t typed = 1; typed <= digits.size(); ++typed) {
        window.type(digits.substr(typed - 1, 1));
        ASSERT_TRUE(window.waitUntil(std::to_string(typed) + " dots", dotsShown(int(typed)),
                                     patience));
    }
    window.pressKeys({"Return"});
    ASSERT_TRUE(window.waitUntilStill("the board of 347, settled",
                                      allOf({pictures.boardOf(347, false), dotsShown(0)}),
                                      patience));
    record.settledBoard = window.lastCapture();

    window.close();
    record.exitStatus = program.waitForExit(patience);
    record.output = program.standardOutput();
    record.errors = program.standardError();
}

// Where the buttons' labels lie around a button's centre: the extent of the
// glyphs that were seen to differ, and two pixels more. A label is centred
// on its button, so its glyphs stand at fractional positions and the
// renderer interpolates between the texels of the font's glyph texture.
// The renderer, Mesa's llvmpipe, compiles its vertex and texture code for
// the processor it runs on, and its arm64 code comes out one or two units a
// channel away from its amd64 code on the antialiased edges of those glyphs
// (1,433 pixels for the board of 347). Text on whole pixels (the column
// headings, the contact line) and everything else comes out the same. The
// program's own arithmetic is not the cause: built with -ffp-contract=off,
// without fused multiply-adds, the arm64 program differs in the same pixels.
struct LabelArea {
    const layout::ButtonPlace* button;
    int left, top, right, bottom;

    bool holds(int x, int y) const {
        int dx = x - int(button->centre.x), dy = y - int(button->centre.y);
        return dx >= left && dx <= right && dy >= top && dy <= bottom;
    }
};

const LabelArea labelAreas[] = {
    {&layout::hundredsQuestion, -9, -5, 10, 22},
    {&layout::tensQuestion, -9, -5, 10, 22},
    {&layout::unitsQuestion, -9, -5, 10, 22},
    {&layout::mode100Button, -28, -5, 29, 22},
    {&layout::generateButton, -64, -11, 65, 20},
};
const int labelTolerance = 2;

bool inALabel(int x, int y) {
    for (const LabelArea& area : labelAreas)
        if (area.holds(x, y))
            return true;
    return false;
}

bool closeTo(sf::Color a, sf::Color b, int tolerance) {
    return std::abs(int(a.r) - int(b.r)) <= tolerance &&
           std::abs(int(a.g) - int(b.g)) <= tolerance &&
           std::abs(int(a.b) - int(b.b)) <= tolerance;
}

// The pixels where two captures differ beyond what the labels' filtering
// explains, as "(x, y) colour / colour" lines, the first few of them.
std::string differences(const Screenshot& first, const Screenshot& second, int& count) {
    std::ostringstream listed;
    count = 0;
    for (int y = 0; y < int(first.height()); ++y) {
        for (int x = 0; x < int(first.width()); ++x) {
            sf::Color a = first.pixelAt(x, y), b = second.pixelAt(x, y);
            int tolerance = inALabel(x, y) ? labelTolerance : 0;
            if (closeTo(a, b, tolerance))
                continue;
            if (++count <= 20)
                listed << "(" << x << ", " << y << ") " << describe(a) << " / " << describe(b)
                       << "\n";
        }
    }
    return listed.str();
}

void report(const RunRecord& record) {
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << record.name << ": window after "
         << record.secondsToWindow << " s; from the window, intro over after "
         << record.secondsToIntroEnd << " s, exercise screen after "
         << record.secondsToExerciseScreen << " s";
    std::cout << line.str() << std::endl;
    testing::Test::RecordProperty(record.name, line.str());
}

TEST_F(EmulatedProgram, DrawsTheBoardOf347AsTheNativeProgramAndClosesWithStatusZero) {
    // Natively first, on a quiet machine; the emulated program runs some
    // ten times slower, so its waits are longer and its captures sparser.
    RunRecord native;
    native.name = "native";
    runToTheBoardOf347(native, {PLAVORIN_BINARY}, milliseconds(0), seconds(30));
    ASSERT_FALSE(HasFatalFailure());
    RunRecord emulated;
    emulated.name = "arm64 under qemu";
    runToTheBoardOf347(emulated, {emulator, PLAVORIN_ARM64_BINARY}, milliseconds(500),
                       seconds(90));
    ASSERT_FALSE(HasFatalFailure());
    report(native);
    report(emulated);

    for (const RunRecord* record : {&native, &emulated}) {
        SCOPED_TRACE(record->name);
        EXPECT_EQ(record->exitStatus, 0) << record->errors;
        EXPECT_EQ(record->output, assetLines + generationLines({0, 347}));
    }

    ASSERT_EQ(emulated.settledBoard.width(), native.settledBoard.width());
    ASSERT_EQ(emulated.settledBoard.height(), native.settledBoard.height());
    int count = 0;
    std::string listed = differences(native.settledBoard, emulated.settledBoard, count);
    if (count > 0) {
        fs::create_directories(E2E_FAILURE_DIR);
        native.settledBoard.savePng(E2E_FAILURE_DIR "/board-347-native.png");
        emulated.settledBoard.savePng(E2E_FAILURE_DIR "/board-347-arm64.png");
    }
    EXPECT_EQ(count, 0) << "pixels that differ, native / arm64 (both captures are in "
                        << E2E_FAILURE_DIR << "):\n" << listed;
}

} // namespace
