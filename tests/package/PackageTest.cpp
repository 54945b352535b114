#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Files.h"
#include "TemporaryFolder.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "VirtualDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using std::chrono::seconds;
using testing_support::readBytes;

namespace {

const char* const packageName = "plavorin";
const fs::path launcher = "/usr/bin/plavorin";
const fs::path program = "/usr/lib/plavorin/plavorin";
const fs::path installedResources = "/usr/share/plavorin/resources";
const fs::path menuEntry = "/usr/share/applications/plavorin.desktop";
const fs::path copyright = "/usr/share/doc/plavorin/copyright";
const fs::path changelog = "/usr/share/doc/plavorin/changelog.gz";
const fs::path manualPage = "/usr/share/man/man6/plavorin.6.gz";
const fs::path frenchManualPage = "/usr/share/man/fr/man6/plavorin.6.gz";
const fs::path metainfo = PLAVORIN_METAINFO;
const int iconSizes[] = {16, 32, 48, 64, 128, 256};

const std::string workingReport = crashReportName;
const char* const reportCopy = "Rapport de crash Plavorin.txt";

fs::path iconOfSize(int size) {
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return fs::path("/usr/share/icons/hicolor") / folder / "apps/plavorin.png";
}

// Every resource of the source tree, licences and README included, as a
// path relative to resources/.
std::vector<fs::path> sourceResources() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PLAVORIN_RESOURCES))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), PLAVORIN_RESOURCES));
    return files;
}

std::vector<fs::path> installLayout() {
    std::vector<fs::path> paths = {launcher,   program,          menuEntry, copyright,
                                   changelog, manualPage, frenchManualPage, metainfo};
    for (int size : iconSizes)
        paths.push_back(iconOfSize(size));
    for (const fs::path& resource : sourceResources())
        paths.push_back(installedResources / resource);
    return paths;
}

// The asset files in the order the program loads them, from its six
// "resources/<file> charge" lines.
std::vector<std::string> loadedAssets() {
    std::vector<std::string> files;
    std::istringstream lines(assetLines);
    std::string path;
    std::string loaded;
    while (lines >> path >> loaded)
        files.push_back(fs::path(path).filename().string());
    return files;
}

std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

// Runs a tool to its end with its standard error in its output, so that a
// failure shows everything the tool said.
CommandResult run(std::vector<std::string> arguments, seconds timeout = seconds(60)) {
    arguments.insert(arguments.begin(), {"sh", "-c", "exec \"$@\" 2>&1", "sh"});
    return runCommand(arguments, "", timeout);
}

// No question may wait for an answer, and a lock held by another apt or dpkg
// (an update in the background) is waited for rather than failed on.
CommandResult aptGet(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"env", "DEBIAN_FRONTEND=noninteractive", "apt-get",
                                        "-y", "-q", "-o", "DPkg::Lock::Timeout=120"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command, seconds(300));
}

// dpkg's word for the package's state ("installed", "config-files", ...), or
// "not-installed" when dpkg does not know it at all.
std::string packageState() {
    CommandResult query = run({"dpkg-query", "-W", "-f=${db:Status-Status}", packageName});
    return query.status == 0 ? trimmed(query.output) : "not-installed";
}

// The "Field: value" lines of dpkg-deb -f.
std::map<std::string, std::string> controlFields(const std::string& output) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t colon = line.find(": ");
        if (colon != std::string::npos)
            fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

// The package names of a Depends field, alternatives included, without
// their version constraints.
std::set<std::string> dependencyNames(const std::string& depends) {
    std::set<std::string> names;
    std::string name;
    bool inName = true;
    for (char character : depends + ",") {
        if (character == ',' || character == '|') {
            if (!name.empty())
                names.insert(name);
            name.clear();
            inName = true;
        } else if (character == ' ' || character == '(') {
            inName = inName && name.empty();
        } else if (inName) {
            name += character;
        }
    }
    return names;
}

// Crash reports and their copies, wherever they are under the folder.
std::vector<std::string> reportsUnder(const fs::path& folder) {
    std::vector<std::string> reports;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind("Rapport de crash", 0) == 0)
            reports.push_back(entry.path().string());
    return reports;
}

// A fresh home folder for one start of the launcher, with a space in its
// path as many have; removed with everything in it when the test ends.
class PupilHome {
public:
    PupilHome() { fs::create_directory(home()); }

    fs::path home() const { return root / "pupil home"; }
    // Where the launcher runs the program when XDG_DATA_HOME is not set.
    fs::path workingFolder() const { return home() / ".local/share/plavorin"; }
    // Beside the home folder, so that the home holds only what the launcher
    // and the program put there.
    fs::path besideHome(const std::string& name) const { return root / name; }

private:
    testing_support::TemporaryFolder root{"plavorin-package-"};
};

// /usr/bin/plavorin started as the menu starts it: in a session's bare
// environment, HOME and PATH, without XDG_DATA_HOME, so the working folder
// is the default one. The bus address leads nowhere: where notify-send is
// installed, the notification of a failed start then fails at once instead
// of reaching the desktop of whoever runs the tests, or starting a bus.
class LauncherRun {
public:
    LauncherRun(const VirtualDisplay& display, const PupilHome& home) : home(home) {
        ChildProcess::Options options;
        options.arguments = {"env",
                             "-i",
                             "HOME=" + home.home().string(),
                             "PATH=/usr/local/bin:/usr/bin:/bin",
                             "DISPLAY=" + display.name(),
                             "DBUS_SESSION_BUS_ADDRESS=unix:path=" +
                                 home.besideHome("no-session-bus").string(),
                             launcher.string()};
        options.stdoutPath = home.besideHome("stdout.txt").string();
        options.stderrPath = home.besideHome("stderr.txt").string();
        process = std::make_unique<ChildProcess>(options);
    }
    // The launcher passes SIGTERM on to the program, which a SIGKILL to the
    // launcher alone would leave running.
    ~LauncherRun() { process->stop(seconds(10)); }
    LauncherRun(const LauncherRun&) = delete;
    LauncherRun& operator=(const LauncherRun&) = delete;

    int waitForExit() { return process->waitForExit(seconds(30)); }
    std::string standardOutput() const { return readBytes(home.besideHome("stdout.txt")); }
    std::string standardError() const { return readBytes(home.besideHome("stderr.txt")); }
    // For a failure message: the status and both output streams.
    std::string howItEnded() {
        int status = waitForExit();
        std::string ending = status == ChildProcess::stillRunning
                                 ? "the launcher still runs"
                                 : "the launcher ended with status " + std::to_string(status);
        return ending + "; its output:\n" + standardOutput() + "its error output:\n" +
               standardError();
    }

private:
    const PupilHome& home;
    std::unique_ptr<ChildProcess> process;
};

// The package is built and installed once for the whole suite, and purged at
// its end.
class InstalledPackage : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static fs::path deb;

private:
    static std::string buildPackage();
    static void install();
    static std::string purge();

    static std::string skipReason;
    static std::string setUpFailure;
};

fs::path InstalledPackage::deb;
std::string InstalledPackage::skipReason;
std::string InstalledPackage::setUpFailure;

void InstalledPackage::SetUpTestSuite() {
    if (::geteuid() != 0) {
        skipReason = "installing the package needs root (tools/run-tests.sh runs as root)";
        return;
    }
    // A run killed before its purge leaves its install, and its marker.
    setUpFailure = purge();
    if (!setUpFailure.empty())
        return;
    // A copy that this test did not install belongs to someone: leave it.
    std::string state = packageState();
    if (state != "not-installed") {
        skipReason = "plavorin is already on this machine (dpkg state: " + state +
                     "), and this test purges the package it installs: remove it first "
                     "(apt-get purge plavorin) to run the test";
        return;
    }
    setUpFailure = buildPackage();
    if (setUpFailure.empty())
        install();
}

// The README's command: the package target packs what the build folder
// holds. The tests run on a finished build, so make finds nothing to rebuild
// and only CPack works.
std::string InstalledPackage::buildPackage() {
    std::string architecture = trimmed(run({"dpkg", "--print-architecture"}).output);
    deb = fs::path(PLAVORIN_BUILD_DIR) /
          (std::string(packageName) + "_" + PLAVORIN_VERSION + "_" + architecture + ".deb");
    // So that a package left by an earlier build is never taken for this one.
    fs::remove(deb);
    CommandResult build =
        run({"cmake", "--build", PLAVORIN_BUILD_DIR, "--target", "package"}, seconds(400));
    if (build.status != 0)
        return "the package target failed with status " + std::to_string(build.status) + ":\n" +
               build.output;
    if (!fs::is_regular_file(deb))
        return "the package target made no " + deb.string() + ":\n" + build.output;
    return "";
}

// Only plavorin itself: the libraries it depends on come with the ones the
// build used, so nothing is downloaded, and nothing stays behind after the
// purge that apt would have added for it.
void InstalledPackage::install() {
    CommandResult plan = aptGet({"install", "--simulate", "--no-install-recommends", deb.string()});
    std::istringstream lines(plan.output);
    std::vector<std::string> installs;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Inst ", 0) == 0)
            installs.push_back(line);
    if (plan.status != 0) {
        setUpFailure = "apt-get install --simulate failed with status " +
                       std::to_string(plan.status) + ":\n" + plan.output;
        return;
    }
    if (installs.size() != 1 || installs[0].rfind("Inst plavorin ", 0) != 0) {
        setUpFailure = "apt-get would install more than plavorin (tools/install-deps.sh "
                       "installs what the build needs):\n" + plan.output;
        return;
    }
    std::ofstream(INSTALLED_MARKER) << deb.string() << "\n";
    CommandResult installing = aptGet({"install", "--no-install-recommends", deb.string()});
    if (installing.status != 0)
        setUpFailure = "apt-get install " + deb.string() + " failed with status " +
                       std::to_string(installing.status) + ":\n" + installing.output;
}

void InstalledPackage::TearDownTestSuite() {
    std::string failure = purge();
    if (!failure.empty())
        ADD_FAILURE() << failure;
}

// Purges the package this test installed, and checks that nothing of it is
// left. The marker goes only once the machine is clean, so that a failed
// purge is tried again by the cleanup that CTest runs, or by the next run.
std::string InstalledPackage::purge() {
    if (!fs::exists(INSTALLED_MARKER))
        return "";
    // apt knows nothing of a package it never installed: nothing to purge.
    if (packageState() != "not-installed") {
        CommandResult purging = aptGet({"purge", packageName});
        if (purging.status != 0)
            return "apt-get purge plavorin failed with status " +
                   std::to_string(purging.status) + ":\n" + purging.output;
        CommandResult status = run({"dpkg", "-s", packageName});
        if (status.status == 0)
            return "dpkg still knows plavorin after its purge:\n" + status.output;
    }
    std::vector<fs::path> leftovers = installLayout();
    leftovers.insert(leftovers.end(), {"/usr/lib/plavorin", "/usr/share/plavorin",
                                       "/usr/share/doc/plavorin"});
    std::string left;
    for (const fs::path& path : leftovers)
        if (fs::exists(fs::symlink_status(path)))
            left += "\n" + path.string();
    if (!left.empty())
        return "left after the purge:" + left;
    fs::remove(INSTALLED_MARKER);
    return "";
}

void InstalledPackage::SetUp() {
    if (!skipReason.empty()) {
        GTEST_SKIP() << skipReason;
    }
    if (!setUpFailure.empty()) {
        FAIL() << setUpFailure;
    }
}

TEST_F(InstalledPackage, ControlFieldsNameTheProgramAndTheLibrariesItNeeds) {
    CommandResult fields =
        run({"dpkg-deb", "-f", deb.string(), "Package", "Version", "Section", "Architecture",
             "Depends", "Static-Built-Using"});
    ASSERT_EQ(fields.status, 0) << fields.output;
    std::map<std::string, std::string> field = controlFields(fields.output);

    EXPECT_EQ(field["Package"], packageName);
    EXPECT_EQ(field["Version"], PLAVORIN_VERSION);
    EXPECT_EQ(field["Section"], "education");
    EXPECT_EQ(field["Architecture"], trimmed(run({"dpkg", "--print-architecture"}).output));
    // SFML is linked in, so no SFML package may be named: Debian 13 has none
    // of 2.5. Every name here is a package of Debian 12 and of Debian 13.
    const std::set<std::string> libraries = {"libc6",      "libfreetype6", "libgcc-s1",
                                             "libgl1",     "libstdc++6",   "libudev1",
                                             "libx11-6",   "libxrandr2"};
    EXPECT_EQ(dependencyNames(field["Depends"]), libraries) << field["Depends"];
    EXPECT_EQ(field["Static-Built-Using"], "libsfml (= " PLAVORIN_SFML_VERSION ")");
}

TEST_F(InstalledPackage, InstallsEveryFileOfTheLayoutForEveryUser) {
    CommandResult listing = run({"dpkg", "-L", packageName});
    ASSERT_EQ(listing.status, 0) << listing.output;
    std::set<fs::path> listed;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);)
        listed.insert(line);

    for (const fs::path& path : installLayout()) {
        SCOPED_TRACE(path);
        EXPECT_EQ(listed.count(path), 1u) << "dpkg -L plavorin does not list it";
        EXPECT_TRUE(fs::is_regular_file(path));
    }
    // Pupils are not root: whatever the package put there, they must read,
    // go through, and start.
    for (const fs::path& path : listed) {
        fs::perms mode = fs::status(path).permissions();
        bool readable = (mode & fs::perms::others_read) != fs::perms::none;
        bool runnable = (mode & fs::perms::others_exec) != fs::perms::none;
        bool mustRun = fs::is_directory(path) || path == launcher || path == program;
        EXPECT_TRUE(readable && (runnable || !mustRun))
            << path << " has mode " << std::oct << int(mode);
    }
    for (const fs::path& resource : sourceResources())
        EXPECT_TRUE(readBytes(installedResources / resource) ==
                    readBytes(fs::path(PLAVORIN_RESOURCES) / resource))
            << installedResources / resource << " is not the file of the source tree";
}

TEST_F(InstalledPackage, IconsHaveTheSizeOfTheirFolder) {
    for (int size : iconSizes) {
        SCOPED_TRACE(iconOfSize(size));
        sf::Image icon;
        ASSERT_TRUE(icon.loadFromFile(iconOfSize(size).string()));
        EXPECT_EQ(std::to_string(icon.getSize().x) + "x" + std::to_string(icon.getSize().y),
                  std::to_string(size) + "x" + std::to_string(size));
    }
}

TEST_F(InstalledPackage, ProgramFindsEveryLibraryItLinks) {
    CommandResult libraries = run({"ldd", program.string()});
    ASSERT_EQ(libraries.status, 0) << libraries.output;
    EXPECT_EQ(libraries.output.find("not found"), std::string::npos) << libraries.output;
}

TEST_F(InstalledPackage, LauncherStartsTheProgramWhichClosesWithStatusZero) {
    PupilHome home;
    VirtualDisplay display;
    LauncherRun launch(display, home);
    std::optional<ProgramWindow> window;
    try {
        window.emplace(ProgramWindow::find(display.name()));
    } catch (const std::exception& error) {
        FAIL() << error.what() << "; " << launch.howItEnded();
    }
    EXPECT_TRUE(window->waitUntil("the intro, in the installed fonts", introShown()));
    window->close();

    ASSERT_EQ(launch.waitForExit(), 0) << launch.standardError();
    EXPECT_EQ(launch.standardOutput().substr(0, assetLines.size()), assetLines);
    fs::path link = home.workingFolder() / "resources";
    ASSERT_TRUE(fs::is_symlink(link)) << link << " is not a link";
    EXPECT_EQ(fs::read_symlink(link), installedResources);
    EXPECT_EQ(reportsUnder(home.home()), std::vector<std::string>());
}

TEST_F(InstalledPackage, FailedStartPutsACopyOfItsReportInTheHomeFolder) {
    PupilHome home;
    // A resources folder of the user's own, which the launcher leaves alone,
    // lacking the last asset: the installed files stay untouched.
    fs::path resources = home.workingFolder() / "resources";
    fs::create_directories(resources);
    std::vector<std::string> assets = loadedAssets();
    ASSERT_EQ(assets.size(), 6u);
    ASSERT_EQ(assets.back(), "unite.png");
    for (std::size_t i = 0; i + 1 < assets.size(); ++i)
        fs::copy_file(installedResources / assets[i], resources / assets[i]);
    // No Desktop folder, so the copy goes to the home folder itself.
    VirtualDisplay display;
    LauncherRun launch(display, home);

    ASSERT_EQ(launch.waitForExit(), 1) << launch.standardError();
    std::string loadedLines = assetLines.substr(0, assetLines.find("resources/unite.png"));
    EXPECT_EQ(launch.standardOutput(), loadedLines + "Erreur Texture\n");
    EXPECT_TRUE(fs::is_directory(resources) && !fs::is_symlink(resources));
    ASSERT_TRUE(fs::exists(home.workingFolder() / workingReport));
    std::string report = readBytes(home.workingFolder() / workingReport);
    EXPECT_NE(report.find("resources/unite.png"), std::string::npos) << report;
    fs::path copy = home.home() / reportCopy;
    ASSERT_TRUE(fs::exists(copy)) << "reports in the home folder: "
                                  << testing::PrintToString(reportsUnder(home.home()));
    EXPECT_TRUE(readBytes(copy) == report) << copy << " is not a copy of the report";
    EXPECT_NE(launch.standardError().find(copy.string()), std::string::npos)
        << "the launcher does not say where the report is: " << launch.standardError();
}

} // namespace
