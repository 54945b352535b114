/*
 * Makes uniquely named folders by trying random suffixes, and ties a folder's life to an object
 * that deletes it on destruction.
 */
#include "TemporaryFolder.h"

#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

fs::path makeFreshFolder(const std::string& prefix) {
    return makeFreshFolder(fs::temp_directory_path(), prefix);
}

// std::filesystem rather than mkdtemp, which Windows lacks: a name nobody
// has taken is one that create_directory makes.
fs::path makeFreshFolder(const fs::path& parent, const std::string& prefix) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path folder = parent / (prefix + std::to_string(entropy()));
        // False means the name already exists, so another is tried; other failures throw at once.
        if (fs::create_directory(folder))
            return folder;
    }
    throw std::runtime_error("no fresh folder in " + parent.string());
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) : root(makeFreshFolder(prefix)) {}

TemporaryFolder::TemporaryFolder(const fs::path& parent, const std::string& prefix)
    : root(makeFreshFolder(parent, prefix)) {}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace testing_support
