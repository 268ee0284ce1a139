// The swing-band tab's bars: the 30-minute bars from the data hub's history with the product's EMA,
// the newest bar kept live from the stock's last trade, the long/short strategy marks and the value
// range of the bars in view.
#include "screens/klinetab/AnalyseTavWavebandUI.h"

#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/AxisScale.h"
#include "shell/BarWindow.h"
#include "shell/FormatTemplate.h"
#include "shell/PriceFormat.h"
#include "shell/RunningShare.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t kThirtyMinuteList = 4; // the hub's minute lists: 1, 3, 5, 15, 30, 60
constexpr std::size_t kThirtyMinuteEma = 2;  // the hub's EMA lists: EMA23, 5-minute, 30-minute
// The length of the trading day counted from 09:00: 16200 seconds is four and a half hours, so
// UpdateLiveBar ends its last bar at 13:30.
constexpr int kDaySeconds = 16200;
// The length of one bar in seconds; UpdateLiveBar rounds a trade's time up to a multiple of it.
constexpr int kHalfHour = 1800;
// A history key: the date's eight digits and the bar's "hhmm".
constexpr std::size_t kKeyLength = 12;
constexpr std::size_t kDayLength = 10; // "YYYY/MM/DD" at the front of dayKeyText

// The test on from is needed because substr throws when its start lies past the end. A count that
// reaches beyond the end is simply cut short.
std::string Piece(const std::string& key, std::size_t from, std::size_t count)
{
    return from < key.size() ? key.substr(from, count) : std::string();
}

// Texts shorter than a full date match nothing, not even each other, so a bar with an incomplete
// day text never continues another bar's day total.
bool SameDay(const std::string& a, const std::string& b)
{
    return a.size() >= kDayLength && b.size() >= kDayLength && a.compare(0, kDayLength, b, 0, kDayLength) == 0;
}

} // namespace

void AnalyseTavWavebandUI::ClearBars()
{
    bars.clear();
    pendingInfoBar = -1;
}

// Rebuilds the whole series from the hub's list, then lets UpdateLiveBar extend it with the last
// trade. Without a hub, or while the list is held for another stock, it returns before ClearBars,
// so the bars already there stay as they are.
void AnalyseTavWavebandUI::BuildBars()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    auto& list = hub->minuteKLineLists[kThirtyMinuteList];
    {
        CS_AutoLock guard(list.lock);
        if (list.key != symbol)
            return;
    }
    auto& emaList = hub->emaLists[kThirtyMinuteEma];
    // The averages name the stock their reply was for: another stock's are not drawn on these bars.
    const bool emaHeld = !symbol.empty() && KeyIs(emaList, symbol);
    ClearBars();
    std::string lastDay;
    for (std::size_t k = 0; k < static_cast<std::size_t>(list.Count()); ++k) {
        const RefPtr<GameCenter::MinK> record = list.At(k);
        // A key too short to hold a date and a time names no bar.
        if (!record || record->date.size() < kKeyLength)
            continue;
        const std::string& key = record->date;
        const std::string y = Piece(key, 0, 4), m = Piece(key, 4, 2), d = Piece(key, 6, 2), h = Piece(key, 8, 2),
                          mi = Piece(key, 10, 2);
        WavebandBarRecord bar;
        bar.date = key;
        bar.label = h + ":" + mi;
        bar.dateLabel2 = y + "/" + m + "/" + d + " " + h + ":" + mi;
        // Only the first bar of a day gets a periodLabel. The drawing code takes a filled
        // periodLabel as the place for a day separator, so filling it on other bars would draw
        // lines in the middle of a day.
        if (m + d != lastDay)
            bar.periodLabel = m + "/" + d + " " + h + ":" + mi;
        lastDay = m + d;
        bar.dateLabel = GetString(106, std::atoi(m.c_str()), std::atoi(d.c_str())) + " " + h + ":" + mi;
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.volume = record->volume;
        bar.volumeCopy = record->volume;
        // volumeCopy is the day's running total: volumes of 300, 200 and 100 give 300, 500 and
        // 600. The new bar is not in the vector yet, so back() is still the bar before it, and a
        // new day starts again from its own volume.
        if (!bars.empty() && SameDay(bars.back().dateLabel2, bar.dateLabel2))
            bar.volumeCopy += bars.back().volumeCopy;
        // The average is looked up by the bar's own key. A bar without one keeps the default of
        // the record, and the code that scales and draws accepts only values above 0.
        if (emaHeld) {
            if (const RefPtr<GameCenter::EmaData> ema = emaList.FindByKey(key))
                bar.ema23 = ema->value;
        }
        bars.push_back(std::move(bar));
    }
    pendingInfoBar = -1;
    // The live bar comes before the window is fitted because it may append a bar, and the scroll
    // range and slot width depend on the final count.
    UpdateLiveBar();
    if (bars.empty())
        return;
    windowSlots = kWindow;
    FitWindowToBars();
    RefreshLastBarInfo();
}

// Settles the number of bars in view, then the slot width, then the scroll position, and rescales
// last because the price range is measured over the slots those three decide.
void AnalyseTavWavebandUI::FitWindowToBars()
{
    const int n = static_cast<int>(bars.size());
    if (n == 0)
        return;
    visibleCount = BarsInWindow(windowSlots, n);
    if (chartPanel)
        barWidth = BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, visibleCount);
    if (scrollBar0) {
        scrollBar0->SetMin(0);
        // The position is the index of a first bar, so 100 bars with 60 in view give positions 0
        // to 40. With fewer bars than slots the maximum stays at 0.
        scrollBar0->SetMax(std::max(0, n - visibleCount));
        // Without holdPosition the view jumps to the newest bars. A held position is moved only
        // when the series has become too short for it.
        if (!holdPosition || scrollBar0->GetPosition() > scrollBar0->GetMax())
            scrollBar0->SetPosition(scrollBar0->GetMax());
    }
    RescaleVisibleRange();
}

// Merges the stock's last trade into the newest bar or starts the next one. It returns true only
// when a bar was changed or added; the reference price is refreshed even when it returns false.
bool AnalyseTavWavebandUI::UpdateLiveBar()
{
    referencePrice = pageFrame->refPrice;
    if (bars.empty() || !IsTaiwanTimeAtOrAfter(9, 0))
        return false;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    Subscriptions().Quote(symbol);
    DravelStock* stock = Subscriptions().Stock(symbol);
    if (!stock || stock->IsEmpty() || !stock->todayMatch || stock->preOpenMatch)
        return false;
    double price = 0, open = 0, bid = 0, ask = 0;
    int tickVolume = 0, volume = 0;
    std::string time;
    if (!stock->GetLastTick(price, tickVolume, volume, open, time, bid, ask))
        return false;
    int y = 0, mo = 0, d = 0, hr = 0, mi = 0, se = 0;
    std::sscanf(time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &y, &mo, &d, &hr, &mi, &se);
    const std::string day = GetString(107, y, mo, d);
    const int seconds = (hr - 9) * 3600 + mi * 60 + se;
    // Bars are named by the time they end. A trade at 10:10:00 is 4200 seconds in, 4200 / 1800 is
    // 2, and (2 + 1) * 1800 is 5400, which is 10:30. A trade at exactly 10:00:00 also goes to the
    // 10:30 bar, and from 13:30 on everything stays in the 13:30 bar.
    const int end = seconds >= kDaySeconds ? kDaySeconds : (seconds / kHalfHour + 1) * kHalfHour;
    const int endHour = end / 3600 + 9;
    const int endMinute = (end % 3600) / 60;
    const std::string shortTime = GetString(109, endHour, endMinute);
    // This text is compared with dateLabel2 for equality, so presets 107 and 109 must give the
    // same layout BuildBars writes; any difference would start a new bar at each update.
    const std::string dayKey = day + " " + shortTime;
    // The history's key of that half hour: the date's digits and "hhmm".
    const std::string key = GetString(108, y, mo, d) + StringPrintf("%02d%02d", endHour, endMinute);
    const auto p = static_cast<float>(price);
    WavebandBarRecord& newest = bars.back();
    // A trade belonging to a half hour before the newest bar changes nothing, which keeps the
    // series in time order.
    if (IsBehindNewestBar(newest.dateLabel2, dayKey))
        return false;
    if (newest.dateLabel2 != dayKey) {
        // A new half hour began.
        WavebandBarRecord bar;
        // The date key of the new bar stays empty, so ApplyStrategyMarks looks up no marks for it,
        // and its periodLabel stays empty too, so it draws no separator.
        bar.label = shortTime;
        bar.dateLabel = day;
        bar.dateLabel2 = dayKey;
        bar.open = bar.high = bar.low = bar.close = p;
        bar.volumeCopy = volume;
        // The feed's volume is the day's total, so the bar's own part is worked out against the
        // total up to the bar before. On a new day there is nothing before it and the whole total
        // counts.
        bar.volume = newest.dateLabel2.compare(0, kDayLength, day) == 0 ? RunningShare(volume, newest.volumeCopy) : volume;
        // newest refers into bars and push_back may move the elements, so it must not be used
        // after this line; the code below goes through back() instead.
        bars.push_back(std::move(bar));
    } else {
        newest.label = shortTime;
        newest.dateLabel2 = dayKey;
        newest.close = p;
        newest.high = std::max(newest.high, p);
        newest.low = std::min(newest.low, p);
        newest.volumeCopy = volume;
        // Here the bar before the newest one supplies the earlier total, since the newest bar's
        // own volumeCopy was just overwritten.
        const std::size_t n = bars.size();
        newest.volume = n > 1 && bars[n - 2].dateLabel2.compare(0, kDayLength, day) == 0
            ? RunningShare(volume, bars[n - 2].volumeCopy)
            : volume;
    }
    if (GameCenter* hub = CurrentHub(); hub && KeyIs(hub->emaLists[kThirtyMinuteEma], symbol)) {
        if (const RefPtr<GameCenter::EmaData> ema = hub->emaLists[kThirtyMinuteEma].FindByKey(key))
            bars.back().ema23 = ema->value;
    }
    // The pointer handler runs again at the stored position because the bar under the crosshair
    // may have just changed.
    if (crosshairShown)
        OnChartPointerMove(pointerX, pointerY);
    return true;
}

// Sets the marks of every bar afresh, so it can be repeated after each reply or rebuild. While
// either list belongs to another stock, all marks end at 0.
void AnalyseTavWavebandUI::ApplyStrategyMarks()
{
    GameCenter* hub = CurrentHub();
    // The lists hold another stock's marks until this stock's reply comes (a late reply for the stock
    // shown before names that stock).
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const bool held = hub && !symbol.empty() && KeyIs(hub->longMatchList, symbol) && KeyIs(hub->shortBuySellLogList, symbol);
    if (held) {
        std::printf("%s: long/short marks of %s on %zu bars\n", GetClassName().c_str(), pageFrame->GetCurrentSymbol().c_str(),
            bars.size());
        std::fflush(stdout);
    }
    // The last long mark seen, handed on to later bars. Marks of none, 903, none, none, 904, none
    // give longState 0, 0, 1, 1, 0, 2: the marked bar itself shows its star instead of a state.
    uint8_t carried = 0;
    for (WavebandBarRecord& bar : bars) {
        bar.longMark = bar.shortMark = bar.shortLogMark = 0;
        bar.longState = carried;
        if (!held || bar.date.empty())
            continue;
        if (const RefPtr<GameCenter::MatchLongShort> match = hub->longMatchList.FindByKey(bar.date)) {
            if (match->strategy_ids == "903" || match->strategy_ids == "904") {
                carried = match->strategy_ids == "903" ? 1 : 2;
                bar.longMark = carried;
                bar.longState = 0;
            }
        }
        if (const RefPtr<GameCenter::ShortSellBuyLog> log = hub->shortBuySellLogList.FindByKey(bar.date)) {
            const int c = log->strategyId;
            if (c == 905 || c == 906) {
                if (log->status == 1)
                    bar.shortMark = c == 905 ? 1 : 2;
                else
                    bar.shortLogMark = 1;
            }
        }
    }
    // The summary reads the marks of the bars, so it follows the loop.
    BuildSignalSummary();
}

void AnalyseTavWavebandUI::RescaleVisibleRange()
{
    if (bars.empty())
        return;
    const int p = FirstVisibleBar();
    const float w = barWidth;
    const float width = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0;
    // The low values start above and the high values below usual prices, so the first bar measured
    // replaces them. If no bar is measured, hi stays below lo, which the test after the loop
    // recognises.
    float lo = 999999, hi = 0, highest = 0, lowest = 999999;
    int largestVolume = 0;
    maxHighSlot = minLowSlot = 0;
    for (int i = 0; i < visibleCount && p + i < static_cast<int>(bars.size()); ++i) {
        if (!SlotShown(i, width))
            continue;
        const WavebandBarRecord& bar = bars[static_cast<std::size_t>(p + i)];
        largestVolume = std::max(largestVolume, bar.volume);
        if (bar.high > highest) {
            highest = bar.high;
            maxHighSlot = i;
        }
        if (bar.low < lowest) {
            lowest = bar.low;
            minLowSlot = i;
        }
        hi = std::max(hi, bar.high);
        lo = std::min(lo, bar.low);
        // An average of 0 means there is none; counting it would pull the low end of the axis down
        // to 0.
        if (bar.ema23 > 0) {
            hi = std::max(hi, bar.ema23);
            lo = std::min(lo, bar.ema23);
        }
    }
    (void)w;
    if (hi < lo) {
        // Nothing in view measured.
        hi = lo = 0;
    }
    const float mid = (lo + hi) / 2;
    float half = NiceAxisLimit(hi - lo) / 2;
    // A flat window still spans a range, so that every division by it holds.
    if (!(half > 0))
        half = std::max(mid * 0.01f, 0.05f);
    priceTop = mid + half;
    priceBottom = mid - half;
    std::string format;
    GetPriceFormat(priceTop, format);
    // Six labels bound five equal steps, the first at the top price. With a height of 300 they lie
    // at 0, 60, 120, 180, 240 and 300.
    priceAxisLabels.resize(6);
    const float step = (priceTop - priceBottom) / 5;
    const float height = chartPanel ? static_cast<float>(chartPanel->GetHeight()) : 0;
    for (int k = 0; k < 6; ++k) {
        AxisLabel& label = priceAxisLabels[static_cast<std::size_t>(k)];
        label.text = FormatTemplate(format, { static_cast<double>(priceTop - static_cast<float>(k) * step) });
        label.position = static_cast<int>(height * static_cast<float>(k) * step / (priceTop - priceBottom));
    }
    // The top always lies above the largest volume: 2500 gives 3000, 3000 gives 4000, and no
    // volume at all gives 100, so the volume scale is not 0 after this.
    const int unit = largestVolume >= 1000 ? 1000 : 100;
    volumeTop = largestVolume + unit - largestVolume % unit;
}

// A slot counts as shown when any part of it touches the width. With slots 10 wide, slot 3 covers
// 30 to 40 and is still shown at a width of 30.
bool AnalyseTavWavebandUI::SlotShown(int slot, float width) const
{
    const float c = (static_cast<float>(slot) + 0.5f) * barWidth;
    return c + barWidth / 2 >= 0 && c - barWidth / 2 <= width;
}
