// The real-time panel's data: today's one-minute bars built from the live records, the info texts
// of the charts, and the cross-hair that points at one minute.
#include "screens/bigk/BigKChartUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "screens/bigk/BigKInfoTexts.h"
#include "screens/bigk/BigKText.h"
#include "shell/StringPrintf.h"
#include "ui/MarketColours.h"

#include <algorithm>
#include <cstdio>

namespace {

// Four and a half hours, 270 minutes; it caps the keys of the index's minutes, so the last one is
// 09:00 + 16200 s = 13:30.
constexpr int kIndexSessionSeconds = 16200;

// Days since 1970-01-01 of a civil date.
long DaysOf(int year, int month, int day)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    // Days since 1 March: 1 March gives 0 and 1 January gives 306.
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. 1970-01-01 comes out as era 4 and day 135080, and
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// A "YYYY/MM/DD hh:mm:ss" text (seconds optional) as seconds since 1970 in its own time zone, and
// its hour; false when it does not hold a date and time.
bool ReadStamp(const std::string& text, long& seconds, int& hour)
{
    int y = 0, mo = 0, d = 0, mi = 0, s = 0;
    hour = 0;
    // Five fields reach the minutes, so only the seconds may be missing. On failure the caller's
    // seconds keep the value they had.
    if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d", &y, &mo, &d, &hour, &mi, &s) < 5)
        return false;
    seconds = DaysOf(y, mo, d) * 86400 + hour * 3600 + mi * 60 + s;
    return true;
}

// The date of a stamp at the given time of day.
long DayStart(long seconds)
{
    // The second modulo keeps the time of day positive before 1970: -1 has time of day 86399 and
    // gives -86400, not 0.
    return seconds - ((seconds % 86400) + 86400) % 86400;
}

void SetDocument(VC_HTMLViewer* viewer, std::vector<std::string> lines)
{
    if (!viewer)
        return;
    viewer->documentText = std::move(lines);
    viewer->ApplyDocument(false, 0);
}

} // namespace

void BigKChartUI::RebuildInfoTexts(int barIndex)
{
    // An index outside the bars leaves the texts already shown.
    if (barIndex < 0 || barIndex >= static_cast<int>(bars.size()))
        return;
    const KBarRecord& bar = bars[static_cast<std::size_t>(barIndex)];
    // The first bar has no predecessor, so both text builders are handed null for it.
    const KBarRecord* previous = barIndex > 0 ? &bars[static_cast<std::size_t>(barIndex - 1)] : nullptr;
    const BigKOverlays on = OverlaysOn();
    SetDocument(c.Description0, { "<b>", BigKPriceLegend(bar, previous, on), "</b>" });
    SetDocument(c.Description1, { "<b>", BigKFunctionInfo(selectedFunction, bar, previous, on, IsFutureFamily()), "</b>" });
}

// The newest minute is recognised by address, so pass the element of realtimeBars itself; a copy
// would count as an older minute and never turn grey.
void BigKChartUI::BuildRealtimeInfo(const KBarRecord& bar)
{
    // The newest minute's price is the live one: grey while its stream is away. An older minute
    // pointed at is a figure of its own time.
    const bool newest = !realtimeBars.empty() && &bar == &realtimeBars.back();
    const bool old = newest && Looks().Old(LiveSource());
    SetDocument(c.RDescription0, { "<b>", BigKRealtimeInfo(bar, previousClose, IsFutureFamily(), old ? kOldQuoteHex : nullptr), "</b>" });
}

void BigKChartUI::OnStreamLookTurned()
{
    // While the cross-hair is on, the text belongs to the pointed minute and is not replaced by
    // the newest one.
    if (realtimeCrosshairActive || realtimeBars.empty())
        return;
    BuildRealtimeInfo(realtimeBars.back());
}

// Turns liveBars into realtimeBars, then refills both info texts. With no live records it only
// lays out the bare grid and returns before realtimeBars is touched.
void BigKChartUI::BuildRealtimeBars()
{
    if (liveBars.empty()) {
        const int height = c.RealTimePanel ? c.RealTimePanel->GetHeight() : 0;
        realtimePriceLabels.assign(5, AxisLabel {});
        // The step is a whole number of pixels: a height of 203 gives lines at 0, 50, 100, 150 and
        // 200. The texts stay empty, which also keeps the painter from drawing its centre box.
        for (int i = 0; i < 5; ++i)
            realtimePriceLabels[static_cast<std::size_t>(i)].position = i * (height / 4);
        if (!IsFutureFamily()) {
            const int width = c.RealTimePanel ? c.RealTimePanel->GetWidth() : 0;
            realtimeTimeLabels.assign(6, AxisLabel {});
            // Hours 09 to 13 over a session of 4.5 hours: a width of 450 puts them at 0, 100, 200,
            // 300 and 400. The sixth entry is the right edge, without a text.
            for (int i = 0; i < 5; ++i) {
                realtimeTimeLabels[static_cast<std::size_t>(i)].text = StringPrintf("%02d", 9 + i);
                realtimeTimeLabels[static_cast<std::size_t>(i)].position
                    = static_cast<int>(static_cast<float>(i) * static_cast<float>(width) / 4.5f);
            }
            realtimeTimeLabels[5].position = width;
        }
        return;
    }
    realtimeBars.clear();
    long base = 0;
    int hour = 0;
    ReadStamp(liveBars.front().label, base, hour);
    // The first record's date fixes the start for all the others. Stamps carry their own date, so
    // offsets keep growing past midnight.
    base = DayStart(base) + SessionStartSeconds();
    if (IsFutureFamily()) {
        // The session's minute bars one to one, each at the end of its minute; the average over the
        // minutes that traded (one without a trade has no price).
        float closes = 0;
        int priced = 0;
        for (const KBarRecord& live : liveBars) {
            long seconds = 0;
            // The hour limit applies only to a session within one day; one that crosses midnight
            // has valid evening hours.
            if (!ReadStamp(live.label, seconds, hour) || (!SessionCrossesMidnight() && hour > 13))
                continue;
            const long offset = seconds - base;
            KBarRecord bar = live;
            // Rounds up to a whole minute: an offset of 60 stays 60 and 61 becomes 120.
            bar.timeKey = static_cast<int32_t>((offset + 59) / 60 * 60);
            bar.label = TextPart(live.label, 11, 5);
            if (live.close > 0) {
                closes += live.close;
                ++priced;
            }
            // A running mean of the closes, each minute weighing the same: closes of 100, none and
            // 102 give 100, 100 and 101. It is 0 until a minute has a price, and the painter skips
            // such minutes.
            bar.averagePrice = priced > 0 ? closes / static_cast<float>(priced) : 0;
            realtimeBars.push_back(std::move(bar));
        }
    } else {
        // The index's ticks folded into minutes; the first live record only gives the date.
        for (std::size_t i = 1; i < liveBars.size(); ++i) {
            const KBarRecord& tick = liveBars[i];
            long seconds = 0;
            if (!ReadStamp(tick.label, seconds, hour) || hour > 13)
                continue;
            const long offset = seconds - base;
            // A tick counts to the end of its minute: offsets 0 to 59 give 60, and 60 gives 120. A
            // tick exactly at the close would give 16260; the cap folds it into the last minute.
            const int key = static_cast<int>(std::min<long>((offset / 60 + 1) * 60, kIndexSessionSeconds));
            const float price = tick.close;
            if (KBarRecord* bar = FindBarByTimeKey(realtimeBars, key)) {
                bar->high = std::max(bar->high, price);
                bar->low = std::min(bar->low, price);
                bar->close = price;
                bar->volume = tick.volume;
                // The total runs over the whole day, so the latest tick replaces it instead of
                // adding to it; the pass below takes the differences.
                bar->totalAmount = tick.totalAmount;
                ++bar->tickCount;
                bar->tickPriceSum += price;
                continue;
            }
            // The copy brings the close, volume and running total of the minute's first tick.
            KBarRecord bar = tick;
            bar.timeKey = key;
            bar.label = StringPrintf("%02d:%02d", key / 3600 + 9, (key % 3600) / 60);
            bar.open = bar.high = bar.low = price;
            bar.tickCount = 1;
            bar.tickPriceSum = price;
            realtimeBars.push_back(std::move(bar));
        }
        double previousTotal = 0;
        float priceSum = 0;
        int ticks = 0;
        for (KBarRecord& bar : realtimeBars) {
            // Each minute's own share, in units of 100 million: totals of 300 and then 500 million
            // give 3 and 2. This relies on the minutes standing in time order.
            bar.amount = (bar.totalAmount - previousTotal) / 100000000.0;
            previousTotal = bar.totalAmount;
            priceSum += bar.tickPriceSum;
            ticks += bar.tickCount;
            // The mean of all ticks so far, so busy minutes weigh more: two ticks summing to 200
            // and then one at 103 give 100 and 101.
            bar.averagePrice = ticks > 0 ? priceSum / static_cast<float>(ticks) : 0;
        }
    }
    // When every record was skipped, the info texts stay as they were.
    if (realtimeBars.empty())
        return;
    BuildRealtimeInfo(realtimeBars.back());
    BigKDayFigures day;
    day.previousClose = previousClose;
    day.open = openPrice;
    day.high = highPrice;
    day.low = lowPrice;
    day.totalAmount = realtimeBars.back().totalAmount;
    day.quoteAmount = quoteAmount;
    day.estimatedAmount = estimatedAmount;
    day.sessionVolume = quoteCount;
    SetDocument(c.RDescription1, BigKRealtimeDescription(day, IsFutureFamily()));
}

// The full panel wins over the half one; the result can be null when none of the three exists.
VC_Control* BigKChartUI::ShownRealtimePanel() const
{
    for (VC_Control* panel : { c.FullRealPanel, c.HalfRealPanel })
        if (panel && panel->IsVisible())
            return panel;
    return c.RealTimePanel;
}

// Switches the cross-hair on or off. Switching on can fail: in a gap or on a minute without a
// price, the hit test leaves it off.
void BigKChartUI::OnRealtimeDoubleClick(VC_Control*, int, int x, int)
{
    if (realtimeCrosshairActive) {
        realtimeCrosshairActive = false;
        pointedRealtimeBar = -1;
        // After a daily reset there is no minute left to describe.
        if (!realtimeBars.empty())
            BuildRealtimeInfo(realtimeBars.back());
        return;
    }
    pointerX = x;
    HitTestRealtime();
}

void BigKChartUI::OnRealtimePointerMove(VC_Control*, int x, int y)
{
    if (!realtimeCrosshairActive)
        return;
    pointerX = x;
    pointerY = y;
    HitTestRealtime();
}

// Returns pixels per second and hands back the panel's width: 540 pixels over 16200 seconds make 2
// pixels a minute. Without a panel both are 0.
float BigKChartUI::RealtimeScale(float& width) const
{
    // The index's full-screen panel spans the session with its own width.
    const bool full = !IsFutureFamily() && c.FullRealPanel && c.FullRealPanel->IsVisible();
    const VC_Control* panel = full ? c.FullRealPanel : c.RealTimePanel;
    width = panel ? static_cast<float>(panel->GetWidth()) : 0;
    return width / static_cast<float>(std::max(1, SessionLengthSeconds()));
}

// Finds the minute under pointerX; the pointer's height plays no part. Each minute owns half a
// minute's width on either side, and on a shared border the earlier one wins. A return without a
// hit leaves an active cross-hair where it was.
void BigKChartUI::HitTestRealtime()
{
    if (realtimeBars.empty())
        return;
    float width = 0;
    const float scale = RealtimeScale(width);
    const float half = scale * 60 * 0.5f;
    const float pointer = static_cast<float>(pointerX);
    const auto xOf = [scale](const KBarRecord& bar) { return (static_cast<float>(bar.timeKey) + 0.005f) * scale; };
    int hit = -1;
    for (std::size_t i = 0; i < realtimeBars.size(); ++i) {
        const float x = xOf(realtimeBars[i]);
        if (!IsFutureFamily() && (x < 0 || x > width + 0.5f))
            continue;
        if (x - half <= pointer && pointer <= x + half) {
            hit = static_cast<int>(i);
            break;
        }
    }
    if (hit < 0) {
        // Beyond either end the pointer sticks to the last or first minute.
        if (pointer > xOf(realtimeBars.back()))
            hit = static_cast<int>(realtimeBars.size()) - 1;
        else if (pointer < xOf(realtimeBars.front()))
            hit = 0;
        else
            return; // in a gap between minutes
    }
    // A minute without a trade has no price to point at.
    if (realtimeBars[static_cast<std::size_t>(hit)].close <= 0)
        return;
    // The index must be set before SetRealtimeCrosshair, which reads it.
    pointedRealtimeIndex = hit;
    realtimeCrosshairActive = true;
    SetRealtimeCrosshair();
}

void BigKChartUI::SetRealtimeCrosshair()
{
    if (pointedRealtimeIndex < 0 || pointedRealtimeIndex >= static_cast<int>(realtimeBars.size()))
        return;
    const KBarRecord& bar = realtimeBars[static_cast<std::size_t>(pointedRealtimeIndex)];
    float width = 0;
    const float scale = RealtimeScale(width);
    pointedRealtimeBar = pointedRealtimeIndex;
    realtimeCrosshairX = static_cast<int>((static_cast<float>(bar.timeKey) + 0.5f) * scale);
    const VC_Control* shown = ShownRealtimePanel();
    const float height = shown ? static_cast<float>(shown->GetHeight()) : 0;
    const float range = realtimeAxisTop - realtimeAxisBottom;
    // The horizontal line snaps to the minute's close instead of following the pointer. A flat
    // axis puts it at half height, where the painter also draws the price line.
    realtimeCrosshairY
        = range > 0 ? static_cast<int>((realtimeAxisTop - bar.close) * height / range) : static_cast<int>(height / 2);
    realtimeCrosshairPrice = bar.close;
    pointedRealtimeText = bar.label;
}
