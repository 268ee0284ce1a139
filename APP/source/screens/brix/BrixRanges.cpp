/*
 * Finds the value limits that the Brix charts scale to. Both entry points scan a run of bars once,
 * gather the largest and smallest figures, and write the caller's ranges only after the scan. The
 * sub-chart pass keeps one Extent a float series and turns it into a range around zero, while the
 * small-chart pass gathers price and one indicator together and then picks the limits by kind.
 */
#include "screens/brix/BrixRanges.h"

#include "shell/AxisScale.h"
#include "shell/MacdFigures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNone = 999999.0f;
constexpr float kWide = 1e8f;

// Starts with its limits the wrong way round, so that an untouched extent is known by its max
// lying below its min.
struct Extent {
    float max { -kNone };
    float min { kNone };
    void Add(float value)
    {
        max = std::max(max, value);
        min = std::min(min, value);
    }
    // (e, -e) for the larger magnitude; an empty range when nothing was added (no figure to scale).
    ValueRange<float> Symmetric() const
    {
        if (max < min)
            return { 0, 0 };
        // Figures from -5 to 3 give 5 and -5. If all of them are 0 the limits come out equal,
        // which the panels treat like an empty range.
        const float e = std::max(std::fabs(max), std::fabs(min));
        return { e, -e };
    }
};

// Spreads the rounded span evenly around the middle of the prices, so that middle stays at the
// centre of the range.
ValueRange<float> CentredNiceRange(float max, float min)
{
    const float mid = (max + min) * 0.5f;
    const float half = NiceAxisLimit(max - min) * 0.5f;
    return { mid + half, mid - half };
}

} // namespace

bool ComputeBrixTailRanges(const std::vector<BrixTail>& tails, const ChartWindow& window, BrixTailRanges& ranges)
{
    Extent value4, value5, value6, data, weighted, band;
    int indicatorMax = 0;
    bool any = false;
    for (int i = 0; i < window.visibleBars; ++i) {
        if (!window.TakesPart(i, tails.size()))
            continue;
        any = true;
        const BrixTail& t = tails[static_cast<std::size_t>(window.first + i)];
        if (t.hasCompare129) {
            value4.Add(t.compare129Value4);
            value5.Add(t.compare129Value5);
            value6.Add(t.compare129Value6);
        }
        if (t.hasCompare130)
            data.Add(t.compare130Data);
        if (t.weightedPriceChange != 0)
            weighted.Add(t.weightedPriceChange);
        if (t.atrBandPosition != 0)
            band.Add(t.atrBandPosition);
        indicatorMax = std::max(indicatorMax, t.indicatorValue32);
    }
    if (!any)
        return false;
    ranges.compareValue4 = value4.Symmetric();
    ranges.compareValue5 = value5.Symmetric();
    ranges.compareValue6 = value6.Symmetric();
    ranges.compareData = data.Symmetric();
    ranges.weightedChange = weighted.Symmetric();
    ranges.atrBand = band.Symmetric();
    // Integer division drops the odd unit before 2 is added: 599 gives 600, 600 gives 602, and no
    // positive value at all gives 2, so the maximum is never 0.
    ranges.indicatorValue = { indicatorMax / 2 * 2 + 2, 0 };
    return true;
}

bool ComputeSmallChartRange(const std::vector<KBarRecord>& series, int first, int count, SmallChartKind kind,
    ValueRange<float>& price, ValueRange<float>& indicator)
{
    if (series.empty())
        return false;
    float priceMax = -kWide, priceMin = kWide, valueMax = -kWide, valueMin = kWide;
    const auto add = [&valueMax, &valueMin](float value) {
        valueMax = std::max(valueMax, value);
        valueMin = std::min(valueMin, value);
    };
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        // A run may reach past either end: first at -2 with a count of 5 reads bars 0 to 2.
        if (index < 0 || index >= static_cast<int>(series.size()))
            continue;
        const KBarRecord& bar = series[static_cast<std::size_t>(index)];
        priceMax = std::max(priceMax, bar.high);
        priceMin = std::min(priceMin, bar.low);
        switch (kind) {
        case SmallChartKind::Macd:
            for (float figure : MacdPanelFigures(bar))
                add(figure);
            break;
        case SmallChartKind::Volume:
            valueMax = std::max(valueMax, static_cast<float>(bar.volumeCopy));
            valueMin = 0;
            break;
        case SmallChartKind::Kd:
            add(bar.kValue);
            add(bar.dValue);
            break;
        case SmallChartKind::Rsi:
            add(bar.rsiShort[0]);
            add(bar.rsiLong[0]);
            break;
        case SmallChartKind::Dmi:
            // A cell draws every bar's three lines, those before the lines start at 0 as well: its
            // range holds them all.
            add(bar.plusDi);
            add(bar.minusDi);
            add(bar.adx);
            break;
        }
    }
    price = CentredNiceRange(priceMax, priceMin);
    switch (kind) {
    case SmallChartKind::Macd: {
        const float e = std::max(std::fabs(valueMax), std::fabs(valueMin));
        indicator = { e, -e };
        break;
    }
    // The Kd and Rsi scales are fixed whatever the bars hold; Volume and Dmi take the gathered
    // limits through the default case.
    case SmallChartKind::Kd:
        indicator = { 110.0f, -10.0f };
        break;
    case SmallChartKind::Rsi:
        indicator = { 100.0f, 0.0f };
        break;
    default:
        indicator = { valueMax, valueMin };
        break;
    }
    return true;
}
