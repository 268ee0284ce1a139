#include "screens/overview/TopStockRow.h"

#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "stream/DravelStock.h"
#include "ui/QuoteHours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const ColorF kRise { 0.8824f, 0.2314f, 0.2314f, 1.0f };
const ColorF kFall { 0.1922f, 0.6627f, 0.1922f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };
const char kNoChange[] = "- -";

std::string Format(const char* format, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// Whether the session hides the change of a stock of the regular session at this moment: before
// the open of a trading day, and during continuous trading while its latest match is no regular one.
bool SessionHidesChange(const DravelStock& stock)
{
    const QuoteHours hours = QuoteHoursNow();
    if (hours == QuoteHours::Continuous)
        return !stock.todayMatch || stock.preOpenMatch || stock.closingCallMatch;
    return IsBeforeTheOpen(hours);
}

} // namespace

void TopStockRow::Refresh(const DravelStock& stock)
{
    if (stock.IsEmpty())
        return;
    double limitUp = 0, limitDown = 0, reference = 0;
    stock.GetBullBearRefPx(limitUp, limitDown, reference);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time;
    stock.GetMatch(price, volume, total, value4, time, bid, ask);
    if (price <= 0)
        price = reference;
    received = true;
    hasReference = reference > 0;
    colour = kEven;
    change = 0;
    changePercent = 0;
    if (!hasReference) {
        // As the quote header shows a quote without a reference.
        changeText = percentText = kNoChangeText;
        return;
    }
    // In whole hundredths, so that a price a hair below its reference shows "0", never "-0.00".
    const double hundredths = std::round((price - reference) * 100.0);
    change = hundredths == 0 ? 0.0f : static_cast<float>(hundredths / 100.0);
    changePercent = static_cast<float>(change / reference * 100);
    changeText = "0";
    percentText = "0%";
    if (change > 0) {
        colour = kRise;
        changeText = Format("+%.02f", change);
        percentText = SignedPercentText(changePercent, 2);
    } else if (change < 0) {
        colour = kFall;
        changeText = Format("%.02f", change);
        // A percentage too small to show is "0.00%", never "-0.00%".
        percentText = SignedPercentText(changePercent, 2);
    }
    if (stock.SessionState() != 1)
        return;
    if (SessionHidesChange(stock)) {
        changePercent = 0;
        colour = kEven;
        changeText = percentText = kNoChange;
    }
}

bool TopStockRow::RanksBefore(const TopStockRow& a, const TopStockRow& b)
{
    if (a.hasReference != b.hasReference)
        return a.hasReference;
    return a.changePercent > b.changePercent;
}

void TopStockRow::Rank(std::vector<TopStockRow>& rows)
{
    // Stocks level with each other keep their places from one ranking to the next.
    std::stable_sort(rows.begin(), rows.end(), &TopStockRow::RanksBefore);
}
