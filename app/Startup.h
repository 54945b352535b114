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

// The file that made loadAssets fail: loading stops at the first file that
// does not load, and resources keeps the ones before it.
std::string assetNotLoaded(const Resources& resources);
