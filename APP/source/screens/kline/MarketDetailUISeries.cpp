// The index detail screen's series: the minute bars of the index's minute lists, the day, week and
// month bars of the index lists with the institutions' values, and the live merge of the index
// stream into the newest bar.
#include "screens/kline/MarketDetailUI.h"

#include "data/ChipsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/cslock.h"
#include "shell/PeriodRows.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"
#include "ui/KLineAxisLabeller.h"
#include "ui/KLineRowFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kMinutePeriods[6] = { 1, 3, 5, 15, 30, 60 };
// The index stream's value is in dollars; the bars' amounts are in hundred millions.
constexpr double kValuePerAmount = 100000000.0;

// A figure cut toward zero to a whole number the bar can hold; 0 for one that is not a number.
int32_t WholeOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double top = std::numeric_limits<int32_t>::max();
    constexpr double bottom = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(std::clamp(value, bottom, top)));
}

template <typename T>
std::string KeyOf(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    return list.key;
}

} // namespace

bool MarketDetailUI::BuildMinuteBars()
{
    // The detail screen's builder with this screen's key test; an index has no net money flow.
    const bool built = ViewDetailUI::BuildMinuteBars();
    ChainCountdown(NetFlowStep) = 0;
    return built;
}

bool MarketDetailUI::BuildDayBars()
{
    BuildIndexBars(Day, indexDataSymbol);
    MergeLiveQuote();
    return true;
}

bool MarketDetailUI::BuildWeekBars()
{
    BuildIndexBars(Week, indexSymbol);
    MergeLiveQuote();
    return true;
}

bool MarketDetailUI::BuildMonthBars()
{
    BuildIndexBars(Month, indexSymbol);
    MergeLiveQuote();
    return true;
}

void MarketDetailUI::BuildIndexBars(int period, const std::string& key)
{
    bars.clear();
    GameCenter* hub = Hub();
    if (!hub || key.empty())
        return;
    auto& list = hub->marketKLineLists[static_cast<std::size_t>(period - Day)];
    if (KeyOf(list) != key)
        return;
    auto& chips = hub->corporateLists[1];
    const bool chipsOurs = period == Day && ListIsOurs(KeyOf(chips));
    KLineAxisLabeller labeller;
    labeller.yearsOnly = period == Month;
    for (int i = 0; i < list.Count(); ++i) {
        const RefPtr<GameCenter::MarketChartData> record = list.At(static_cast<std::size_t>(i));
        KBarRecord bar;
        if (!record || !StartDatedBar(record->date, labeller, bar))
            continue;
        // The index screen carries no long date text.
        bar.dateLabel.clear();
        if (period == Month)
            bar.label = record->date.substr(4, 2) + "/" + record->date.substr(6, 2);
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.volume = record->volume;
        bar.amount = record->amount / 100.0;
        bar.volumeCopy = WholeOf(bar.amount);
        if (period != Day) {
            bar.chips[2] = record->extraInt1;
            bar.chips[3] = record->extraInt2;
            bar.chips[4] = record->extraInt3;
        } else if (chipsOurs) {
            if (const RefPtr<GameCenter::CorporateData> row = chips.FindByKey(record->date)) {
                bar.chips[2] = WholeOf(row->column8);
                bar.chips[3] = WholeOf(row->column15);
                bar.chips[4] = WholeOf(row->column22);
            }
        }
        bars.push_back(std::move(bar));
    }
}

bool MarketDetailUI::MergeLiveQuote()
{
    if (bars.empty())
        return false;
    if (!IsTaiwanTimeAtOrAfter(9, 0) || indexStreamDestination.empty())
        return true;
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(indexStreamDestination);
    double price = 0, change = 0, percent = 0, value = 0;
    int count = 0;
    std::string time;
    if (!record || record->IsEmpty() || !record->GetQuote(price, change, percent, count, value, time))
        return true;
    double open = 0, high = 0, low = 0, previousClose = 0;
    record->GetOpenHighLowPrevClose(open, high, low, previousClose);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(time.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second);
    const std::string dayKey = GetString(107, year, month, day);
    const float p = static_cast<float>(price);
    // A day figure the stream does not carry yet is the index itself, never a bar down to zero.
    const auto figure = [p](double v) { return v > 0 ? static_cast<float>(v) : p; };
    const double amount = value / kValuePerAmount;
    const KBarRecord last = bars.back();
    if (periodIndex >= 0 && periodIndex < 6) {
        // The minute bars' volume is the index's traded volume, which the stream counts.
        MergeLiveMinuteBar(kMinutePeriods[periodIndex], dayKey, hour, minute, second, p, count);
        return true;
    }
    if (periodIndex != Day && periodIndex != Week && periodIndex != Month)
        return true;
    const bool samePeriod
        = periodIndex == Day ? last.dateLabel2 == dayKey : InNewestBarPeriod(last, dayKey);
    if (!samePeriod) {
        KBarRecord bar;
        bar.label = GetString(106, month, day);
        bar.dateLabel2 = dayKey;
        bar.open = figure(open);
        bar.high = figure(high);
        bar.low = figure(low);
        bar.close = p;
        bar.volume = count;
        bar.amount = amount;
        bar.volumeCopy = WholeOf(amount);
        bars.push_back(std::move(bar));
        return true;
    }
    KBarRecord& bar = bars.back();
    bar.label = GetString(106, month, day);
    bar.dateLabel2 = dayKey;
    bar.close = p;
    if (periodIndex == Day) {
        bar.high = figure(high);
        bar.low = figure(low);
        bar.amount = amount;
        bar.volumeCopy = WholeOf(amount);
    } else {
        if (high > last.high)
            bar.high = static_cast<float>(high);
        if (low > 0 && low < last.low)
            bar.low = static_cast<float>(low);
        if (!RowHoldsDay(bar.date, year, month, day))
            bar.amount = bar.volumeCopy + amount;
    }
    return true;
}
