#pragma once
// The one pace at which a refused reply is asked for again: the same ask goes 1 s after the first
// refusal, each refusal after it waits twice the pause before, never more than 30 s, and a good reply
// starts the pace over. Every screen and list that asks again after a refusal keeps one per ask it
// repeats (a 401 is not a refusal of this kind: it waits for a new token, TokenRetry).
#include <algorithm>

class RetryPause {
public:
    static constexpr float kFirst = 1.0f;
    static constexpr float kLongest = 30.0f;

    // A refusal: the pause before the same ask goes again; the next refusal waits twice as long.
    float Refused()
    {
        const float pause = m_next;
        m_next = std::min(m_next * 2, kLongest);
        return pause;
    }
    // A refusal, armed on the ask's countdown (seconds, idle at 0 or less): an idle one starts, one
    // due sooner keeps its time.
    void Arm(float& countdown)
    {
        const float pause = Refused();
        if (countdown <= 0 || countdown > pause)
            countdown = pause;
    }
    // A good reply: the next refusal waits the first pause again.
    void Answered() { m_next = kFirst; }
    // The pause the next refusal will get.
    float Next() const { return m_next; }
    // No refusal since the last good reply (or ever): a screen that tells a refusal in a box tells
    // the first of a run only, not every one asked again.
    bool Fresh() const { return m_next == kFirst; }

private:
    float m_next { kFirst };
};
