#pragma once
// What one side of the AI page keeps running: the countdown of its REST chain (stopped at or
// below 0) and its three robot topics with the subscription ids the pool named for them (empty:
// take the topic again on the next frame).
#include <array>
#include <string>

struct AIStreamSlot {
    std::string subscriptionId;
    std::string topic;
};

struct AISideFeed {
    float countdown { 0 };
    std::array<AIStreamSlot, 3> slots;
};
