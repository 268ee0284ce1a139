/*
 * Makes one pass over the bars in view, gathering the extremes of price, volume and the sub-chart
 * figures, and then turns them into axis ranges and labels. The sub-chart drawer divides by these
 * ranges, so they have to be computed again before painting whenever the bars, the window or the
 * overlays change. An empty series leaves the scales as they were. A separate helper places the
 * marks of the highest and lowest price.
 */
#include "screens/watchchart/KamaScales.h"

#include "shell/MacdFigures.h"
#include "shell/IndicatorPresence.h"
#include "shell/PriceFormat.h"
#include "shell/FormatTemplate.h"
#include "ui/ValueExtremes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kama {

namespace {

// Seed for a running minimum and, negated, for a running maximum, so that the first value taken
// replaces both. This holds for values between -999999 and 999999.
constexpr float kStart = 999999.0f;

// Takes the larger magnitude for both ends, which puts zero in the middle of the panel. With
// `whole`, a high of 1200.7 and a low of -3400.9 give 3400 and -3400.
Range Symmetric(const ValueExtremes& extremes, bool whole)
{
    float m = std::max(std::fabs(extremes.high), std::fabs(extremes.low));
    if (whole)
        m = std::trunc(m);
    return { m, -m };
}

} // namespace

void ComputeScales(const BarSeries& bars, const ChartWindow& window, const Overlays& overlays, Scales& scales)
{
    if (bars.empty())
        return;
    ValueExtremes price { 0, kStart };
    float volumeMax = 0;
    float highest = 0, lowest = kStart;
    scales.highestSlot = scales.lowestSlot = 0;
    std::array<ValueExtremes, 4> netBuy;
    netBuy.fill({ -kStart, kStart });
    ValueExtremes macd { -kStart, kStart };
    ValueExtremes dmi { -kStart, kStart };
    ValueExtremes netFlow { -kStart, kStart };
    // Averages and cost lines hold 0 where they have no value; taking that in would pull the
    // bottom of the price range down to 0.
    const auto takePrice = [&](float v) {
        if (v > 0)
            price.Take(v);
    };
    const int count = static_cast<int>(bars.size());
    for (int i = 0; i < window.visibleBars; ++i) {
        const int index = window.first + i;
        if (index < 0 || index >= count || !window.Drawn(i))
            continue;
        const KBarRecord& b = bars[static_cast<std::size_t>(index)];
        price.high = std::max(price.high, b.high);
        price.low = std::min(price.low, b.low);
        // The strict comparison keeps the leftmost of several equal highs. What is stored is the
        // slot in the window, not the index in the series.
        if (b.high > highest) {
            highest = b.high;
            scales.highestSlot = i;
        }
        if (b.low < lowest) {
            lowest = b.low;
            scales.lowestSlot = i;
        }
        volumeMax = std::max(volumeMax, static_cast<float>(b.volume));
        // Group 0 is averages 0 to 2, group 1 averages 3 to 5. The same switch governs the volume
        // averages, so hiding a group can lower the volume top as well.
        for (int group = 0; group < 2; ++group) {
            if (!(group == 0 ? overlays.shortAverages : overlays.longAverages))
                continue;
            for (int k = 0; k < 3; ++k) {
                takePrice(b.ma[static_cast<std::size_t>(group * 3 + k)]);
                volumeMax = std::max(volumeMax, b.volumeMa[static_cast<std::size_t>(group * 3 + k)]);
            }
        }
        if (overlays.bollinger) {
            if (b.bollUpper2 > 0)
                price.high = std::max(price.high, b.bollUpper2);
            if (b.bollLower2 > 0)
                price.low = std::min(price.low, b.bollLower2);
        }
        if (overlays.keltner) {
            if (b.bandUpper > 0)
                price.high = std::max(price.high, b.bandUpper);
            if (b.bandLower > 0)
                price.low = std::min(price.low, b.bandLower);
        }
        if (overlays.mainForceCost)
            takePrice(b.chipsValue);
        if (overlays.foreignCost)
            takePrice(b.cost[0]);
        if (overlays.creditCost)
            takePrice(b.cost[1]);
        if (overlays.financingCost)
            takePrice(b.cost[2]);
        for (int k = 0; k < 4; ++k)
            netBuy[static_cast<std::size_t>(k)].Take(static_cast<float>(b.chips[static_cast<std::size_t>(k + 1)]));
        // The dealers' panel draws their hedging line on the scale of their own account.
        netBuy[3].Take(static_cast<float>(b.chips[5]));
        for (float figure : MacdPanelFigures(b))
            macd.Take(figure);
        TakeDirectional(b, [&dmi](float v) { dmi.Take(v); });
        if (b.spareValue2 != 0)
            netFlow.Take(b.spareValue2);
    }

    std::string format;
    RoundPriceRange(price.high, price.low, 6, scales.priceTop, scales.priceBottom, format);
    // Stays valid after the shift below, since both ends move by the same amount. Data covering 6
    // of a span of 10 fill 0.6 of it, so both ends drop by 2.
    const float span = scales.priceTop - scales.priceBottom;
    if (span > 0 && (price.high - price.low) / span < 0.75f) {
        // Centres the data vertically in the rounded span.
        const float shift = (span - (price.high - price.low)) * 0.5f;
        scales.priceTop -= shift;
        scales.priceBottom -= shift;
    }
    scales.priceAxisLabels.resize(6);
    const float step = (scales.priceTop - scales.priceBottom) / 5.0f;
    for (int k = 0; k < 6; ++k) {
        AxisLabel& label = scales.priceAxisLabels[static_cast<std::size_t>(k)];
        label.text = FormatTemplate(format, { static_cast<double>(scales.priceTop - static_cast<float>(k) * step) });
        // Six labels bound five steps: a chart 300 high gets them at 0, 60, 120, 180, 240 and 300.
        label.position = span > 0 ? static_cast<int>(window.chartHeight * static_cast<float>(k) * step / span) : 0;
    }

    const int maximum = static_cast<int>(volumeMax);
    const int unit = maximum > 999 ? 1000 : 100;
    // The top lies above the largest volume even when that is a round figure: 2350 gives 3000,
    // 3000 gives 4000, and 0 gives 100, so the drawer has no zero to divide by.
    scales.volumeTop = maximum + unit - maximum % unit;
    for (int k = 0; k < 4; ++k)
        scales.netBuyRanges[static_cast<std::size_t>(k)] = Symmetric(netBuy[static_cast<std::size_t>(k)], true);
    scales.macdRange = Symmetric(macd, false);
    // K and D run from 0 to 100; the extra 10 at both ends keeps their lines off the panel's
    // edges.
    scales.kdRange = { 110, -10 };
    scales.rsiRange = { 100, 0 };
    // Without a visible bar holding a DMI value the range holds none, not the pass's start values.
    if (dmi.high >= dmi.low)
        scales.dmiRange = { dmi.high, dmi.low };
    else
        scales.dmiRange = { 0.0f, 0.0f };
    // Rounds up to the next ten and stops at 100: 37 gives 40, 40 gives 50, 250 gives 100. With no
    // flow in view the seeds are still there and the range becomes 100 to -100. The cap of 1e6
    // keeps the conversion to int within range.
    const float m = std::max(std::fabs(netFlow.high), std::fabs(netFlow.low));
    const float s = std::min(100.0f, static_cast<float>((static_cast<int>(std::min(m, 1e6f)) / 10 + 1) * 10));
    scales.netFlowRange = { s, -s };
}

MarkPlace PlaceExtremeMark(bool high, float x, float y, float bodyWidth, float markWidth, float markHeight, float panelWidth,
    float panelHeight)
{
    // The gap between a mark set beside its bar and the bar's body.
    constexpr float kBesideGap = 2.0f;
    // Not below 0 even when the mark is wider than the panel, because std::clamp needs its lower
    // bound not to exceed the upper.
    const float rightmost = std::max(0.0f, panelWidth - markWidth);
    MarkPlace place;
    place.left = std::clamp(x - markWidth / 2, 0.0f, rightmost);
    place.top = high ? y - markHeight : y;
    if (place.top >= 0 && place.top + markHeight <= panelHeight)
        return place;
    place.top = std::clamp(y - markHeight / 2, 0.0f, std::max(0.0f, panelHeight - markHeight));
    const float right = x + bodyWidth / 2 + kBesideGap;
    // The right side is tried first. In a panel 300 wide, a mark of 40 at x = 290 with a body of 6
    // would start at 295 and overrun, so it goes to 245 on the left.
    place.left = right + markWidth <= panelWidth ? right : x - bodyWidth / 2 - kBesideGap - markWidth;
    place.left = std::clamp(place.left, 0.0f, rightmost);
    return place;
}

} // namespace kama
