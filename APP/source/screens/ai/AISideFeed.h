#pragma once
// What one side of the AI page keeps running: the poll of its REST chain, every minute of the
// session, and its three robot topics with the subscription ids the pool named for them (empty:
// take the topic again on the next frame).
#include "shell/SessionPoll.h"

#include <array>
#include <string>

struct AIStreamSlot {
    std::string subscriptionId;
    std::string topic;
};

struct AISideFeed {
    SessionPoll chain { 60.0f, 13, 35 };
    std::array<AIStreamSlot, 3> slots;
};
