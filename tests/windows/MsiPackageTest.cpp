// The .msi as school IT deploys it: silently, for every user of the
// computer, into Program Files. Windows Installer must register it for the
// machine, its shortcut must start the program in its folder, the program
// must run from there, a newer package must replace an older one (and an
// older one must not replace it), and uninstalling must leave nothing.

#include "ExpectedOutput.h"
#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "ShellLink.h"
#include "StepTimer.h"
#include "VirtualDisplay.h"
#include "WindowsPackages.h"
#include "WorkingFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using windows::RegistryKey;

const std::string uninstallEntries = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Where Windows Installer registers a product installed for the whole
// machine, and one installed for the current user only.
const std::string machineProducts = "HKLM\\Software\\Classes\\Installer\\Products";
const std::string userProducts = "HKCU\\Software\\Microsoft\\Installer\\Products";
const std::string olderVersion = "0.9.0";
// ERROR_INSTALL_FAILURE, as the low byte that a process status keeps of it.
const int installFailure = 1603 & 0xFF;

std::vector<RegistryKey> keysWhere(const std::string& key, const std::string& value,
                                   const std::string& data) {
    std::vector<RegistryKey> found;
    for (const RegistryKey& below : windows::registryTree(key)) {
        auto named = below.values.find(value);
        if (named != below.values.end() && named->second == data)
            found.push_back(below);
    }
    return found;
}

// Plavorin's uninstall entries in a hive, "HKLM" or "HKCU": the per-user
// installer's as well as the .msi's.
std::vector<RegistryKey> plavorinEntries(const std::string& hive) {
    return keysWhere(hive + "\\" + uninstallEntries, "DisplayName", "Plavorin");
}

// Windows Installer names an entry after the ProductCode.
std::string productCode(const RegistryKey& entry) {
    return entry.path.substr(entry.path.rfind('\\') + 1);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

CommandResult msiexec(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"msiexec"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back("/qn");
    return windows::runWine(command);
}

class MsiPackage : public testing::Test {
protected:
    void SetUp() override {
        installFolder = windows::windowsFolder("ProgramFiles") + "\\Plavorin";
        installPlace = windows::unixPath(installFolder);
        startMenus = {
            windows::unixPath(windows::windowsFolder("ProgramData")) /
                "Microsoft/Windows/Start Menu/Programs",
            windows::unixPath(windows::windowsFolder("APPDATA")) /
                "Microsoft/Windows/Start Menu/Programs",
        };
        msi = windows::windowsPath(PLAVORIN_MSI);
        ASSERT_FALSE(fs::exists(installPlace)) << "installed before the test";
        ASSERT_TRUE(plavorinEntries("HKLM").empty()) << "installed before the test";
        windows::unpackPortable(folder / "portable");
    }

    // A test that stopped half-way leaves the next one a prefix without
    // Plavorin all the same.
    void TearDown() override {
        for (const RegistryKey& entry : plavorinEntries("HKLM"))
            msiexec({"/x", productCode(entry)});
    }

    // The shortcuts named Plavorin in the Start menus of all users and of the
    // current user.
    std::vector<fs::path> shortcuts() const {
        std::vector<fs::path> found;
        for (const fs::path& menu : startMenus)
            if (fs::exists(menu / "Plavorin.lnk"))
                found.push_back(menu / "Plavorin.lnk");
        return found;
    }

    // One copy of Plavorin of the version, for the machine: one uninstall
    // entry, under HKLM, one product registered for the machine, none for the
    // user, and one shortcut that starts the program in its folder.
    void expectInstalledOnce(const std::string& version) const {
        std::vector<RegistryKey> entries = plavorinEntries("HKLM");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].values["DisplayVersion"], version);
        EXPECT_EQ(entries[0].values["InstallLocation"], installFolder + "\\");
        EXPECT_EQ(plavorinEntries("HKCU").size(), 0u);
        // Without ALLUSERS=1, Wine registers the product for the user, though
        // it puts the uninstall entry and the shortcut where it does with it.
        EXPECT_EQ(keysWhere(machineProducts, "ProductName", "Plavorin").size(), 1u);
        EXPECT_EQ(keysWhere(userProducts, "ProductName", "Plavorin").size(), 0u);

        // Windows puts the shortcut of a per-machine install in the Start
        // menu of all users; Wine 8 resolves ProgramMenuFolder to the
        // installing user's in every install.
        std::vector<fs::path> found = shortcuts();
        ASSERT_EQ(found.size(), 1u) << "shortcuts in the Start menus";
        std::optional<ShellLink> link = ShellLink::read(found[0]);
        ASSERT_TRUE(link.has_value()) << found[0] << " is no shortcut";
        EXPECT_EQ(link->target, installFolder + "\\plavorin.exe");
        // Windows Installer ends the paths of its folders with a backslash.
        EXPECT_EQ(link->workingDirectory, installFolder + "\\");
    }

    // The installed folder holds exactly the portable folder's files, byte for
    // byte.
    void expectThePortableFiles() const {
        const fs::path portable = folder / "portable" / "Plavorin";
        std::vector<fs::path> files = windows::filesBelow(portable);
        ASSERT_EQ(windows::filesBelow(installPlace), files);
        for (const fs::path& file : files)
            EXPECT_TRUE(bytesOf(installPlace / file) == bytesOf(portable / file))
                << file << " differs from the portable folder's";
    }

    void expectNothingLeft() const {
        EXPECT_FALSE(fs::exists(installPlace)) << "a folder left behind";
        EXPECT_TRUE(shortcuts().empty()) << "a shortcut left behind";
        EXPECT_TRUE(plavorinEntries("HKLM").empty()) << "an uninstall entry left behind";
        EXPECT_TRUE(keysWhere(machineProducts, "ProductName", "Plavorin").empty())
            << "the product still registered";
    }

    WorkingFolder folder;
    // As Windows names it, and where it is here.
    std::string installFolder;
    fs::path installPlace;
    std::vector<fs::path> startMenus;
    std::string msi;
};

TEST_F(MsiPackage, InstallsForTheMachineRunsFromItsShortcutRepairsAndUninstallsWithoutATrace) {
    StepTimer timer;
    CommandResult install = msiexec({"/i", msi});
    timer.done("silent install");
    ASSERT_EQ(install.status, 0) << install.errors;
    ASSERT_NO_FATAL_FAILURE(expectThePortableFiles());
    ASSERT_NO_FATAL_FAILURE(expectInstalledOnce(PLAVORIN_VERSION));

    {
        // Started as its shortcut starts it: in its folder, without standard
        // output, so that a wrong start would show a message box, not the
        // window.
        VirtualDisplay display(windows::wineDisplay());
        ProgramProcess program(display, folder,
                           windows::startedAsByExplorer(*ShellLink::read(shortcuts().at(0))));
        ProgramWindow window = ProgramWindow::find(display.name());
        // Off every button, wherever an earlier test left the pointer.
        window.movePointer(layout::restingPoint);
        ASSERT_TRUE(window.waitUntil("the exercise screen", exerciseScreenShown(), seconds(60)));
        window.close();
        EXPECT_EQ(program.waitForExit(seconds(60)), 0) << program.standardError();
    }

    // The program cannot write its crash report into Program Files on
    // Windows: started from its shortcut, it says on screen which file is
    // damaged, and what school IT has for a damaged folder is the repair.
    fs::remove(installPlace / "resources" / "unite.png");
    std::ofstream(installPlace / "LISEZMOI.txt") << "damaged";
    {
        VirtualDisplay display(windows::wineDisplay());
        ProgramProcess program(display, folder,
                           windows::startedAsByExplorer(*ShellLink::read(shortcuts().at(0))));
        std::optional<std::string> text = windows::waitForMessageBox(program, seconds(60));
        ASSERT_TRUE(text.has_value()) << "no message box titled Plavorin; the program's status: "
                                      << program.waitForExit(seconds(0));
        EXPECT_NE(text->find("Source de l'erreur : resources/unite.png\n"), std::string::npos)
            << *text;
        ProgramWindow::find(display.name()).pressKeys({"Return"});
        EXPECT_EQ(program.waitForExit(seconds(60)), 1) << program.standardError();
    }
    // Wine let it write its report there, which Windows would not.
    fs::remove(installPlace / crashReportName);
    timer.done("the program's runs");
    CommandResult repair = msiexec({"/i", msi, "REINSTALL=ALL", "REINSTALLMODE=amus"});
    ASSERT_EQ(repair.status, 0) << repair.errors;
    expectThePortableFiles();

    timer.done("the repair");
    CommandResult uninstall = msiexec({"/x", msi});
    timer.done("silent uninstall");
    ASSERT_EQ(uninstall.status, 0) << uninstall.errors;
    expectNothingLeft();
}

TEST_F(MsiPackage, ReplacesAnOlderVersionAndRefusesToGoBackToIt) {
    const fs::path olderMsi = folder / ("Plavorin-" + olderVersion + "-win64.msi");
    CommandResult made = runCommand(
        {CMAKE_PROGRAM, "-DZIP=" PLAVORIN_PORTABLE_ZIP, "-DVERSION=" + olderVersion,
         "-DFOLDER=" + (folder / "older").string(), "-DMSI=" + olderMsi.string(), "-P",
         PLAVORIN_OLDER_MSI_SCRIPT},
        "", seconds(120));
    ASSERT_EQ(made.status, 0) << made.output << made.errors;
    const std::string older = windows::windowsPath(olderMsi);

    CommandResult installOlder = msiexec({"/i", older});
    ASSERT_EQ(installOlder.status, 0) << installOlder.errors;
    ASSERT_NO_FATAL_FAILURE(expectInstalledOnce(olderVersion));
    ASSERT_EQ(bytesOf(installPlace / "LISEZMOI.txt"),
              bytesOf(folder / "older" / "Plavorin" / "LISEZMOI.txt"));
    const std::string olderCode = productCode(plavorinEntries("HKLM").at(0));

    CommandResult upgrade = msiexec({"/i", msi});
    ASSERT_EQ(upgrade.status, 0) << upgrade.errors;
    ASSERT_NO_FATAL_FAILURE(expectInstalledOnce(PLAVORIN_VERSION));
    expectThePortableFiles();
    const std::string newerCode = productCode(plavorinEntries("HKLM").at(0));
    EXPECT_NE(newerCode, olderCode);

    CommandResult downgrade = msiexec({"/i", older});
    EXPECT_EQ(downgrade.status, installFailure) << downgrade.errors;
    expectInstalledOnce(PLAVORIN_VERSION);
    expectThePortableFiles();

    // By the ProductCode in the entry, as deployment tools uninstall.
    CommandResult uninstall = msiexec({"/x", newerCode});
    ASSERT_EQ(uninstall.status, 0) << uninstall.errors;
    expectNothingLeft();
}

} // namespace
