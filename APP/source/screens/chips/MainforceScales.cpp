#include "screens/chips/MainforceScales.h"

#include "screens/chips/MainforceRow.h"
#include "shell/AxisScale.h"
#include "shell/PriceFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kEdgeTolerance = 0.5f;

// The larger magnitude of the two (the smaller value when both are as large), rounded up to a
// multiple of 4.
int32_t HistogramTop(long long largest, long long smallest)
{
    const long long m = std::llabs(largest) > std::llabs(smallest) ? largest : smallest;
    const long long top = (std::llabs(m) + 3) / 4 * 4;
    return static_cast<int32_t>(std::min<long long>(top, std::numeric_limits<int32_t>::max() / 4 * 4));
}

constexpr float kLineLimit = 1.0e9f;

// Cut toward zero, kept within the whole numbers the scale can hold.
long long WholePart(float v)
{
    return static_cast<long long>(std::clamp(std::isfinite(v) ? v : 0.0f, -kLineLimit, kLineLimit));
}

// The whole number at or below, kept within the whole numbers the scale can hold: a scale's floor
// under a negative value stays under it.
long long FloorPart(float v)
{
    return static_cast<long long>(std::floor(std::clamp(std::isfinite(v) ? v : 0.0f, -kLineLimit, kLineLimit)));
}

} // namespace

MainforceScales ComputeMainforceScales(const std::vector<MainforceRow>& rows, const ChipsWindow& window, float panelWidth)
{
    MainforceScales scales;
    float highestClose = 0, lowestClose = 999999.0f;
    long long highA = -999999999, lowA = 999999999, highC = -999999999, lowC = 999999999;
    float highB = -1.0e9f, lowB = 1.0e9f;
    for (int i = 0; i < window.visibleCount; ++i) {
        const int index = window.RowOf(i);
        if (!window.Shows(i, panelWidth, kEdgeTolerance) || index < 0 || index >= static_cast<int>(rows.size()))
            continue;
        const MainforceRow& row = rows[static_cast<std::size_t>(index)];
        highestClose = std::max(highestClose, row.close);
        lowestClose = std::min(lowestClose, row.close);
        highA = std::max<long long>(highA, row.seriesA1);
        lowA = std::min<long long>(lowA, row.seriesA1);
        highC = std::max<long long>(highC, row.seriesC1);
        lowC = std::min<long long>(lowC, row.seriesC1);
        // A day whose figures are not out (still trading) has no lines: its zeros are no figures
        // and do not stretch their scale.
        if (row.hasChips) {
            highB = std::max({ highB, row.seriesB5, row.seriesB20 });
            lowB = std::min({ lowB, row.seriesB5, row.seriesB20 });
        }
    }
    if (highB < lowB)
        highB = lowB = 0;
    const float mid = (lowestClose + highestClose) / 2;
    const float half = NiceAxisLimit(highestClose - lowestClose) / 2;
    scales.priceMax = mid + half;
    scales.priceMin = mid - half;
    GetPriceFormat(scales.priceMax, scales.priceFormat);
    scales.creditBandMax = HistogramTop(highA, lowA);
    scales.creditBandMin = -scales.creditBandMax;
    scales.selfBandMax = HistogramTop(highC, lowC);
    scales.selfBandMin = -scales.selfBandMax;
    const long long lineMin = FloorPart(lowB);
    long long lineMax = WholePart(highB) + 1;
    if ((lineMax - lineMin) % 4 != 0)
        lineMax = lineMin + ((lineMax - lineMin) / 4 + 1) * 4;
    scales.lineMin = static_cast<int32_t>(lineMin);
    scales.lineMax = static_cast<int32_t>(lineMax);
    return scales;
}

int PickMainforceSlot(const ChipsWindow& window, float panelWidth, int x, int current)
{
    const float body = 0.375f * window.barWidth;
    const float px = static_cast<float>(x);
    int last = -1;
    for (int i = 0; i < window.visibleCount; ++i) {
        if (!window.Shows(i, panelWidth, kEdgeTolerance))
            continue;
        last = i;
        const float centre = window.Centre(i);
        if (px > centre + body)
            continue;
        if (centre - body <= px)
            return i;
        return i > 0 ? i - 1 : 0;
    }
    if (last < 0)
        return -1;
    if (px > panelWidth)
        return last;
    return current >= 0 && current <= last ? current : last;
}
