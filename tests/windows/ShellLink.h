#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What a Windows shortcut (.lnk) starts, read from its file: the program's
// path and the folder it starts in, as Windows paths. Characters outside
// ASCII read as '?': the installer's paths have none.
struct ShellLink {
    std::string target;
    std::string workingDirectory;

    // Nothing when the file is not a shortcut, or names no local path.
    static std::optional<ShellLink> read(const std::filesystem::path& file);
};
