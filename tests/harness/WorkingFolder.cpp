/*
 * Gives one test a private folder laid out as the program expects to start in, and lets the test
 * alter it. Paths are relative to that folder.
 */
#include "WorkingFolder.h"

#include "Files.h"

#include <stdexcept>

namespace fs = std::filesystem;

WorkingFolder::WorkingFolder() : folder("plavorin-e2e-") {
    // The copy is recursive, so damaging or removing a resource here leaves the original intact.
    fs::copy(PLAVORIN_RESOURCES, folder / "resources", fs::copy_options::recursive);
}

void WorkingFolder::write(const std::string& relative, const std::string& bytes) const {
    testing_support::writeBytes(folder / relative, bytes);
}

std::string WorkingFolder::read(const std::string& relative) const {
    return testing_support::readBytes(folder / relative);
}

bool WorkingFolder::holds(const std::string& relative) const {
    return fs::exists(folder / relative);
}

void WorkingFolder::remove(const std::string& relative) const {
    // Removing nothing returns false rather than failing, so a mistyped name would otherwise pass
    // unnoticed.
    if (!fs::remove(folder / relative))
        throw std::runtime_error("nothing to remove at " + (folder / relative).string());
}

void WorkingFolder::makeDirectory(const std::string& relative) const {
    fs::create_directory(folder / relative);
}

void WorkingFolder::makeLink(const std::string& relative, const std::string& target) const {
    fs::create_symlink(target, folder / relative);
}
