#pragma once

#include <chrono>
#include <thread>

// Asks again and again until condition holds, and gives up only once the
// timeout has passed: what the tests wait for may take long on a loaded
// machine, and a fixed pause would be either too short or wasted.
template <class Condition>
bool waitFor(Condition condition, std::chrono::milliseconds timeout,
             std::chrono::milliseconds interval = std::chrono::milliseconds(100)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_until(std::min(now + interval, deadline));
    }
    return true;
}
