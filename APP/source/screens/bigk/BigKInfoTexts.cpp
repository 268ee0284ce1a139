#include "screens/bigk/BigKInfoTexts.h"

#include "screens/bigk/BigKColours.h"

#include "shell/BandSetText.h"
#include "shell/BarIndicators.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"

#include <cmath>
#include <vector>

namespace {

enum : int {
    kUpMark = 1,
    kDownMark = 2,
    kEvenMark = 3,
    kNumber = 9,
    kInteger = 16,
    kHundredMillion = 36,
    kNetBuy = 52,
    kNetSell = 53,
    kMinuteAmount = 58,
    kEvenPrice = 110,
    kRisingPrice = 111,
    kFallingPrice = 112,
    kColoured = 115,
    kLegendHead = 121,
    kFutureVolumeHead = 122,
    kDayDescription = 123,
    kRealtimeLine = 124,
    kMacdLine = 125,
    kKdLine = 126,
    kRsiLine = 127,
    kDmiLine = 131,
    kFutureDayDescription = 133,
    kAmountHead = 138,
    kBiasLabel = 296,
    kFirstAverageColour = 7001,
    kBandColour = 7013,
    kKeltnerColour = 7014,
    kBiasColour = 7026,
    kEmaColour = 7031,
    kAverageItem = 7201,
    kEstimateLabel = 8228,
};
enum { Short, Long, Ema, Boll1, Boll2, Keltner, Sar };

constexpr const char* kRiseColour = "#e13b3b";
constexpr const char* kFallColour = "#31a931";
constexpr const char* kEvenColour = "#ffffff";
constexpr int kPeriods[6] = { 5, 10, 20, 60, 120, 240 };
using bigk::kBiasPeriod;

// The mark of a value against the previous bar's: up, down (also for a value that is not a
// number), or unchanged (also without a previous bar).
std::string Mark(float value, const float* previous)
{
    if (!previous || value == *previous)
        return GetString(kEvenMark);
    if (value > *previous)
        return GetString(kUpMark);
    return GetString(kDownMark);
}

// A value with its mark; read(bar) gives the value of a bar, so the previous bar's is found alike.
// has(bar) tells whether a bar holds the indicator yet: without it the bar shows no figure and no
// mark, and a previous bar without it is no figure to compare with.
template <typename Read, typename Has>
std::string Item(const KBarRecord& bar, const KBarRecord* previous, Read read, Has has)
{
    return HeldIndicatorText(bar, previous, read, has,
        [](float value, const float* before) { return GetString(kNumber, static_cast<double>(value)) + Mark(value, before); });
}

template <typename Read>
std::string Item(const KBarRecord& bar, const KBarRecord* previous, Read read)
{
    return Item(bar, previous, read, [](const KBarRecord&) { return true; });
}

std::string PriceText(int id, float price)
{
    return GetString(id, static_cast<double>(price));
}

// Price text coloured by the side of a reference price.
std::string SidedPrice(float price, float reference)
{
    const int id = price > reference ? kRisingPrice : (price < reference ? kFallingPrice : kEvenPrice);
    return PriceText(id, price);
}

std::string AverageItems(const KBarRecord& bar, const KBarRecord* previous, const BigKOverlays& on, bool volume,
    const std::string& unit)
{
    std::string items;
    for (std::size_t k = 0; k < 6; ++k) {
        if (!on[k < 3 ? Short : Long])
            continue;
        const auto read = [k, volume](const KBarRecord& b) { return volume ? b.volumeMa[k] : b.ma[k]; };
        const float value = read(bar);
        if (value <= 0)
            continue;
        // The bar before without the average yet (its 0 is no figure) is nothing to compare with.
        const float before = previous ? read(*previous) : 0;
        items += GetString(kAverageItem, GetString(kFirstAverageColour + static_cast<int>(k)), kPeriods[k],
            static_cast<double>(value), unit + Mark(value, before > 0 ? &before : nullptr));
    }
    return items;
}

// A band's upper, middle and lower figures after its name, kept on one line: the legend shows up to
// three bands at once, and a set without its name could be any of them.
std::string BandItem(int colourText, ChartBand band, const KBarRecord& bar, const KBarRecord* previous,
    float KBarRecord::*upper, float KBarRecord::*lower)
{
    const auto has = [](const KBarRecord& b) { return HasBollinger(b); };
    return BandSetText(GetString(colourText), band,
        Item(bar, previous, [upper](const KBarRecord& b) { return b.*upper; }, has),
        Item(bar, previous, [upper, lower](const KBarRecord& b) { return (b.*upper + b.*lower) * 0.5f; }, has),
        Item(bar, previous, [lower](const KBarRecord& b) { return b.*lower; }, has));
}

// A figure with two decimals, or the no-value text while the bar has none.
std::string Decimals(bool has, double value)
{
    return has ? StringPrintf("%.02f", value) : std::string(kIndicatorNoValue);
}

std::string NetText(double value)
{
    if (value == 0)
        return {};
    std::string amount;
    FormatAmountWithUnit(value * 1000, amount, 2, false);
    return BoundCaption(GetString(value > 0 ? kNetBuy : kNetSell)) + amount + " ";
}

} // namespace

std::string BigKPriceLegend(const KBarRecord& bar, const KBarRecord* previous, const BigKOverlays& on)
{
    const int priceId = bar.close > bar.open ? kRisingPrice : (bar.close < bar.open ? kFallingPrice : kEvenPrice);
    std::string items = AverageItems(bar, previous, on, false, std::string());
    if (on[Ema]) {
        const std::string label
            = bar.ema23 > 0 ? "23EMA\u00A0" + GetString(kNumber, static_cast<double>(bar.ema23)) : "23EMA\u00A0- ";
        // A space after it, as after every other item: its figure never runs into the next caption.
        items += GetString(kColoured, GetString(kEmaColour), label) + " ";
    }
    if (on[Boll1])
        items += BandItem(kBandColour, ChartBand::Bollinger1, bar, previous, &KBarRecord::bollUpper1, &KBarRecord::bollLower1);
    if (on[Boll2])
        items += BandItem(kBandColour, ChartBand::Bollinger2, bar, previous, &KBarRecord::bollUpper2, &KBarRecord::bollLower2);
    if (on[Keltner]) {
        const auto has = [](const KBarRecord& b) { return HasKeltner(b); };
        items += BandSetText(GetString(kKeltnerColour), ChartBand::Keltner,
            Item(bar, previous, [](const KBarRecord& b) { return b.bandUpper; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.bandMiddle; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.bandLower; }, has));
    }
    if (on[Sar])
        items += "<font color=\"#ff8080\">SAR\u00A0" + Decimals(HasSar(bar), bar.sar);
    return "<center></center>"
        + GetString(kLegendHead, HtmlEscaped(bar.label), PriceText(priceId, bar.open), PriceText(priceId, bar.high),
            PriceText(priceId, bar.low), PriceText(priceId, bar.close))
        + items;
}

std::string BigKFunctionInfo(int function, const KBarRecord& bar, const KBarRecord* previous, const BigKOverlays& on,
    bool future)
{
    switch (function) {
    case 0:
        if (future)
            return GetString(kFutureVolumeHead, GetString(kInteger, bar.volume))
                + AverageItems(bar, previous, on, true, std::string());
        // A rounding remainder of the running amounts is no negative amount.
        return GetString(kAmountHead, std::fabs(bar.amount) < 0.005 ? 0.0 : bar.amount) + " "
            + AverageItems(bar, previous, on, true, GetString(kHundredMillion));
    case 1: {
        const auto has = [](const KBarRecord& b) { return HasStochastic(b); };
        return GetString(kKdLine, "K\u00A0" + Item(bar, previous, [](const KBarRecord& b) { return b.kValue; }, has),
            "D\u00A0" + Item(bar, previous, [](const KBarRecord& b) { return b.dValue; }, has),
            "J\u00A0" + Item(bar, previous, [](const KBarRecord& b) { return 3 * b.kValue - 2 * b.dValue; }, has));
    }
    case 2: {
        const auto has = [](const KBarRecord& b) { return HasMacd(b); };
        return GetString(kMacdLine,
            Item(bar, previous, [](const KBarRecord& b) { return b.macdSignal + b.macdHistogram; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.macdSignal; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.macdHistogram; }, has));
    }
    case 3:
        return GetString(kRsiLine, GetRsiShortPeriod(),
            Item(bar, previous, [](const KBarRecord& b) { return b.rsiShort[0]; },
                [](const KBarRecord& b) { return HasRsi(b.rsiShort); }),
            GetRsiLongPeriod(),
            Item(bar, previous, [](const KBarRecord& b) { return b.rsiLong[0]; },
                [](const KBarRecord& b) { return HasRsi(b.rsiLong); }));
    case 4: {
        const auto has = [](const KBarRecord& b) { return HasDirectional(b); };
        return GetString(kDmiLine, Item(bar, previous, [](const KBarRecord& b) { return b.plusDi; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.minusDi; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.adx; }, has));
    }
    case 5:
        return future ? std::string() : NetText(bar.foreignNet);
    case 6:
        return future ? std::string() : NetText(bar.investmentNet);
    case 7:
        return future ? std::string() : NetText(bar.selfEmployNet);
    case 8:
        return "ATR\u00A0<font color=\"#e8f589\">" + Decimals(HasAtr(bar), static_cast<double>(bar.atr14)) + "</font>";
    case 9: {
        const bool has = HasBias(bar, kBiasPeriod);
        return StringPrintf("%s<font color=\"%s\">%s%s</font>", BoundCaption(GetString(kBiasLabel) + " ").c_str(),
            GetString(kBiasColour).c_str(), Decimals(has, static_cast<double>(bar.bias20)).c_str(), has ? "%" : "");
    }
    default:
        return {};
    }
}

std::string BigKRealtimeInfo(const KBarRecord& bar, float previousClose, bool future, const char* priceColour)
{
    std::string price;
    const char* colour = kEvenColour;
    if (previousClose > 0) {
        const float change = bar.close - previousClose;
        const float percent = change / previousClose * 100;
        // A change that shows as 0.00 has no sign, no mark and no colour.
        const ShownChange shown = ChangeAndPercentText(change, percent);
        colour = shown.sign > 0 ? kRiseColour : shown.sign < 0 ? kFallColour : kEvenColour;
        price = StringPrintf("%.02f %s%s", static_cast<double>(bar.close), shown.text.c_str(),
            shown.sign > 0 ? GetString(kUpMark).c_str() : shown.sign < 0 ? GetString(kDownMark).c_str() : "");
    } else {
        // No previous close yet: no change to show.
        price = StringPrintf("%.02f --(--)", static_cast<double>(bar.close));
    }
    if (priceColour)
        colour = priceColour;
    const char* averageColour = kEvenColour;
    if (previousClose > 0 && bar.averagePrice > previousClose)
        averageColour = kRiseColour;
    else if (previousClose > 0 && bar.averagePrice < previousClose)
        averageColour = kFallColour;
    const std::string time = bar.label.size() > 5 ? bar.label.substr(0, 5) : bar.label;
    const std::string quantity = future ? GetString(kInteger, bar.volume)
                                        : GetString(kColoured, kEvenColour, GetString(kMinuteAmount, bar.amount));
    // The change's arrow stands a space apart from the average's caption that follows it.
    return GetString(kRealtimeLine, HtmlEscaped(time), GetString(kColoured, colour, price) + " ",
        GetString(kColoured, averageColour, GetString(kNumber, static_cast<double>(bar.averagePrice))), quantity);
}

std::vector<std::string> BigKRealtimeDescription(const BigKDayFigures& day, bool future)
{
    std::string fourth;
    if (future) {
        fourth = StringPrintf("%d", day.sessionVolume);
    } else {
        FormatAmountWithUnit(day.totalAmount, fourth, 2, false);
    }
    // A future's fourth figure is its session volume in contracts, so its line names a volume, not
    // a traded value.
    std::vector<std::string> lines { "<b>",
        GetString(future ? kFutureDayDescription : kDayDescription, SidedPrice(day.open, day.previousClose),
            SidedPrice(day.high, day.previousClose),
            SidedPrice(day.low, day.previousClose), fourth) };
    if (!future && day.estimatedAmount > day.quoteAmount)
        lines.push_back(BoundCaption(GetString(kEstimateLabel) + " ") + "<font color=\"#FFDD00\">:\u00A0"
            + GetString(kMinuteAmount, day.estimatedAmount) + "</font>");
    lines.push_back("</b>");
    return lines;
}
