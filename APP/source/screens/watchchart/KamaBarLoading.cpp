/*
 * Copies the rows of locked lists into a series of bars for one symbol and folds live quotes into
 * the newest bar. Both loaders first compare the list's key with the symbol; on a mismatch the
 * period loader leaves the series empty, the minute loader leaves it as it was. The merge builds
 * on what the period loader stored: the newest bar's date texts tell whether the period moved on,
 * and its loaded volume is the base for today's lots.
 */
#include "screens/watchchart/KamaBarLoading.h"

#include "data/ChipsRecords.h"
#include "data/KLineRecords.h"
#include "shell/PeriodRows.h"
#include "shell/StringPreset.h"
#include "ui/KLineAxisLabeller.h"
#include "ui/KLineMinuteBars.h"
#include "ui/KLineRowFields.h"

#include <algorithm>

namespace kama {

namespace {

template <typename T>
bool KeyIs(LockedRecordList<T>& list, const std::string& symbol)
{
    CS_AutoLock guard(list.lock);
    return list.key == symbol;
}

} // namespace

int MinuteOfMode(int mode)
{
    constexpr int minutes[] = { 1, 5, 15, 30, 60 };
    return mode >= 0 && mode < 5 ? minutes[mode] : 1;
}

int MinuteListOfMode(int mode)
{
    constexpr int lists[] = { 0, 2, 3, 4, 5 };
    // No mode reads list 1, the 3-minute one, so from mode 1 on the index runs one ahead of the
    // mode: mode 1 (5 minutes) gives list 2.
    return mode >= 0 && mode < 5 ? lists[mode] : 0;
}

void LoadPeriodBars(LockedRecordList<GameCenter::CandleChartData>& list,
    LockedRecordList<GameCenter::CorporateData>* corporate, int mode, const std::string& symbol, BarSeries& bars)
{
    bars.clear();
    if (!KeyIs(list, symbol))
        return;
    // A mismatch here drops just the institutional figures; the bars themselves still load.
    if (corporate && !KeyIs(*corporate, symbol))
        corporate = nullptr;
    KLineAxisLabeller labeller;
    labeller.yearsOnly = mode == kMonthMode;
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::CandleChartData> row = list.At(static_cast<std::size_t>(i));
        KBarRecord bar;
        if (!row || !StartCandleBar(*row, labeller, bar))
            continue;
        if (mode == kDayMode) {
            bar.costWeight[2] = row->intValue1; // the financing weight of column 42
            // Stays false for a day without an institutional row, which keeps that day out of the
            // dealers' hedging line.
            bar.hasChips = false;
            RefPtr<GameCenter::CorporateData> day = corporate ? corporate->FindByKey(row->date) : nullptr;
            if (day) {
                TakeCorporateRow(*day, bar);
                // This view's main-force cost line is column 36 of the row.
                bar.chipsValue = day->column36;
            }
        } else {
            TakeWeekMonthFields(*row, bar);
        }
        bars.push_back(std::move(bar));
    }
}

bool LoadMinuteBars(LockedRecordList<GameCenter::MinK>& list, int mode, const std::string& symbol, BarSeries& bars)
{
    if (!KeyIs(list, symbol))
        return false;
    const int count = list.Count();
    if (count == 0)
        return false;
    RefPtr<GameCenter::MinK> last = list.At(static_cast<std::size_t>(count - 1));
    // The date is all that is compared, so a caller that switches to another minute mode must pass
    // an empty series to be sure of a rebuild.
    if (!last || (!bars.empty() && bars.back().date == last->date))
        return false;
    bars.clear();
    const int minutes = MinuteOfMode(mode);
    std::string previousAxisKey;
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::MinK> row = list.At(static_cast<std::size_t>(i));
        KBarRecord bar;
        if (!row || !FillMinuteBar(*row, minutes <= 5, previousAxisKey, nullptr, bar))
            continue;
        bars.push_back(std::move(bar));
    }
    return true;
}

bool MergeLiveQuote(BarSeries& bars, int mode, const LiveQuote& quote)
{
    if (bars.empty() || quote.year <= 0 || (mode != kDayMode && mode != kWeekMode && mode != kMonthMode))
        return false;
    const std::string today = GetString(107, quote.year, quote.month, quote.day);
    KBarRecord& last = bars.back();
    bool moved = false;
    // A day bar is left behind by any other date text. The month test compares the first seven
    // characters and so relies on preset 107 putting year and month there.
    if (mode == kDayMode) {
        moved = last.dateLabel2 != today;
    } else if (mode == kWeekMode) {
        moved = !IsSameTradingWeek(last.dateLabel2, today);
    } else {
        moved = last.dateLabel2.compare(0, 7, today, 0, 7) != 0;
    }
    const auto dateTexts = [&](KBarRecord& bar) {
        bar.label = GetString(106, quote.month, quote.day);
        bar.dateLabel2 = today;
        bar.dateLabel = today;
    };
    const float price = static_cast<float>(quote.price);
    if (moved) {
        KBarRecord bar;
        dateTexts(bar);
        bar.open = static_cast<float>(quote.open);
        bar.close = price;
        bar.high = static_cast<float>(quote.dayHigh);
        bar.low = static_cast<float>(quote.dayLow);
        bar.volume = quote.totalVolume;
        // Adding a bar may move the series in memory and leave `last` dangling, so this branch
        // returns at once.
        bars.push_back(std::move(bar));
        return true;
    }
    // The quote's high, low and volume cover one whole day, so they replace those of a day bar,
    // while a week or month bar is widened by them.
    if (mode == kDayMode) {
        last.close = price;
        last.high = static_cast<float>(quote.dayHigh);
        last.low = static_cast<float>(quote.dayLow);
        last.volume = quote.totalVolume;
        return true;
    }
    // The merge leaves volumeCopy alone, so repeated quotes do not pile up: a bar loaded with 5000
    // lots shows 5800 after a quote of 800 and 5900 after one of 900, not 6700.
    const bool holdsToday = RowHoldsDay(last.date, quote.year, quote.month, quote.day);
    dateTexts(last);
    last.close = price;
    last.high = std::max(last.high, static_cast<float>(quote.dayHigh));
    last.low = std::min(last.low, static_cast<float>(quote.dayLow));
    // A week or month bar loaded with today's row in it holds today's lots already.
    if (!holdsToday)
        last.volume = last.volumeCopy + quote.totalVolume;
    return true;
}

} // namespace kama
