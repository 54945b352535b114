// The installer as a teacher without administrator rights runs it: silently
// here, into the user's own folders. Its shortcuts must start the program in
// its own folder, the program must run from there, and the uninstaller must
// take away everything the installer made.

#include "ProgramProcess.h"
#include "ProgramWindow.h"
#include "ScreenChecks.h"
#include "ShellLink.h"
#include "VirtualDisplay.h"
#include "WaitFor.h"
#include "WindowsPackages.h"
#include "WorkingFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const std::string uninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Plavorin";
const char* const uninstaller = "desinstaller.exe";

class Installer : public testing::Test {
protected:
    void SetUp() override {
        installFolder = windows::windowsFolder("LOCALAPPDATA") + "\\Programs\\Plavorin";
        installPlace = windows::unixPath(installFolder);
        startMenuShortcut = windows::unixPath(windows::windowsFolder("APPDATA")) /
                            "Microsoft/Windows/Start Menu/Programs/Plavorin.lnk";
        desktopShortcut =
            windows::unixPath(windows::windowsFolder("USERPROFILE")) / "Desktop/Plavorin.lnk";
        ASSERT_FALSE(fs::exists(installPlace)) << "installed before the test";
    }

    // As Windows names it, and where it is here.
    std::string installFolder;
    fs::path installPlace;
    fs::path startMenuShortcut;
    fs::path desktopShortcut;
};

// The files of the portable folder, which the installer must install too.
std::vector<fs::path> portableFiles(const WorkingFolder& folder) {
    windows::unpackPortable(folder / "portable");
    return windows::filesBelow(folder / "portable" / "Plavorin");
}

TEST_F(Installer, InstallsForTheUserWithShortcutsThatRunItAndUninstallsWithoutATrace) {
    CommandResult install = windows::runWine({PLAVORIN_SETUP_EXE, "/S"});
    ASSERT_EQ(install.status, 0) << install.errors;

    WorkingFolder folder;
    std::vector<fs::path> expected = portableFiles(folder);
    expected.push_back(uninstaller);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(windows::filesBelow(installPlace), expected);
    // Both shortcuts start the program in its own folder, where it finds
    // resources\ and writes its crash report.
    for (const fs::path& shortcut : {startMenuShortcut, desktopShortcut}) {
        SCOPED_TRACE(shortcut);
        std::optional<ShellLink> link = ShellLink::read(shortcut);
        ASSERT_TRUE(link.has_value()) << "no shortcut";
        EXPECT_EQ(link->target, installFolder + "\\plavorin.exe");
        EXPECT_EQ(link->workingDirectory, installFolder);
    }
    // Under the user's own hive: the machine's needs administrator rights.
    EXPECT_TRUE(windows::registryHolds("HKCU\\" + uninstallKey));
    EXPECT_FALSE(windows::registryHolds("HKLM\\" + uninstallKey));

    {
        // As its Start-menu shortcut starts it: without standard output, so
        // that a wrong start would show a message box, not the window.
        VirtualDisplay display(windows::wineDisplay());
        ProgramProcess program(display, folder,
                           windows::startedAsByExplorer(*ShellLink::read(startMenuShortcut)));
        ProgramWindow window = ProgramWindow::find(display.name());
        // Off every button, wherever an earlier test left the pointer.
        window.movePointer(layout::restingPoint);
        ASSERT_TRUE(window.waitUntil("the exercise screen", exerciseScreenShown(), seconds(60)));
        window.close();
        EXPECT_EQ(program.waitForExit(seconds(60)), 0) << program.standardError();
    }

    CommandResult uninstall = windows::runWine({(installPlace / uninstaller).string(), "/S"});
    ASSERT_EQ(uninstall.status, 0) << uninstall.errors;
    // The uninstaller copies itself out of the folder it removes and goes on
    // from there once the command that started it has returned.
    if (!waitFor([&] { return !fs::exists(installPlace); }, seconds(60))) {
        ADD_FAILURE() << "left behind in " << installPlace << ":";
        for (const fs::path& file : windows::filesBelow(installPlace))
            std::cerr << "  " << file << "\n";
    }
    EXPECT_FALSE(fs::exists(startMenuShortcut));
    EXPECT_FALSE(fs::exists(desktopShortcut));
    EXPECT_FALSE(windows::registryHolds("HKCU\\" + uninstallKey));
}

} // namespace
