#include "DebianRootLaunch.h"

DebianRootLaunch::DebianRootLaunch(std::string name, const DebianRoot& root,
                                   const std::vector<std::string>& command)
    : ProgramLaunch(std::move(name), root.onDisplay(command)) {
    // Entering the root and loading its libraries come on top of the start.
    patience = std::chrono::seconds(60);
}
