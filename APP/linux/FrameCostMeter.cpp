/*
 * Measures the processor time the thread spends on each recorded frame and sums it up as a line of
 * text. BeginFrame notes the thread clock and the display's submit counter, EndFrame stores the
 * differences, and TakeReport empties the sample. Frame costs use the thread's clock, while the
 * report period uses the steady wall clock.
 */
#include "linux/FrameCostMeter.h"

#include "Plinth/display/glesDisplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr std::int64_t kReportMilliseconds = 5000;

std::int64_t WallMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes a copy, since nth_element reorders the values. The index is rounded down: of 10 values,
// share 0.9 gives 0.9 * 9 = 8.1, so index 8, the ninth smallest.
double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

} // namespace

bool FrameCostMeter::FromEnvironment()
{
    const char* asked = std::getenv("QUORVEX_FRAME_COST");
    const bool on = asked && asked[0] == '1';
    if (on)
        glesDisplay::MeasureSubmitTime(true);
    return on;
}

std::uint64_t FrameCostMeter::ThreadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

void FrameCostMeter::BeginFrame()
{
    // Zero means that no period has begun; the first frame starts it.
    if (m_reportStart == 0)
        m_reportStart = static_cast<std::uint64_t>(WallMilliseconds());
    m_frameStart = ThreadNanoseconds();
    m_submitStart = glesDisplay::SubmitNanoseconds();
}

void FrameCostMeter::EndFrame(bool recorded)
{
    if (!recorded)
        return;
    const double submitted = static_cast<double>(glesDisplay::SubmitNanoseconds() - m_submitStart) / 1e6;
    const double whole = static_cast<double>(ThreadNanoseconds() - m_frameStart) / 1e6;
    // Clamped so that a submit time measured slightly above the whole frame does not give a
    // negative cost.
    m_ours.push_back(std::max(0.0, whole - submitted));
    m_submitted += submitted;
}

bool FrameCostMeter::TakeReport(std::string& line)
{
    const auto now = static_cast<std::uint64_t>(WallMilliseconds());
    // A period without recorded frames is not closed but runs on, so the seconds in the next
    // report can be well above five.
    if (m_reportStart == 0 || now - m_reportStart < kReportMilliseconds || m_ours.empty())
        return false;
    double sum = 0;
    for (double ms : m_ours)
        sum += ms;
    const double frames = static_cast<double>(m_ours.size());
    char text[256];
    std::snprintf(text, sizeof text,
        "frame cost: %zu frames recorded in %.1f s, our code %.3f ms a frame (median %.3f, 90th percentile %.3f), "
        "submitting to GL %.3f ms",
        m_ours.size(), static_cast<double>(now - m_reportStart) / 1000.0, sum / frames, Percentile(m_ours, 0.5),
        Percentile(m_ours, 0.9), m_submitted / frames);
    line = text;
    m_ours.clear();
    m_submitted = 0;
    m_reportStart = now;
    return true;
}
