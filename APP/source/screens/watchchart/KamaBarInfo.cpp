/*
 * Turns one K bar into the text lines beside the chart: price with the chosen overlays, net flow
 * and the sub-chart's values. DescribeBar picks the string-table formats and hands each value to a
 * helper with a small field reader, so that the same reader serves the bar and the one before it.
 * The helpers add a marker for the change since that bar, and show a dash or nothing where the bar
 * has no value yet.
 */
#include "screens/watchchart/KamaBarInfo.h"

#include "shell/BandSetText.h"
#include "shell/BarIndicators.h"
#include "shell/IndicatorPresence.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <cmath>
#include <functional>

namespace kama {

namespace {

// Slots 0 to 2 are the short group, 3 to 5 the long one, in the order of the bar's ma and
// volumeMa.
constexpr int kAveragePeriods[6] = { 5, 10, 20, 60, 120, 240 };

using Field = std::function<float(const KBarRecord&)>;

// The value's text followed by its marker against the same value of the bar before.
std::string Marked(const KBarRecord& bar, const KBarRecord* previous, const Field& field)
{
    const float v = field(bar);
    // Texts 1, 2 and 3 mark a rise, a fall, and no change or nothing to compare: 10.5 after 10.2
    // takes text 1.
    int marker = 3;
    if (previous) {
        const float before = field(*previous);
        marker = v > before ? 1 : (v < before ? 2 : 3);
    }
    return GetString(9, static_cast<double>(v)) + GetString(marker);
}

// The same for an indicator, once the bar holds it (its period has passed): "--" before, and a bar
// before without it is nothing to compare with.
std::string Held(const KBarRecord& bar, const KBarRecord* previous, const Field& field,
    const std::function<bool(const KBarRecord&)>& has)
{
    if (!has(bar))
        return kIndicatorNoValue;
    // Passing null for a bar that lacks the indicator gives the neutral marker; its unset value
    // would otherwise count as a rise or a fall.
    return Marked(bar, previous && has(*previous) ? previous : nullptr, field);
}

std::string MarkedOrDash(const KBarRecord& bar, const KBarRecord* previous, const Field& field)
{
    // A bar before without the cost (its 0) is nothing to compare with.
    return field(bar) > 0 ? Marked(bar, previous && field(*previous) > 0 ? previous : nullptr, field) : std::string(" - ");
}

// One average item (text 7201) per positive average of the group, coloured like its line.
void AppendAverages(std::string& line, const KBarRecord& bar, const KBarRecord* previous, bool volume, int group)
{
    // Group 1 runs over k 3 to 5; k 4 takes its name from text 7005 and the period 120.
    for (int k = group * 3; k < group * 3 + 3; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const Field field = [volume, slot](const KBarRecord& b) { return volume ? b.volumeMa[slot] : b.ma[slot]; };
        const float v = field(bar);
        // An average that is not positive is left out whole, without a dash, so the line grows as
        // the averages become available.
        if (v <= 0)
            continue;
        int marker = 3;
        // The bar before without the average yet (its 0) is nothing to compare with.
        if (previous && field(*previous) > 0) {
            const float before = field(*previous);
            marker = v > before ? 1 : (v < before ? 2 : 3);
        }
        line += GetString(7201, GetString(7001 + k), kAveragePeriods[k], static_cast<double>(v), GetString(marker));
    }
}

// The sign picks the leading text and the number is written without it: -1500 gives text 53, "1500
// " and text 50. Zero, or an empty leading text, gives an empty line, which the caller tests for.
std::string NetBuyLine(int value)
{
    const int prefixId = value > 0 ? 52 : 53;
    const std::string prefix = GetString(prefixId);
    if (value == 0 || prefix.empty())
        return {};
    // The magnitude in 64 bits: the most negative int has none of its own.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    return prefix + StringPrintf("%lld ", magnitude) + GetString(50);
}

} // namespace

BarInfoLines DescribeBar(const KBarRecord& bar, const KBarRecord* previous, const Overlays& overlays, int subChartType)
{
    BarInfoLines lines;
    // The bar's own close against its open picks one format for all four prices: 111 above, 112
    // below, 110 when equal. The bar before plays no part here.
    const int colour = bar.close > bar.open ? 111 : (bar.close < bar.open ? 112 : 110);
    const auto price = [colour](float v) { return GetString(colour, static_cast<double>(v)); };
    lines.price = GetString(121, bar.label, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
    std::string overlayText;
    if (overlays.shortAverages)
        AppendAverages(overlayText, bar, previous, false, 0);
    if (overlays.longAverages)
        AppendAverages(overlayText, bar, previous, false, 1);
    if (overlays.bollinger) {
        // The upper band stands for the whole set: while it is 0, all three values show as
        // missing. The middle is not stored but taken as the mean, so 110 and 90 give 100.
        const auto has = [](const KBarRecord& b) { return b.bollUpper2 > 0; };
        overlayText += BandSetText(GetString(7013), ChartBand::Bollinger2, Held(bar, previous, [](const KBarRecord& b) { return b.bollUpper2; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return (b.bollUpper2 + b.bollLower2) * 0.5f; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.bollLower2; }, has));
    }
    if (overlays.keltner) {
        const auto has = [](const KBarRecord& b) { return HasKeltner(b); };
        overlayText += BandSetText(GetString(7014), ChartBand::Keltner, Held(bar, previous, [](const KBarRecord& b) { return b.bandUpper; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.bandMiddle; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.bandLower; }, has));
    }
    if (overlays.mainForceCost)
        overlayText += GetString(134, GetString(7032), MarkedOrDash(bar, previous, [](const KBarRecord& b) { return b.chipsValue; }));
    if (overlays.foreignCost)
        overlayText += GetString(135, GetString(7015), MarkedOrDash(bar, previous, [](const KBarRecord& b) { return b.cost[0]; }));
    if (overlays.creditCost)
        overlayText += GetString(136, GetString(7016), MarkedOrDash(bar, previous, [](const KBarRecord& b) { return b.cost[1]; }));
    if (overlays.financingCost)
        overlayText += GetString(137, GetString(7011), MarkedOrDash(bar, previous, [](const KBarRecord& b) { return b.cost[2]; }));
    // The overlays join the price line; they have no line of their own.
    lines.price += overlayText;

    const float flow = bar.spareValue2;
    // The format tells the direction, so the amount is written without a sign: -250 uses text 112
    // with 250.
    lines.netFlow = GetString(59) + GetString(flow == 0 ? 110 : (flow > 0 ? 111 : 112), static_cast<double>(std::fabs(flow)));

    // A type without a case leaves the sub-chart line empty.
    switch (subChartType) {
    case 0:
        lines.subChart = GetString(122, GetString(16, bar.volumeCopy));
        if (overlays.shortAverages)
            AppendAverages(lines.subChart, bar, previous, true, 0);
        if (overlays.longAverages)
            AppendAverages(lines.subChart, bar, previous, true, 1);
        break;
    case 1: {
        // J is derived from the other two as 3K - 2D and may leave the range 0 to 100: K 90 and D
        // 60 give 150. One presence test covers all three.
        const auto has = [](const KBarRecord& b) { return HasStochastic(b); };
        lines.subChart = GetString(126, "K\u00A0" + Held(bar, previous, [](const KBarRecord& b) { return b.kValue; }, has),
            "D\u00A0" + Held(bar, previous, [](const KBarRecord& b) { return b.dValue; }, has),
            "J\u00A0" + Held(bar, previous, [](const KBarRecord& b) { return 3.0f * b.kValue - 2.0f * b.dValue; }, has));
        break;
    }
    case 2: {
        const auto has = [](const KBarRecord& b) { return HasMacd(b); };
        // The bar keeps the signal and the histogram; their sum gives back the first value, as 1.2
        // and 0.3 give 1.5.
        lines.subChart = GetString(125, Held(bar, previous, [](const KBarRecord& b) { return b.macdSignal + b.macdHistogram; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.macdSignal; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.macdHistogram; }, has));
        break;
    }
    case 3:
        // Each period has its own presence test, so one value can show while the other is still
        // missing.
        lines.subChart = GetString(127, GetRsiShortPeriod(),
            Held(bar, previous, [](const KBarRecord& b) { return b.rsiShort[0]; }, [](const KBarRecord& b) { return HasRsi(b.rsiShort); }),
            GetRsiLongPeriod(),
            Held(bar, previous, [](const KBarRecord& b) { return b.rsiLong[0]; }, [](const KBarRecord& b) { return HasRsi(b.rsiLong); }));
        break;
    case 4: {
        const auto has = [](const KBarRecord& b) { return HasDirectional(b); };
        lines.subChart = GetString(131, Held(bar, previous, [](const KBarRecord& b) { return b.plusDi; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.minusDi; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.adx; }, has));
        break;
    }
    case 5:
    case 6:
    case 7:
    case 8: {
        // Types 5 to 8 read chips 1 to 4. Type 8 also appends chips 5, but only after a non-empty
        // line: when chips 4 is zero, nothing is shown at all.
        const int value = bar.chips[static_cast<std::size_t>(subChartType - 4)];
        lines.subChart = NetBuyLine(value);
        if (subChartType == 8 && !lines.subChart.empty())
            lines.subChart += GetString(51, bar.chips[5]);
        break;
    }
    default:
        break;
    }
    return lines;
}

} // namespace kama
