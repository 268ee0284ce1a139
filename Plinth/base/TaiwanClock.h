#pragma once

#include <cstdint>

// The program's one wall clock. Every reading of the current date or time of day goes through
// it, so that tests (and test runs of the whole program) can put it at any moment: a trading
// session, the minute before a daily reset, a weekend. It counts seconds since 1970-01-01
// 00:00 UTC; Taiwan time is that plus eight hours, all year (no daylight saving).
class TaiwanClock {
public:
    static constexpr int64_t kUtcOffsetSeconds = 8 * 3600;

    static int64_t NowUtc();
    // The current Taiwan wall time as seconds since 1970-01-01 00:00 of Taiwan's calendar.
    static int64_t NowTaiwan() { return NowUtc() + kUtcOffsetSeconds; }

    // Test hooks, safe to call from any thread.
    // Stops the clock at the given moment.
    static void Freeze(int64_t utcSeconds);
    // Runs the clock on at real speed from the given moment.
    static void StartAt(int64_t utcSeconds);
    // Moves a frozen or started clock by the given seconds (either sign); the real clock
    // becomes a started one.
    static void Advance(int64_t seconds);
    // Back to the system's real time.
    static void UseSystemClock();
};
