#pragma once

#include "assets/Resources.h"

#include <string>
#include <vector>

// The asset files, relative to the working directory, in load order.
extern const std::vector<std::string> fontPaths;
extern const std::vector<std::string> texturePaths;

// Loads every asset into resources and, when all loaded, copies what each
// module draws with into its holder. False when a file failed to load.
bool loadAssets(Resources& resources);
