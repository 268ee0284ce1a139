/*
 * Turns the extremes of a chart's values into axis ends on whole grid steps and, for a labelled
 * axis, into tick texts with pixel positions. ApplyAxisRule runs the full path: it adjusts the
 * extremes for zero, asks NiceGridStep for a step, rounds outward, doubles the step while there
 * are too many ticks, then writes the labels. ApplyRange shares the rounding but stops at the two
 * ends. Results leave through the reference parameters, and nothing is kept between calls.
 */
#include "screens/report/ReportAxes.h"

#include "shell/AxisScale.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kAmountUnitText = 36;
constexpr std::size_t kLongestLabel = 31;

// A value toward zero as the 32-bit integer it fits; what does not fit is cut at the limit.
int64_t Trunc(float value)
{
    if (std::isnan(value))
        return 0;
    // 2147483520 is the largest float below 2^31; 2147483647 would round up to 2^31 as a float.
    return static_cast<int64_t>(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

struct Bounds {
    int64_t step { 1 };
    int64_t top { 0 };
    int64_t bottom { 0 };
};

Bounds BoundsFor(float maximum, float minimum, int64_t step, bool lossTop)
{
    Bounds b;
    b.step = std::max<int64_t>(1, step);
    const int64_t high = Trunc(maximum) / b.step;
    // Step 20 with values 12 to 95 gives 0 to 100. An extreme already on a step still moves one
    // further: 100 gives 120, and -40 gives -60.
    b.top = b.step * (lossTop && !(maximum > 0) ? high : high + 1);
    b.bottom = b.step * (Trunc(minimum) / b.step);
    if (minimum < 0)
        b.bottom -= b.step;
    return b;
}

std::string LabelText(int64_t value, ReportAxisFormat format)
{
    std::string text;
    switch (format) {
    case ReportAxisFormat::Plain:
        text = StringPrintf("%lld", static_cast<long long>(value));
        break;
    case ReportAxisFormat::Percent:
        text = StringPrintf("%lld%%", static_cast<long long>(value));
        break;
    case ReportAxisFormat::Amount:
        text = StringPrintf("%lld%s", static_cast<long long>(value), GetString(kAmountUnitText).c_str());
        break;
    }
    if (text.size() > kLongestLabel)
        text.resize(kLongestLabel);
    return text;
}

void Label(const Bounds& b, ReportAxisFormat format, int panelHeight, float& top, float& bottom,
    std::vector<AxisLabel>& labels)
{
    top = static_cast<float>(b.top);
    bottom = static_cast<float>(b.bottom);
    const int64_t m = (b.top - b.bottom) / b.step;
    if (m <= 0)
        return;
    const float pixels = static_cast<float>(panelHeight) / static_cast<float>(m);
    labels.reserve(static_cast<std::size_t>(m + 1));
    for (int64_t k = 0; k <= m; ++k) {
        labels.push_back({ LabelText(b.bottom + k * b.step, format),
            static_cast<int>(std::trunc(static_cast<float>(panelHeight) - static_cast<float>(k) * pixels)) });
    }
}

} // namespace

void ReportExtremes::Take(double value)
{
    if (value > maximum)
        maximum = static_cast<float>(value);
    if (value < minimum)
        minimum = static_cast<float>(value);
}

void ApplyAxisRule(ReportExtremes extremes, const ReportAxisRule& rule, int panelHeight, float& top, float& bottom,
    std::vector<AxisLabel>& labels)
{
    labels.clear();
    top = bottom = 0;
    // With no value taken the difference is negative and with equal values it is zero, so both
    // cases end here, with or without the fallback labels.
    if (!extremes.Spans()) {
        if (rule.flatFallback)
            Label(Bounds { 1, 1, 0 }, rule.format, panelHeight, top, bottom, labels);
        return;
    }
    float maximum = extremes.maximum;
    float minimum = extremes.minimum;
    if (rule.includesZero) {
        if (minimum > 0)
            minimum = 0;
        else
            maximum = std::max(maximum, 0.0f);
    }
    int64_t step = NiceGridStep(maximum - minimum);
    // BoundsFor raises the step to at least 1, so the widening loop doubles b.step rather than the
    // raw step and makes progress even from 0.
    Bounds b = BoundsFor(maximum, minimum, step, rule.lossTop);
    // Beyond the grid steps' table the step can be as small as 1 for a huge range.
    while ((b.top - b.bottom) / b.step > kMaxAxisLabels) {
        step = b.step * 2;
        b = BoundsFor(maximum, minimum, step, rule.lossTop);
    }
    Label(b, rule.format, panelHeight, top, bottom, labels);
}

void ApplyRange(ReportExtremes extremes, float& top, float& bottom)
{
    top = bottom = 0;
    if (!extremes.Spans())
        return;
    const Bounds b = BoundsFor(extremes.maximum, extremes.minimum, NiceGridStep(extremes.maximum - extremes.minimum), false);
    top = static_cast<float>(b.top);
    bottom = static_cast<float>(b.bottom);
}
