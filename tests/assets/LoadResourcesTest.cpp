/*
 * Loads the program's fonts and pictures from a temporary working directory and checks what a
 * missing, damaged or intact file does to the return value, the console, the holder and the crash
 * report. Each row of loadCases sets up the old report, harms one copied file, runs the loader
 * with std::cout captured, and then compares the outcome with the counts and texts in the row. The
 * working directory ties the steps together: the asset paths are relative, so harm and loading
 * must both happen while the fixture has the copies entered, and reference data comes from the
 * untouched originals.
 */
#include "app/Startup.h"
#include "assets/Resources.h"
#include "ExpectedOutput.h"
#include "Files.h"
#include "SfmlPrinting.h"
#include "StreamCapture.h"
#include "TemporaryFolder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_support::StreamCapture;
using testing_support::readBytes;
using testing_support::writeBytes;

// The report is a text file, whose lines end as the system's do: Windows
// ends them with CR LF, which its older editors need.
#ifdef _WIN32
const std::string lineEnd = "\r\n";
#else
const std::string lineEnd = "\n";
#endif

// Must stay below lineEnd, because constants at namespace scope in one file are initialized in the
// order they are defined. The failing path is appended to this text to form a whole expected
// report.
const std::string reportMessage = crashReportOpening(lineEnd);

// Longer than any report, so a report written over it without emptying the
// file first would leave a tail of it behind.
const std::string oldReport = "an older report\n" + std::string(2000, 'x');

// These are bare names, joined to resources/ on both sides of the copy. An asset added to the
// program's path lists needs an entry here as well, or the intact cases will fail to load it.
const char* const programFiles[] = {"Square.ttf",    "Inversionz.ttf", "cour.ttf",
                                    "centaines.png", "dizaines.png",   "unite.png"};

// Fonts come before textures, the order in which the loader is expected to announce them.
// chargeLines depends on this to turn a plain count into the right lines.
std::vector<std::string> programPathsInLoadOrder() {
    std::vector<std::string> paths = fontPaths;
    paths.insert(paths.end(), texturePaths.begin(), texturePaths.end());
    return paths;
}

// A fresh working directory holding copies of the program's six assets under
// resources/, entered for the test and removed afterwards.
class LoadingDirectory : public ::testing::Test {
protected:
    // buildFolder has to be read before the working directory changes, since both the copies and
    // original() start from it.
    void SetUp() override {
        buildFolder = fs::current_path();
        directory = folder.path();
        fs::create_directory(directory / "resources");
        for (const char* file : programFiles)
            fs::copy_file(buildFolder / "resources" / file, directory / "resources" / file);
        fs::current_path(directory);
    }

    void TearDown() override {
        // The folder member is destroyed after TearDown, and some systems refuse to remove a
        // directory that is still current. The next test also takes its buildFolder from wherever
        // this one leaves the process.
        fs::current_path(buildFolder);
    }

    // Only the loader call runs under the capture, and its text is taken before the capture goes
    // out of scope. Failure messages printed later by the checks therefore reach the real console.
    bool load(Resources& holder, const std::vector<std::string>& fonts,
              const std::vector<std::string>& textures) {
        StreamCapture capture(std::cout);
        bool loaded = holder.loadResources(fonts, textures);
        console = capture.text();
        return loaded;
    }

    // Gives the undamaged file behind a relative program path, so that expected families and sizes
    // never come from a copy the test has harmed.
    fs::path original(const std::string& programPath) const { return buildFolder / programPath; }

    fs::path buildFolder;
    testing_support::TemporaryFolder folder{"plavorin-load-"};
    fs::path directory;
    const fs::path report = crashReportName;
    std::string console;
};

enum class Damage { none, missing, empty, cutShort, directory };

struct Harm {
    Damage damage;
    const char* path;
    // Read only for cutShort; the other kinds of damage ignore it and the table gives them 0.
    std::size_t keptBytes;
};

enum class ReportBefore { none, older, directory };

// A null failingPath means that loading should succeed, and goes with an empty errorLine. Since
// fonts load first, a row with any textures loaded must have all three fonts loaded too.
struct LoadCase {
    const char* name;
    Harm harm;
    ReportBefore reportBefore;
    std::size_t fontsLoaded;
    std::size_t texturesLoaded;
    const char* errorLine;
    const char* failingPath;
};

// Names the case rather than dumping its bytes when a check fails.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

const Harm intact{Damage::none, "", 0};

void apply(const Harm& harm) {
    const fs::path file = harm.path;
    switch (harm.damage) {
    case Damage::none:
        break;
    case Damage::missing:
        fs::remove(file);
        break;
    case Damage::empty:
        fs::resize_file(file, 0);
        break;
    case Damage::cutShort:
        fs::resize_file(file, harm.keptBytes);
        break;
    case Damage::directory:
        // The regular file has to go first, because a directory cannot be created under a name
        // that a file still holds.
        fs::remove(file);
        fs::create_directory(file);
        break;
    }
}

// A directory under the report's name makes opening it as a file for writing fail, which is how
// the unwritable case is produced without changing permissions.
void prepareReport(ReportBefore before, const fs::path& report) {
    if (before == ReportBefore::older)
        writeBytes(report, oldReport);
    else if (before == ReportBefore::directory)
        fs::create_directory(report);
}

// In SecondPictureMissing, for example, 3 fonts and 1 texture give four "charge" lines, then
// "Erreur Texture", and the report ends in resources/dizaines.png.
const LoadCase loadCases[] = {
    {"AllPresent", intact, ReportBefore::none, 3, 3, "", nullptr},
    {"AllPresentLeavesOldReport", intact, ReportBefore::older, 3, 3, "", nullptr},
    {"FirstFontMissing", {Damage::missing, "resources/Square.ttf", 0}, ReportBefore::none,
     0, 0, "Erreur Font\n", "resources/Square.ttf"},
    {"SecondFontMissing", {Damage::missing, "resources/Inversionz.ttf", 0},
     ReportBefore::none, 1, 0, "Erreur Font\n", "resources/Inversionz.ttf"},
    {"ThirdFontMissing", {Damage::missing, "resources/cour.ttf", 0}, ReportBefore::none, 2,
     0, "Erreur Font\n", "resources/cour.ttf"},
    {"FirstPictureMissing", {Damage::missing, "resources/centaines.png", 0},
     ReportBefore::none, 3, 0, "Erreur Texture\n", "resources/centaines.png"},
    {"SecondPictureMissing", {Damage::missing, "resources/dizaines.png", 0},
     ReportBefore::none, 3, 1, "Erreur Texture\n", "resources/dizaines.png"},
    {"LastPictureMissing", {Damage::missing, "resources/unite.png", 0}, ReportBefore::none,
     3, 2, "Erreur Texture\n", "resources/unite.png"},
    {"ZeroByteFont", {Damage::empty, "resources/Square.ttf", 0}, ReportBefore::none, 0, 0,
     "Erreur Font\n", "resources/Square.ttf"},
    // A TTF cut only near its end still loads: keep just its first bytes.
    {"FontCutShort", {Damage::cutShort, "resources/cour.ttf", 100}, ReportBefore::none, 2,
     0, "Erreur Font\n", "resources/cour.ttf"},
    {"DirectoryInPlaceOfFont", {Damage::directory, "resources/Inversionz.ttf", 0},
     ReportBefore::none, 1, 0, "Erreur Font\n", "resources/Inversionz.ttf"},
    {"ZeroBytePicture", {Damage::empty, "resources/dizaines.png", 0}, ReportBefore::none, 3,
     1, "Erreur Texture\n", "resources/dizaines.png"},
    // 30 bytes end inside the PNG's header chunk.
    {"PictureCutShort", {Damage::cutShort, "resources/centaines.png", 30},
     ReportBefore::none, 3, 0, "Erreur Texture\n", "resources/centaines.png"},
    {"FontFailureReplacesOldReport", {Damage::missing, "resources/Square.ttf", 0},
     ReportBefore::older, 0, 0, "Erreur Font\n", "resources/Square.ttf"},
    {"PictureFailureReplacesOldReport", {Damage::missing, "resources/unite.png", 0},
     ReportBefore::older, 3, 2, "Erreur Texture\n", "resources/unite.png"},
    {"ReportCannotBeOpened", {Damage::missing, "resources/unite.png", 0},
     ReportBefore::directory, 3, 2, "Erreur Texture\n", "resources/unite.png"},
};

class LoadResourcesTest : public LoadingDirectory,
                          public ::testing::WithParamInterface<LoadCase> {};

// The count must not exceed the number of program paths, as the index is unchecked. A count of 4
// gives the three font lines and the first picture's line.
std::string chargeLines(std::size_t count) {
    std::vector<std::string> paths = programPathsInLoadOrder();
    std::string lines;
    for (std::size_t i = 0; i < count; ++i)
        lines += paths[i] + " charge\n";
    return lines;
}

TEST_P(LoadResourcesTest, StopsAtTheFirstFailureAndReportsIt) {
    const LoadCase& c = GetParam();
    // Both preparations must come before the load: the old report has to be in place to be
    // replaced or kept, and the harm has to be there when the file is opened.
    prepareReport(c.reportBefore, report);
    apply(c.harm);

    Resources holder;
    bool loaded = load(holder, fontPaths, texturePaths);

    EXPECT_EQ(loaded, c.failingPath == nullptr);
    EXPECT_EQ(console, chargeLines(c.fontsLoaded + c.texturesLoaded) + c.errorLine);

    // What loaded before a failure stays in the holder, in load order, and
    // each font still draws although the loader went on to other files.
    ASSERT_EQ(holder.fonts.size(), c.fontsLoaded);
    ASSERT_EQ(holder.textures.size(), c.texturesLoaded);
    for (std::size_t i = 0; i < c.fontsLoaded; ++i) {
        SCOPED_TRACE(fontPaths[i]);
        sf::Font reference;
        ASSERT_TRUE(reference.loadFromFile(original(fontPaths[i]).string()));
        EXPECT_EQ(holder.fonts[i].getInfo().family, reference.getInfo().family);
        // SFML renders a glyph when it is asked for, from the font's source, whereas the family
        // name is already known after loading. Asking for a glyph thus shows that the font is
        // still usable.
        EXPECT_GT(holder.fonts[i].getGlyph('A', 40, false).advance, 0.f);
    }
    for (std::size_t i = 0; i < c.texturesLoaded; ++i) {
        SCOPED_TRACE(texturePaths[i]);
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromFile(original(texturePaths[i]).string()));
        EXPECT_EQ(holder.textures[i].getSize(), picture.getSize());
    }

    if (c.reportBefore == ReportBefore::directory) {
        // The report could not be written: nothing else may change.
        EXPECT_TRUE(fs::is_directory(report));
        EXPECT_TRUE(fs::is_empty(report));
    } else if (c.failingPath != nullptr) {
        std::string bytes = readBytes(report);
        // Equality over the whole file also catches a leftover tail of the longer old report.
        EXPECT_EQ(bytes, reportMessage + c.failingPath);
        // The count holds for both line endings, since CR LF contains one LF as well.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
        EXPECT_NE(bytes.back(), '\n');
    } else if (c.reportBefore == ReportBefore::older) {
        EXPECT_EQ(readBytes(report), oldReport);
    } else {
        EXPECT_FALSE(fs::exists(report));
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramAssets, LoadResourcesTest, ::testing::ValuesIn(loadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             // gtest requires unique names made of letters, digits and
                             // underscores, so the names in loadCases must keep to that.
                             return std::string(info.param.name);
                         });

// The first path has a doubled slash and still opens the real font; the second names a file that
// does not exist. A loader that normalized paths would print or report something shorter. The
// textures are valid, so an empty list of them shows that loading stopped at the font.
TEST_F(LoadingDirectory, ReportAndConsoleKeepThePathExactlyAsPassed) {
    const std::vector<std::string> fonts = {"./resources//Square.ttf",
                                            "resources/../resources/absent.ttf"};
    Resources holder;
    EXPECT_FALSE(load(holder, fonts, texturePaths));
    EXPECT_EQ(console, "./resources//Square.ttf charge\nErreur Font\n");
    EXPECT_EQ(readBytes(report), reportMessage + "resources/../resources/absent.ttf");
    EXPECT_TRUE(holder.textures.empty());
}

TEST_F(LoadingDirectory, EmptyListsLoadNothingAndSucceed) {
    Resources holder;
    EXPECT_TRUE(load(holder, {}, {}));
    EXPECT_EQ(console, "");
    EXPECT_TRUE(holder.fonts.empty());
    EXPECT_TRUE(holder.textures.empty());
    EXPECT_FALSE(fs::exists(report));
}

} // namespace
