#pragma once
// Codes waiting to be asked for in one request, paced: the request goes at most once a second,
// or in the frame in which the twentieth code joins. A page adds codes as they come due, calls
// SendThisFrame when Add reports a full batch, and ticks the batch once a frame; what Tick gives
// back is sent. Main thread only.
#include <cstddef>
#include <set>
#include <string>

class PacedCodeBatch {
public:
    static constexpr std::size_t kSendAtOnce = 20;
    static constexpr float kCadence = 1.0f;

    // Adds the code (once); true when the batch is now full, so that it goes in this frame.
    bool Add(const std::string& code);
    // The next Tick sends.
    void SendThisFrame(float seconds) { countdown = seconds; }
    // The pending codes are sent `delay` seconds from now.
    void Start(float delay) { countdown = delay; }
    // No request until the next Start or SendThisFrame.
    void Stop() { countdown = 0; }
    void Clear() { pending.clear(); }
    // Lowers the countdown; when it runs out, the pending codes in text order (none when none
    // wait), forgotten here, and the next look a second on. Nothing while stopped.
    std::set<std::string> Tick(float seconds);

    const std::set<std::string>& Pending() const { return pending; }
    float Countdown() const { return countdown; }

private:
    std::set<std::string> pending;
    float countdown { 0 };
};
