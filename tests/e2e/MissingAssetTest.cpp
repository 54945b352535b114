#include "ExpectedOutput.h"
#include "Random.h"
#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>
#include <tuple>

// A school folder copied by hand, half of it at times: every asset is
// damaged in every way such a copy leaves it, and the program must end with
// status 1, its console lines and a crash report each time, never crash or
// hang.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

const std::string crashReport = crashReportName;

const std::string reportOpening = crashReportOpening();

// A report from an earlier failure, longer than the new one, must not leave
// a tail behind.
const std::string earlierReport =
    reportOpening + "resources/a much longer name than any asset has\n";

// A start that fails ends at once, and one that loaded everything draws at
// once: a start that has done neither by then hangs.
const seconds startDeadline(20);

enum class AssetKind { font, picture };

struct AssetFile {
    const char* name;
    std::string path;
    AssetKind kind;
};

void PrintTo(const AssetFile& file, std::ostream* out) {
    *out << file.path;
}

// In load order.
const AssetFile assetFiles[] = {
    {"Square", "resources/Square.ttf", AssetKind::font},
    {"Inversionz", "resources/Inversionz.ttf", AssetKind::font},
    {"Cour", "resources/cour.ttf", AssetKind::font},
    {"Centaines", "resources/centaines.png", AssetKind::picture},
    {"Dizaines", "resources/dizaines.png", AssetKind::picture},
    {"Unite", "resources/unite.png", AssetKind::picture},
};

std::string fileNameOf(const AssetFile& file) {
    return fs::path(file.path).filename().string();
}

void removeFile(const WorkingFolder& folder, const AssetFile& file) {
    folder.remove(file.path);
}

void emptyFile(const WorkingFolder& folder, const AssetFile& file) {
    folder.write(file.path, std::string());
}

// 100 bytes end inside a font's table directory, 30 inside a PNG's header
// chunk: too little of either to pass for a whole file.
void cutFileShort(const WorkingFolder& folder, const AssetFile& file) {
    std::size_t kept = file.kind == AssetKind::font ? 100 : 30;
    folder.write(file.path, folder.read(file.path).substr(0, kept));
}

// Where an interrupted copy stops. FreeType reads a font's glyphs only when
// they are drawn, so a font cut in half can still load.
void cutFileInHalf(const WorkingFolder& folder, const AssetFile& file) {
    std::string bytes = folder.read(file.path);
    folder.write(file.path, bytes.substr(0, bytes.size() / 2));
}

void scrambleFile(const WorkingFolder& folder, const AssetFile& file) {
    std::string bytes = folder.read(file.path);
    testing_support::Random generator(20240);
    for (char& byte : bytes)
        byte = testing_support::junkByte(generator);
    folder.write(file.path, bytes);
}

// A picture saved as a font, or a font as a picture.
void putOtherFormatInPlace(const WorkingFolder& folder, const AssetFile& file) {
    const char* stranger =
        file.kind == AssetKind::font ? "resources/centaines.png" : "resources/Square.ttf";
    folder.write(file.path, folder.read(stranger));
}

void putDirectoryInPlace(const WorkingFolder& folder, const AssetFile& file) {
    folder.remove(file.path);
    folder.makeDirectory(file.path);
}

// A link copied from a machine where its target was.
void putDanglingLinkInPlace(const WorkingFolder& folder, const AssetFile& file) {
    folder.remove(file.path);
    folder.makeLink(file.path, "elsewhere/" + fileNameOf(file));
}

struct Damage {
    const char* name;
    void (*inflict)(const WorkingFolder&, const AssetFile&);
    // Whether the damaged file may still pass for a whole one.
    bool mayLoad;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage damages[] = {
    {"Missing", removeFile, false},
    {"Empty", emptyFile, false},
    {"CutShort", cutFileShort, false},
    {"CutInHalf", cutFileInHalf, true},
    {"RandomBytes", scrambleFile, false},
    {"OtherFormat", putOtherFormatInPlace, false},
    {"Directory", putDirectoryInPlace, false},
    {"DanglingLink", putDanglingLinkInPlace, false},
};

// The " charge" lines of the files before the broken one, then the line of
// its kind.
std::string linesOfStartBrokenAt(const AssetFile& broken) {
    std::string loadedBefore = assetLines.substr(0, assetLines.find(broken.path + " charge\n"));
    return loadedBefore + (broken.kind == AssetKind::font ? "Erreur Font\n" : "Erreur Texture\n");
}

struct StartOutcome {
    // The exit status, or ChildProcess::stillRunning.
    int status = ChildProcess::stillRunning;
    // The window, once it shows a frame: every file loaded.
    std::optional<ProgramWindow> window;
};

// Until the program ends or draws. A failed start closes its window before
// drawing anything in it, so a frame in the window means the start went on.
// The window may vanish while it is being captured: such a capture is cut
// short, and whether the program has ended is asked last.
StartOutcome watchStart(ProgramProcess& program, const VirtualDisplay& display) {
    // The corner stays background on the intro and the exercise screen.
    const ScreenCheck frameDrawn = pixelIs("the window's corner", {5, 5}, layout::background);
    const seconds captureDeadline(5);
    Clock::time_point deadline = Clock::now() + startDeadline;
    StartOutcome outcome;
    for (;;) {
        outcome.status = program.waitForExit(seconds(1));
        if (outcome.status != ChildProcess::stillRunning || Clock::now() >= deadline)
            return outcome;
        std::optional<ProgramWindow> window = ProgramWindow::findNow(display.name());
        std::optional<Screenshot> shot = window ? window->capture(captureDeadline) : std::nullopt;
        if (shot && frameDrawn(*shot).empty()) {
            outcome.window = window;
            return outcome;
        }
    }
}

std::string howItEnded(const StartOutcome& outcome) {
    if (outcome.window)
        return "the program loaded everything and runs";
    if (outcome.status == ChildProcess::stillRunning)
        return "the program neither ended nor drew within " +
               std::to_string(startDeadline.count()) + " s: it hangs";
    if (outcome.status > 128)
        return "the program was killed by signal " + std::to_string(outcome.status - 128);
    return "the program ended with status " + std::to_string(outcome.status);
}

// A damaged file that still loaded: the program must run and close as after
// a good start, leaving the earlier report alone.
void expectGoodStartClosed(StartOutcome& outcome, ProgramProcess& program,
                           const WorkingFolder& folder) {
    EXPECT_TRUE(outcome.window->waitUntil("the exercise screen", exerciseScreenShown()));
    outcome.window->close();
    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
    EXPECT_EQ(program.standardOutput(), assetLines + generationLines({0}));
    EXPECT_EQ(folder.read(crashReport), earlierReport);
}

class BrokenAssetStart : public testing::TestWithParam<std::tuple<AssetFile, Damage>> {};

TEST_P(BrokenAssetStart, EndsWithStatusOneAndACrashReport) {
    const auto& [file, damage] = GetParam();
    WorkingFolder folder;
    damage.inflict(folder, file);
    folder.write(crashReport, earlierReport);
    VirtualDisplay display;

    ProgramProcess program(display, folder);
    StartOutcome outcome = watchStart(program, display);
    if (outcome.window && damage.mayLoad) {
        std::cout << file.path << " still loads when " << damage.name << "\n";
        expectGoodStartClosed(outcome, program, folder);
        return;
    }
    ASSERT_EQ(outcome.status, 1) << howItEnded(outcome) << "\n" << program.standardError();
    EXPECT_EQ(program.standardOutput(), linesOfStartBrokenAt(file));
    EXPECT_EQ(folder.read(crashReport), reportOpening + file.path);
}

INSTANTIATE_TEST_SUITE_P(, BrokenAssetStart,
                         testing::Combine(testing::ValuesIn(assetFiles),
                                          testing::ValuesIn(damages)),
                         [](const testing::TestParamInfo<std::tuple<AssetFile, Damage>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// Something in the report's place that no write gets through, on a start
// that fails at one of the files.
struct ReportBlocker {
    const char* name;
    void (*block)(const WorkingFolder&);
    std::size_t brokenFile;
};

void PrintTo(const ReportBlocker& blocker, std::ostream* out) {
    *out << blocker.name;
}

void putDirectoryAtReport(const WorkingFolder& folder) {
    folder.makeDirectory(crashReport);
}

void putDanglingLinkAtReport(const WorkingFolder& folder) {
    folder.makeLink(crashReport, std::string("elsewhere/") + crashReport);
}

// A full memory stick: the report opens, and every write to it fails.
void putFullDiskAtReport(const WorkingFolder& folder) {
    folder.makeLink(crashReport, "/dev/full");
}

const ReportBlocker reportBlockers[] = {
    {"ReportPlaceIsADirectory", putDirectoryAtReport, 1},
    {"ReportLinkLeadsNowhere", putDanglingLinkAtReport, 3},
    {"ReportDiskIsFull", putFullDiskAtReport, 5},
};

class UnwritableReport : public testing::TestWithParam<ReportBlocker> {};

TEST_P(UnwritableReport, StillEndsWithStatusOneAndTheConsoleLine) {
    const ReportBlocker& blocker = GetParam();
    const AssetFile& broken = assetFiles[blocker.brokenFile];
    WorkingFolder folder;
    removeFile(folder, broken);
    blocker.block(folder);
    fs::file_type blockerType = fs::symlink_status(folder / crashReport).type();
    VirtualDisplay display;

    ProgramProcess program(display, folder);
    StartOutcome outcome = watchStart(program, display);
    ASSERT_EQ(outcome.status, 1) << howItEnded(outcome) << "\n" << program.standardError();
    EXPECT_EQ(program.standardOutput(), linesOfStartBrokenAt(broken));
    EXPECT_EQ(fs::symlink_status(folder / crashReport).type(), blockerType);
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

INSTANTIATE_TEST_SUITE_P(, UnwritableReport, testing::ValuesIn(reportBlockers),
                         [](const testing::TestParamInfo<ReportBlocker>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
