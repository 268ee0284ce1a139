#include "screens/overview/FuturesQuoteRow.h"

#include "Plinth/base/TreeNode.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "stream/SubscribedFuture.h"
#include "ui/QuoteHours.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kPriceFormat = 9;
constexpr int kLotsText = 50;

std::string Format(const char* format, double value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void FuturesQuoteRow::ReadNumbers(const SubscribedFuture& record, double& referenceOut)
{
    double limitUp = 0, limitDown = 0;
    record.GetBullBearRefPx(limitUp, limitDown, referenceOut);
    double value4 = 0, bid = 0, ask = 0;
    int volume = 0;
    std::string time;
    record.GetMatch(price, volume, totalVolume, value4, time, bid, ask);
    // From the reset to the open the finished session's trade stands beside the new day's
    // reference: the future stands at that reference with nothing traded yet.
    if (IsFinishedSessionsTrade(time) && referenceOut > 0) {
        price = referenceOut;
        totalVolume = 0;
    }
    record.GetSpread(spread);
    record.GetSpreadRatio(spreadRatio);
}

// The change in whole hundredths, so that a price equal to its reference shows "0.00" in white,
// never "-0.00" in green; the percentage follows from it.
void FuturesQuoteRow::SetChange(double referencePrice)
{
    reference = referencePrice;
    const double hundredths = std::round((price - reference) * 100.0);
    change = hundredths == 0 ? 0.0f : static_cast<float>(hundredths / 100.0);
    changePct = static_cast<float>(static_cast<double>(change) * 100.0 / reference);
    changeText = Format(change > 0 ? "+%.02f" : "%.02f", static_cast<double>(change));
    // A percentage too small to show is "0.00%", never "-0.00%".
    changePctText = SignedPercentText(static_cast<double>(changePct), 2);
}

void FuturesQuoteRow::SetVolumeAndSpreadTexts()
{
    volumeText = std::to_string(totalVolume) + GetString(kLotsText);
    spreadText = Format("%.02f", static_cast<double>(spread));
    spreadRatioText = Format("%.02f%%", static_cast<double>(spreadRatio));
}

void FuturesQuoteRow::ApplyMatch(const std::string& recordText)
{
    TreeNode node;
    if (recordText.empty() || !node.ParseXml(recordText))
        return;
    // A record of its own: the reply must not touch the stream's.
    SubscribedFuture record;
    record.ParseDetails(node);
    if (record.match.empty())
        return;
    double referencePrice = 0;
    ReadNumbers(record, referencePrice);
    priceText = GetString(kPriceFormat, price);
    if (referencePrice > 0)
        SetChange(referencePrice);
    SetVolumeAndSpreadTexts();
}

void FuturesQuoteRow::ApplyStream(const SubscribedFuture& record)
{
    double referencePrice = 0;
    ReadNumbers(record, referencePrice);
    if (!(referencePrice > 0))
        return;
    priceText = GetString(kPriceFormat, price);
    SetChange(referencePrice);
    SetVolumeAndSpreadTexts();
}

double FuturesQuoteRow::SortKey(int column) const
{
    switch (column) {
    case 0:
        return price;
    case 1:
        return changePct;
    case 2:
        return totalVolume;
    case 3:
        return spread;
    default:
        return spreadRatio;
    }
}
