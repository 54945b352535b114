#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A new empty folder in parent (the system's temporary folder by default),
// its name starting with prefix.
std::filesystem::path makeFreshFolder(const std::string& prefix);
std::filesystem::path makeFreshFolder(const std::filesystem::path& parent,
                                      const std::string& prefix);

// A fresh folder that is removed with everything in it when the object goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    TemporaryFolder(const std::filesystem::path& parent, const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path operator/(const std::string& relative) const { return root / relative; }

private:
    std::filesystem::path root;
};

} // namespace testing_support
