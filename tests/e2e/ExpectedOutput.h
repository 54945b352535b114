#pragma once

#include <string>
#include <vector>

// The six lines of a start that loads every asset.
extern const std::string assetLines;

// "Generation : N" lines, one for each board built, in order.
std::string generationLines(const std::vector<int>& values);
