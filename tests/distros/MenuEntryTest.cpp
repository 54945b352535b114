// Plavorin on Debian 13 as a teacher starts it: the package installed into a
// fresh Debian 13 root, the command of its menu entry run there on an X
// server of this machine. Its board of 347 must be the native build's, pixel
// for pixel: the program in the package draws with Debian 13's Mesa and
// FreeType, with SFML linked in.

#include "DebianRoot.h"
#include "BuildInDebianRoot.h"
#include "ExpectedOutput.h"
#include "RunRecord.h"
#include "StepTimer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const char* const menuEntry = "/usr/share/applications/plavorin.desktop";
// A home of the pupil's own inside the root: the launcher makes its working
// folder there.
const char* const pupilHome = "/home/pupil";

// The arguments of the Exec key of a menu entry's [Desktop Entry] group,
// without the field codes (%f, %U...) that a menu fills in with files to
// open, since none is given. Quoted arguments are left to a failure: the
// entry has none.
std::vector<std::string> execArguments(const fs::path& entry, std::string& problem) {
    std::ifstream file(entry);
    if (!file) {
        problem = "cannot read " + entry.string();
        return {};
    }
    std::string group;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.front() == '[')
            group = line;
        else if (group == "[Desktop Entry]" && line.rfind("Exec=", 0) == 0) {
            if (line.find_first_of("\"'\\") != std::string::npos) {
                problem = "quoting in " + line + " is not handled here";
                return {};
            }
            std::istringstream words(line.substr(5));
            std::vector<std::string> arguments;
            for (std::string word; words >> word;)
                if (!(word.size() == 2 && word[0] == '%'))
                    arguments.push_back(word);
            return arguments;
        }
    }
    problem = "no Exec line in the [Desktop Entry] group of " + entry.string();
    return {};
}

TEST(Debian13MenuEntry, StartsTheInstalledProgramWhichDrawsTheBoardOf347AsTheNativeBuild) {
    if (!fs::exists(NATIVE_PACKAGE))
        GTEST_SKIP() << "no package " NATIVE_PACKAGE ": the package target builds it (README)";
    if (std::string why = DebianRoot::whyUnusable(); !why.empty())
        GTEST_SKIP() << why;
    StepTimer timer;
    std::unique_ptr<DebianRoot> root = DebianRoot::copyOf("trixie");
    timer.done("copy of the root");
    CommandResult install = root->installPackage(NATIVE_PACKAGE, seconds(600));
    timer.done("apt-get update and install");
    ASSERT_EQ(install.status, 0) << install.output;

    std::string problem;
    std::vector<std::string> exec = execArguments(root->onHost(menuEntry), problem);
    ASSERT_FALSE(exec.empty()) << problem;
    fs::create_directories(root->onHost(pupilHome));
    std::vector<std::string> startFromMenu = {"env", std::string("HOME=") + pupilHome};
    startFromMenu.insert(startFromMenu.end(), exec.begin(), exec.end());

    // Natively first, as the arm64 test does, then from the menu entry.
    BuildUnderTest nativeLaunch("native");
    RunRecord native;
    runTheBoardOf347(nativeLaunch, false, native);
    ASSERT_FALSE(HasFatalFailure());
    timer.done("native run");
    BuildInDebianRoot menuLaunch("Debian 13 menu entry", *root, startFromMenu);
    RunRecord fromMenu;
    runTheBoardOf347(menuLaunch, false, fromMenu);
    ASSERT_FALSE(HasFatalFailure());
    timer.done("run from the menu entry in the root");
    reportTimes("native", native);
    reportTimes("Debian 13 menu entry", fromMenu);

    for (const RunRecord* run : {&native, &fromMenu}) {
        EXPECT_EQ(run->exitStatus, 0) << run->errors;
        EXPECT_EQ(run->output, assetLines + generationLines({0, 347}));
    }
    EXPECT_TRUE(samePicture("board-347", {"native", native.settledBoard},
                            {"debian13", fromMenu.settledBoard}));
    timer.total("the whole test");
}

} // namespace
