#pragma once

#include "DebianRoot.h"
#include "BuildUnderTest.h"

#include <string>
#include <vector>

// A command run inside a Debian root on a display of this machine, for the
// learner: the program that a package installed there, as its menu entry
// starts it. Its window is found as the native program's.
class BuildInDebianRoot : public BuildUnderTest {
public:
    BuildInDebianRoot(std::string name, const DebianRoot& root,
                     const std::vector<std::string>& command);
};
