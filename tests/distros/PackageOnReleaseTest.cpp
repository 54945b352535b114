// Plavorin's packages on fresh systems of each Debian release that schools
// run: the package of this machine's architecture installed with apt as the
// README tells schools to, into a fresh root of the release, and the
// Raspberry Pi package resolved by apt against the release's arm64 lists.

#include "DebianRelease.h"
#include "DebianRoot.h"
#include "StepTimer.h"
#include "TemporaryFolder.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const char* const installedProgram = "/usr/lib/plavorin/plavorin";

class OnRelease : public testing::TestWithParam<DebianRelease> {};

// Why this machine's packages cannot be tried on the release, or "".
std::string whyNotForRelease(const DebianRelease& release) {
    int builtOn = buildMachineRelease();
    if (release.number >= builtOn)
        return "";
    return "packages built on Debian " + std::to_string(builtOn) +
           " need its C library and cannot install on " + release.name +
           ": releases are built on Debian 12";
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    return found;
}

std::string lineContaining(const std::string& text, const std::string& part) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos)
            return line;
    return "";
}

std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

TEST_P(OnRelease, NativePackageInstallsWithAptAndItsProgramFindsEveryLibrary) {
    if (!fs::exists(NATIVE_PACKAGE))
        GTEST_SKIP() << "no package " NATIVE_PACKAGE ": the package target builds it (README)";
    if (std::string why = whyNotForRelease(GetParam()); !why.empty())
        GTEST_SKIP() << why;
    if (std::string why = DebianRoot::whyUnusable(); !why.empty())
        GTEST_SKIP() << why;
    StepTimer timer;
    std::unique_ptr<DebianRoot> root = DebianRoot::copyOf(GetParam().codename);
    timer.done("copy of the root");

    CommandResult install = root->installPackage(NATIVE_PACKAGE, seconds(600));
    timer.done("apt-get update and install");
    ASSERT_EQ(install.status, 0) << install.output;
    std::cout << lineContaining(install.output, " newly installed") << std::endl;
    CommandResult state =
        root->run({"dpkg-query", "-W", "-f=${db:Status-Status}", "plavorin"}, seconds(60));
    EXPECT_EQ(trimmed(state.output), "installed") << install.output;

    CommandResult libraries = root->run({"ldd", installedProgram}, seconds(60));
    ASSERT_EQ(libraries.status, 0) << libraries.output;
    EXPECT_EQ(libraries.output.find("not found"), std::string::npos) << libraries.output;
    timer.total("the whole test");
}

// apt-get -s install of the package against the release's arm64 lists, with
// apt's configuration, lists and status of this build folder's own.
CommandResult simulateArm64Install(const DebianRelease& release, const fs::path& deb) {
    fs::path state = fs::path(DISTROS_STATE_DIR) / "apt" / (std::string(release.codename) + "-arm64");
    return runCommand({"sh", "-c", "exec \"$@\" 2>&1", "sh", "bash", APT_SIMULATE_SCRIPT,
                       state.string(), release.codename, "arm64", deb.string()},
                      "", seconds(300));
}

TEST_P(OnRelease, Arm64PackageResolvesAgainstTheReleasesArm64Lists) {
    if (!fs::exists(ARM64_PACKAGE))
        GTEST_SKIP() << "no package " ARM64_PACKAGE ": bash tools/build-arm64.sh builds it";
    if (std::string why = whyNotForRelease(GetParam()); !why.empty())
        GTEST_SKIP() << why;
    StepTimer timer;
    CommandResult simulation = simulateArm64Install(GetParam(), ARM64_PACKAGE);
    timer.done("apt-get update and apt-get -s install");
    ASSERT_EQ(simulation.status, 0) << simulation.output;
    std::vector<std::string> installs = linesStartingWith(simulation.output, "Inst ");
    ASSERT_EQ(linesStartingWith(simulation.output, "Inst plavorin ").size(), 1u)
        << simulation.output;
    // Everything from the arm64 lists ("[all]": packages for every
    // architecture), nothing from this machine's.
    for (const std::string& install : installs)
        EXPECT_TRUE(install.find("[arm64])") != std::string::npos ||
                    install.find("[all])") != std::string::npos)
            << install;
    std::cout << installs.size() << " packages to install" << std::endl;
}

// A package that needs SFML 2.5's graphics library, as Plavorin's packages
// did before SFML was linked in: it must resolve exactly on the releases
// whose archive has that library. Were the simulation to see this machine's
// packages, or another release's lists, it would not tell.
TEST_P(OnRelease, Arm64ListsResolveAPackageNeedingSfml25OnlyWhereTheReleaseHasIt) {
    testing_support::TemporaryFolder scratch("plavorin-probe-");
    fs::path tree = scratch.path() / "tree";
    fs::create_directories(tree / "DEBIAN");
    std::ofstream(tree / "DEBIAN/control") << "Package: sfml25-probe\n"
                                              "Version: 1.0\n"
                                              "Architecture: arm64\n"
                                              "Maintainer: Plavorin tests <tests@example.org>\n"
                                              "Depends: libsfml-graphics2.5\n"
                                              "Description: needs SFML 2.5's graphics library\n";
    fs::path deb = scratch.path() / "sfml25-probe_1.0_arm64.deb";
    CommandResult built = runCommand({"sh", "-c", "exec \"$@\" 2>&1", "sh", "dpkg-deb",
                                      "--root-owner-group", "--build", tree.string(), deb.string()},
                                     "", seconds(60));
    ASSERT_EQ(built.status, 0) << built.output;

    CommandResult simulation = simulateArm64Install(GetParam(), deb);
    if (GetParam().hasSfml25) {
        EXPECT_EQ(simulation.status, 0) << simulation.output;
        EXPECT_EQ(linesStartingWith(simulation.output, "Inst libsfml-graphics2.5 ").size(), 1u)
            << simulation.output;
    } else {
        EXPECT_NE(simulation.status, 0) << simulation.output;
        EXPECT_NE(simulation.output.find("Depends: libsfml-graphics2.5 but it is not installable"),
                  std::string::npos)
            << simulation.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, OnRelease, testing::Values(debian12, debian13),
                         [](const testing::TestParamInfo<DebianRelease>& info) {
                             return caseName(info.param);
                         });

} // namespace
