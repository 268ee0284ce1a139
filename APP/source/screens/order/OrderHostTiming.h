#pragma once
// The time of the order-entry host's frames: the elapsed seconds between frames from the program's
// millisecond clock (through its wrap), the frozen time while stopped, and the idle countdown that
// tells the embedding program it may skip frames: 5 seconds after the last input or handled message.
#include <cstdint>
#include <utility>

class OrderHostTiming {
public:
    static constexpr float kIdleSeconds = 5.0f;

    // From now on frames measure from this clock value (Create, Start, RestoreSurface).
    void Restart(uint32_t nowMs) { m_lastFrameMs = nowMs; }
    // The seconds since the last frame, which becomes this one; the idle countdown runs down by them.
    float Frame(uint32_t nowMs);
    // What the screens' update gets: nothing while stopped.
    float ScreenSeconds(float frameSeconds) const { return m_stopped ? 0.0f : frameSeconds; }
    void Touch() { m_idleCountdown = kIdleSeconds; }
    void SetStopped(bool stopped) { m_stopped = stopped; }
    bool IsStopped() const { return m_stopped; }
    bool IsIdle() const { return m_idleCountdown <= 0 || m_stopped; }

private:
    uint32_t m_lastFrameMs { 0 };
    float m_idleCountdown { kIdleSeconds };
    bool m_stopped { false };
};

// The scale of a window of that size to the 1920 by 1024 design: the smaller of the two ratios, for
// both axes, so the design keeps its shape (960 by 1024 gives 0.5 and 0.5).
std::pair<float, float> OrderHostScale(int width, int height);
