/*
 * Checks that a seed read from an environment variable replays a run's draws, and that the drawing
 * helpers respect their bounds.
 */
#include "Random.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace testing_support;

void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    // The 1 replaces a value already set, so a seed from the caller's environment cannot change
    // the test.
    setenv(name, value, 1);
#endif
}

TEST(Random, SeedFromTheVariableReplaysTheSameDraws) {
    setVariable("PLAVORIN_HARNESS_SEED", "12345");
    const std::uint64_t seed = seedFrom("PLAVORIN_HARNESS_SEED");
    EXPECT_EQ(seed, 12345u);
    Random first(seed), second(seedFrom("PLAVORIN_HARNESS_SEED"));
    for (int draw = 0; draw < 100; ++draw)
        ASSERT_EQ(between(first, 0, 1000), between(second, 0, 1000));
}

TEST(Random, DrawsStayWithinTheirBoundsAndReachBothEnds) {
    Random random(7);
    // Comparing whole sets later shows both that nothing fell outside the bounds and that both
    // ends, such as -2 and 2, were drawn.
    std::set<int> seen;
    std::set<std::size_t> offsets;
    for (int draw = 0; draw < 2000; ++draw) {
        seen.insert(between(random, -2, 2));
        offsets.insert(upTo(random, 3));
        const float f = between(random, 0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(offsets, (std::set<std::size_t>{0, 1, 2, 3}));
    int heads = 0;
    // A probability of zero must not come true even once.
    for (int draw = 0; draw < 1000; ++draw)
        heads += chance(random, 0.0) ? 1 : 0;
    EXPECT_EQ(heads, 0);
}

} // namespace
