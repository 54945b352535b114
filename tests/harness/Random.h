#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// Random draws for the long runs of random events, boards and damaged files.
namespace testing_support {

using Random = std::mt19937_64;

// The seed in the environment variable, or a fresh one. Printed, so that a
// failing run can be replayed by setting the variable to it.
std::uint64_t seedFrom(const char* variable);

int between(Random& random, int lowest, int highest);
float between(Random& random, float lowest, float highest);
std::size_t upTo(Random& random, std::size_t highest);
bool chance(Random& random, double probability);
char junkByte(Random& random);

} // namespace testing_support
