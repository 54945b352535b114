#pragma once

#include "TemporaryFolder.h"

#include <filesystem>
#include <string>

// A fresh temporary folder that a run of the program starts in, holding a
// copy of the program's resources/; removed with everything in it when the
// test ends.
class WorkingFolder {
public:
    WorkingFolder();

    const std::filesystem::path& path() const { return folder.path(); }
    std::filesystem::path operator/(const std::string& relative) const { return folder / relative; }

    // Whole-file access in bytes, for damaged assets and the crash report.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool holds(const std::string& relative) const;
    void remove(const std::string& relative) const;
    // What can stand where a file is expected: a folder, or a symbolic link
    // to target, which need not exist.
    void makeDirectory(const std::string& relative) const;
    void makeLink(const std::string& relative, const std::string& target) const;

private:
    testing_support::TemporaryFolder folder;
};
