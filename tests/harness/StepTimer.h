#pragma once

#include <chrono>
#include <string>

// How long each step of a long test takes: printed as each step ends, and
// recorded in the test's report, so that the time a test takes can be read
// step by step in CTest's output.
class StepTimer {
public:
    StepTimer();
    // Prints how long the step that ends now took since the previous one
    // ended, or since the timer was made.
    void done(const std::string& step);
    // Prints how long all the steps took.
    void total(const std::string& what) const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    Clock::time_point last;
};
