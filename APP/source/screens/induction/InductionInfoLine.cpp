/*
 * Turns one K-line bar, and the bar before it where there is one, into the marked-up text of an
 * induction chart's information line and sub-panel captions. Three builders are called from
 * outside: one for the price line, one for the captions by function number, and one that maps the
 * LM screen's own numbering onto those captions and adds three of its own. They share small
 * helpers that compare a value with an earlier one and append a rise, fall or unchanged mark. The
 * wording comes from numbered preset texts, so the arguments passed must keep the order those
 * texts expect. A null previous bar is allowed throughout, and nothing is kept here between calls.
 */
#include "screens/induction/InductionInfoLine.h"

#include "screens/induction/InductionFields.h"
#include "shell/IndicatorPresence.h"
#include "shell/IndicatorVariant.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"

#include <cstdlib>

namespace induction {

namespace {

constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kUnchangedMark = 3;
constexpr int kValueText = 9;
constexpr int kIntegerText = 16;
constexpr int kLotsText = 50;
constexpr int kHedgingText = 51;
constexpr int kBoughtText = 52;
constexpr int kSoldText = 53;
constexpr int kHundredThousandsText = 58;
constexpr int kFlatPrice = 110;
constexpr int kRisingPrice = 111;
constexpr int kFallingPrice = 112;
constexpr int kPricesText = 121;
constexpr int kVolumeText = 122;
constexpr int kMacdText = 125;
constexpr int kKdText = 126;
constexpr int kRsiText = 127;
constexpr int kTradeValueText = 138;
constexpr int kForeignLabel = 267;
constexpr int kInvestmentLabel = 268;
constexpr int kDealerLabel = 269;
constexpr int kBiasLabel = 296;
constexpr int kTrendText = 298;
constexpr int kAverageText = 7201;
constexpr int kSma8Text = 8201;
constexpr int kSma22Text = 8202;
// The first of three consecutive texts, one for each row of the 5-, 10- and 20-day table in
// BuildInfoLineText, which adds the row index to it.
constexpr int kPaletteText = 7001;
constexpr int kBiasColourText = 7026;
constexpr int kDmiText = 131;
constexpr int kHoldingText = 275;

std::string Mark(float value, float before, bool hasBefore)
{
    // The comparison is exact, on the floats themselves and not on the rounded text, so two values
    // that print alike can still carry a rise or fall mark.
    if (!hasBefore || value == before)
        return GetString(kUnchangedMark);
    return GetString(value > before ? kRiseMark : kFallMark);
}

// A value through text 9 with its mark.
std::string Part(float value, float before, bool hasBefore)
{
    return GetString(kValueText, static_cast<double>(value)) + Mark(value, before, hasBefore);
}

// An indicator's value with its mark, "--" while the bar does not hold it yet (HeldIndicatorText).
template <typename Read, typename Has>
std::string Held(const KBarRecord& bar, const KBarRecord* previous, Read read, Has has)
{
    // A null earlier value becomes hasBefore = false, so the 0 passed in its place is never
    // compared and the mark is the unchanged one.
    return HeldIndicatorText(bar, previous, read, has,
        [](float value, const float* before) { return Part(value, before ? *before : 0.0f, before != nullptr); });
}

// The close's change from the previous bar, as figure, percentage and mark in one colour. A close
// of 105 after 100 gives +5.00(+5.00%), and 95 after 100 gives -5.00(-5.00%).
std::string ChangeSegment(float close, float previousClose)
{
    const double change = static_cast<double>(close) - static_cast<double>(previousClose);
    // A previous close of 0 would divide by zero, so the percentage is then shown as 0 while the
    // change itself is kept.
    const double percent = previousClose != 0 ? change / static_cast<double>(previousClose) * 100.0 : 0.0;
    // The plus signs are written into this format because printf prints none for positive numbers;
    // the falling branch gets its minus from the number.
    if (change > 0)
        return StringPrintf("<font color=\"%s\">+%.02f(+%.02f%%)%s</font> ", "#e13b3b", change, percent,
            GetString(kRiseMark).c_str());
    if (change < 0)
        return StringPrintf("<font color=\"%s\">%.02f(%.02f%%)%s</font> ", "#31a931", change, percent,
            GetString(kFallMark).c_str());
    return StringPrintf("<font color=\"%s\">%.02f(%.02f%%)%s</font> ", "#ffffff", change, percent, "");
}

// One of the averages with its value, marked by the close against it: above, below or on it.
std::string AverageSegment(const char* colour, int text, float close, float average, bool hasBefore)
{
    // What is compared is the close with the average of the same bar; the earlier bar only decides
    // whether a comparison is made at all, so a first bar gets the unchanged mark.
    return std::string("<font color=\"") + colour + "\">" + GetString(text, static_cast<double>(average))
        + Mark(close, average, hasBefore) + "</font>";
}

// One institution's net figure: the bought or sold word carries the sign and the number is printed
// without it, so -1200 in the stock style reads as sold 1200. A zero leaves the bare label.
std::string Institutional(int label, int32_t value, CaptionStyle style)
{
    const std::string name = GetString(label);
    // The figure stays on the line of its caption, and the lots on the line of their figure (no-break
    // spaces): a narrow panel wraps its caption between items.
    if (style == CaptionStyle::MarketIndex) {
        if (value >= 1)
            return name + BoundCaption(GetString(kBoughtText)) + GetString(kHundredThousandsText, value / 100000.0);
        // The value is widened before it is negated, here and in the stock branch below, since
        // negating the lowest int32_t would overflow.
        if (value < 0)
            return name + BoundCaption(GetString(kSoldText)) + GetString(kHundredThousandsText, -static_cast<double>(value) / 100000.0);
        return name;
    }
    if (value > 0)
        return name + BoundCaption(GetString(kBoughtText)) + StringPrintf("%d\u00A0", value) + GetString(kLotsText);
    if (value < 0)
        return name + BoundCaption(GetString(kSoldText)) + StringPrintf("%lld\u00A0", -static_cast<long long>(value))
            + GetString(kLotsText);
    return name;
}

} // namespace

std::string BuildInfoLineText(const KBarRecord& bar, const KBarRecord* previous, const InfoAverages& averages)
{
    // The text for the prices follows the close against the bar's own open, not against the
    // previous close, and all four prices share it. A bar can therefore count as rising here while
    // its change segment shows a fall.
    const int priceText = bar.close > bar.open ? kRisingPrice : bar.close < bar.open ? kFallingPrice : kFlatPrice;
    const auto price = [priceText](float value) { return GetString(priceText, static_cast<double>(value)); };
    std::string text = GetString(kPricesText, bar.label, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
    const bool hasBefore = previous != nullptr;
    if (previous)
        text += ChangeSegment(bar.close, previous->close);
    if (averages.sma8And22) {
        if (bar.sma8 > 0)
            text += AverageSegment("#FF63B3", kSma8Text, bar.close, bar.sma8, hasBefore) + "  ";
        if (bar.sma22 > 0)
            text += AverageSegment("#9EC8FF", kSma22Text, bar.close, bar.sma22, hasBefore);
    }
    const struct {
        bool on;
        int period;
        float value;
        float before;
    } lines[] = {
        { averages.sma5, 5, Sma5(bar), previous ? Sma5(*previous) : 0 },
        { averages.sma10, 10, Sma10(bar), previous ? Sma10(*previous) : 0 },
        { averages.sma20, 20, Sma20(bar), previous ? Sma20(*previous) : 0 },
    };
    // The palette text goes by the row's index, not by how many rows were printed, so an average
    // keeps its colour when others are switched off: the 20-day one alone still uses 7001 + 2 =
    // 7003.
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        if (!lines[i].on || !(lines[i].value > 0))
            continue;
        // An earlier average of 0 counts as none. Without that test the first bar that has an
        // average would be marked as a rise from zero.
        text += GetString(kAverageText, GetString(kPaletteText + static_cast<int>(i)), lines[i].period,
            static_cast<double>(lines[i].value), Mark(lines[i].value, lines[i].before, hasBefore && lines[i].before > 0));
    }
    return text;
}

std::string BuildFunctionCaption(int function, const KBarRecord& bar, const KBarRecord* previous, CaptionStyle style)
{
    const bool hasBefore = previous != nullptr;
    const KBarRecord& before = previous ? *previous : bar;
    switch (function) {
    case 0: {
        if (style == CaptionStyle::MarketIndex)
            return GetString(kTradeValueText, bar.amount / 100000000.0);
        // Both ways of writing the volume end in a string, because the caption text takes it as
        // one argument whatever the unit.
        std::string volume;
        if (bar.volumeInShares)
            FormatThousandths(TotalVolume(bar), volume);
        else
            volume = GetString(kIntegerText, TotalVolume(bar));
        return GetString(kVolumeText, volume);
    }
    case 1: {
        const auto has = [](const KBarRecord& b) { return HasStochastic(b); };
        std::string j;
        // J is worked out from K and D for this bar and the previous one alike, so its mark
        // compares J with J. K 90 and D 70 give 3 * 90 - 2 * 70 = 130, so it can leave the 0 to
        // 100 range. In the stock style the argument stays empty.
        if (style == CaptionStyle::MarketIndex)
            j = "J\u00A0" + Held(bar, previous, [](const KBarRecord& b) { return 3 * b.kValue - 2 * b.dValue; }, has);
        return GetString(kKdText, "K\u00A0" + Held(bar, previous, [](const KBarRecord& b) { return b.kValue; }, has),
            "D\u00A0" + Held(bar, previous, [](const KBarRecord& b) { return b.dValue; }, has), j);
    }
    case 2: {
        const auto has = [](const KBarRecord& b) { return HasMacd(b); };
        // The bar stores the signal and the histogram; Dif is their sum, so a signal of 1.2 and a
        // histogram of 0.3 show 1.5.
        return GetString(kMacdText, Held(bar, previous, [](const KBarRecord& b) { return Dif(b); }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.macdSignal; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.macdHistogram; }, has));
    }
    case 3:
        return GetString(kRsiText, 3,
            Held(bar, previous, [](const KBarRecord& b) { return b.rsiShort[0]; }, [](const KBarRecord& b) { return HasRsi(b.rsiShort); }), 6,
            Held(bar, previous, [](const KBarRecord& b) { return b.rsiLong[0]; }, [](const KBarRecord& b) { return HasRsi(b.rsiLong); }));
    case 4:
        return Institutional(kForeignLabel, Foreign(bar), style);
    case 5:
        return Institutional(kInvestmentLabel, Investment(bar), style);
    case 6: {
        std::string text = Institutional(kDealerLabel, SelfEmploy(bar), style);
        if (SelfEmploy(bar) != 0) {
            // Institutional already ends a stock figure with the lots text, so only the index
            // style adds it here, ahead of the hedging figure. With a zero dealer figure neither
            // is appended.
            if (style == CaptionStyle::MarketIndex)
                text += GetString(kLotsText);
            text += GetString(kHedgingText, SelfHedging(bar));
        }
        return text;
    }
    case 7: {
        // The first bars of a series have no average to stand against yet: no 0.00% for them.
        const std::string figure = HasBias(bar, IndicatorVariant::Induction().biasPeriod)
            ? StringPrintf("%.02f%%", static_cast<double>(Bias(bar)))
            : std::string(kIndicatorNoValue);
        return StringPrintf("%s<font color=\"%s\">%s</font>", BoundCaption(GetString(kBiasLabel) + " ").c_str(),
            GetString(kBiasColourText).c_str(), figure.c_str());
    }
    case 8:
        return GetString(kTrendText);
    default:
        return {};
    }
}

// The LM numbers 3, 4, 5, 7 and 8 stand for the functions 1, 2, 3, 4 and 5 of
// BuildFunctionCaption, and 0 is the same in both. Passing an LM number straight to that builder
// would caption the wrong panel.
std::string BuildLMFunctionCaption(int function, const KBarRecord& bar, const KBarRecord* previous, float holdingRatio)
{
    const bool hasBefore = previous != nullptr;
    const KBarRecord& before = previous ? *previous : bar;
    switch (function) {
    case 0:
        return BuildFunctionCaption(0, bar, previous, CaptionStyle::Stock);
    case 1: {
        // A ratio of 0 means that no week matched the bar, so the caption stands without a figure
        // instead of claiming 0.00%.
        if (!(holdingRatio > 0))
            return GetString(kHoldingText);
        return BoundCaption(GetString(kHoldingText) + " ")
            + StringPrintf("<font color=\"#FFDD00\">%.2f%%</font> ", static_cast<double>(holdingRatio));
    }
    case 2: {
        const int32_t value = MainforceTotal(bar);
        // Unlike the institutional captions this one has no label to fall back on, so a zero
        // figure gives an empty caption.
        if (value == 0)
            return {};
        return BoundCaption(GetString(value > 0 ? kBoughtText : kSoldText))
            + StringPrintf("%lld\u00A0", std::llabs(static_cast<long long>(value))) + GetString(kLotsText);
    }
    case 3:
        // The index style is chosen here for its J value, which the stock style leaves out.
        return BuildFunctionCaption(1, bar, previous, CaptionStyle::MarketIndex);
    case 4:
        return BuildFunctionCaption(2, bar, previous, CaptionStyle::Stock);
    case 5:
        return BuildFunctionCaption(3, bar, previous, CaptionStyle::Stock);
    case 6: {
        const auto has = [](const KBarRecord& b) { return HasDirectional(b); };
        return GetString(kDmiText, Held(bar, previous, [](const KBarRecord& b) { return b.plusDi; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.minusDi; }, has),
            Held(bar, previous, [](const KBarRecord& b) { return b.adx; }, has));
    }
    case 7:
        return BuildFunctionCaption(4, bar, previous, CaptionStyle::Stock);
    case 8:
        return BuildFunctionCaption(5, bar, previous, CaptionStyle::Stock);
    default:
        return {};
    }
}

} // namespace induction
