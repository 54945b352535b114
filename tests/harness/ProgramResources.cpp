/*
 * Loads the assets on the first call and returns the same static object from then on; a failed
 * load aborts the whole test process.
 */
#include "ProgramResources.h"

#include "app/Startup.h"

#include <cstdlib>
#include <iostream>

namespace testing_support {

const Resources& programResources() {
    static Resources resources;
    static bool loaded = false;
    if (!loaded) {
        if (!loadAssets(resources)) {
            std::cerr << "the program's assets did not load from resources/\n";
            std::abort();
        }
        loaded = true;
    }
    return resources;
}

} // namespace testing_support
