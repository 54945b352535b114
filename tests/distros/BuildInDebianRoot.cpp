#include "BuildInDebianRoot.h"

BuildInDebianRoot::BuildInDebianRoot(std::string name, const DebianRoot& root,
                                   const std::vector<std::string>& command)
    : BuildUnderTest(std::move(name), root.onDisplay(command)) {
    // Entering the root and loading its libraries come on top of the start.
    patience = std::chrono::seconds(60);
}
