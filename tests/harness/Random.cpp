/*
 * Supplies a printed seed and draws from a generator that the caller owns. Each draw advances that
 * generator, so a replay needs the same seed and also the same draws in the same order.
 */
#include "Random.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace testing_support {

std::uint64_t seedFrom(const char* variable) {
    const char* given = std::getenv(variable);
    std::uint64_t seed = 0;
    // A set variable must begin with a number, or stoull throws; an unset one gives a seed joined
    // from two 32-bit draws.
    if (given)
        seed = std::stoull(given);
    else
        seed = (std::uint64_t(std::random_device{}()) << 32) | std::random_device{}();
    std::cout << "seed " << seed << " (replay: " << variable << "=" << seed << ")"
              << std::endl;
    return seed;
}

// Both ends can be drawn, and lowest must not exceed highest.
int between(Random& random, int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random);
}

// Unlike the whole-number draw, the range is meant to exclude highest.
float between(Random& random, float lowest, float highest) {
    return std::uniform_real_distribution<float>(lowest, highest)(random);
}

std::size_t upTo(Random& random, std::size_t highest) {
    return std::uniform_int_distribution<std::size_t>(0, highest)(random);
}

bool chance(Random& random, double probability) {
    return std::bernoulli_distribution(probability)(random);
}

char junkByte(Random& random) {
    return char(random() & 0xFF);
}

} // namespace testing_support
