// The arm64 program of the Raspberry Pi package, run with qemu-aarch64-static
// on this machine, must do what the native program does: open its window,
// load the six files, show the exercise screen after the intro, build the
// board of a typed number pixel for pixel as the native program draws it,
// and end with status 0 when its window is closed.

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "RunRecord.h"
#include "ScreenLayout.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

const char* const emulator = "qemu-aarch64-static";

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
};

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

TEST_F(EmulatedProgram, DrawsTheBoardOf347AsTheNativeProgramAndClosesWithStatusZero) {
    // Natively first, on a quiet machine; the emulated program runs some
    // ten times slower, so its waits are longer and its captures sparser.
    BuildUnderTest nativeLaunch("native");
    RunRecord native;
    runTheBoardOf347(nativeLaunch, false, native);
    ASSERT_FALSE(HasFatalFailure());
    BuildUnderTest emulatedLaunch("arm64 under qemu", {emulator, PLAVORIN_ARM64_BINARY});
    emulatedLaunch.captureSpacing = milliseconds(500);
    emulatedLaunch.patience = seconds(90);
    RunRecord emulated;
    runTheBoardOf347(emulatedLaunch, false, emulated);
    ASSERT_FALSE(HasFatalFailure());
    reportTimes("native", native);
    reportTimes("arm64 under qemu", emulated);

    for (const RunRecord* run : {&native, &emulated}) {
        EXPECT_EQ(run->exitStatus, 0) << run->errors;
        EXPECT_EQ(run->output, assetLines + generationLines({0, 347}));
    }
    EXPECT_TRUE(samePicture("board-347", {"native", native.settledBoard},
                            {"arm64", emulated.settledBoard},
                            [](int x, int y) { return inALabel(x, y) ? labelTolerance : 0; }));
}

} // namespace
