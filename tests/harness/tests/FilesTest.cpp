/*
 * Checks the temporary folders and whole-file reads and writes that other tests rely on: folders
 * are distinct and vanish with their contents, bytes survive a round trip, and a missing file
 * throws.
 */
#include "Files.h"
#include "TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(TemporaryFolder, IsFreshAndEmptyAndGoesWithEverythingInIt) {
    // Declared outside the block, so the path can still be checked after the destructors have run.
    fs::path kept;
    {
        TemporaryFolder folder("plavorin-harness-");
        TemporaryFolder other("plavorin-harness-");
        kept = folder.path();
        EXPECT_NE(folder.path(), other.path());
        ASSERT_TRUE(fs::is_directory(kept));
        EXPECT_TRUE(fs::is_empty(kept));
        // Searching backwards from position 0 matches only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(kept.filename().string().rfind("plavorin-harness-", 0), 0u) << kept;
        fs::create_directories(folder / "resources/inner");
        writeBytes(folder / "resources/inner/file.bin", "bytes");
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryFolder, MakesAFreshFolderInTheParentGiven) {
    TemporaryFolder parent("plavorin-harness-");
    fs::path made = makeFreshFolder(parent.path(), "copy-");
    EXPECT_EQ(made.parent_path(), parent.path());
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_NE(makeFreshFolder(parent.path(), "copy-"), made);
}

// Byte for byte: a report's "\r\n" and a damaged file's zero bytes must come
// back as they were, on Windows too.
TEST(Files, ReadBackExactlyTheBytesWritten) {
    TemporaryFolder folder("plavorin-harness-");
    // The length is given because the text holds a zero byte: without it the string would end
    // after 11 bytes instead of 18.
    const std::string bytes = std::string("line\r\nnext\n\0\xFF\xE9 end", 18);
    writeBytes(folder / "file.bin", bytes);
    EXPECT_EQ(readBytes(folder / "file.bin"), bytes);
    writeBytes(folder / "file.bin", "short");
    EXPECT_EQ(readBytes(folder / "file.bin"), "short") << "a shorter write leaves no tail";
}

TEST(Files, ReadingAMissingFileFailsRatherThanReadingNothing) {
    TemporaryFolder folder("plavorin-harness-");
    EXPECT_THROW(readBytes(folder / "absent.txt"), std::runtime_error);
}

} // namespace
