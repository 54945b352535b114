// What the harness expects the program to write must be what it writes: the
// asset lines name the program's own files in its order, and the crash
// report that a failed load leaves opens with the harness's text.

#include "ExpectedOutput.h"
#include "Files.h"
#include "StreamCapture.h"
#include "TemporaryFolder.h"
#include "app/Startup.h"
#include "assets/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

#ifdef _WIN32
const std::string lineEnd = "\r\n";
#else
const std::string lineEnd = "\n";
#endif

TEST(ExpectedOutput, GenerationLinesAreOneLinePerBoardInOrder) {
    EXPECT_EQ(generationLines({}), "");
    EXPECT_EQ(generationLines({0, 347, 42}),
              "Generation : 0\nGeneration : 347\nGeneration : 42\n");
}

TEST(ExpectedOutput, AssetLinesAreWhatTheProgramPrintsWhenEveryAssetLoads) {
    Resources resources;
    StreamCapture console(std::cout);
    ASSERT_TRUE(loadAssets(resources));
    EXPECT_EQ(console.text(), assetLines);
}

// The program writes its report into its working directory.
class FailedLoad : public testing::Test {
protected:
    void SetUp() override { fs::current_path(folder.path()); }
    void TearDown() override { fs::current_path(buildFolder); }

    const fs::path buildFolder = fs::current_path();
    TemporaryFolder folder{"plavorin-harness-"};
};

TEST_F(FailedLoad, LeavesTheReportNamedAndOpenedAsTheHarnessExpects) {
    Resources resources;
    StreamCapture console(std::cout);
    EXPECT_FALSE(resources.loadResources({"resources/absent.ttf"}, {}));
    ASSERT_TRUE(fs::exists(folder / crashReportName));
    EXPECT_EQ(readBytes(folder / crashReportName),
              crashReportOpening(lineEnd) + "resources/absent.ttf");
}

TEST(ExpectedOutput, ReportInUtf8IsTheLatin1ReportWithEachAccentAsTwoBytes) {
    const std::string latin1 = crashReportOpening();
    const std::string utf8 = crashReportOpeningInUtf8();
    // Eight accented letters: é five times, ê twice, û once.
    EXPECT_EQ(utf8.size(), latin1.size() + 8);
    EXPECT_NE(utf8.find("donn\xC3\xA9" "es n'ont pas p\xC3\xBB \xC3\xAA" "tre"), std::string::npos)
        << utf8;
    EXPECT_EQ(utf8FromLatin1("plain text\n"), "plain text\n");
}

TEST(ExpectedOutput, ReportWithWindowsLineEndsEndsEveryLineWithCarriageReturn) {
    const std::string windows = crashReportOpening("\r\n");
    std::string unix = windows;
    for (std::size_t at = unix.find("\r\n"); at != std::string::npos; at = unix.find("\r\n", at))
        unix.erase(at, 1);
    EXPECT_EQ(unix, crashReportOpening());
    EXPECT_EQ(windows.size(), crashReportOpening().size() + 2);
}

} // namespace
