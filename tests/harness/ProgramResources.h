#pragma once

#include "SfmlPrinting.h"
#include "assets/Resources.h"

namespace testing_support {

// The program's six assets, loaded once per test process from the build
// folder's resources/, with the module holders filled as at start-up.
const Resources& programResources();

} // namespace testing_support
