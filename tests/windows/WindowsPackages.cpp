/*
 * Runs Wine's own programs and small helpers as child processes, and turns their exit status and
 * printed output into values a test can check. Most lookups go through runWine, which puts "wine"
 * before the arguments and passes on wineDisplay(), so they throw when DISPLAY is missing. The
 * startedAsByExplorer overloads instead return a command for the caller to run. A failed unpacking
 * or path lookup throws, while an absent message box or registry key comes back as an empty
 * result.
 */
#include "WindowsPackages.h"

#include "WaitFor.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace windows {

std::string wineDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        throw std::runtime_error("the Windows tests need DISPLAY: run them under xvfb-run");
    return display;
}

void unpackPortable(const fs::path& folder) {
    fs::create_directories(folder);
    // tar extracts into its working folder, so chdir enters the target first.
    // PLAVORIN_PORTABLE_ZIP therefore has to be an absolute path: a relative one would be looked
    // up from inside folder.
    CommandResult unpacked = runCommand({CMAKE_PROGRAM, "-E", "chdir", folder.string(),
                                         CMAKE_PROGRAM, "-E", "tar", "xf", PLAVORIN_PORTABLE_ZIP},
                                        "", std::chrono::seconds(60));
    if (unpacked.status != 0)
        throw std::runtime_error(std::string("cannot unpack ") + PLAVORIN_PORTABLE_ZIP);
}

CommandResult runWine(const std::vector<std::string> arguments, std::chrono::seconds timeout) {
    std::vector<std::string> command = {"wine"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runCommand(command, wineDisplay(), timeout);
}

std::vector<std::string> startedAsByExplorer(const fs::path& program) {
    return {"wine", "start", "/wait", "/unix", program.string()};
}

// Wine's start opens a shortcut too, but then does not wait for the program:
// the shortcut is followed here instead.
std::vector<std::string> startedAsByExplorer(const ShellLink& shortcut) {
    // /d takes the Windows path as the shortcut holds it, while /unix needs the target converted.
    // unixPath runs winepath for that, so merely building this command starts Wine and can throw.
    return {"wine", "start", "/wait", "/d", shortcut.workingDirectory,
            "/unix", unixPath(shortcut.target).string()};
}

std::optional<std::string> messageBoxText() {
    CommandResult read = runWine({PLAVORIN_MESSAGE_BOX_TEXT});
    // Status 1 is the helper's answer for no box; any other failure is read the same way.
    if (read.status != 0)
        return std::nullopt;
    return read.output;
}

std::optional<std::string> waitForMessageBox(ProgramProcess& program, std::chrono::seconds timeout) {
    std::optional<std::string> text;
    waitFor(
        [&] {
            text = messageBoxText();
            // The text is looked at first, so a box read in this round counts even if the program
            // has just ended. Zero seconds makes the second test a poll. A box with empty text
            // also ends the wait, since the optional then holds a value.
            return text ||
                   program.waitForExit(std::chrono::seconds(0)) != ChildProcess::stillRunning;
        },
        timeout);
    return text;
}

std::string windowsFolder(const std::string& variable) {
    // Asked again while Wine's answer is not a folder: once in some hundred
    // runs, right after another test's Wine programs had ended, cmd gave
    // none.
    CommandResult echoed;
    // Declared outside the lambda, like echoed, so that the last round's answer is still there for
    // the result or the error message.
    std::string path;
    bool answered = waitFor(
        [&] {
            echoed = runWine({"cmd", "/c", "echo", "%" + variable + "%"});
            path = echoed.output.substr(0, echoed.output.find_first_of("\r\n"));
            // cmd echoes an undefined variable back as it was typed, "%APPDATA%" for instance,
            // with status 0: the leading '%' gives that away.
            return echoed.status == 0 && !path.empty() && path[0] != '%';
        },
        std::chrono::seconds(60), std::chrono::seconds(1));
    if (!answered)
        throw std::runtime_error("Wine does not tell where %" + variable + "% is: status " +
                                 std::to_string(echoed.status) + ", output \"" + echoed.output +
                                 "\", errors \"" + echoed.errors + "\"");
    return path;
}

fs::path unixPath(const std::string& windowsPath) {
    CommandResult converted = runWine({"winepath", "-u", windowsPath});
    std::string path = converted.output.substr(0, converted.output.find('\n'));
    if (converted.status != 0 || path.empty())
        throw std::runtime_error("Wine does not tell where " + windowsPath + " is");
    return path;
}

std::string windowsPath(const fs::path& unixPath) {
    CommandResult converted = runWine({"winepath", "-w", unixPath.string()});
    std::string path = converted.output.substr(0, converted.output.find_first_of("\r\n"));
    if (converted.status != 0 || path.empty())
        throw std::runtime_error("Wine does not tell what Windows calls " + unixPath.string());
    return path;
}

bool registryHolds(const std::string& key) {
    return runWine({"reg", "query", key}).status == 0;
}

std::vector<RegistryKey> registryTree(const std::string& key) {
    CommandResult listed = runWine({"reg", "query", key, "/s"});
    std::vector<RegistryKey> keys;
    // A failed query gives an empty list, the same as a key that does not exist.
    if (listed.status != 0)
        return keys;
    // A key's name, then its values, one a line: four spaces, the name, the
    // type, the data, four spaces between each.
    const std::string gap = "    ";
    std::istringstream lines(listed.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("HKEY_", 0) == 0) {
            keys.push_back({line, {}});
            continue;
        }
        // In "    Version    REG_SZ    1.0.0" the search starts at 4, past the indent, and finds
        // the gap before the type at 11: the name is the 7 characters from 4. The next gap,
        // searched from 15, is at 21, so the data starts at 25. Starting past the indent also
        // keeps a value whose own name begins with "REG_" from being taken for a type.
        std::size_t type = line.find(gap + "REG_", gap.size());
        // Skips blank lines, and whatever comes before the first key, when keys.back() would have
        // nothing to refer to.
        if (keys.empty() || line.rfind(gap, 0) != 0 || type == std::string::npos)
            continue;
        std::size_t data = line.find(gap, type + gap.size());
        keys.back().values[line.substr(gap.size(), type - gap.size())] =
            data == std::string::npos ? "" : line.substr(data + gap.size());
    }
    return keys;
}

std::string withWindowsLineEnds(const std::string& text) {
    std::string converted;
    for (char character : text) {
        // A "\r\n" already in the text becomes "\r\r\n", as text mode would write it too.
        if (character == '\n')
            converted += '\r';
        converted += character;
    }
    return converted;
}

std::vector<fs::path> filesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder));
    // Directory iteration has no specified order; sorting makes two listings comparable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace windows
