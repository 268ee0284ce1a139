#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock as an unsigned 32-bit count. The count wraps around
// about every 49.7 days, so callers compare times only through unsigned differences
// (now - start >= timeout), never with < or >.
uint32_t TimeGetTime();

// Blocks the calling thread for at least the given number of milliseconds.
void SleepMs(uint32_t ms);

// Test hook: while a source is installed, TimeGetTime returns what it returns. Passing
// nullptr restores the monotonic clock. Install hooks before the threads that read the clock
// start, or make the source itself thread-safe.
using MillisecondSource = uint32_t (*)();
void SetMillisecondSource(MillisecondSource source);

// Test hook: a hand-moved clock. SetManualMilliseconds installs it at the given count;
// AdvanceManualMilliseconds moves it on (wrapping like the real clock); the clock is
// cleared with SetMillisecondSource(nullptr).
void SetManualMilliseconds(uint32_t now);
void AdvanceManualMilliseconds(uint32_t delta);
