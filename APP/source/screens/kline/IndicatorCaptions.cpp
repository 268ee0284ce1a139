/*
 * Builds the caption texts of a K-line chart as small pieces of HTML, mostly from numbered preset
 * strings. PriceCaption covers the main chart and its overlays, and KindCaption one sub-chart by
 * number. Both compare a bar with the one before through ChangeMark, where a null pointer means
 * there is nothing to compare with. The helpers therefore turn a previous figure that does not
 * exist into null before it is marked. No state is kept between calls, so a caption depends on its
 * arguments and the presets alone.
 */
#include "screens/kline/IndicatorCaptions.h"

#include "screens/kline/ViewDetailUI.h"
#include "shell/BandSetText.h"
#include "shell/BarIndicators.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/PriceTone.h"
#include "ui/StockInfo.h"

#include <cstdio>

namespace {

using C = ViewDetailUI;

constexpr const char* kRiseText = "#e13b3b";
constexpr const char* kFallText = "#31a931";
constexpr int kPeriods[6] = { 5, 10, 20, 60, 120, 240 };

// A fixed fragment formatted and cut to the 63 characters the captions keep of it.
template <typename... Args>
std::string Fragment(const char* format, Args... args)
{
    // snprintf ends the text within the buffer, so an overlong fragment loses its tail, closing
    // tag included. In the change fragment of PriceCaption the tags take 30 characters, which
    // leaves 33 for the text and arrow. Format and arguments must match.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The pointer leads into the previous bar itself and holds no longer than that bar does.
const float* Prev(const KBarRecord* previous, float KBarRecord::*field)
{
    return previous ? &(previous->*field) : nullptr;
}

// Writes three averages, starting at first: 0 gives the periods 5, 10 and 20, and 3 gives 60, 120
// and 240. The gate decides which of them show and may be another array than the values, as for
// the long volume averages.
std::string AverageItems(int textId, int firstColour, int first, const std::array<float, 6>& values,
    const std::array<float, 6>* previous, const std::array<float, 6>& gate)
{
    std::string items;
    for (int i = first; i < first + 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!(gate[k] > 0))
            continue;
        // Colours count from the group's own first id: with firstColour 7004 and first 3, index 4
        // takes colour 7005 and period 120. A previous average of 0 is passed as null, or a new
        // average would be marked as a rise.
        items += GetString(textId, GetString(firstColour + i - first), kPeriods[i], static_cast<double>(values[k]),
            IndicatorCaptions::ChangeMark(values[k], previous && (*previous)[k] > 0 ? &(*previous)[k] : nullptr));
    }
    return items;
}

// The cost-like overlays: their colour and a marked value, or " - " without one.
std::string CostItem(int textId, int colourId, float value, const float* previous)
{
    // A bar before without the figure (its 0) is nothing to compare with.
    return GetString(textId, GetString(colourId),
        value > 0 ? IndicatorCaptions::Marked(value, previous && *previous > 0 ? previous : nullptr) : std::string(" - "));
}

// A marked figure of an indicator, or the no-value text while the bar has none; has(bar) tells
// whether a bar holds it, and a previous bar without it is nothing to compare with.
template <typename Has>
std::string Indicator(const KBarRecord& bar, const KBarRecord* previous, Has has, float KBarRecord::*field)
{
    if (!has(bar))
        return kIndicatorNoValue;
    return IndicatorCaptions::Marked(bar.*field, previous && has(*previous) ? &(previous->*field) : nullptr);
}

// Carries no change mark, unlike Indicator, and so needs no previous bar.
std::string Decimals(bool has, const char* format, double value)
{
    return has ? Fragment(format, value) : std::string(kIndicatorNoValue);
}

// The close average the bias is measured against.
constexpr int kBiasPeriod = 20;

// The direction lies in the choice of text 52 or 53, and in the Technical style also in the
// colour, so the number is written without its sign. A count of 0 or an empty direction text gives
// an empty result, which KindCaption tests before it adds more.
std::string NetCount(int n, SubChartStyle style)
{
    if (n == 0)
        return {};
    if (GetString(n > 0 ? 52 : 53).empty())
        return {};
    const std::string prefix = BoundCaption(GetString(n > 0 ? 52 : 53));
    const int number = n > 0 ? n : -n;
    const std::string count = style == SubChartStyle::Technical
        ? Fragment("<font color=\"%s\">%d</font>\u00A0", n > 0 ? kRiseText : kFallText, number)
        : Fragment("%d\u00A0", number);
    return prefix + count + GetString(50);
}

} // namespace

std::string IndicatorCaptions::ChangeMark(float value, const float* previous)
{
    // An equal value and a missing comparison share mark 3; a rise takes 1 and a fall 2.
    if (!previous || value == *previous)
        return GetString(3);
    return GetString(value > *previous ? 1 : 2);
}

std::string IndicatorCaptions::Marked(float value, const float* previous)
{
    return GetString(9, static_cast<double>(value)) + ChangeMark(value, previous);
}

std::string IndicatorCaptions::VolumeText(int volume, bool inShares)
{
    if (!inShares)
        return GetString(16, volume);
    // Thousands of shares with only the decimals needed: 1500 gives 1.5, 2000 gives 2.
    std::string text = Fragment("%.3f", static_cast<double>(volume) / 1000.0);
    // The point from the format stops this loop before it reaches the whole part: 10000 becomes
    // "10.000", then "10." and at last "10".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string IndicatorCaptions::PriceCaption(const KBarRecord& bar, const KBarRecord* previous, const Overlays& on,
    SubChartStyle style)
{
    // The close against the open picks one price text for all four prices, so they share the bar's
    // tone.
    const int priceId = PriceTextId(ToneAgainst(bar.close, &bar.open));
    const auto price = [&](float p) { return GetString(priceId, static_cast<double>(p)); };
    std::string text = GetString(121, bar.label, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
    if (style == SubChartStyle::Technical) {
        if (previous) {
            // The change runs from close to close, unlike the tone above: 102 after 100 gives 2
            // and 2 percent. A previous close of 0 gives 0 percent and avoids the division.
            const float change = bar.close - previous->close;
            const float percent = previous->close != 0 ? change / previous->close * 100.0f : 0.0f;
            const ShownChange shown = ChangeAndPercentText(static_cast<double>(change), static_cast<double>(percent));
            const std::string arrow = shown.Arrow();
            // The colour follows the sign of the shown change, not of the raw difference.
            text += Fragment("<font color=\"%s\">%s%s</font> ", shown.sign > 0 ? kRiseText : shown.sign < 0 ? kFallText : "#ffffff",
                shown.text.c_str(), arrow.c_str());
        }
        text += GetString(65, VolumeText(bar.volume, bar.volumeInShares)) + " ";
    }
    // These stay null without a previous bar, and AverageItems tests for that before it reads an
    // element.
    const auto* prevMa = previous ? &previous->ma : nullptr;
    const auto* prevEma = previous ? &previous->ema : nullptr;
    if (on[C::ShortCheck])
        text += AverageItems(7201, 7001, 0, bar.ma, prevMa, bar.ma);
    if (on[C::LongCheck])
        text += AverageItems(7201, 7004, 3, bar.ma, prevMa, bar.ma);
    if (on[C::ShortEmaCheck])
        text += AverageItems(7203, 7007, 0, bar.ema, prevEma, bar.ema);
    if (on[C::LongEmaCheck])
        text += AverageItems(7203, 7010, 3, bar.ema, prevEma, bar.ema);
    if (on[C::EmaCheck]) {
        const std::string value = bar.ema23 > 0 ? "23EMA\u00A0" + GetString(9, static_cast<double>(bar.ema23)) : "23EMA\u00A0- ";
        // A space after it, as after every other item: its figure never runs into the next caption.
        text += GetString(115, GetString(7031), value) + " ";
    }
    // A band before its history is long enough has no figures, and the first one has nothing to
    // compare with.
    const bool banded = HasBollinger(bar);
    const bool bandedBefore = previous && HasBollinger(*previous);
    // Each band's set is named and stands on one line.
    const auto bandSet = [&](float upper, float lower, float prevUpper, float prevLower, int colourId, ChartBand band) {
        if (!banded) {
            const std::string none = kIndicatorNoValue;
            return BandSetText(GetString(colourId), band, none, none, none);
        }
        // The bar stores no middle for these bands, so it is taken halfway: 110 and 90 give 100.
        // The previous middle is worked out the same way, so the two can be compared.
        const float middle = (upper + lower) * 0.5f;
        const float prevMiddle = (prevUpper + prevLower) * 0.5f;
        // The addresses are of this call's own copies, so they may be used for marking here but
        // must not be kept.
        return BandSetText(GetString(colourId), band, Marked(upper, bandedBefore ? &prevUpper : nullptr),
            Marked(middle, bandedBefore ? &prevMiddle : nullptr), Marked(lower, bandedBefore ? &prevLower : nullptr));
    };
    // An empty bar gives p something to refer to when there is no previous one. Its figures are
    // never marked against, because bandedBefore is false in that case.
    const KBarRecord none;
    const KBarRecord& p = previous ? *previous : none;
    if (on[C::Boll1Check])
        text += bandSet(bar.bollUpper1, bar.bollLower1, p.bollUpper1, p.bollLower1, 7013, ChartBand::Bollinger1);
    if (on[C::Boll2Check])
        text += bandSet(bar.bollUpper2, bar.bollLower2, p.bollUpper2, p.bollLower2, 7013, ChartBand::Bollinger2);
    if (on[C::KeltnerCheck]) {
        // Keltner has a stored middle and its own presence test, so it goes through Indicator and
        // not through bandSet.
        const auto has = [](const KBarRecord& b) { return HasKeltner(b); };
        text += BandSetText(GetString(7014), ChartBand::Keltner, Indicator(bar, previous, has, &KBarRecord::bandUpper),
            Indicator(bar, previous, has, &KBarRecord::bandMiddle), Indicator(bar, previous, has, &KBarRecord::bandLower));
    }
    // The SAR's font element stays open: the segments after it stand inside it.
    if (on[C::SarCheck])
        text += "<font color=\"#ff8080\">SAR\u00A0" + Decimals(HasSar(bar), "%.02f", bar.sar);
    if (on[C::MainforceCheck])
        text += CostItem(134, 7032, bar.chipsValue, Prev(previous, &KBarRecord::chipsValue));
    // The null test has to come before an element's address is taken, as there is no array to
    // index without a previous bar.
    const float* prevCost = previous ? previous->cost.data() : nullptr;
    if (on[C::ForeignCheck])
        text += CostItem(135, 7015, bar.cost[0], prevCost ? &prevCost[0] : nullptr);
    if (on[C::CreditCheck])
        text += CostItem(136, 7016, bar.cost[1], prevCost ? &prevCost[1] : nullptr);
    if (on[C::FinancingCheck])
        text += CostItem(137, 7017, bar.cost[2], prevCost ? &prevCost[2] : nullptr);
    return text;
}

// The kind picks the sub-chart: 11 and numbers outside 0 to 14 have no case and give an empty
// caption. The previous pointer is a copy, so cases that set it to null do not affect the caller.
std::string IndicatorCaptions::KindCaption(int kind, const KBarRecord& bar, const KBarRecord* previous,
    const Overlays& on, SubChartStyle style)
{
    switch (kind) {
    case 0: {
        std::string text = GetString(122, VolumeText(bar.volume, bar.volumeInShares));
        const auto* prevVma = previous ? &previous->volumeMa : nullptr;
        if (on[C::ShortCheck])
            text += AverageItems(7201, 7001, 0, bar.volumeMa, prevVma, bar.volumeMa);
        // The long volume averages show once the price has its long averages.
        if (on[C::LongCheck])
            text += AverageItems(7201, 7004, 3, bar.volumeMa, prevVma, bar.ma);
        return text;
    }
    case 1: {
        if (!HasStochastic(bar))
            return GetString(126, std::string("K\u00A0") + kIndicatorNoValue, std::string("D\u00A0") + kIndicatorNoValue,
                std::string("J\u00A0") + kIndicatorNoValue);
        // Dropping the previous bar here covers K, D and J at once, since the pointers below are
        // all derived from it.
        if (previous && !HasStochastic(*previous))
            previous = nullptr;
        // J is not stored but worked out for both bars: K 80 and D 70 give 240 - 140 = 100. It may
        // leave the range of K and D, as K 90 and D 70 give 130.
        const float j = 3 * bar.kValue - 2 * bar.dValue;
        const float pj = previous ? 3 * previous->kValue - 2 * previous->dValue : 0;
        return GetString(126, "K\u00A0" + Marked(bar.kValue, Prev(previous, &KBarRecord::kValue)),
            "D\u00A0" + Marked(bar.dValue, Prev(previous, &KBarRecord::dValue)), "J\u00A0" + Marked(j, previous ? &pj : nullptr));
    }
    case 2: {
        if (!HasMacd(bar)) {
            const std::string none = kIndicatorNoValue;
            return GetString(125, none, none, none);
        }
        // As with the stochastic, a previous bar without the figures is dropped once for all three
        // marks.
        if (previous && !HasMacd(*previous))
            previous = nullptr;
        // The stored histogram is the DIF less its signal line, so adding the two gives the DIF
        // back: 1.2 and 0.3 make 1.5.
        const float dif = bar.macdSignal + bar.macdHistogram;
        const float pdif = previous ? previous->macdSignal + previous->macdHistogram : 0;
        return GetString(125, Marked(dif, previous ? &pdif : nullptr),
            Marked(bar.macdSignal, Prev(previous, &KBarRecord::macdSignal)),
            Marked(bar.macdHistogram, Prev(previous, &KBarRecord::macdHistogram)));
    }
    case 3: {
        // Takes the array as a member pointer, so the short and long RSI share this code. Presence
        // is tested on the whole array, but its first element alone is shown, and the two lengths
        // can lack a value independently.
        const auto rsi = [&](const std::array<float, 3> KBarRecord::*field) {
            if (!HasRsi(bar.*field))
                return std::string(kIndicatorNoValue);
            const bool before = previous && HasRsi(previous->*field);
            return Marked((bar.*field)[0], before ? &(previous->*field)[0] : nullptr);
        };
        return GetString(127, GetRsiShortPeriod(), rsi(&KBarRecord::rsiShort), GetRsiLongPeriod(), rsi(&KBarRecord::rsiLong));
    }
    case 4: {
        // The three directional figures share one presence test, so they appear or give way to the
        // no-value text together.
        const auto has = [](const KBarRecord& b) { return HasDirectional(b); };
        return GetString(131, Indicator(bar, previous, has, &KBarRecord::plusDi),
            Indicator(bar, previous, has, &KBarRecord::minusDi), Indicator(bar, previous, has, &KBarRecord::adx));
    }
    case 5:
        return NetCount(bar.chips[2], style);
    case 6:
        return NetCount(bar.chips[3], style);
    case 7: {
        std::string text = NetCount(bar.chips[4], style);
        // The second figure follows only a net count that was written; with a count of 0 the
        // caption stays empty.
        if (!text.empty())
            text += GetString(51, bar.chips[5]);
        return text;
    }
    case 8:
        return NetCount(bar.chips[1], style);
    case 9:
        return "ATR\u00A0<font color=\"#e8f589\">" + Decimals(HasAtr(bar), "%.02f", static_cast<double>(bar.atr14)) + "</font>";
    case 10: {
        // The presence test must use the same period as the bias20 field it guards, which is why
        // the constant is named above.
        const std::string bias = Decimals(HasBias(bar, kBiasPeriod), "%.02f%%", static_cast<double>(bar.bias20));
        const std::string colour = style == SubChartStyle::Technical ? GetString(7033) : std::string("#e8f589");
        return BoundCaption(GetString(296) + " ") + "<font color=\"" + colour + "\">" + bias + "</font>";
    }
    case 12: {
        const int v = bar.screenValue3;
        std::string text = GetString(297);
        // A value of 0 leaves the caption without a number. A fall is written as a positive
        // number, told apart by its colour.
        if (v > 0)
            text += Fragment(" <font color=\"%s\">%d</font>", kRiseText, v);
        else if (v < 0)
            text += Fragment(" <font color=\"%s\">%d</font>", kFallText, -v);
        return text;
    }
    case 13: {
        const int v = bar.screenValue4;
        if (v <= 0)
            return GetString(8229);
        // A bar without volume has no share to show.
        const float share = bar.volume > 0 ? static_cast<float>(v) * 100.0f / static_cast<float>(bar.volume) : 0.0f;
        return GetString(8187, v, static_cast<double>(share));
    }
    case 14:
        return GetString(8233) + " " + GetString(70, static_cast<double>(bar.turnoverRate));
    default:
        return {};
    }
}

std::string IndicatorCaptions::NetFlowCaption(float netFlow)
{
    // The sign goes into the choice of text and the amount is passed without it: -3.5 takes text
    // 112 with 3.5, and 0 takes text 110.
    const int id = netFlow > 0 ? 111 : netFlow < 0 ? 112 : 110;
    return GetString(59) + GetString(id, static_cast<double>(netFlow < 0 ? -netFlow : netFlow));
}

std::string IndicatorCaptions::DescriptionLine(const StockInfo& quote)
{
    // Every text from the services is escaped before it goes into the page.
    const char* colour = quote.changePercent > 0 ? kRiseText : quote.changePercent < 0 ? kFallText : "#ffffff";
    // Escaped once and used twice, in the link's target and in its visible text. The prefixes 1=
    // and 2= tell the stock link from the classification link, so whatever handles the links
    // depends on them.
    const std::string symbol = HtmlEscaped(quote.symbol);
    std::string line = "<a href=\"1=" + symbol + "\">" + GetString(99, HtmlEscaped(quote.name), symbol) + "</a> ";
    line += "<a href=\"2=" + HtmlEscaped(quote.classifyCode) + "\"><font color=\"#10a9cf\">" + HtmlEscaped(quote.classification)
        + "</font></a>";
    line += " ";
    // Ready-made price and volume texts come first; the plain numbers are formatted only where a
    // text is empty.
    line += GetString(114, colour, quote.priceText.empty() ? GetString(9, quote.price) : quote.priceText,
        quote.volumeText.empty() ? GetString(16, quote.totalVolume) : quote.volumeText);
    return line;
}
