/*
 * Reads time from an installed source or, without one, from the steady clock. The manual clock is
 * itself such a source, backed by an atomic count.
 */
#include "Plinth/base/PlatformTime.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<MillisecondSource> g_source { nullptr };
std::atomic<uint32_t> g_manualNow { 0 };

uint32_t ManualSource()
{
    return g_manualNow.load(std::memory_order_relaxed);
}

} // namespace

uint32_t TimeGetTime()
{
    if (MillisecondSource source = g_source.load(std::memory_order_acquire))
        return source();
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // The cast keeps the low 32 bits, which makes the count wrap.
    return static_cast<uint32_t>(ms);
}

void SleepMs(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetMillisecondSource(MillisecondSource source)
{
    g_source.store(source, std::memory_order_release);
}

void SetManualMilliseconds(uint32_t now)
{
    // Stored before the source is installed, so a reader that sees ManualSource also sees this
    // count.
    g_manualNow.store(now, std::memory_order_relaxed);
    SetMillisecondSource(&ManualSource);
}

void AdvanceManualMilliseconds(uint32_t delta)
{
    g_manualNow.fetch_add(delta, std::memory_order_relaxed);
}
