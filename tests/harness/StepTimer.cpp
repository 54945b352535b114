/*
 * Measures steps on a steady clock and sends each time to both the console and the running test's
 * properties.
 */
#include "StepTimer.h"

#include <cctype>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

std::string inSeconds(std::chrono::steady_clock::duration duration) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1)
         << std::chrono::duration<double>(duration).count() << " s";
    return text.str();
}

// The report's property names are XML attribute names: letters, digits
// and underscores only.
std::string propertyName(const std::string& what) {
    std::string name = "duration_of_" + what;
    // Works byte by byte, so a space becomes one underscore. Names that differ only in replaced
    // characters share a property, which keeps the last value.
    for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)))
            character = '_';
    return name;
}

void print(const std::string& what, const std::string& time) {
    std::cout << "[ duration ] " << what << ": " << time << std::endl;
    testing::Test::RecordProperty(propertyName(what), time);
}

} // namespace

// last copies start, so start must stay declared first.
StepTimer::StepTimer() : start(Clock::now()), last(start) {}

void StepTimer::done(const std::string& step) {
    // One reading ends this step and starts the next, so printing time counts towards the next
    // step.
    Clock::time_point now = Clock::now();
    print(step, inSeconds(now - last));
    last = now;
}

void StepTimer::total(const std::string& what) const {
    print(what, inSeconds(Clock::now() - start));
}
