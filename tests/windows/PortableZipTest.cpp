// The portable zip as a teacher uses it: unpacked onto a stick whose path
// has spaces and accents, plavorin.exe started from its folder under Wine.
// It must do what the Linux program does, pixel for pixel. Opened inside the
// zip without unpacking it, it must say so on screen.

#include "ExpectedOutput.h"
#include "RunRecord.h"
#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "VirtualDisplay.h"
#include "WindowsPackages.h"
#include "BuildUnderWine.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const std::string crashReport = crashReportName;

const std::string reportText = crashReportOpening();
// With Windows's line ends: the report is a text file.
const std::string reportOpening = crashReportOpening("\r\n");

class PortableZip : public testing::Test {
protected:
    void SetUp() override { windows::unpackPortable(stick); }

    WorkingFolder folder;
    // "Clé USB/Élève/Plavorin", within the folder.
    const std::string programPlace =
        (fs::path("Cl\xC3\xA9 USB") / "\xC3\x89l\xC3\xA8ve" / "Plavorin").string();
    const fs::path programFolder = folder / programPlace;
    const fs::path stick = programFolder.parent_path();
};

TEST_F(PortableZip, ShowsTheBoardOf347AndItsTensAsOnLinuxAndClosesWithStatusZero) {
    BuildUnderTest linuxLaunch("Linux");
    RunRecord linux;
    runTheBoardOf347(linuxLaunch, true, linux);
    ASSERT_FALSE(HasFatalFailure());
    BuildUnderWine windowsLaunch("Windows under Wine", programFolder);
    RunRecord windows;
    runTheBoardOf347(windowsLaunch, true, windows);
    ASSERT_FALSE(HasFatalFailure());
    reportTimes("Linux", linux);
    reportTimes("Windows under Wine", windows);

    EXPECT_EQ(linux.exitStatus, 0) << linux.errors;
    EXPECT_EQ(windows.exitStatus, 0) << windows.errors;
    const std::string lines = assetLines + generationLines({0, 347});
    EXPECT_EQ(linux.output, lines);
    // Standard output is a text stream too.
    EXPECT_EQ(windows.output, windows::withWindowsLineEnds(lines));
    // The same FreeType, SFML and llvmpipe draw the same pixels.
    EXPECT_TRUE(samePicture("board-347", {"linux", linux.settledBoard},
                            {"windows", windows.settledBoard}));
    EXPECT_TRUE(samePicture("tens-of-347-revealed", {"linux", linux.revealedTens},
                            {"windows", windows.revealedTens}));
    EXPECT_FALSE(fs::exists(programFolder / crashReport));
}

TEST_F(PortableZip, StartedByExplorerInItsFolderShowsTheExerciseScreen) {
    VirtualDisplay display(windows::wineDisplay());
    ProgramProcess program(display, folder,
                       windows::startedAsByExplorer(programFolder / "plavorin.exe"),
                       programFolder);
    ProgramWindow window = ProgramWindow::find(display.name());
    // Off every button, wherever an earlier test left the pointer.
    window.movePointer(layout::restingPoint);
    ASSERT_TRUE(window.waitUntil("the exercise screen", exerciseScreenShown(), seconds(60)));
    window.close();
    EXPECT_EQ(program.waitForExit(seconds(60)), 0) << program.standardError();
    EXPECT_FALSE(fs::exists(programFolder / crashReport));
}

// plavorin.exe opened inside the zip, without unpacking it: Explorer copies
// it alone into a temporary folder of its own and starts it there.
class OpenedInsideTheZip : public PortableZip {
protected:
    void SetUp() override {
        PortableZip::SetUp();
        fs::create_directories(temporaryFolder);
        fs::copy_file(programFolder / "plavorin.exe", temporaryFolder / "plavorin.exe");
    }

    // A test that failed half-way leaves no box waiting: the next tests
    // look for a window of the same title.
    void TearDown() override {
        if (windows::messageBoxText())
            ProgramWindow::find(windows::wineDisplay()).pressKeys({"Return"});
    }

    const std::string temporaryPlace =
        (fs::path("Temp") / "Temp1_Plavorin-" PLAVORIN_VERSION "-win64-portable.zip" / "Plavorin")
            .string();
    const fs::path temporaryFolder = folder / temporaryPlace;
};

TEST_F(OpenedInsideTheZip, SaysWhyAndWhatToDoInAMessageBoxThenEndsWithStatusOne) {
    VirtualDisplay display(windows::wineDisplay());
    ProgramProcess program(display, folder,
                       windows::startedAsByExplorer(temporaryFolder / "plavorin.exe"),
                       temporaryFolder);
    std::optional<std::string> text = windows::waitForMessageBox(program, seconds(60));
    ASSERT_TRUE(text.has_value()) << "no message box titled Plavorin; the program's status: "
                                  << program.waitForExit(seconds(0));
    const std::string report = utf8FromLatin1(reportText) + "resources/Square.ttf";
    EXPECT_EQ(text->substr(0, report.size()), report);
    EXPECT_NE(text->find("\xC2\xAB\xC2\xA0" "Extraire tout\xE2\x80\xA6\xC2\xA0\xC2\xBB"),
              std::string::npos)
        << *text;
    EXPECT_NE(text->find("r\xC3\xA9" "installez"), std::string::npos) << *text;

    // The program's own window has gone before the box opens: this is the box.
    ProgramWindow box = ProgramWindow::find(display.name());
    box.pressKeys({"Return"});
    EXPECT_EQ(program.waitForExit(seconds(60)), 1) << program.standardError();
    EXPECT_EQ(folder.read((fs::path(temporaryPlace) / crashReport).string()),
              reportOpening + "resources/Square.ttf");
}

// Scripts and school IT tools read the console: they get its lines and the
// status at once, with no box to wait on.
TEST_F(OpenedInsideTheZip, WithItsOutputReadEndsAtOnceWithStatusOneAndNoBox) {
    VirtualDisplay display(windows::wineDisplay());
    ProgramProcess program(display, folder, {"wine", (temporaryFolder / "plavorin.exe").string()},
                       temporaryFolder);
    ASSERT_EQ(program.waitForExit(seconds(60)), 1) << program.standardError();
    EXPECT_EQ(program.standardOutput(), windows::withWindowsLineEnds("Erreur Font\n"));
    EXPECT_EQ(folder.read((fs::path(temporaryPlace) / crashReport).string()),
              reportOpening + "resources/Square.ttf");
}

struct MissingFile {
    const char* name;
    std::string path;
    // What the program writes before it stops.
    std::string output;
};

void PrintTo(const MissingFile& file, std::ostream* out) {
    *out << file.path;
}

class PortableZipMissing : public PortableZip, public testing::WithParamInterface<MissingFile> {};

TEST_P(PortableZipMissing, EndsWithStatusOneTheConsoleLineAndTheCrashReport) {
    const MissingFile& missing = GetParam();
    fs::remove(programFolder / missing.path);
    VirtualDisplay display(windows::wineDisplay());
    ProgramProcess program(display, folder, {"wine", (programFolder / "plavorin.exe").string()},
                       programFolder);
    ASSERT_EQ(program.waitForExit(seconds(60)), 1) << program.standardError();
    EXPECT_EQ(program.standardOutput(), windows::withWindowsLineEnds(missing.output));
    EXPECT_EQ(folder.read((fs::path(programPlace) / crashReport).string()),
              reportOpening + missing.path);
}

INSTANTIATE_TEST_SUITE_P(
    OneFileGone, PortableZipMissing,
    testing::Values(
        MissingFile{"Picture", "resources/unite.png",
                    assetLines.substr(0, assetLines.rfind("resources/unite.png")) +
                        "Erreur Texture\n"},
        MissingFile{"Font", "resources/Inversionz.ttf", "resources/Square.ttf charge\nErreur Font\n"}),
    [](const testing::TestParamInfo<MissingFile>& info) { return std::string(info.param.name); });

} // namespace
