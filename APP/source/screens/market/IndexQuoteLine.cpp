#include "screens/market/IndexQuoteLine.h"

#include "shell/FormatTemplate.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"

namespace {

constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kPriceFormat = 9;
constexpr int kFutureVolumeFormat = 122;
constexpr int kTradedAmountFormat = 138;
constexpr double kHundredMillion = 100000000.0;

std::vector<std::string> Document(const std::string& format, double price, double change, double changePercent,
    const std::string& tail)
{
    const QuoteChange described = DescribeQuoteChange(change, changePercent);
    const std::string line = FormatTemplate(format,
                                 { described.color, GetString(kPriceFormat, price), described.color, described.text })
        + tail;
    return { "<b>", line, "</b>" };
}

} // namespace

QuoteChange DescribeQuoteChange(double change, double changePercent)
{
    if (change > 0)
        return { "#e13b3b", StringPrintf("%s+%.02f(+%.02f%%)", GetString(kRiseMark).c_str(), change, changePercent) };
    if (change < 0)
        return { "#31a931", StringPrintf("%s%.02f(%.02f%%)", GetString(kFallMark).c_str(), change, changePercent) };
    return { "#ffffff", " 0.00(0.00%)" };
}

bool IndexChangeHidden(bool tradingDay)
{
    return tradingDay && (IsTaiwanTime0825To0829() || IsTaiwanTime0830To0859());
}

bool FutureChangeHidden(bool tradingDay)
{
    return tradingDay && IsTaiwanTimeAtOrAfter(8, 25) && IsTaiwanTimeAtOrBefore(8, 44);
}

std::vector<std::string> IndexQuoteDocument(const std::string& format, double price, double change, double changePercent,
    double tradedAmount)
{
    return Document(format, price, change, changePercent, GetString(kTradedAmountFormat, tradedAmount / kHundredMillion));
}

std::vector<std::string> FutureQuoteDocument(const std::string& format, double price, double change, double changePercent,
    int totalVolume)
{
    std::string volume;
    FormatThousands(totalVolume, volume);
    return Document(format, price, change, changePercent, GetString(kFutureVolumeFormat, volume));
}
