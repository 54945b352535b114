#include "ProgramRun.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

const char* const crashReport = "Rapport de crash.txt";

// Latin-1, as the classroom's editors read it.
const std::string reportOpening =
    "Une erreur est survenue lors du lancement du programme :\n"
    "Des donn\xE9" "es n'ont pas p\xFB \xEA" "tre charg\xE9" "es, v\xE9" "rifiez que le dossier "
    "'resources' soit dans le m\xEA" "me r\xE9" "pertoire que l'ex\xE9" "cutable et que ses "
    "fichiers sont complets\n"
    "Source de l'erreur : ";

struct BrokenAsset {
    const char* name;
    const char* file;
    // The bytes that stand in for the file, or nothing when it is missing.
    std::optional<std::string> damagedBytes;
    const char* console;
};

void PrintTo(const BrokenAsset& broken, std::ostream* out) {
    *out << broken.name;
}

class BrokenAssetStart : public testing::TestWithParam<BrokenAsset> {};

TEST_P(BrokenAssetStart, EndsWithStatusOneAndACrashReport) {
    const BrokenAsset& broken = GetParam();
    WorkingFolder folder;
    if (broken.damagedBytes)
        folder.write(broken.file, *broken.damagedBytes);
    else
        folder.remove(broken.file);
    // A report from an earlier failure, longer than the new one, must not
    // leave a tail behind.
    folder.write(crashReport, reportOpening + "resources/a much longer name than any asset has\n");
    VirtualDisplay display;

    ProgramRun program(display, folder);
    EXPECT_EQ(program.waitForExit(), 1) << program.standardError();
    EXPECT_EQ(program.standardOutput(), broken.console);
    EXPECT_EQ(folder.read(crashReport), reportOpening + broken.file);
}

const BrokenAsset brokenAssets[] = {
    {"SecondFontMissing", "resources/Inversionz.ttf", std::nullopt,
     "resources/Square.ttf charge\n"
     "Erreur Font\n"},
    {"ThirdFontEmpty", "resources/cour.ttf", std::string(),
     "resources/Square.ttf charge\n"
     "resources/Inversionz.ttf charge\n"
     "Erreur Font\n"},
    {"FirstPictureNotAPicture", "resources/centaines.png", std::string("not a PNG at all\n"),
     "resources/Square.ttf charge\n"
     "resources/Inversionz.ttf charge\n"
     "resources/cour.ttf charge\n"
     "Erreur Texture\n"},
    {"LastPictureMissing", "resources/unite.png", std::nullopt,
     "resources/Square.ttf charge\n"
     "resources/Inversionz.ttf charge\n"
     "resources/cour.ttf charge\n"
     "resources/centaines.png charge\n"
     "resources/dizaines.png charge\n"
     "Erreur Texture\n"},
};

INSTANTIATE_TEST_SUITE_P(, BrokenAssetStart, testing::ValuesIn(brokenAssets),
                         [](const testing::TestParamInfo<BrokenAsset>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
