/*
 * Turns clock readings into frame seconds and a window size into the scale of the design.
 */
#include "screens/order/OrderHostTiming.h"

#include <algorithm>

namespace {

constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1024.0f;

} // namespace

float OrderHostTiming::Frame(uint32_t nowMs)
{
    // Unsigned: the difference stays right across the clock's wrap.
    const float seconds = static_cast<float>(nowMs - m_lastFrameMs) / 1000.0f;
    m_lastFrameMs = nowMs;
    // The last step may leave it below zero, which IsIdle also counts as idle.
    if (m_idleCountdown > 0)
        m_idleCountdown -= seconds;
    return seconds;
}

std::pair<float, float> OrderHostScale(int width, int height)
{
    // 1920 by 512 gives min(1, 0.5) = 0.5.
    const float scale = std::max(0.0f, std::min(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight));
    return { scale, scale };
}
