#include "app/App.h"
#include "app/Startup.h"
#include "assets/Resources.h"
#include "board/Block.h"
#include "board/Column.h"
#include "board/NbBlock.h"
#include "board/generateBoard.h"
#include "StressSupport.h"
#include "Files.h"
#include "ExpectedOutput.h"
#include "ProgramResources.h"
#include "Random.h"
#include "ScreenLayout.h"
#include "Screen.h"
#include "SfmlPrinting.h"
#include "StreamCapture.h"
#include "TemporaryFolder.h"
#include "widgets/Button.h"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// School machines keep half-copied folders: each asset, damaged in a few
// hundred seeded ways, must either load and serve or fail with the usual
// console line and report, never crash or hang. A failure names its seed;
// set PLAVORIN_MUTATION_SEED to it to replay the same damage.

namespace fs = std::filesystem;

namespace {

using testing_support::Random;
using testing_support::junkByte;
using testing_support::seedFrom;
using testing_support::upTo;
using testing_support::StreamCapture;
using testing_support::readBytes;
using testing_support::writeBytes;

const int mutationsPerFile = 300;

enum Damage { flippedBytes, cutShort, insertedJunk, zeroedRange, damageKinds };

const char* const damageNames[damageKinds] = {"flipped bytes", "cut short", "inserted junk",
                                              "zeroed range"};

// Headers and tables sit at the front of both formats: aim half of the
// damage there.
std::size_t randomOffset(Random& random, std::size_t size) {
    const std::size_t front = std::min<std::size_t>(size, 256);
    return upTo(random, (random() & 1 ? front : size) - 1);
}

// The damaged copy of bytes, and what was done to it.
struct Mutation {
    Damage damage;
    std::string bytes;
    std::string description;
};

Mutation mutate(const std::string& original, Random& random) {
    Mutation mutation{Damage(upTo(random, damageKinds - 1)), original, ""};
    std::string& bytes = mutation.bytes;
    std::ostringstream description;
    description << damageNames[mutation.damage];
    switch (mutation.damage) {
    case flippedBytes: {
        const std::size_t count = 1 + upTo(random, 7);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = randomOffset(random, bytes.size());
            bytes[at] = char(bytes[at] ^ char(1 + upTo(random, 254)));
            description << ' ' << at;
        }
        break;
    }
    case cutShort:
        bytes.resize(upTo(random, bytes.size() - 1));
        description << " to " << bytes.size();
        break;
    case insertedJunk: {
        const std::size_t at = randomOffset(random, bytes.size());
        std::string junk(1 + upTo(random, 511), '\0');
        for (char& c : junk)
            c = junkByte(random);
        bytes.insert(at, junk);
        description << ' ' << junk.size() << " at " << at;
        break;
    }
    case zeroedRange: {
        const std::size_t at = randomOffset(random, bytes.size());
        const std::size_t longest = std::min<std::size_t>(4096, bytes.size() - at);
        const std::size_t length = 1 + upTo(random, longest - 1);
        bytes.replace(at, length, length, '\0');
        description << ' ' << length << " at " << at;
        break;
    }
    default:
        break;
    }
    mutation.description = description.str();
    return mutation;
}

std::vector<std::string> programPathsInLoadOrder() {
    std::vector<std::string> paths = fontPaths;
    paths.insert(paths.end(), texturePaths.begin(), texturePaths.end());
    return paths;
}

std::string chargeLines(std::size_t count) {
    const std::vector<std::string> paths = programPathsInLoadOrder();
    std::string lines;
    for (std::size_t i = 0; i < count; ++i)
        lines += paths[i] + " charge\n";
    return lines;
}

const std::string reportName = crashReportName;
const std::string reportEnd = "Source de l'erreur : ";

// Everything the program draws with its assets: the intro texts, then the
// exercise screen with the headings, the buttons of both modes and the
// contact line, the pictures of a grown board of 999, and the ten digits a
// reveal can show. A font that opens can still hold glyphs that break only
// when first drawn (FreeType reads and renders them then).
void drawEverything(const Resources& resources, sf::RenderTarget& target) {
    App app(resources);
    app.update();
    app.draw(target);
    // The rest of the intro draws the same texts again.
    app.introFinished = true;
    app.transitionTimer = 1;
    generateBoard(app.widgets, app.columnButtons, 999, false);
    for (int frame = 0; frame < 60; ++frame)
        app.update();
    app.draw(target);
    app.mode10Button.draw(target);
    for (int digit = 0; digit <= 9; ++digit) {
        NbBlock label(layout::tensQuestion.centre, digit);
        label.update();
        label.draw(target);
    }
    generateBoard(app.widgets, app.columnButtons, 0, true);
    app.draw(target);
}

// The module holders as start-up fills them; put back as they were after the
// test, for any later test of the same process.
class ModuleHolders {
public:
    ModuleHolders() {
        // Start-up fills them once per test process, on first use.
        testing_support::programResources();
        columns = columnResources;
        buttons = buttonResources;
        blocks = blockResources;
    }
    ~ModuleHolders() {
        columnResources = columns;
        buttonResources = buttons;
        blockResources = blocks;
    }
    ModuleHolders(const ModuleHolders&) = delete;
    ModuleHolders& operator=(const ModuleHolders&) = delete;

    // loadAssets appends to them, as it does once in the program.
    static void empty() {
        columnResources = Resources();
        buttonResources = Resources();
        blockResources = Resources();
    }

private:
    Resources columns;
    Resources buttons;
    Resources blocks;
};

// One Screen for the process: each RenderTexture keeps an X connection.
testing_support::Screen& sharedScreen() {
    static testing_support::Screen screen;
    return screen;
}

struct Tally {
    int loaded[damageKinds] = {};
    int failed[damageKinds] = {};

    int total(const int (&counts)[damageKinds]) const {
        int sum = 0;
        for (int count : counts)
            sum += count;
        return sum;
    }
};

// Each case: a fresh folder with the five intact assets (hard links to one
// pristine copy) and the damaged one, entered while the program starts up.
class DamagedFolder : public testing::Test {
protected:
    void SetUp() override {
        buildFolder = fs::current_path();
        root = testing_support::makeFreshFolder("plavorin-mutated-");
        fs::create_directories(root / "pristine" / "resources");
        for (const std::string& path : programPathsInLoadOrder())
            fs::copy_file(buildFolder / path, root / "pristine" / path);
    }

    void TearDown() override {
        fs::current_path(buildFolder);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path freshFolder(int number, const std::string& damaged, const std::string& bytes) {
        fs::path folder = root / std::to_string(number);
        fs::create_directories(folder / "resources");
        for (const std::string& path : programPathsInLoadOrder())
            if (path != damaged)
                fs::create_hard_link(root / "pristine" / path, folder / path);
        writeBytes(folder / damaged, bytes);
        return folder;
    }

    // The program's start-up, from loading to filling the module holders,
    // with the graphics library's complaints kept off the test's output.
    bool startUp(Resources& holder) {
        ModuleHolders::empty();
        StreamCapture libraryErrors(sf::err());
        StreamCapture output(std::cout);
        bool loaded = loadAssets(holder);
        console = output.text();
        return loaded;
    }

    // The console line of the damaged file's kind last, after the lines of
    // the files before it, and the report naming the damaged file.
    void expectCleanFailure(std::size_t index, const std::string& damaged) {
        const std::string errorLine =
            index < fontPaths.size() ? "Erreur Font\n" : "Erreur Texture\n";
        EXPECT_EQ(console, chargeLines(index) + errorLine);
        const std::string report = readBytes(reportName);
        ASSERT_GE(report.size(), reportEnd.size() + damaged.size());
        EXPECT_EQ(report.substr(report.size() - reportEnd.size() - damaged.size()),
                  reportEnd + damaged);
    }

    fs::path buildFolder;
    fs::path root;
    std::string console;
    // The holders as the rest of the test process knows them.
    const ModuleHolders programHolders;
};

class MutatedAsset : public DamagedFolder, public testing::WithParamInterface<std::size_t> {};

TEST_P(MutatedAsset, EachDamagedCopyLoadsAndDrawsOrFailsCleanly) {
    const std::vector<std::string> paths = programPathsInLoadOrder();
    const std::size_t index = GetParam();
    const std::string damaged = paths[index];
    const std::string original = readBytes(buildFolder / damaged);
    ASSERT_FALSE(original.empty());

    const std::uint64_t seed = seedFrom("PLAVORIN_MUTATION_SEED");
    Random random(seed);
    testing_support::Screen& screen = sharedScreen();
    Tally tally;
    for (int number = 0; number < mutationsPerFile; ++number) {
        const Mutation mutation = mutate(original, random);
        SCOPED_TRACE(testing::Message() << "mutation " << number << ": " << mutation.description
                                        << "; replay with PLAVORIN_MUTATION_SEED=" << seed);
        // A crash leaves no trace of the case behind: name it beforehand.
        std::cerr << "mutation " << number << ": " << mutation.description << '\n';
        const fs::path folder = freshFolder(number, damaged, mutation.bytes);
        fs::current_path(folder);

        // Every copy of the fonts, in the holder and in the module holders,
        // is let go before their folder is removed: Windows removes no file
        // that is still open.
        {
            Resources holder;
            if (startUp(holder)) {
                ++tally.loaded[mutation.damage];
                ASSERT_EQ(console, chargeLines(paths.size()));
                ASSERT_EQ(holder.fonts.size(), fontPaths.size());
                ASSERT_EQ(holder.textures.size(), texturePaths.size());
                EXPECT_FALSE(fs::exists(reportName));
                {
                    StreamCapture libraryErrors(sf::err());
                    StreamCapture boardLines(std::cout);
                    drawEverything(holder, screen.target);
                }
                screen.target.display();
            } else {
                ++tally.failed[mutation.damage];
                expectCleanFailure(index, damaged);
            }
            if (HasFailure())
                return;
        }
        ModuleHolders::empty();
        fs::current_path(buildFolder);
        fs::remove_all(folder);
    }

    std::cerr << damaged << ": " << mutationsPerFile << " damaged copies, "
              << tally.total(tally.loaded) << " loaded, " << tally.total(tally.failed)
              << " failed;";
    for (int damage = 0; damage < damageKinds; ++damage)
        std::cerr << ' ' << damageNames[damage] << ' ' << tally.loaded[damage] << '/'
                  << tally.failed[damage];
    std::cerr << " (loaded/failed)\n";
    // Damage that never reached the failure path would test only loading.
    EXPECT_GT(tally.total(tally.failed), 0);
}

INSTANTIATE_TEST_SUITE_P(ProgramAssets, MutatedAsset,
                         testing::Range<std::size_t>(0, fontPaths.size() + texturePaths.size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             std::string name = fs::path(programPathsInLoadOrder()[info.param])
                                                    .filename()
                                                    .string();
                             for (char& c : name)
                                 if (c == '.')
                                     c = '_';
                             return name;
                         });

// Just enough of the TrueType format to damage one glyph on purpose: the
// table directory, the Unicode character map (format 4) and the horizontal
// metrics. Big-endian throughout.
unsigned readU16(const std::string& font, std::size_t at) {
    return unsigned((unsigned char)font.at(at)) << 8 | (unsigned char)font.at(at + 1);
}

std::size_t readU32(const std::string& font, std::size_t at) {
    return std::size_t(readU16(font, at)) << 16 | readU16(font, at + 2);
}

std::size_t tableOffset(const std::string& font, const std::string& tag) {
    const unsigned tableCount = readU16(font, 4);
    for (unsigned i = 0; i < tableCount; ++i) {
        const std::size_t record = 12 + 16 * std::size_t(i);
        if (font.compare(record, 4, tag) == 0)
            return readU32(font, record + 8);
    }
    throw std::runtime_error("no " + tag + " table");
}

unsigned glyphIndex(const std::string& font, unsigned character) {
    const std::size_t cmap = tableOffset(font, "cmap");
    for (unsigned i = 0; i < readU16(font, cmap + 2); ++i) {
        const std::size_t map = cmap + readU32(font, cmap + 4 + 8 * std::size_t(i) + 4);
        if (readU16(font, map) != 4)
            continue;
        const std::size_t segments = readU16(font, map + 6) / 2;
        const std::size_t ends = map + 14;
        const std::size_t starts = ends + 2 * segments + 2;
        const std::size_t deltas = starts + 2 * segments;
        const std::size_t rangeOffsets = deltas + 2 * segments;
        for (std::size_t s = 0; s < segments; ++s) {
            if (readU16(font, ends + 2 * s) < character)
                continue;
            const unsigned start = readU16(font, starts + 2 * s);
            if (start > character)
                break;
            const unsigned delta = readU16(font, deltas + 2 * s);
            const unsigned rangeOffset = readU16(font, rangeOffsets + 2 * s);
            if (rangeOffset == 0)
                return (character + delta) & 0xFFFF;
            const std::size_t at = rangeOffsets + 2 * s + rangeOffset + 2 * (character - start);
            return (readU16(font, at) + delta) & 0xFFFF;
        }
    }
    throw std::runtime_error("no glyph for the character");
}

// The left side bearing of the glyph becomes 32512 font units, an outline
// pushed far to the side of where it is drawn.
void pushLeftBearingAway(std::string& font, unsigned glyph) {
    const unsigned fullMetrics = readU16(font, tableOffset(font, "hhea") + 34);
    const std::size_t hmtx = tableOffset(font, "hmtx");
    const std::size_t bearing = glyph < fullMetrics
                                    ? hmtx + 4 * std::size_t(glyph) + 2
                                    : hmtx + 4 * std::size_t(fullMetrics) +
                                          2 * std::size_t(glyph - fullMetrics);
    font.at(bearing) = char(0x7F);
    font.at(bearing + 1) = char(0x00);
}

// Whether this system's FreeType renders the character of the font file at
// the size of the digit labels, loaded as SFML loads it.
bool freetypeRenders(const fs::path& path, FT_ULong character) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType does not start");
    FT_Face face = nullptr;
    FT_Glyph glyph = nullptr;
    bool rendered = FT_New_Face(library, path.string().c_str(), 0, &face) == 0 &&
                    FT_Set_Pixel_Sizes(face, 0, 130) == 0 &&
                    FT_Load_Char(face, character,
                                 FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT) == 0 &&
                    FT_Get_Glyph(face->glyph, &glyph) == 0 &&
                    FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (glyph != nullptr)
        FT_Done_Glyph(glyph);
    FT_Done_FreeType(library);
    return rendered;
}

// Found by the runs above: with the digit 0 of the label font pushed aside,
// the file still opens, but Debian 12's FreeType cannot render that glyph at
// the labels' size (Raster_Overflow), and SFML 2.5.1 goes on with a bitmap
// that was never made: the program died (std::length_error or a
// segmentation fault, by the layout of memory) when the first 0 was
// revealed. A font that cannot draw the program's texts has to count as one
// that did not load. Debian 13's FreeType renders the same glyph: there the
// font is fine and must load, and the 0 must draw.
TEST_F(DamagedFolder, FontWhoseDigitCannotBeRenderedFailsToLoad) {
    const std::size_t index = 1;
    const std::string damaged = fontPaths[index];
    std::string bytes = readBytes(buildFolder / damaged);
    pushLeftBearingAway(bytes, glyphIndex(bytes, '0'));
    const fs::path folder = freshFolder(0, damaged, bytes);
    fs::current_path(folder);
    const bool renders = freetypeRenders(folder / damaged, '0');

    Resources holder;
    if (!renders) {
        ASSERT_FALSE(startUp(holder)) << "a 0 would crash the program when revealed";
        expectCleanFailure(index, damaged);
        return;
    }
    ASSERT_TRUE(startUp(holder)) << "this FreeType renders the 0: the font is fine";
    StreamCapture libraryErrors(sf::err());
    StreamCapture boardLines(std::cout);
    drawEverything(holder, sharedScreen().target);
}

} // namespace
