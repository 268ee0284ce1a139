#include "screens/rankings/RankingRow.h"

#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/DravelStock.h"

#include <cmath>

namespace {

constexpr int kWhite = 0xffffff;
// #e13b3b and #31a931 with red in the lowest byte.
constexpr int kRed = 0x3b3be1;
constexpr int kGreen = 0x31a931;
constexpr int kVolumeUnitText = 50;
constexpr int kNumberText = 9;

} // namespace

void RankingRow::RefreshQuote(const DravelStock* stock)
{
    if (!stock || stock->IsEmpty())
        return;
    double up = limitUp;
    double down = limitDown;
    double reference = 0;
    if (!stock->GetBullBearRefPx(up, down, reference))
        reference = 0;
    limitUp = up;
    limitDown = down;
    double matchPrice = 0;
    int volume = 0;
    int total = 0;
    double value4 = 0;
    std::string timeText;
    double bid = 0;
    double ask = 0;
    if (stock->GetMatch(matchPrice, volume, total, value4, timeText, bid, ask)) {
        price = matchPrice;
        std::string digits;
        for (char c : timeText) {
            if (c >= '0' && c <= '9')
                digits += c;
        }
        if (digits.size() >= 8)
            quoteDay = digits.substr(0, 8);
    } else {
        total = 0;
    }
    // Before the day's first trade there is no price to show, as the quote header shows it.
    priceText = price > 0 ? StringPrintf("%.02f ", price) : std::string(kNoChangeText) + " ";
    totalVolume = total;
    volumeText = StringPrintf("%d%s", totalVolume, GetString(kVolumeUnitText).c_str());

    colour = kWhite;
    limitState = "3";
    if (!HasReference(reference) || !(price > 0)) {
        // Without a reference, or before the day's first trade, there is no change to show, nor a
        // limit to compare with.
        hasChange = false;
        changePercent = 0;
        changeText = kNoChangeText;
        quoteApplied = true;
        return;
    }
    // In whole hundredths: the price and its reference come through different number types, so an
    // unchanged price may differ from its reference in the last bits; it must not show as "-0.00".
    const double hundredths = std::round((price - reference) * 100.0);
    const float change = hundredths == 0 ? 0.0f : static_cast<float>(hundredths / 100.0);
    hasChange = true;
    changePercent = static_cast<float>(change / reference * 100);
    // A percentage too small to show is "0.00%", never "-0.00%".
    const ShownChange shown = ChangeAndPercentText(change, changePercent);
    changeText = shown.text + shown.Arrow();
    if (change > 0)
        colour = kRed;
    else if (change < 0)
        colour = kGreen;
    if (change > 0) {
        limitState = "4";
        if (limitUp > 0 && price >= limitUp) {
            limitState = kLimitUp;
            colour = kWhite;
        }
    } else if (change < 0) {
        limitState = "2";
        if (limitDown >= price) {
            limitState = kLimitDown;
            colour = kWhite;
        }
    }
    quoteApplied = true;
}

ColorF RankingRow::TextColour() const
{
    return { static_cast<float>(colour & 0xff) / 255.0f, static_cast<float>((colour >> 8) & 0xff) / 255.0f,
        static_cast<float>((colour >> 16) & 0xff) / 255.0f, 1 };
}

float RankingRow::ShownChangePercent() const
{
    return quoteApplied && hasChange ? changePercent : column2Number;
}

double RankingRow::ShownPrice() const
{
    return quoteApplied && price > 0 ? price : static_cast<double>(column3Number);
}

std::string RankingRow::ChangePercentCellText() const
{
    if (quoteApplied && !hasChange)
        return kNoChangeText;
    return GetString(kNumberText, ShownValue(ShownChangePercent(), 2));
}

std::string RankingRow::PriceCellText() const
{
    const double shown = ShownPrice();
    if (!(shown > 0))
        return kNoChangeText;
    return GetString(kNumberText, shown);
}
