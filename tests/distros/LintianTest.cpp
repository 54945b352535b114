// Debian 13's lintian on both packages, as Debian 13's archive and its
// derivatives check packages: no error and no warning. It runs in a Debian
// 13 root made once with lintian in it, as an unprivileged user.

#include "DebianRoot.h"
#include "FolderInRoot.h"
#include "StepTimer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

struct PackageFile {
    const char* architecture;
    const char* path;
    const char* howToBuild;
};

// For GoogleTest's messages about a case.
void PrintTo(const PackageFile& package, std::ostream* stream) {
    *stream << package.path;
}

class Debian13Lintian : public testing::TestWithParam<PackageFile> {};

TEST_P(Debian13Lintian, FindsNoErrorAndNoWarning) {
    const PackageFile& package = GetParam();
    if (!fs::exists(package.path))
        GTEST_SKIP() << "no package " << package.path << ": " << package.howToBuild;
    if (std::string why = DebianRoot::whyUnusable(); !why.empty())
        GTEST_SKIP() << why;
    StepTimer timer;
    std::unique_ptr<DebianRoot> root = DebianRoot::asMade("trixie-lintian");
    FolderInRoot folder(*root);
    std::string deb = folder.bring(package.path);

    // Infos and pedantic notes are shown, but only errors and warnings fail.
    CommandResult check = root->run(
        {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "env",
         "HOME=" + folder.inside(), "sh", "-c",
         "lintian --version && exec lintian --fail-on error,warning --display-info --pedantic \"$1\"",
         "sh", deb},
        seconds(300));
    timer.done("lintian");
    std::cout << check.output;
    EXPECT_EQ(check.status, 0) << check.output;
}

INSTANTIATE_TEST_SUITE_P(
    Packages, Debian13Lintian,
    testing::Values(PackageFile{NATIVE_ARCHITECTURE, NATIVE_PACKAGE,
                                "the package target builds it (README)"},
                    PackageFile{"arm64", ARM64_PACKAGE, "bash tools/build-arm64.sh builds it"}),
    [](const testing::TestParamInfo<PackageFile>& info) { return info.param.architecture; });

} // namespace
