// The K-line detail screen's series: the minute, day, week and month builders from the data hub's
// lists, the one-minute net money flow, and the live merge of the newest bar from the quote stream.
#include "screens/kline/ViewDetailUI.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "shell/PeriodRows.h"
#include "shell/RunningShare.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "ui/KLineAxisLabeller.h"
#include "ui/KLineMinuteBars.h"
#include "ui/KLineRowFields.h"
#include "ui/StockInfo.h"

#include <cstdio>

namespace {

constexpr int kMinutePeriods[6] = { 1, 3, 5, 15, 30, 60 };

template <typename T>
std::string KeyOf(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    return list.key;
}

} // namespace

bool ViewDetailUI::ListIsOurs(const std::string& key) const
{
    return quote && key == quote->symbol;
}

bool ViewDetailUI::BuildMinuteBars()
{
    GameCenter* hub = Hub();
    const int k = periodIndex >= 0 && periodIndex < 6 ? periodIndex : 0;
    if (!hub)
        return false;
    auto& list = hub->minuteKLineLists[static_cast<std::size_t>(k)];
    if (list.Count() == 0)
        return false;
    // A list filled for another stock (a late reply) is not this screen's.
    if (!ListIsOurs(KeyOf(list)))
        return false;
    RefPtr<GameCenter::MinK> newest = list.At(static_cast<std::size_t>(list.Count() - 1));
    if (!newest)
        return false;
    if (NewestBarIs(bars, newest->date))
        return true;
    bars.clear();
    std::string previousKey;
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::MinK> record = list.At(static_cast<std::size_t>(i));
        KBarRecord bar;
        if (record && FillMinuteBar(*record, k <= 2, previousKey, bars.empty() ? nullptr : &bars.back(), bar))
            bars.push_back(std::move(bar));
    }
    MergeLiveQuote();
    if (k == 0)
        ChainCountdown(NetFlowStep) = 0.001f;
    return true;
}

void ViewDetailUI::ApplyNetFlow()
{
    GameCenter* hub = Hub();
    // Minute keys are the same for every stock of a day: only this stock's flows fill its bars.
    if (periodIndex != Min1 || !hub || !ListIsOurs(KeyOf(hub->sellBuyMinuteList)))
        return;
    for (KBarRecord& bar : bars) {
        if (RefPtr<GameCenter::FundsNetFlowData> row = hub->sellBuyMinuteList.FindByKey(bar.date))
            bar.spareValue2 = row->value2;
    }
    if (!bars.empty())
        ComputeScales();
}

bool ViewDetailUI::BuildDayBars()
{
    bars.clear();
    GameCenter* hub = Hub();
    if (!hub || !ListIsOurs(KeyOf(hub->dayKLineList))) {
        MergeLiveQuote();
        return true;
    }
    KLineAxisLabeller labeller;
    int lastKind1Month = 0;
    const bool priceVolumesOurs = ListIsOurs(KeyOf(hub->dayPriceVolumeList));
    const bool corporateOurs = ListIsOurs(KeyOf(hub->corporateLists[0]));
    const bool indicatorsOurs = ListIsOurs(KeyOf(hub->indicatorList));
    const bool calendarOurs = ListIsOurs(KeyOf(hub->calendarList));
    const int shares = quote ? quote->shares : 0;
    // An emerging-board stock's day rows count shares, as its live day does.
    const bool inShares = quote && quote->isEmerging;
    for (int i = 0; i < hub->dayKLineList.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = hub->dayKLineList.At(static_cast<std::size_t>(i));
        KBarRecord bar;
        if (!record || !StartCandleBar(*record, labeller, bar))
            continue;
        bar.costWeight[2] = record->intValue1;
        bar.screenValue4 = record->equivalent;
        bar.volumeInShares = inShares;
        bar.turnoverRate = shares > 0 ? static_cast<float>(bar.volume) * 100.0f / static_cast<float>(shares) : 0.0f;
        if (inShares)
            bar.turnoverRate /= 1000.0f;
        bar.hasChips = false;
        if (RefPtr<GameCenter::CorporateData> row = corporateOurs ? hub->corporateLists[0].FindByKey(record->date) : nullptr)
            TakeCorporateRow(*row, bar);
        if (RefPtr<GameCenter::DayPriceVolume> day = priceVolumesOurs ? hub->dayPriceVolumeList.FindByKey(record->date) : nullptr)
            TakePriceVolumes(*day, bar);
        if (RefPtr<GameCenter::IndicatorData> row = indicatorsOurs ? hub->indicatorList.FindByKey(record->date) : nullptr)
            bar.screenValue3 = row->column6;
        const int monthKey = [&] {
            int year = 0, month = 0;
            ExtractInt(std::string_view(record->date).substr(0, 4), year);
            ExtractInt(std::string_view(record->date).substr(4, 2), month);
            return year * 100 + month;
        }();
        for (int j = 0; calendarOurs && j < hub->calendarList.Count(); ++j) {
            RefPtr<GameCenter::CalendarData> event = hub->calendarList.At(static_cast<std::size_t>(j));
            if (!event || event->text3 != record->date || event->categoryIndex < 0)
                continue;
            if (event->categoryIndex != 1) {
                bar.values.push_back(event->categoryIndex);
            } else if (monthKey != lastKind1Month) {
                bar.values.push_back(1);
                lastKind1Month = monthKey;
            }
        }
        bars.push_back(std::move(bar));
    }
    MergeLiveQuote();
    return true;
}

namespace {

void BuildLongBars(LockedRecordList<GameCenter::CandleChartData>& list, bool month, BarSeries& bars)
{
    KLineAxisLabeller labeller;
    labeller.yearsOnly = month;
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = list.At(static_cast<std::size_t>(i));
        KBarRecord bar;
        if (!record || !StartCandleBar(*record, labeller, bar))
            continue;
        TakeWeekMonthFields(*record, bar);
        bars.push_back(std::move(bar));
    }
}

} // namespace

bool ViewDetailUI::BuildWeekBars()
{
    bars.clear();
    if (GameCenter* hub = Hub(); hub && ListIsOurs(KeyOf(hub->weekKLineList)))
        BuildLongBars(hub->weekKLineList, false, bars);
    MergeLiveQuote();
    return true;
}

bool ViewDetailUI::BuildMonthBars()
{
    bars.clear();
    if (GameCenter* hub = Hub(); hub && ListIsOurs(KeyOf(hub->monthKLineList)))
        BuildLongBars(hub->monthKLineList, true, bars);
    MergeLiveQuote();
    return true;
}

bool ViewDetailUI::MergeLiveQuote()
{
    if (bars.empty() || !IsTaiwanTimeAtOrAfter(9, 0))
        return false;
    DravelStock* stock = quote ? Subscriptions().Stock(quote->symbol) : nullptr;
    if (stock && !stock->IsEmpty() && stock->todayMatch && !stock->preOpenMatch) {
        double price = 0, value4 = 0, bid = 0, ask = 0, high = 0, low = 0;
        int volume = 0, total = 0;
        std::string time;
        stock->GetLastTick(price, volume, total, value4, time, bid, ask);
        stock->GetDayHighLow(high, low);
        // The day's first trade: the trade's fourth value is the reference, not the open.
        const double open = stock->GetDayOpen();
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        std::sscanf(time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second);
        const std::string dayKey = GetString(107, year, month, day);
        const KBarRecord last = bars.back();
        const float p = static_cast<float>(price);
        const auto fillTexts = [&](KBarRecord& bar) {
            bar.label = GetString(106, month, day);
            bar.dateLabel2 = dayKey;
            bar.dateLabel = dayKey;
        };
        const auto turnover = [&](int v, bool inShares) {
            const int shares = quote->shares;
            if (shares <= 0)
                return 0.0f;
            float rate = static_cast<float>(v) * 100.0f / static_cast<float>(shares);
            return inShares ? rate / 1000.0f : rate;
        };
        const auto newBar = [&] {
            KBarRecord bar;
            fillTexts(bar);
            bar.open = static_cast<float>(open);
            bar.high = static_cast<float>(high);
            bar.low = static_cast<float>(low);
            bar.close = p;
            bar.volume = total;
            return bar;
        };
        if (periodIndex >= 0 && periodIndex < 6) {
            MergeLiveMinuteBar(kMinutePeriods[periodIndex], dayKey, hour, minute, second, p, total);
        } else if (periodIndex == Day) {
            if (last.dateLabel2 != dayKey) {
                KBarRecord bar = newBar();
                bar.volumeInShares = quote->isEmerging;
                bar.turnoverRate = turnover(bar.volume, bar.volumeInShares);
                bars.push_back(std::move(bar));
            } else {
                KBarRecord& bar = bars.back();
                fillTexts(bar);
                bar.close = p;
                bar.high = static_cast<float>(high);
                bar.low = static_cast<float>(low);
                bar.volume = total;
                bar.turnoverRate = turnover(bar.volume, bar.volumeInShares);
            }
            KBarRecord& bar = bars.back();
            bar.pairs.clear();
            for (const auto& [key, v] : tickVolumeByPrice)
                bar.pairs.emplace_back(static_cast<float>(key) / 100.0f, static_cast<float>(v));
        } else if (periodIndex == Week || periodIndex == Month) {
            if (!InNewestBarPeriod(last, dayKey)) {
                bars.push_back(newBar());
            } else {
                KBarRecord& bar = bars.back();
                fillTexts(bar);
                bar.close = p;
                if (high > last.high)
                    bar.high = static_cast<float>(high);
                if (low < last.low)
                    bar.low = static_cast<float>(low);
                if (!RowHoldsDay(bar.date, year, month, day))
                    bar.volume = bar.volumeCopy + total;
            }
        }
    }
    if (cursorShown)
        OnChartPointerMove(nullptr, pointerX, pointerY);
    return true;
}

bool ViewDetailUI::InNewestBarPeriod(const KBarRecord& newest, const std::string& dayKey) const
{
    if (periodIndex == Month)
        return newest.dateLabel2.size() >= 7 && newest.dateLabel2.compare(0, 7, dayKey, 0, 7) == 0;
    return IsSameTradingWeek(newest.dateLabel2, dayKey);
}

void ViewDetailUI::MergeLiveMinuteBar(int minutes, const std::string& dayKey, int hour, int minute, int second,
    float price, int cumulativeVolume)
{
    int barHour = 0, barMinute = 0;
    if (bars.empty() || !LiveMinuteSlot(minutes, hour, minute, second, barHour, barMinute))
        return;
    const KBarRecord last = bars.back();
    const std::string lastPrefix = last.dateLabel2.substr(0, 10);
    const std::string label = GetString(109, barHour, barMinute);
    const std::string key = dayKey + " " + label;
    if (IsBehindNewestBar(last.dateLabel2, key))
        return;
    if (last.dateLabel2 != key) {
        KBarRecord bar;
        bar.label = label;
        bar.dateLabel2 = key;
        bar.open = bar.close = bar.high = bar.low = price;
        bar.volumeCopy = cumulativeVolume;
        bar.volume = lastPrefix == dayKey ? RunningShare(cumulativeVolume, last.volumeCopy) : cumulativeVolume;
        bars.push_back(std::move(bar));
        return;
    }
    KBarRecord& bar = bars.back();
    bar.label = label;
    bar.dateLabel2 = key;
    bar.close = price;
    if (price > last.high)
        bar.high = price;
    if (price < last.low)
        bar.low = price;
    // The bar's own volume: the day's running volume less the running volume when it opened (the
    // bar before's, or the whole day's volume when the bar opened the day or stands alone); its own
    // running volume so far is where the next bar's starts.
    bar.volumeCopy = cumulativeVolume;
    if (bars.size() >= 2) {
        const KBarRecord& previous = bars[bars.size() - 2];
        bar.volume = previous.dateLabel2.compare(0, 10, dayKey) == 0 && previous.dateLabel2.size() >= 10
            ? RunningShare(cumulativeVolume, previous.volumeCopy)
            : cumulativeVolume;
    } else {
        bar.volume = cumulativeVolume;
    }
}
