#pragma once

#include "DebianRoot.h"

#include <filesystem>
#include <string>

// A fresh folder under /tmp of a root, for the files a test brings in:
// removed with them when the test ends, so that a root used as it was made
// stays as it was.
class FolderInRoot {
public:
    explicit FolderInRoot(const DebianRoot& root);
    ~FolderInRoot();
    FolderInRoot(const FolderInRoot&) = delete;
    FolderInRoot& operator=(const FolderInRoot&) = delete;

    // Its path inside the root.
    const std::string& inside() const { return pathInside; }
    // Copies a file of this machine into it and returns the copy's path
    // inside the root.
    std::string bring(const std::filesystem::path& file) const;

private:
    std::filesystem::path onHost;
    std::string pathInside;
};
