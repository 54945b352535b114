#include "assets/FontCheck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_support::writeBytes;

const std::vector<std::string> programFonts = {
    "resources/Square.ttf", "resources/Inversionz.ttf", "resources/cour.ttf"};

// A folder of its own for files that are not fonts, removed afterwards.
class FontFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plavorin-fonts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        notAFont = (folder / "notafont.ttf").string();
        writeBytes(notAFont, std::string(4096, 'x'));
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    std::string notAFont;
};

TEST_F(FontFolder, VerdictsAreThoseOfTheCheckForEachPathAskedAbout) {
    FontCheck check({programFonts[0], notAFont});
    EXPECT_TRUE(check.drawsTheProgramsText(programFonts[0]));
    EXPECT_FALSE(check.drawsTheProgramsText(notAFont));
    // Not given beforehand: checked when asked.
    EXPECT_TRUE(check.drawsTheProgramsText(programFonts[2]));
    EXPECT_FALSE(check.drawsTheProgramsText((folder / "absent.ttf").string()));
}

TEST(FontCheck, EveryProgramFontPasses) {
    FontCheck check(programFonts);
    for (const std::string& path : programFonts)
        EXPECT_TRUE(check.drawsTheProgramsText(path)) << path;
}

// Loading stops at the first font that fails, and so must the check begun
// beforehand: the font after it is a named pipe, whose opening for reading
// would wait for a writer. The writer here notes any reader that comes, and
// lets it go on.
TEST_F(FontFolder, ReadsNoFontAfterOneThatFails) {
    const std::string later = (folder / "later.ttf").string();
    ASSERT_EQ(mkfifo(later.c_str(), 0600), 0);
    std::atomic<bool> readerCame{false};
    std::atomic<bool> checked{false};
    std::thread writer([&] {
        while (!checked) {
            int end = open(later.c_str(), O_WRONLY | O_NONBLOCK);
            if (end >= 0) {
                readerCame = true;
                close(end);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    FontCheck check({programFonts[0], notAFont, later});
    EXPECT_TRUE(check.drawsTheProgramsText(programFonts[0]));
    EXPECT_FALSE(check.drawsTheProgramsText(notAFont));
    checked = true;
    writer.join();
    EXPECT_FALSE(readerCame);
}

} // namespace
