/*
 * Turns quote figures into the three document lines of a quote viewer. The two public document
 * functions decide which change and which tail text may be shown, then hand over to Document,
 * which gets colour and wording from DescribeQuoteChange and fills the viewer's format. Nothing is
 * kept between calls; whether the change is hidden is the caller's to pass in, from the two
 * functions that read the clock.
 */
#include "screens/market/IndexQuoteLine.h"

#include "shell/FormatTemplate.h"
#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "ui/StreamLook.h"

namespace {

constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kPriceFormat = 9;
constexpr int kFutureVolumeFormat = 122;
constexpr int kTradedAmountFormat = 138;
constexpr double kHundredMillion = 100000000.0;

std::vector<std::string> Document(const std::string& format, double price, double change, double changePercent,
    const std::string& tail, bool old = false)
{
    QuoteChange described = DescribeQuoteChange(change, changePercent);
    // The colour is replaced before the format is filled, so that the price and the change, which
    // both take it, turn grey together.
    described.color = streamlook::Hex(old, described.color.c_str());
    // The amount or volume is the format's fifth text, so that the layout sets it apart.
    const std::string line = FormatTemplate(format,
        { described.color, GetString(kPriceFormat, price), described.color, described.text, tail });
    return { "<b>", line, "</b>" };
}

} // namespace

QuoteChange DescribeQuoteChange(double change, double changePercent)
{
    // A change that shows as 0.00 is no change: no mark, no sign, no colour.
    const int sign = ShownSign(change, 2);
    // The plus is written out because printf adds none; a negative number brings its own minus in
    // the branch below.
    if (sign > 0)
        return { "#e13b3b", StringPrintf("%s+%.02f(%s)", GetString(kRiseMark).c_str(), change,
                                SignedPercentText(changePercent, 2, true).c_str()) };
    if (sign < 0)
        return { "#31a931", StringPrintf("%s%.02f(%s)", GetString(kFallMark).c_str(), change,
                                SignedPercentText(changePercent, 2, true).c_str()) };
    return { "#ffffff", " 0.00(0.00%)" };
}

bool IndexChangeHidden(bool tradingDay)
{
    // The two clock windows join into one without a gap.
    return tradingDay && (IsTaiwanTime0825To0829() || IsTaiwanTime0830To0859());
}

bool FutureChangeHidden(bool tradingDay)
{
    // From 08:45 the change shows again; on a day without trading it is not hidden at all.
    return tradingDay && IsTaiwanTimeAtOrAfter(8, 25) && IsTaiwanTimeAtOrBefore(8, 44);
}

std::vector<std::string> IndexQuoteDocument(const std::string& format, double price, double change, double changePercent,
    double tradedAmount, bool changeHidden, bool old)
{
    // Zeros give the white unchanged text, and the empty tail drops the amount.
    if (changeHidden)
        return Document(format, price, 0, 0, {}, old);
    // An amount of 250,000,000,000 is passed to the format as 2500.
    return Document(format, price, change, changePercent, GetString(kTradedAmountFormat, tradedAmount / kHundredMillion), old);
}

std::vector<std::string> FutureQuoteDocument(const std::string& format, double price, double reference, bool changeHidden,
    int totalVolume, bool old)
{
    // The test for a reference also guards the division below. A price of 18150 against 18000
    // gives a change of 150 and about 0.83 percent.
    const bool shown = !changeHidden && HasReference(reference);
    const double change = shown ? price - reference : 0;
    const double changePercent = shown ? change / reference * 100 : 0;
    // A missing reference alone does not end here: the volume is still shown then, beside an
    // unchanged quote.
    if (changeHidden)
        return Document(format, price, change, changePercent, {}, old);
    std::string volume;
    FormatThousands(totalVolume, volume);
    return Document(format, price, change, changePercent, GetString(kFutureVolumeFormat, volume), old);
}
