// The chips chart's scales over the window: the price scale with its five labels, the slots of the
// highest high and the lowest low, and each band's limits.
#include "screens/chips/ChipsChart.h"

#include "screens/chips/ChipsRows.h"
#include "shell/AxisScale.h"
#include "shell/FormatTemplate.h"
#include "shell/PriceFormat.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Running limits of one band's values.
struct BandRange {
    // Both limits are 64-bit, so adding 1 to even out a span cannot overflow before the clamp to
    // int32_t.
    long long high;
    long long low;
};

} // namespace

// Walks the shown slots once to gather the price extremes and band ranges, then derives the axes
// from them. With no rows it leaves the earlier scales standing and does not call
// onScalesComputed.
void ChipsChart::ComputeChartScales()
{
    if (m_rows.Empty())
        return;
    const bool positive = m_settings.bands == ChipsChartSettings::Bands::Positive;
    float highest = 0, lowest = 999999.0f, top = 0, bottom = 999999.0f;
    highIndex = lowIndex = 0;
    std::array<BandRange, 3> ranges {};
    // The ranges start inverted, low above high. A positive band still inverted after the loop had
    // no value above 0.
    ranges.fill(positive ? BandRange { 0, 999999999 } : BandRange { -99999999, 99999999 });
    for (int i = 0; i < window.visibleCount; ++i) {
        const int index = window.RowOf(i);
        if (!SlotShown(i) || !m_rows.Has(index))
            continue;
        const ChipsRow& row = m_rows.At(index);
        // The strict comparison keeps the earliest slot among equal highs, and likewise for the
        // lows below. What is stored is the slot in the window, not the row's index.
        if (row.high > highest) {
            highest = row.high;
            highIndex = i;
        }
        if (row.low < lowest) {
            lowest = row.low;
            lowIndex = i;
        }
        top = std::max({ top, row.high, row.ma5, row.ma20, row.ma60 });
        bottom = std::min(bottom, row.low);
        // An average of 0 or less is left out, since it would drag the bottom of the price scale
        // down with it.
        for (float average : { row.ma5, row.ma20, row.ma60 }) {
            if (average > 0)
                bottom = std::min(bottom, average);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const long long v = row.bands[k];
            // Positive bands count only values above 0.
            if (positive && v <= 0)
                continue;
            ranges[k].high = std::max(ranges[k].high, v);
            ranges[k].low = std::min(ranges[k].low, v);
        }
    }

    // The scale widens evenly about the middle of the data: for 90 to 110 the middle is 100, and a
    // NiceAxisLimit of 24 would give 88 to 112.
    const float mid = (bottom + top) / 2;
    const float half = NiceAxisLimit(top - bottom) / 2;
    priceMax = mid + half;
    priceMin = mid - half;
    std::string format;
    GetPriceFormat(priceMax, format);
    const float range = priceMax - priceMin;
    const float step = range * 0.25f;
    const float height = ChartHeight();
    gridLabels.assign(kGridLines, AxisLabel {});
    for (int k = 0; k < kGridLines; ++k) {
        AxisLabel& label = gridLabels[static_cast<std::size_t>(k)];
        label.text = FormatTemplate(format, { static_cast<double>(priceMax - static_cast<float>(k) * step) });
        // Label 0 is priceMax at the top. At a height of 200, labels a quarter of the range apart
        // sit at 0, 50, 100 and so on; a flat range puts them at 0 rather than dividing by zero.
        label.position = range > 0 ? static_cast<int>(height * static_cast<float>(k) * step / range) : 0;
    }

    for (std::size_t k = 0; k < 3; ++k) {
        const BandRange& r = ranges[k];
        if (positive) {
            if (r.low > r.high) {
                bandMax[k] = bandMin[k] = 0;
                continue;
            }
            // An even span, so that the middle label (bandMin + span / 2) is exact.
            bandMin[k] = static_cast<int32_t>(r.low);
            // From 3 to 10 the span of 7 is odd, so the top becomes 11 and the middle is 3 + 4 =
            // 7.
            bandMax[k] = static_cast<int32_t>(std::min<long long>(r.high + ((r.high - r.low) % 2), std::numeric_limits<int32_t>::max()));
        } else {
            // The limit further from 0 sets both ends: -500 and 300 give -500 to 500.
            const long long m = std::llabs(r.high) <= std::llabs(r.low) ? r.low : r.high;
            const long long magnitude = std::min<long long>(std::llabs(m), std::numeric_limits<int32_t>::max());
            bandMax[k] = static_cast<int32_t>(magnitude);
            bandMin[k] = static_cast<int32_t>(-magnitude);
        }
    }
    if (onScalesComputed)
        onScalesComputed();
}
