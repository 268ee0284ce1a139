#include "screens/bigk/BigKLiveRows.h"

#include "screens/bigk/BigKText.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextSplitter.h"

#include "Plinth/base/TextConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPriceText = 9;
constexpr int kNumberText = 16;

std::string Amount(double value, double unit)
{
    std::string text;
    FormatAmountInUnit(value, unit, text, 2, false);
    return text;
}

} // namespace

void BuildIndexLiveBars(const std::vector<std::string>& tickTexts, BarSeries& live)
{
    live.clear();
    TextSplitter splitter;
    for (const std::string& text : tickTexts) {
        const std::vector<std::string>& items = splitter.Split(text, ',');
        if (items.size() < 6)
            continue;
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        std::sscanf(items[0].c_str(), "%04d%02d%02d%02d%02d%02d", &y, &mo, &d, &h, &mi, &s);
        if (h > 13)
            continue;
        float price = 0;
        int volume = 0;
        double amount = 0;
        ExtractFloat(items[1], price);
        ExtractInt(items[2], volume);
        ExtractDouble(items[4], amount);
        if (h == 13 && mi > 30) {
            // The closing tick belongs to the 13:30 record; without one there is nothing to close.
            if (live.empty())
                continue;
            live.back().close = price;
            live.back().volume = volume;
            live.back().totalAmount = amount;
            continue;
        }
        KBarRecord bar;
        bar.label = StringPrintf("%04d/%02d/%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
        bar.dateLabel2 = StringPrintf("%02d:%02d:%02d", h, mi, s);
        bar.close = price;
        bar.volume = volume;
        bar.totalAmount = amount;
        live.push_back(std::move(bar));
    }
}

std::vector<std::string> IndexTickItems(const BarSeries& live)
{
    const auto tickAmount = [&live](std::size_t i) {
        return i > 0 ? live[i].totalAmount - live[i - 1].totalAmount : live[i].totalAmount;
    };
    // Each amount column keeps one unit, its largest amount's.
    double largestTick = 0, largestTotal = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        largestTick = std::max(largestTick, std::fabs(tickAmount(i)));
        largestTotal = std::max(largestTotal, std::fabs(live[i].totalAmount));
    }
    const double tickUnit = AmountUnitFor(largestTick), totalUnit = AmountUnitFor(largestTotal);
    std::vector<std::string> items;
    items.reserve(live.size() * 4);
    for (std::size_t i = live.size(); i-- > 0;) {
        const KBarRecord& bar = live[i];
        items.push_back(bar.dateLabel2);
        items.push_back(GetString(kPriceText, static_cast<double>(bar.close)));
        items.push_back(Amount(tickAmount(i), tickUnit));
        items.push_back(Amount(bar.totalAmount, totalUnit));
    }
    return items;
}

void BuildFutureLiveBars(const std::vector<FutureKBar>& rows, BarSeries& live)
{
    live.clear();
    live.reserve(rows.size());
    int running = 0;
    for (const FutureKBar& row : rows) {
        KBarRecord bar;
        const std::string date = TextPart(row.date, 0, 4) + "/" + TextPart(row.date, 4, 2) + "/" + TextPart(row.date, 6, 2);
        const std::string hour = TextPart(row.hhmm, 0, 2), minute = TextPart(row.hhmm, 2, 2);
        bar.label = date + " " + hour + ":" + minute + ":00";
        if (!minute.empty() && minute == "00") {
            bar.periodLabel = date;
            bar.dateLabel2 = hour + ":" + minute;
        }
        bar.open = static_cast<float>(row.open);
        bar.high = static_cast<float>(row.high);
        bar.low = static_cast<float>(row.low);
        bar.close = static_cast<float>(row.close);
        bar.volume = row.volume;
        running += row.volume;
        bar.volumeCopy = running;
        live.push_back(std::move(bar));
    }
}

std::vector<std::string> FutureTickItems(const std::vector<FutureTick>& ticks, std::size_t first)
{
    std::vector<std::string> items;
    if (first >= ticks.size())
        return items;
    items.reserve((ticks.size() - first) * 4);
    for (std::size_t i = ticks.size(); i-- > first;) {
        const FutureTick& tick = ticks[i];
        items.push_back(TextFrom(tick.timeText.Str(), 11));
        items.push_back(GetString(kPriceText, tick.price));
        items.push_back(GetString(kNumberText, tick.volume));
        items.push_back(GetString(kNumberText, tick.totalVolume));
    }
    return items;
}
