#pragma once
// How long a test waits for what a peer, a program or a worker thread brings it, and a wait that
// looks again until it came. The bound is one that only what never comes reaches, however loaded
// the machine (on two busy cores the simulator makes a day's trades in tens of seconds): a test
// waits for its event, never for a count of rounds that a slow machine reaches first.
#include <chrono>
#include <thread>

namespace testwait {

inline constexpr std::chrono::seconds kAnswer { 90 };

// Looks again after every pause until the condition holds; false when it still does not after the
// limit.
template <typename Condition>
bool PollUntil(Condition done, std::chrono::milliseconds pause = std::chrono::milliseconds(100),
    std::chrono::seconds limit = kAnswer)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

} // namespace testwait
