/*
 * Tells the time in whole UTC seconds from one of three sources: the system clock, a fixed moment,
 * or a set moment plus the time elapsed since. The public calls share one state and hold its lock
 * while they work, so a reader does not see a new mode with an old base.
 */
#include "Plinth/base/TaiwanClock.h"

#include <chrono>
#include <mutex>

namespace {

enum class ClockMode { System, Frozen, Started };

struct ClockState {
    std::mutex lock;
    ClockMode mode { ClockMode::System };
    int64_t baseUtcMs { 0 };                        // the moment set by a test
    std::chrono::steady_clock::time_point baseSteady; // when it was set (started clock)
};

ClockState& State()
{
    // Built on first use, so the clock also works for calls made while other globals are being
    // initialized.
    static ClockState state;
    return state;
}

int64_t SystemUtcMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The caller must hold state.lock.
int64_t NowUtcMsLocked(const ClockState& state)
{
    using namespace std::chrono;
    switch (state.mode) {
    case ClockMode::Frozen:
        return state.baseUtcMs;
    case ClockMode::Started:
        // Elapsed time comes from the steady clock, so setting the system's time does not make a
        // started clock jump.
        return state.baseUtcMs + duration_cast<milliseconds>(steady_clock::now() - state.baseSteady).count();
    case ClockMode::System:
        break;
    }
    return SystemUtcMs();
}

int64_t FloorSeconds(int64_t ms)
{
    // Division truncates toward zero, so negative times are rounded down by hand: -1 and -1000
    // give -1, -1001 gives -2.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace

int64_t TaiwanClock::NowUtc()
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    return FloorSeconds(NowUtcMsLocked(state));
}

void TaiwanClock::Freeze(int64_t utcSeconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.mode = ClockMode::Frozen;
    state.baseUtcMs = utcSeconds * 1000;
}

void TaiwanClock::StartAt(int64_t utcSeconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.mode = ClockMode::Started;
    state.baseUtcMs = utcSeconds * 1000;
    state.baseSteady = std::chrono::steady_clock::now();
}

void TaiwanClock::Advance(int64_t seconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.mode == ClockMode::System) {
        state.mode = ClockMode::Started;
        state.baseUtcMs = SystemUtcMs();
        state.baseSteady = std::chrono::steady_clock::now();
    }
    // Moving the base alone is enough; baseSteady stays, so time already elapsed is kept.
    state.baseUtcMs += seconds * 1000;
}

void TaiwanClock::UseSystemClock()
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.mode = ClockMode::System;
}
