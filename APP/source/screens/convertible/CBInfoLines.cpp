/*
 * Builds the text of the chart's info lines from one bar and, when there is one, the bar before
 * it. The wording comes from numbered string presets, which the code fills with formatted values,
 * font colours and a mark from Arrow. CBMainInfoLine joins prices, change and averages, while
 * CBFunctionInfoLine picks one layout per function. Both are built on the small helpers at the top
 * and keep no state between calls. A null previous bar is allowed in both and leads to unchanged
 * marks.
 */
#include "screens/convertible/CBInfoLines.h"

#include "shell/BarIndicators.h"
#include "shell/IndicatorPresence.h"
#include "shell/IndicatorVariant.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"
#include "ui/MarketColours.h"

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
constexpr int kFlatPrice = 110;
constexpr int kRisingPrice = 111;
constexpr int kFallingPrice = 112;
constexpr int kPricesText = 121;
constexpr int kVolumeText = 122;
constexpr int kMacdText = 125;
constexpr int kKdText = 126;
constexpr int kRsiText = 127;
constexpr int kDmiText = 131;
constexpr int kBiasLabel = 296;
constexpr int kIndicatorLabel = 297;
constexpr int kChipsALabel = 601;
constexpr int kChipsBLabel = 602;
// The palette texts are consecutive, so an average's colour is this number plus an offset: the
// 20-bar one uses 7003 and the 240-bar one 7006.
constexpr int kPaletteText = 7001;
constexpr int kBiasColourText = 7026;
constexpr int kAverageText = 7201;
constexpr int kDerivedLabel = 8232;
constexpr const char* kRise = "#e13b3b";
constexpr const char* kFall = "#31a931";

std::string Arrow(float value, float before, bool hasBefore)
{
    // Without a previous bar the value in before is a filler, so hasBefore has to be tested ahead
    // of the comparison.
    if (!hasBefore || value == before)
        return GetString(kUnchangedMark);
    return GetString(value > before ? kRiseMark : kFallMark);
}

std::string Value(float value, float before, bool hasBefore)
{
    return GetString(kValueText, static_cast<double>(value)) + Arrow(value, before, hasBefore);
}

// An indicator's value with its mark, "--" while the bar does not hold it yet (HeldIndicatorText).
template <typename Read, typename Has>
std::string Item(const CBBarRecord& bar, const CBBarRecord* previous, Read read, Has has)
{
    // The earlier value arrives as a pointer, and a null one turns into hasBefore = false. The
    // 0.0f put in its place is therefore never compared, and the value gets the unchanged mark
    // instead of a false rise.
    return HeldIndicatorText(bar, previous, read, has,
        [](float value, const float* before) { return Value(value, before ? *before : 0.0f, before != nullptr); });
}

// An average entry in its palette colour; nothing while the average is not positive.
std::string Average(float value, float before, bool hasBefore, int colourText, int period)
{
    // Written as a negated test so that a NaN is left out as well as 0 and negative values.
    if (!(value > 0))
        return {};
    // The bar before without the average yet (its 0 is no figure) is nothing to compare with.
    return GetString(kAverageText, GetString(colourText), period, static_cast<double>(value),
        Arrow(value, before, hasBefore && before > 0));
}

// A quantity in red when positive, green (as its absolute value) when negative, nothing at 0.
std::string Signed(int32_t value, const char* format)
{
    // Both branches pass the colour first and the number second, so format must hold a %s followed
    // by a %d.
    if (value > 0)
        return StringPrintf(format, kRise, value);
    // Widening to 64 bits before the minus avoids an overflow when the value is the lowest
    // int32_t. A value of -250 is written as 250 in green.
    if (value < 0)
        return StringPrintf(format, kFall, static_cast<int>(-static_cast<int64_t>(value)));
    return {};
}

std::string Institutional(int32_t value)
{
    // Leaving here keeps the caption and the unit from standing around an empty number, since
    // Signed gives nothing for 0.
    if (value == 0)
        return {};
    // The caption tells the direction because Signed drops the minus: -30 gives the sold caption,
    // a green 30 and the lots unit.
    return BoundCaption(GetString(value > 0 ? kBoughtText : kSoldText)) + Signed(value, "\u00A0<font color=\"%s\">%d</font>\u00A0")
        + GetString(kLotsText);
}

int PriceText(float open, float close)
{
    return close > open ? kRisingPrice : close < open ? kFallingPrice : kFlatPrice;
}

float Dif(const KBarRecord& bar)
{
    // The histogram is the DIF less its signal line, so adding the two gives the DIF back: signal
    // 1.2 and histogram 0.3 make 1.5.
    return bar.macdSignal + bar.macdHistogram;
}

float J(const KBarRecord& bar)
{
    // J can leave the 0 to 100 range of K and D: K 90 and D 70 make 270 - 140 = 130.
    return 3 * bar.kValue - 2 * bar.dValue;
}

} // namespace

std::string CBMainInfoLine(const CBBarRecord& bar, const CBBarRecord* previous)
{
    // The text is chosen once from open and close and used for all four prices, so high and low
    // take the bar's direction too and not one of their own.
    const int priceText = PriceText(bar.open, bar.close);
    const auto price = [priceText](float value) { return GetString(priceText, static_cast<double>(value)); };
    std::string line = GetString(kPricesText, bar.label, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
    const bool hasBefore = previous != nullptr;
    if (previous) {
        const float change = bar.close - previous->close;
        // A previous close of 0 gives 0 percent instead of a division by zero. From 100 to 105 the
        // change is 5 and the percentage 5.
        const float percent = previous->close != 0 ? change / previous->close * 100.0f : 0.0f;
        // A change that shows as 0.00 has no sign, no mark and no colour.
        const ShownChange shown = ChangeAndPercentText(change, percent);
        // Colour and arrow both come from shown, not from change, so they agree with the rounded
        // text beside them.
        line += StringPrintf("<font color=\"%s\">%s%s</font> ", shown.sign > 0 ? kRise : shown.sign < 0 ? kFall : "#ffffff",
            shown.text.c_str(), shown.Arrow().c_str());
    }
    line += Average(bar.ma[2], previous ? previous->ma[2] : 0, hasBefore, kPaletteText + 2, 20);
    line += Average(bar.ma[5], previous ? previous->ma[5] : 0, hasBefore, kPaletteText + 5, 240);
    return line;
}

std::string CBFunctionInfoLine(CBFunction function, const CBBarRecord& bar, const CBBarRecord* previous)
{
    const bool hasBefore = previous != nullptr;
    // Falls back to the bar itself so that the averages below can be read without a null test. The
    // marks are not affected, as hasBefore stays false in that case.
    const CBBarRecord& before = previous ? *previous : bar;
    switch (function) {
    case CBFunction::BondCandles: {
        // Without a bond close the whole line is empty, its averages included.
        if (!(bar.bondClose > 0))
            return {};
        const int priceText = PriceText(bar.bondOpen, bar.bondClose);
        const auto price = [priceText](float value) { return GetString(priceText, static_cast<double>(value)); };
        // The close of a day its live quote makes, while that quote's stream is away, is old.
        const std::string close = bar.bondOld
            ? StringPrintf("<font color=\"%s\">%.2f</font>", kOldQuoteHex, static_cast<double>(bar.bondClose))
            : price(bar.bondClose);
        // Only the close can be in the old-quote colour; open, high and low keep the text of the
        // bar's direction.
        return GetString(kPricesText, bar.label, price(bar.bondOpen), price(bar.bondHigh), price(bar.bondLow), close)
            + Average(bar.bondMa[0], before.bondMa[0], hasBefore, kPaletteText, 5)
            + Average(bar.bondMa[1], before.bondMa[1], hasBefore, kPaletteText + 1, 10)
            + Average(bar.bondMa[2], before.bondMa[2], hasBefore, kPaletteText + 2, 20);
    }
    case CBFunction::Volume: {
        std::string volume;
        // The flag says which unit bar.volume is in, and with it which formatting applies; both
        // results go into the same volume text.
        if (bar.volumeInShares)
            FormatThousandths(bar.volume, volume);
        else
            volume = GetString(kIntegerText, bar.volume);
        return GetString(kVolumeText, volume);
    }
    // The chips array is read by position: 1 to 3 for this, the foreign and the investment line, 4
    // and 5 for the dealers, 6 and 7 for the two chip values.
    case CBFunction::Mainforce:
        return Institutional(bar.chips[1]);
    case CBFunction::IndicatorValue:
        // Unlike the institutional lines, this one keeps its caption at 0 and only the number is
        // missing.
        return BoundCaption(GetString(kIndicatorLabel)) + Signed(bar.screenValue3, "\u00A0<font color=\"%s\">%d</font>");
    case CBFunction::Foreign:
        return Institutional(bar.chips[2]);
    case CBFunction::Investment:
        return Institutional(bar.chips[3]);
    case CBFunction::Dealers:
        // The hedging quantity in chips[5] appears only beside a dealers' quantity that is not 0.
        if (bar.chips[4] == 0)
            return {};
        return Institutional(bar.chips[4]) + GetString(kHedgingText, bar.chips[5]);
    // The chip values come with the day's institutional row, out after its close: a day without it
    // (today's, while it trades) has none, and no 0 stands for them.
    case CBFunction::ChipsA:
        if (!bar.hasChips)
            return {};
        return GetString(kChipsALabel) + GetString(kIntegerText, bar.chips[6]) + GetString(kLotsText);
    case CBFunction::ChipsB:
        if (!bar.hasChips)
            return {};
        return GetString(kChipsBLabel) + GetString(kIntegerText, bar.chips[7]) + GetString(kLotsText);
    case CBFunction::Kdj: {
        // One test serves K, D and J, so the three show figures or "--" together.
        const auto has = [](const KBarRecord& b) { return HasStochastic(b); };
        return GetString(kKdText, "K\u00A0" + Item(bar, previous, [](const KBarRecord& b) { return b.kValue; }, has),
            "D\u00A0" + Item(bar, previous, [](const KBarRecord& b) { return b.dValue; }, has),
            "J\u00A0" + Item(bar, previous, [](const KBarRecord& b) { return J(b); }, has));
    }
    case CBFunction::Macd: {
        const auto has = [](const KBarRecord& b) { return HasMacd(b); };
        // The order of the arguments is fixed by the preset: DIF, signal line, histogram.
        return GetString(kMacdText, Item(bar, previous, [](const KBarRecord& b) { return Dif(b); }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.macdSignal; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.macdHistogram; }, has));
    }
    case CBFunction::Rsi:
        // The short and the long RSI have separate tests, so one can show its figure while the
        // other is still "--". The periods are asked for at each call.
        return GetString(kRsiText, GetRsiShortPeriod(),
            Item(bar, previous, [](const KBarRecord& b) { return b.rsiShort[0]; }, [](const KBarRecord& b) { return HasRsi(b.rsiShort); }),
            GetRsiLongPeriod(),
            Item(bar, previous, [](const KBarRecord& b) { return b.rsiLong[0]; }, [](const KBarRecord& b) { return HasRsi(b.rsiLong); }));
    case CBFunction::Dmi: {
        const auto has = [](const KBarRecord& b) { return HasDirectional(b); };
        return GetString(kDmiText, Item(bar, previous, [](const KBarRecord& b) { return b.plusDi; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.minusDi; }, has),
            Item(bar, previous, [](const KBarRecord& b) { return b.adx; }, has));
    }
    case CBFunction::Bias:
        // A bias may be 0 or negative, so its value cannot tell whether it exists; HasBias decides
        // that with the period of the convertible-bond variant.
        if (!HasBias(bar, IndicatorVariant::ConvertibleBond().biasPeriod))
            return StringPrintf("%s<font color=\"%s\">%s</font>", BoundCaption(GetString(kBiasLabel) + " ").c_str(),
                GetString(kBiasColourText).c_str(), kIndicatorNoValue);
        return StringPrintf("%s<font color=\"%s\">%.02f%%</font>", BoundCaption(GetString(kBiasLabel) + " ").c_str(),
            GetString(kBiasColourText).c_str(), static_cast<double>(bar.bias20));
    case CBFunction::BondVolume:
        // The colour is put around the finished text, so the caption turns old together with the
        // number.
        if (bar.bondOld)
            return StringPrintf("<font color=\"%s\">%s</font>", kOldQuoteHex,
                GetString(kVolumeText, GetString(kIntegerText, bar.bondVolume)).c_str());
        return GetString(kVolumeText, GetString(kIntegerText, bar.bondVolume));
    case CBFunction::DerivedChips: {
        if (!bar.hasChips)
            return {};
        const std::string value = Signed(bar.derivedChipsValue, "\u00A0<font color=\"%s\">%d</font>");
        // Here a day that has its chip row shows 0 as a figure, so the empty text Signed returns
        // for it is replaced. A day without the row left above with an empty line.
        return BoundCaption(GetString(kDerivedLabel)) + (value.empty() ? std::string("\u00A00") : value);
    }
    case CBFunction::TrendBreak:
    case CBFunction::None:
        return {};
    }
    // Reached only by a value that is no enumerator. As the switch has no default label, a
    // compiler that checks enum switches can point out a new function without a case.
    return {};
}
