#pragma once

#include "ChildProcess.h"
#include "ProgramProcess.h"
#include "ShellLink.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The Windows packages under test, and what a test needs to reach into the
// Wine prefix that runs them (WINEPREFIX, set for every test).
namespace windows {

// The display every Windows program of the run is given, windows or not: the
// tests' own. Wine ties its desktop, which all programs of a prefix share, to
// the display of the program that started it: a program started without one
// leaves the next ones unable to open a window, and the programs on it fail
// when that display goes away, which the tests' display never does. The tests
// that show windows on it take turns.
std::string wineDisplay();

// Unpacks the portable zip into folder, which then holds Plavorin/.
void unpackPortable(const std::filesystem::path& folder);

// Runs a Windows program, or one of Wine's, to its end.
CommandResult runWine(const std::vector<std::string> arguments,
                      std::chrono::seconds timeout = std::chrono::seconds(120));

// The command that starts a program as Explorer does on a double click on
// it, or on a shortcut to it: without standard output. It ends when the
// program ends, with its exit status. A program started itself runs in the
// command's working folder, which is to be the program's own, as Explorer
// has it; one started through its shortcut runs in the shortcut's working
// folder.
std::vector<std::string> startedAsByExplorer(const std::filesystem::path& program);
std::vector<std::string> startedAsByExplorer(const ShellLink& shortcut);

// The text of the message box titled "Plavorin" that is open at this
// moment, in UTF-8; none while there is no such box.
std::optional<std::string> messageBoxText();
// The text of the message box that program opens, once it is open; none when
// the program ends or the timeout passes first.
std::optional<std::string> waitForMessageBox(ProgramProcess& program, std::chrono::seconds timeout);

// The current user's folders, as Windows names them in its environment:
// "LOCALAPPDATA", "APPDATA", "USERPROFILE". As Windows writes the path, and
// where it is on this machine.
std::string windowsFolder(const std::string& variable);
std::filesystem::path unixPath(const std::string& windowsPath);
// A path of this machine as Windows programs see it, for the arguments of
// those that take anything starting with "/" for an option (msiexec).
std::string windowsPath(const std::filesystem::path& unixPath);

// Whether a key of the registry exists, as "HKCU\Software\...".
bool registryHolds(const std::string& key);

// A key of the registry, as "HKEY_LOCAL_MACHINE\Software\...", and its
// values, each as reg prints its data: "1.0.0", "0x1".
struct RegistryKey {
    std::string path;
    std::map<std::string, std::string> values;
};
// The key, as "HKLM\Software\...", and every key below it; none when it
// does not exist.
std::vector<RegistryKey> registryTree(const std::string& key);

// Text as a Windows program writes it in text mode: every "\n" as "\r\n".
std::string withWindowsLineEnds(const std::string& text);

// Every file below folder, as a path relative to it.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder);

} // namespace windows
