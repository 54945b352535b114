/*
 * Gives a test a temporary directory with a copy of the program's resources, and deletes it when
 * the object goes. The other calls work below that root, and reading, writing or removing throws
 * when it cannot be done.
 */
#include "WorkingFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

WorkingFolder::WorkingFolder() {
    std::string pattern = (fs::temp_directory_path() / "plavorin-e2e-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the pattern must be a writable string, and
    // afterwards it holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a folder from " + pattern + ": " +
                                 std::strerror(errno));
    root = pattern;
    fs::copy(PLAVORIN_RESOURCES, root / "resources", fs::copy_options::recursive);
}

WorkingFolder::~WorkingFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

// The path must be relative: an absolute one would replace the root when joined to it.
void WorkingFolder::write(const std::string& relative, const std::string& bytes) const {
    std::ofstream file(root / relative, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file)
        throw std::runtime_error("cannot write " + (root / relative).string());
}

std::string WorkingFolder::read(const std::string& relative) const {
    std::ifstream file(root / relative, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + (root / relative).string());
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WorkingFolder::holds(const std::string& relative) const {
    return fs::exists(root / relative);
}

void WorkingFolder::remove(const std::string& relative) const {
    if (!fs::remove(root / relative))
        throw std::runtime_error("nothing to remove at " + (root / relative).string());
}

void WorkingFolder::makeDirectory(const std::string& relative) const {
    fs::create_directory(root / relative);
}

// The target is stored as given, so a relative one is resolved from the folder that holds the
// link.
void WorkingFolder::makeLink(const std::string& relative, const std::string& target) const {
    fs::create_symlink(target, root / relative);
}
