#include "FolderInRoot.h"

#include "TemporaryFolder.h"

namespace fs = std::filesystem;

FolderInRoot::FolderInRoot(const DebianRoot& root) {
    onHost = testing_support::makeFreshFolder(root.onHost("/tmp"), "plavorin-test-");
    pathInside = "/" + fs::relative(onHost, root.path()).string();
    // Open to every user of the root: apt fetches local packages as its own
    // user, and lintian runs as an unprivileged one.
    fs::permissions(onHost, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

FolderInRoot::~FolderInRoot() {
    std::error_code ignored;
    fs::remove_all(onHost, ignored);
}

std::string FolderInRoot::bring(const fs::path& file) const {
    fs::copy_file(file, onHost / file.filename(), fs::copy_options::overwrite_existing);
    return pathInside + "/" + file.filename().string();
}
