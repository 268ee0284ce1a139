/*
 * Walks the bars inside the window once, gathers the extremes of price, volume and the indicator
 * figures, and turns them into the bounds the chart scales by. ComputeInductionRanges asks
 * ChartWindow::TakesPart about a slot before it reads the bar, so the slot can be added to the
 * window's first bar without leaving the series. The caller's ranges stay untouched until at least
 * one bar has taken part. PriceY maps a price to a pixel row from a pair of such bounds.
 */
#include "screens/induction/InductionRanges.h"

#include "screens/induction/InductionFields.h"
#include "shell/IndicatorPresence.h"
#include "shell/AxisScale.h"
#include "shell/FormatTemplate.h"
#include "shell/MacdFigures.h"
#include "shell/PriceFormat.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr int kAxisLabelCount = 6;

// A running maximum and minimum.
struct Extent {
    // The bounds start crossed over, max far below and min far above, so that the first figure
    // added replaces both.
    explicit Extent(float start) : max(-start), min(start) { }
    void Add(float value)
    {
        max = std::max(max, value);
        min = std::min(min, value);
    }
    // Whichever bound has the larger magnitude.
    float Larger() const { return std::fabs(max) >= std::fabs(min) ? max : min; }
    float max;
    float min;
};

// Makes a range with zero in its middle from the larger magnitude, dropping the fraction: extremes
// of 800.2 and -1234.7 give 1234 and -1234.
ValueRange<int> Symmetric(const Extent& extent)
{
    const int e = static_cast<int>(std::fabs(extent.Larger()));
    return { e, -e };
}

} // namespace

bool ChartWindow::TakesPart(int slot, std::size_t barCount, float slack) const
{
    // A window may start before the series: with first at -3, slots 0 to 2 have no bar. The sign
    // is tested before the cast, which would turn a negative index into a huge one.
    if (slot < 0 || first + slot < 0 || static_cast<std::size_t>(first + slot) >= barCount)
        return false;
    const float centre = Centre(slot);
    // Touching an edge counts. With bars 10 wide on a chart of 100, slot 10 starts at exactly 100
    // and takes part, while slot 11 needs a slack of 10.
    return centre + barWidth / 2 >= 0 && centre - barWidth / 2 <= chartWidth + slack;
}

bool ComputeInductionRanges(BarSpan bars, const ChartWindow& window, InductionRanges& ranges, PriceAverages averages)
{
    using namespace induction;
    float priceLow = 999999.0f;
    float priceHigh = 0.0f;
    float volumeMax = 0.0f;
    float bestHigh = 0.0f;
    float bestLow = 999999.0f;
    int highest = 0;
    int lowest = 0;
    Extent mainforce(999999.0f), foreign(999999.0f), investment(999999.0f), selfEmploy(999999.0f),
        indicator(999999.0f), macd(999999.0f), dmi(999999.0f), bias(100.0f), atr(100.0f);
    bool anyDmi = false;
    bool any = false;
    for (int i = 0; i < window.visibleBars; ++i) {
        if (!window.TakesPart(i, bars.size()))
            continue;
        any = true;
        const KBarRecord& b = bars[static_cast<std::size_t>(window.first + i)];
        float volume = static_cast<float>(TotalVolume(b));
        // Bars counted in shares are brought to thousands, plus one, before they compete for the
        // same maximum.
        if (b.volumeInShares)
            volume = static_cast<float>(1 + TotalVolume(b) / 1000);
        volumeMax = std::max(volumeMax, volume);
        // The strict comparison leaves the mark on the earliest bar when several share the same
        // high; the low below works alike.
        if (b.high > bestHigh) {
            bestHigh = b.high;
            highest = i;
        }
        if (b.low < bestLow) {
            bestLow = b.low;
            lowest = i;
        }
        priceHigh = std::max(priceHigh, b.high);
        priceLow = std::min(priceLow, b.low);
        const float all[] = { b.sma8, b.sma22, Sma5(b), Sma10(b), Sma20(b) };
        const float fiveAndTwenty[] = { Sma5(b), Sma20(b) };
        const bool onlyFiveAndTwenty = averages == PriceAverages::FiveAndTwenty;
        for (float average : onlyFiveAndTwenty ? std::span<const float>(fiveAndTwenty) : std::span<const float>(all)) {
            // An average of zero or less is left out, as it would drag priceLow down and flatten
            // the candles.
            if (average > 0) {
                priceHigh = std::max(priceHigh, average);
                priceLow = std::min(priceLow, average);
            }
        }
        mainforce.Add(static_cast<float>(MainforceTotal(b)));
        foreign.Add(static_cast<float>(Foreign(b)));
        investment.Add(static_cast<float>(Investment(b)));
        selfEmploy.Add(static_cast<float>(SelfEmploy(b)));
        // The dealers' panel draws their hedging line on the scale of their own account.
        selfEmploy.Add(static_cast<float>(SelfHedging(b)));
        indicator.Add(static_cast<float>(IndicatorValue6(b)));
        for (float figure : MacdPanelFigures(b))
            macd.Add(figure);
        TakeDirectional(b, [&](float value) {
            dmi.Add(value);
            anyDmi = true;
        });
        bias.Add(Bias(b));
        atr.Add(b.atr14);
    }
    if (!any)
        return false;

    const float mid = (priceLow + priceHigh) / 2;
    // The widened span is laid around the middle of the prices, so the spare room is equal above
    // and below.
    const float span = NiceAxisLimit(priceHigh - priceLow);
    ranges.priceMax = mid + span / 2;
    ranges.priceMin = mid - span / 2;
    std::string format;
    GetPriceFormat(ranges.priceMax, format);
    ranges.axisLabels.resize(kAxisLabelCount);
    for (int k = 0; k < kAxisLabelCount; ++k) {
        // Five equal steps give six labels: bounds of 110 and 90 read 110, 106, 102, 98, 94 and
        // 90.
        const float value = ranges.priceMax - static_cast<float>(k) * (ranges.priceMax - ranges.priceMin) / 5;
        ranges.axisLabels[static_cast<std::size_t>(k)] = FormatTemplate(format, { static_cast<double>(value) });
    }
    const int top = static_cast<int>(volumeMax);
    // The axis ends at the next full step above the largest volume: 950 gives 1000 and 2300 gives
    // 3000. An exact multiple still gains a step, so 2000 also gives 3000.
    const int unit = volumeMax < 1000 ? 100 : 1000;
    ranges.volumeAxisMax = static_cast<double>(top + unit - top % unit);
    ranges.highestBarIndex = highest;
    ranges.lowestBarIndex = lowest;
    ranges.mainforce = Symmetric(mainforce);
    ranges.foreign = Symmetric(foreign);
    ranges.investment = Symmetric(investment);
    ranges.selfEmploy = Symmetric(selfEmploy);
    ranges.indicatorValue6 = Symmetric(indicator);
    const float macdBound = std::fabs(macd.Larger());
    ranges.macd = { macdBound, -macdBound };
    ranges.kd = { 110.0f, -10.0f };
    ranges.rsi = { 100.0f, 0.0f };
    // Without a single directional figure the extent still holds its crossed starting bounds, so
    // an empty range is stored instead.
    ranges.dmi = anyDmi ? ValueRange<float> { dmi.max, dmi.min } : ValueRange<float> {};
    // The bound is the next whole number above the magnitude, 4.7 giving 5, so it is at least 1.
    const float biasBound = std::trunc(std::fabs(bias.Larger())) + 1;
    ranges.bias = { biasBound, -biasBound };
    const float atrMid = (atr.max + atr.min) / 2;
    const float atrSpan = NiceAxisLimit(atr.max - atr.min);
    ranges.atr = { atrMid + atrSpan / 2, atrMid - atrSpan / 2 };
    return true;
}

float PriceY(float price, float priceMax, float priceMin, float top, float height)
{
    const float span = priceMax - priceMin;
    // Written as a negation so that a NaN span also ends here, before the division.
    if (!(span > 0))
        return top + height / 2;
    // With bounds 110 and 90, top 20 and height 200, a price of 105 lands at 70. A price outside
    // the bounds lands outside the area, as nothing is clamped.
    return top + (priceMax - price) * height / span;
}
