// The portable zip as a teacher uses it: unpacked onto a stick whose path
// has spaces and accents, plavorin.exe started from its folder under Wine.
// It must do what the Linux program does, pixel for pixel.

#include "ExpectedOutput.h"
#include "LearnerRun.h"
#include "ProgramRun.h"
#include "ScreenChecks.h"
#include "VirtualDisplay.h"
#include "WindowsPackages.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const char* const crashReport = "Rapport de crash.txt";

// Latin-1, with Windows's line ends: the report is a text file.
const std::string reportOpening = windows::withWindowsLineEnds(
    "Une erreur est survenue lors du lancement du programme :\n"
    "Des donn\xE9" "es n'ont pas p\xFB \xEA" "tre charg\xE9" "es, v\xE9" "rifiez que le dossier "
    "'resources' soit dans le m\xEA" "me r\xE9" "pertoire que l'ex\xE9" "cutable et que ses "
    "fichiers sont complets\n"
    "Source de l'erreur : ");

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
    LearnerRun linux;
    runTheBoardOf347({"Linux", {PLAVORIN_BINARY}, {}, {}, {}, seconds(30)}, true, linux);
    ASSERT_FALSE(HasFatalFailure());
    LearnerRun windows;
    runTheBoardOf347({"Windows under Wine", {"wine", (programFolder / "plavorin.exe").string()},
                      programFolder, windows::wineDisplay(), {}, seconds(60)},
                     true, windows);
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
    ProgramRun program(display, folder, {"wine", (programFolder / "plavorin.exe").string()},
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
