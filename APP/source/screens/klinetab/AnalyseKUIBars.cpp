// The K-line tab's bars: the day, week, month and minute builders from the data hub's lists (each
// record read under its list's lock), the live bar that follows the stock's quote, the one-minute
// money flow, the indicator passes and the rebuild that fits the view.
#include "screens/klinetab/AnalyseKUI.h"

#include "data/ChipsRecords.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"
#include "shell/BarWindow.h"
#include "shell/ChartIndicators.h"
#include "shell/PeriodRows.h"
#include "shell/RunningShare.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"
#include "ui/KLineAxisLabeller.h"
#include "ui/KLineMinuteBars.h"
#include "ui/KLineRowFields.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>

namespace {

// Indexed by the period itself: Min1 to Min60 are 0 to 5, so Min15 (3) gives 15. Day, Week and
// Month lie past the end, so the period has to be checked before the lookup.
constexpr int kMinutePeriods[6] = { 1, 3, 5, 15, 30, 60 };

// True when the list holds the rows of the symbol (an empty symbol has none).
template <typename T>
bool ListOfSymbol(LockedRecordList<T>& list, const std::string& symbol)
{
    return !symbol.empty() && KeyIs(list, symbol);
}

// Turnover in percent of the shares. A volume in shares is divided by 1000 first to bring it to
// the unit of the other volumes: 5000 over 100000 gives 5, and 5000000 counted in shares gives 5
// as well.
float TurnoverRate(int volume, int shares, bool inShares)
{
    // Callers pass 0 when no stock is open; the rate is then 0 instead of a division by zero.
    if (shares <= 0)
        return 0.0f;
    // Going to float before the multiplication keeps a large volume from overflowing int.
    const float rate = static_cast<float>(volume) * 100.0f;
    return (inShares ? rate / 1000.0f : rate) / static_cast<float>(shares);
}

// A bar of a day, week or month row with its turnover rate; false for a row that gives no bar.
bool StartBar(const RefPtr<GameCenter::CandleChartData>& row, KLineAxisLabeller& labeller, int shares, AnalyseKBarRecord& bar)
{
    // The null test has to come first, because the row is dereferenced for the second one.
    if (!row || !StartCandleBar(*row, labeller, bar))
        return false;
    // Reckoned as if the volume were not in shares; the builders overwrite it for an
    // emerging-board stock.
    bar.turnoverRate = TurnoverRate(bar.volume, shares, false);
    return true;
}

// The restored prices of the bar's date, from a list of the shown stock only.
void MergeRestored(LockedRecordList<GameCenter::CandleData>& list, const std::string& symbol, AnalyseKBarRecord& bar)
{
    if (!ListOfSymbol(list, symbol))
        return;
    // Only the four prices change. Volume and turnover stay those of the row, and a date without a
    // restored record keeps the row's own prices.
    if (RefPtr<GameCenter::CandleData> restored = list.FindByKey(bar.date)) {
        bar.open = restored->value1;
        bar.high = restored->value2;
        bar.low = restored->value3;
        bar.close = restored->value4;
    }
}

// The index's bar of the same date; the index lists may hold another index another screen keyed.
void MergeIndex(LockedRecordList<GameCenter::MarketChartData>& list, AnalyseKBarRecord& bar)
{
    if (!KeyIs(list, AnalyseKUI::kIndexSymbol))
        return;
    // A date the index list lacks leaves the bar's index fields untouched, and the bar is still
    // shown.
    if (RefPtr<GameCenter::MarketChartData> index = list.FindByKey(bar.date)) {
        bar.indexOpen = index->open;
        bar.indexHigh = index->high;
        bar.indexLow = index->low;
        bar.indexClose = index->close;
        bar.indexChange = index->value5;
        bar.indexChangeRate = index->value6;
        bar.indexAmount = index->amount / 100.0;
    }
}

} // namespace

// Each day row gives one bar, and the other lists are joined to it by date. Every joined list is
// optional: one keyed to another stock or lacking the date just adds nothing. The result is true
// in all cases, so RebuildBars recomputes every indicator.
bool AnalyseKUI::BuildDayBars()
{
    // Cleared before any check, so that when the list belongs to another stock the old bars do not
    // stay on the chart.
    bars.clear();
    GameCenter* hub = Hub();
    const StockInfo* stock = pageFrame->GetOpenedStock();
    const int shares = stock ? stock->shares : 0;
    const bool restored = restoreButton && restoreButton->IsDown();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (hub && ListOfSymbol(hub->dayKLineList, symbol)) {
        // The stock's calendars: lists of another stock add no events.
        const bool ownCalendar = ListOfSymbol(hub->calendarList, symbol);
        LockedRecordList<GameCenter::CalendarData>* const datedLists[] = { &hub->stockCalendar10034List,
            &hub->stockCalendar10033List };
        // One labeller serves the whole pass, so it sees the rows in list order.
        KLineAxisLabeller labeller;
        // Starts at 0, which no real year and month gives, so the first monthly event found is
        // taken.
        int lastMonthlyEvent = 0;
        for (int i = 0; i < hub->dayKLineList.Count(); ++i) {
            AnalyseKBarRecord bar;
            // A refused row is skipped without a placeholder, so bar i need not be row i of the
            // list.
            if (!StartBar(hub->dayKLineList.At(static_cast<std::size_t>(i)), labeller, shares, bar))
                continue;
            // An emerging-board stock's day rows count shares, as its live day does.
            if (stock && stock->isEmerging) {
                bar.volumeInShares = true;
                bar.turnoverRate = TurnoverRate(bar.volume, shares, true);
            }
            RefPtr<GameCenter::CandleChartData> row = hub->dayKLineList.At(static_cast<std::size_t>(i));
            // This is a second, separately locked read of the row, so it is tested for null again
            // although StartBar accepted the first.
            if (row) {
                bar.screenValue4 = row->equivalent;
                bar.costWeight[2] = row->intValue1;
            }
            // Has to happen while the bar is being built: the indicator pass runs after the
            // builder and so works on the restored prices.
            if (restored)
                MergeRestored(hub->dayCandleList, symbol, bar);
            bar.hasChips = false;
            if (ListOfSymbol(hub->corporateLists[0], symbol)) {
                if (RefPtr<GameCenter::CorporateData> chips = hub->corporateLists[0].FindByKey(bar.date))
                    TakeCorporateRow(*chips, bar);
            }
            if (ListOfSymbol(hub->dayPriceVolumeList, symbol)) {
                if (RefPtr<GameCenter::DayPriceVolume> day = hub->dayPriceVolumeList.FindByKey(bar.date))
                    TakePriceVolumes(*day, bar);
            }
            if (ListOfSymbol(hub->indicatorList, symbol)) {
                if (RefPtr<GameCenter::IndicatorData> indicator = hub->indicatorList.FindByKey(bar.date))
                    bar.screenValue3 = indicator->column6;
            }
            // The index lists are held by bar length: 0 for days, 1 for weeks, 2 for months.
            MergeIndex(hub->marketKLineLists[0], bar);
            // Calendar events; the monthly kind 1 once a calendar month.
            int monthKey = 0;
            // Takes the year and month from the front of the date, so 20240315 gives 202403. The
            // key stays 0 if no number can be read.
            ExtractInt(std::string_view(bar.date).substr(0, 6), monthKey);
            // The whole calendar is walked for each bar rather than looked up by key, because one
            // date can carry several events and all of them are wanted.
            for (int j = 0; ownCalendar && j < hub->calendarList.Count(); ++j) {
                RefPtr<GameCenter::CalendarData> event = hub->calendarList.At(static_cast<std::size_t>(j));
                if (!event || event->text3 != bar.date || event->categoryIndex < 0)
                    continue;
                if (event->categoryIndex == 1) {
                    // Once an event of kind 1 on 20240305 is taken, another on 20240320 is
                    // dropped, and so is a second one on the same day. One on 20240402 has a new
                    // key and is taken.
                    if (lastMonthlyEvent == monthKey)
                        continue;
                    lastMonthlyEvent = monthKey;
                }
                bar.values.push_back(event->categoryIndex);
            }
            // These lists are looked up by date and add at most one event each, placed after those
            // of the main calendar.
            for (auto* list : datedLists) {
                if (!ListOfSymbol(*list, symbol))
                    continue;
                RefPtr<GameCenter::CalendarData> event = list->FindByKey(bar.date);
                if (event && event->categoryIndex >= 0)
                    bar.values.push_back(event->categoryIndex);
            }
            bars.push_back(std::move(bar));
        }
    }
    // Runs once all rows are in, as it looks only at the newest bar and may append one after it.
    // If no row gave a bar it returns at once, so the live day never stands alone on the chart.
    UpdateLiveBar();
    return true;
}

namespace {

// Shared by the week and month builders. It appends to the tab's bars and does not check whose
// rows the list holds, so the caller must clear the bars and check the list's symbol first.
void BuildLongBars(AnalyseKUI& tab, const std::string& symbol, LockedRecordList<GameCenter::CandleChartData>& list,
    LockedRecordList<GameCenter::CandleData>& restoredList, LockedRecordList<GameCenter::MarketChartData>& indexList,
    bool months, bool restored, int shares, bool inShares)
{
    KLineAxisLabeller labeller;
    labeller.yearsOnly = months;
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> row = list.At(static_cast<std::size_t>(i));
        AnalyseKBarRecord bar;
        if (!StartBar(row, labeller, shares, bar))
            continue;
        // StartBar has already turned away a null row and this is the same reference, so it needs
        // no further test.
        TakeWeekMonthFields(*row, bar);
        // An emerging-board stock's week and month rows count shares, as its day rows and its live
        // day do.
        if (inShares) {
            bar.volumeInShares = true;
            bar.turnoverRate = TurnoverRate(bar.volume, shares, true);
        }
        if (restored)
            MergeRestored(restoredList, symbol, bar);
        MergeIndex(indexList, bar);
        tab.bars.push_back(std::move(bar));
    }
}

} // namespace

// A list of another stock leaves the bars empty, which makes both UpdateLiveBar and RebuildBars
// stop early.
bool AnalyseKUI::BuildWeekBars()
{
    bars.clear();
    const StockInfo* stock = pageFrame->GetOpenedStock();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (GameCenter* hub = Hub(); hub && ListOfSymbol(hub->weekKLineList, symbol))
        BuildLongBars(*this, symbol, hub->weekKLineList, hub->weekCandleList, hub->marketKLineLists[1], false,
            restoreButton && restoreButton->IsDown(), stock ? stock->shares : 0, stock && stock->isEmerging);
    UpdateLiveBar();
    return true;
}

// Works as the week builder does, with the month lists and an axis labelled by years only.
bool AnalyseKUI::BuildMonthBars()
{
    bars.clear();
    const StockInfo* stock = pageFrame->GetOpenedStock();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (GameCenter* hub = Hub(); hub && ListOfSymbol(hub->monthKLineList, symbol))
        BuildLongBars(*this, symbol, hub->monthKLineList, hub->monthCandleList, hub->marketKLineLists[2], true,
            restoreButton && restoreButton->IsDown(), stock ? stock->shares : 0, stock && stock->isEmerging);
    UpdateLiveBar();
    return true;
}

// Unlike the other builders, this one keeps the bars it has when the list is empty or belongs to
// another stock, and returns false so that their indicators are not recomputed.
bool AnalyseKUI::BuildMinuteBars()
{
    GameCenter* hub = Hub();
    if (!hub || period < Min1 || period > Min60)
        return false;
    auto& list = hub->minuteKLineLists[static_cast<std::size_t>(period)];
    if (!ListOfSymbol(list, pageFrame->GetCurrentSymbol()) || list.Count() == 0)
        return false;
    // If the chart already ends at the list's newest row, the bars stay as they are, with what
    // live quotes have added to them. The result is still true, so their indicators are computed
    // again.
    if (RefPtr<GameCenter::MinK> newest = list.At(static_cast<std::size_t>(list.Count() - 1));
        newest && NewestBarIs(bars, newest->date))
        return true;
    bars.clear();
    std::string previousAxisKey;
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::MinK> row = list.At(static_cast<std::size_t>(i));
        AnalyseKBarRecord bar;
        // The pointer to the bar before is used only within this call; the push_back that follows
        // may move the vector's storage.
        if (row && FillMinuteBar(*row, period <= Min5, previousAxisKey, bars.empty() ? nullptr : &bars.back(), bar))
            bars.push_back(std::move(bar));
    }
    UpdateLiveBar();
    return true;
}

// Takes the last tick and the day's figures and either updates the newest bar in place or appends
// one when the quote falls in a later day, week, month or minute slot. Without a live quote the
// bars keep their values, but the newest bar's indicators and the crosshair are still refreshed.
void AnalyseKUI::UpdateLiveBar()
{
    if (bars.empty())
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    Subscriptions().Quote(symbol);
    DravelStock* stock = Subscriptions().Stock(symbol);
    // Whether the quote is live is the record's to say, as the page frame's header reads it: a
    // trade of the session, of the computer's today or one the exchange sends while its session runs,
    // and no pre-opening trial. A computer clock or date off from the exchange's must not leave the
    // newest bar where the tab opened it while the header moves on.
    bool live = false;
    if (stock && !stock->IsEmpty()) {
        // The lock covers only the reading of the three flags and is released at the end of this
        // block.
        CS_AutoLock guard(SubscriptionHub::Instance().Lock());
        live = !stock->preOpenMatch && (stock->todayMatch || stock->tradingSession == 0);
    }
    if (live) {
        double price = 0, reference = 0, bid = 0, ask = 0, dayHigh = 0, dayLow = 0;
        int tickVolume = 0, volume = 0;
        std::string time;
        stock->GetLastTick(price, tickVolume, volume, reference, time, bid, ask);
        const double open = stock->GetDayOpen();
        stock->GetDayHighLow(dayHigh, dayLow);
        // Parts the text does not reach stay 0. A time of 2024/03/15 09:05:30 fills all six.
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        std::sscanf(time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &y, &mo, &d, &h, &mi, &s);
        const IndexSeries& index = pageFrame->marketIndex1;
        // The day of the last tick, not of the computer's clock. It is compared as text with the
        // bars' dates: whole for a day, its first 7 characters for a month and 10 characters for a
        // minute bar's day. The format in the string table must therefore keep the year first and
        // a fixed width.
        const std::string today = GetString(107, y, mo, d);
        const StockInfo* info = pageFrame->GetOpenedStock();
        const int shares = info ? info->shares : 0;
        const float last = static_cast<float>(price);
        // Sets only what every period treats alike. The index's high and low are left to the
        // callers, since a day replaces them while a week or month widens them. With a previous
        // close of 20000, a value of 20100 gives a change of 100 and a rate of 0.5.
        const auto setIndex = [&](AnalyseKBarRecord& bar) {
            bar.indexClose = index.value;
            bar.indexChange = index.value - index.previousClose;
            bar.indexChangeRate = index.previousClose != 0 ? (index.value - index.previousClose) / index.previousClose * 100.0f : 0.0f;
        };
        const auto setTexts = [&](AnalyseKBarRecord& bar) {
            bar.label = GetString(106, mo, d);
            bar.dateLabel2 = today;
            bar.dateLabel = today;
        };
        // Starts a bar from the whole day's figures. It serves weeks and months too, whose first
        // bar is just that day. For those volumeCopy is left alone, because later ticks add the
        // day's volume to it and would count the day twice.
        const auto appendDay = [&] {
            AnalyseKBarRecord bar;
            setTexts(bar);
            bar.open = static_cast<float>(open);
            bar.close = last;
            bar.high = static_cast<float>(dayHigh);
            bar.low = static_cast<float>(dayLow);
            bar.volume = volume;
            // The day's volume so far is the day bar's total too, which its volume line shows.
            if (period == Day)
                bar.volumeCopy = volume;
            bar.volumeInShares = info && info->isEmerging;
            bar.turnoverRate = TurnoverRate(bar.volume, shares, bar.volumeInShares);
            bar.indexOpen = index.open;
            bar.indexHigh = index.high;
            bar.indexLow = index.low;
            setIndex(bar);
            bars.push_back(std::move(bar));
        };
        if (period >= Min1 && period <= Min60) {
            UpdateLiveMinuteBar(kMinutePeriods[period], today, h, mi, s, last, volume);
        } else if (period == Day) {
            // The day's high, low and volume are running figures, so they replace the bar's values
            // instead of being merged. The open stays as the bar has it.
            if (bars.back().dateLabel2 == today) {
                AnalyseKBarRecord& bar = bars.back();
                setTexts(bar);
                bar.close = last;
                bar.high = static_cast<float>(dayHigh);
                bar.low = static_cast<float>(dayLow);
                bar.volume = volume;
                bar.volumeCopy = volume;
                bar.turnoverRate = TurnoverRate(bar.volume, shares, bar.volumeInShares);
                bar.indexOpen = index.open;
                bar.indexHigh = index.high;
                bar.indexLow = index.low;
                setIndex(bar);
            } else {
                appendDay();
            }
            // Fetched anew because appendDay may have moved the vector's storage.
            AnalyseKBarRecord& bar = bars.back();
            // The price levels are replaced as a whole on each update. The frame's keys are
            // hundredths of a price unit, so 12350 becomes 123.5.
            bar.pairs.clear();
            for (const auto& [key, v] : pageFrame->priceVolume)
                bar.pairs.emplace_back(static_cast<float>(key) / 100.0f, static_cast<float>(v));
        } else if (period == Week || period == Month) {
            const AnalyseKBarRecord& newest = bars.back();
            // For a month the year and month at the front of the text decide: 2024/03/15 and
            // 2024/03/18 share 2024/03.
            const bool same = period == Week
                ? IsSameTradingWeek(newest.dateLabel2, today)
                : newest.dateLabel2.size() >= 7 && newest.dateLabel2.compare(0, 7, today, 0, 7) == 0;
            if (!same) {
                appendDay();
            } else {
                AnalyseKBarRecord& bar = bars.back();
                // Moves the bar's label dates to today but leaves its date field, which the volume
                // test below relies on to tell what the row covered.
                setTexts(bar);
                bar.close = last;
                // The bar also covers earlier days, so today can only widen its range, never
                // narrow it.
                bar.high = std::max(bar.high, static_cast<float>(dayHigh));
                if (dayLow < bar.low)
                    bar.low = static_cast<float>(dayLow);
                // The sum starts from volumeCopy, not from volume, which each tick overwrites:
                // 8000 from the row and 1200 today give 9200 however often this runs. If the row
                // already includes today, its volume stands, as adding would count the day twice.
                if (!RowHoldsDay(bar.date, y, mo, d))
                    bar.volume = bar.volumeCopy + volume;
                bar.turnoverRate = TurnoverRate(bar.volume, shares, bar.volumeInShares);
                setIndex(bar);
                bar.indexHigh = std::max(bar.indexHigh, index.high);
                if (index.low < bar.indexLow)
                    bar.indexLow = index.low;
            }
        }
    }
    // Recomputes the newest bar only; during a rebuild the full pass follows once the builder
    // returns.
    ComputeLastBarIndicators();
    // Replays the last pointer position, so that what the crosshair shows follows the changed bar
    // without a mouse move.
    if (crosshairShown)
        OnChartPointerMove(chartPanel, pointerX, pointerY);
}

// Volume here is the day's running total. Each bar keeps that total in volumeCopy and shows only
// its own share in volume: a total of 5300 after a bar that ended at 5000 leaves 300.
void AnalyseKUI::UpdateLiveMinuteBar(int minutes, const std::string& today, int hour, int minute, int second,
    float price, int volume)
{
    int barHour = 0, barMinute = 0;
    // A tick that belongs to no minute slot is ignored.
    if (bars.empty() || !LiveMinuteSlot(minutes, hour, minute, second, barHour, barMinute))
        return;
    const std::string label = GetString(109, barHour, barMinute);
    const std::string key = today + " " + label;
    // A late quote must not append an older slot after a newer one, as the bars have to stay in
    // time order.
    if (IsBehindNewestBar(bars.back().dateLabel2, key))
        return;
    // The total to subtract. It is 0 when there is no bar before or that bar is of another day, so
    // the first bar of a day takes the whole total so far.
    const auto runningBefore = [&](const AnalyseKBarRecord* bar) {
        return bar && bar->dateLabel2.size() >= 10 && bar->dateLabel2.compare(0, 10, today) == 0 ? bar->volumeCopy : 0;
    };
    if (bars.back().dateLabel2 != key) {
        const AnalyseKBarRecord& newest = bars.back();
        AnalyseKBarRecord bar;
        bar.label = label;
        bar.dateLabel2 = key;
        bar.open = bar.high = bar.low = bar.close = price;
        bar.volumeCopy = volume;
        // The new bar is not in the vector yet, so the bar before it is still the newest one. In
        // the update below, the bar before is the second to last.
        bar.volume = RunningShare(volume, runningBefore(&newest));
        bars.push_back(std::move(bar));
        return;
    }
    AnalyseKBarRecord& bar = bars.back();
    bar.label = label;
    bar.close = price;
    bar.high = std::max(bar.high, price);
    bar.low = std::min(bar.low, price);
    // The running volume at the bar's end so far: the next bar's share starts from it.
    bar.volumeCopy = volume;
    bar.volume = RunningShare(volume, runningBefore(bars.size() >= 2 ? &bars[bars.size() - 2] : nullptr));
}

// Matches the flows to the bars by date and applies to the one-minute period only. A bar without a
// matching row keeps the value it has.
void AnalyseKUI::FillMinuteMoneyFlow()
{
    GameCenter* hub = Hub();
    // Minute keys are the same for every stock of a day: only the shown stock's flows fill its bars.
    if (period != Min1 || !hub || !ListOfSymbol(hub->sellBuyMinuteList, pageFrame->GetCurrentSymbol()))
        return;
    for (AnalyseKBarRecord& bar : bars) {
        if (RefPtr<GameCenter::FundsNetFlowData> row = hub->sellBuyMinuteList.FindByKey(bar.date))
            bar.spareValue2 = row->value2;
    }
}

void AnalyseKUI::OnRealtimeItems()
{
    pageFrame->ConsumeRealtimeItems();
}

void AnalyseKUI::RefreshLastBarInfo()
{
    // While the crosshair rests on an older bar, the info lines stay with that bar. With 200 bars,
    // a first visible bar of 140 and slot 20 mean bar 160, which is before 199, so nothing is
    // rebuilt.
    if (crosshairShown && cursorSlot >= 0 && FirstVisibleBar() + cursorSlot < static_cast<int>(bars.size()) - 1)
        return;
    if (bars.empty())
        return;
    const std::size_t last = bars.size() - 1;
    BuildInfoHtml(bars[last], last > 0 ? &bars[last - 1] : nullptr);
}

void AnalyseKUI::ComputeAllBarIndicators()
{
    ComputeChartIndicators(bars, IndicatorVariant::KLineTab());
}

// Builds on the values of the bars before it, so ComputeAllBarIndicators must have run on them,
// and both have to use the same variant.
void AnalyseKUI::ComputeLastBarIndicators()
{
    RecomputeLastChartBar(bars, IndicatorVariant::KLineTab());
}

// The order matters: the bars first, then their indicators, then the window whose ranges are
// measured on them, and last the info lines.
void AnalyseKUI::RebuildBars()
{
    const bool moved = viewMoved;
    bool computeAll = false;
    if (period == Day)
        computeAll = BuildDayBars();
    else if (period == Week)
        computeAll = BuildWeekBars();
    else if (period == Month)
        computeAll = BuildMonthBars();
    else
        computeAll = BuildMinuteBars();
    // With no bars the window, the scroll bars and the info lines keep their previous state.
    if (bars.empty())
        return;
    if (computeAll)
        ComputeAllBarIndicators();
    FitWindowToBars(moved);
    // Goes to the newest bar on every rebuild, even when the user has moved the view; the chart's
    // own scroll bar keeps its place in that case.
    if (guideScrollBar)
        guideScrollBar->SetPosition(guideScrollBar->GetMax());
    RefreshLastBarInfo();
}

void AnalyseKUI::FitWindowToBars(bool moved)
{
    if (bars.empty())
        return;
    // The high and low are taken over the whole series, not just the window.
    allBarsHigh = 0;
    allBarsLow = 99999;
    for (const AnalyseKBarRecord& bar : bars) {
        allBarsHigh = std::max(allBarsHigh, bar.high);
        allBarsLow = std::min(allBarsLow, bar.low);
    }
    const int n = static_cast<int>(bars.size());
    // At least one bar is visible. With 60 slots, 200 bars show 60 and 25 bars show all 25.
    visibleCount = std::max(1, BarsInWindow(windowSlots, n));
    slotWidth = chartPanel ? BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, visibleCount) : 10.0f;
    // The furthest position is the one that puts the newest bar at the window's end: 200 bars with
    // 60 visible give 140.
    if (scrollBar0)
        scrollBar0->SetMax(std::max(0, n - visibleCount));
    if (guideScrollBar) {
        guideScrollBar->SetMax(n - visibleCount);
        if (!moved)
            guideScrollBar->SetPosition(guideScrollBar->GetMax());
        // The handle is as wide as the visible share: a 300 wide bar with 60 of 200 bars gets 90.
        // Multiplying before the integer division matters, as 60 / 200 alone would be 0.
        guideScrollBar->GetDragBar().SetWidth(guideScrollBar->GetWidth() * visibleCount / n);
    }
    if (scrollBar0) {
        if (!moved)
            scrollBar0->SetPosition(scrollBar0->GetMax());
        // Needed when the user's position was kept: if the series has become shorter, that
        // position may lie past the new maximum.
        scrollBar0->SetPosition(std::clamp(scrollBar0->GetPosition(), 0, scrollBar0->GetMax()));
    }
    // Comes last because the scales depend on the visible count and the scroll position set above.
    RescaleVisibleRange();
}
