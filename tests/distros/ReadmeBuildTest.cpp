// The README's build command on a fresh Debian 13 system: in a copy of the
// Debian 13 root, the source tree as it stands in this working tree (without
// its build folders) is built as root by the README's command, which
// installs what it needs from Debian 13's archive, and the unit and shell
// tests pass there under xvfb-run.

#include "DebianRoot.h"
#include "StepTimer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const char* const sourceInside = "/root/plavorin";
const fs::path logFolder = fs::path(DISTROS_STATE_DIR) / "logs";

// The last lines of a long output, for a failure message; the whole output
// is in the log.
std::string lastLines(const std::string& text, int count) {
    std::size_t start = text.size();
    for (int line = 0; line <= count && start != std::string::npos && start > 0; ++line)
        start = text.rfind('\n', start - 1);
    return start == std::string::npos ? text : text.substr(start + 1);
}

// Keeps a phase's whole output in the build folder, and says where.
std::string logged(const std::string& phase, const CommandResult& result) {
    fs::create_directories(logFolder);
    fs::path log = logFolder / ("readme-build-debian13-" + phase + ".log");
    std::ofstream(log) << result.output;
    return "status " + std::to_string(result.status) + ", whole output in " + log.string() +
           "; it ends with:\n" + lastLines(result.output, 60);
}

// Every file that git tracks in the working tree, as it is now, uncommitted
// changes included, and the files it would add (those not ignored): the
// build folders are ignored, so none comes along.
CommandResult copySourceTree(const fs::path& destination) {
    fs::create_directories(destination);
    return runCommand(
        {"sh", "-c",
         "set -e; git -C \"$1\" ls-files -z --cached --others --exclude-standard |"
         " tar -C \"$1\" --null -T - --ignore-failed-read -cf - | tar -C \"$2\" -xf -",
         "sh", PLAVORIN_SOURCE_DIR, destination.string()},
        "", seconds(300));
}

// "100% tests passed, 0 tests failed out of N" with N above 0.
bool ctestPassedSome(const std::string& output) {
    std::smatch found;
    return std::regex_search(output, found,
                             std::regex("100% tests passed, 0 tests failed out of ([0-9]+)")) &&
           std::stoi(found[1]) > 0;
}

TEST(Debian13ReadmeBuild, BuildsTheProgramAndItsTestsWhichPass) {
    if (std::string why = DebianRoot::whyUnusable(); !why.empty())
        GTEST_SKIP() << why;
    if (runCommand({"git", "-C", PLAVORIN_SOURCE_DIR, "rev-parse", "--is-inside-work-tree"}, "",
                   seconds(30))
            .status != 0)
        GTEST_SKIP() << PLAVORIN_SOURCE_DIR << " is not a git working tree: its files are "
                     << "taken from git's list";
    StepTimer timer;
    std::unique_ptr<DebianRoot> root = DebianRoot::copyOf("trixie");
    timer.done("copy of the root");
    CommandResult copied = copySourceTree(root->onHost(sourceInside));
    ASSERT_EQ(copied.status, 0) << copied.output << copied.errors;
    ASSERT_TRUE(fs::exists(root->onHost(std::string(sourceInside) + "/CMakeLists.txt")))
        << "the source tree did not come along: " << copied.errors;
    timer.done("copy of the source tree");

    // The README's command, one part at a time so that each is timed.
    const std::string inSource = std::string("cd ") + sourceInside + " && ";
    struct Phase {
        const char* name;
        std::string command;
        seconds timeout;
    };
    const Phase phases[] = {
        {"install-deps", inSource + "bash tools/install-deps.sh", seconds(900)},
        {"configure", inSource + "cmake -S . -B build", seconds(300)},
        {"build", inSource + "cmake --build build -j\"$(nproc)\"", seconds(1200)},
    };
    for (const Phase& phase : phases) {
        CommandResult result = root->run({"sh", "-c", phase.command}, phase.timeout);
        timer.done(phase.name);
        std::string log = logged(phase.name, result);
        ASSERT_EQ(result.status, 0) << phase.name << ": " << log;
    }

    // Offline: the tests need no network, and in a network namespace of its
    // own the X server that xvfb-run starts cannot clash with one of this
    // machine. xvfb-run sees only the root's /tmp, so it may choose a display
    // number in use outside, and the two servers' abstract sockets would
    // share a name.
    CommandResult tests = root->runOffline(
        {"sh", "-c",
         inSource + "cd build && xvfb-run -a -s \"-screen 0 1280x1024x24 -nolisten tcp -noreset\""
                    " ctest -L '^(assets|widgets|board|app)$' --output-on-failure -j\"$(nproc)\""},
        seconds(900));
    timer.done("unit and shell tests");
    std::string testsLog = logged("tests", tests);
    EXPECT_EQ(tests.status, 0) << testsLog;
    EXPECT_TRUE(ctestPassedSome(tests.output)) << testsLog;
    timer.total("the whole test");
}

} // namespace
