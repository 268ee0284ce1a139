// The intraday chart tab's values: the minute points from the page frame, the two range modes of
// the value axis and its labels, the volume axis, the CDP levels, the EMA lines, the cursor's hit
// test and the handlers that re-scale the chart.
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/charts/DetailRowCells.h"

#include "data/GameCenter.h"
#include "data/InstrumentTicks.h"
#include "data/KLineRecords.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "shell/PriceFormat.h"
#include "shell/QuoteReference.h"
#include "ui/QuoteHours.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A starting value above the prices expected: a minimum still equal to it after a scan means that
// no valid price was met.
constexpr float kLowestStart = 999999.0f;
// The data hub's minute-history lists by period: 1, 3, 5, 15, 30, 60.
constexpr std::size_t kFiveMinuteList = 2;
constexpr std::size_t kThirtyMinuteList = 4;

} // namespace

// Copies the frame's prices and derives the automatic range from them. The order matters:
// AutomaticCentre reads referencePrice and quoteLevel, so both must be set before it is called.
// The result waits in rangeTop and rangeBottom until ApplyRangeMode puts it on the axis.
void AnalyseRealtimeChartUI::TakeFrameLevels()
{
    const StockPageHost& frame = *pageFrame;
    quoteLevel = referencePrice = valueHigh = valueLow = 0;
    referencePrice = frame.refPrice;
    limitUp = frame.limitUpPrice;
    limitDown = frame.limitDownPrice;
    quoteLevel = frame.matchValue;
    SubstituteLimits(referencePrice, frame.dayHigh, frame.dayLow, limitUp, limitDown);
    const double centre = AutomaticCentre();
    const double r = AutomaticRangeFraction(centre, frame.dayHigh, frame.dayLow);
    // The fraction is taken to both sides of the centre: a centre of 100 with r = 0.02 gives 102
    // and 98.
    rangeTop = (1 + r) * centre;
    rangeBottom = (1 - r) * centre;
    // A range around the quote level holds the reference too.
    if (centre != referencePrice && referencePrice > 0 && (referencePrice < rangeBottom || referencePrice > rangeTop)) {
        // The range grows evenly on both sides so that the centre stays in the middle. With a
        // centre of 100, a range of 98 to 102 and a reference of 95, d is 5 and the range becomes
        // 95 to 105.
        const double d = std::fabs(referencePrice - centre);
        rangeTop = centre + d;
        rangeBottom = centre - d;
    }
}

// Sets the axis back to the mode's own range and centre, then lets ComputeValueRange stretch it to
// the prices. It relies on the levels that TakeFrameLevels has stored.
void AnalyseRealtimeChartUI::ApplyRangeMode()
{
    // A stock without a reference has no limits to scale to: its axis is the automatic one.
    const bool limits = IsDown(c.modeButton) && HasReference(referencePrice);
    if (limits) {
        valueHigh = limitUp;
        valueLow = limitDown;
    } else {
        valueHigh = rangeTop;
        valueLow = rangeBottom;
    }
    valueCentre = limits ? referencePrice : AutomaticCentre();
    ComputeValueRange();
}

double AnalyseRealtimeChartUI::AutomaticCentre() const
{
    // A quote level of 0 (no match yet) is no centre; without a reference the day's own prices are.
    if (config.centreOnQuoteLevel && quoteLevel > 0)
        return quoteLevel;
    const StockPageHost& frame = *pageFrame;
    return AxisCentre(referencePrice, frame.dayHigh, frame.dayLow, frame.lastPrice);
}

// The test is for a reference, but the comparison is with the axis centre, which can be the quote
// level instead. Without a reference every value counts as level.
int AnalyseRealtimeChartUI::SideOfCentre(double value) const
{
    if (!HasReference(referencePrice))
        return 0;
    // Decided in whole hundredths: a minute's close kept as a float (40.80 as 40.7999...) at the
    // centre is at it, not below it.
    return SideOfReference(value, valueCentre);
}

void AnalyseRealtimeChartUI::LoadMinutePoints()
{
    const StockPageHost& frame = *pageFrame;
    TakeFrameLevels();
    minutePoints.clear();
    // The points are already cleared here, so ComputeValueRange returns at once and only the
    // starting range and centre are set. The real measuring follows below, when the new minutes
    // are in.
    ApplyRangeMode();
    minutePoints.reserve(frame.minuteBars.size());
    // The sum is kept in 64 bits and clamped only when stored, so a huge day's total stops at the
    // 32-bit limit instead of wrapping to a negative number.
    int64_t running = 0;
    for (const MinuteBar& bar : frame.minuteBars) {
        MinutePoint& point = minutePoints.emplace_back();
        point.key = bar.rawTime;
        point.timeText = bar.time;
        point.open = bar.open;
        point.high = bar.high;
        point.low = bar.low;
        point.close = bar.close;
        point.volume = bar.volume;
        point.seconds = bar.seconds;
        point.averagePrice = bar.averagePrice;
        point.ma5 = bar.ma5;
        point.ma10 = bar.ma10;
        point.ma20 = bar.ma20;
        running += bar.volume;
        point.totalVolume = static_cast<int32_t>(std::clamp<int64_t>(running, INT32_MIN, INT32_MAX));
    }
    // A negative time marks the live point as absent; MeasureTimeAxis and BuildInfoLine both test
    // for it. The live point of the stock shown before must not outlast its minutes.
    livePoint.seconds = -1;
    std::printf("%s: %s with %zu minutes\n", GetClassName().c_str(), frame.GetCurrentSymbol().c_str(), minutePoints.size());
    std::fflush(stdout);
    if (!minutePoints.empty()) {
        MeasureTimeAxis();
        ComputeValueRange();
    } else {
        ClearValueAxis();
    }
}

void AnalyseRealtimeChartUI::MeasureTimeAxis()
{
    chartWidth = c.realTimePanel ? static_cast<float>(c.realTimePanel->GetWidth()) : 0;
    const int32_t newest = livePoint.seconds >= 0 ? livePoint.seconds : minutePoints.empty() ? 0 : minutePoints.back().seconds;
    // The width is shared by the minutes so far, but by no fewer than 45, so the first minutes are
    // not stretched across the panel. At 450 pixels, a newest time of 600 seconds counts 11
    // minutes and still gives 10 pixels each, while 5400 seconds counts 91 and gives about 4.9.
    minuteStep = chartWidth / static_cast<float>(std::max(45, newest / 60 + 1));
}

void AnalyseRealtimeChartUI::ClearValueAxis()
{
    // No range yet (the stock's minutes have not come): the price axis stays blank rather than
    // reading 0 on every row.
    valueAxisLabels.clear();
    volumeAxisMax = 0;
}

// Measures the points and the shown overlay lines, stretches the axis to hold them, then rebuilds
// the price labels and the volume scale. It starts from the valueHigh, valueLow and valueCentre
// already there, so ApplyRangeMode must have set them.
void AnalyseRealtimeChartUI::ComputeValueRange()
{
    if (minutePoints.empty())
        return;
    int32_t largestVolume = 0;
    float highest = 0;
    float lowest = kLowestStart;
    int highestIndex = -1;
    int lowestIndex = -1;
    const int count = PointCount();
    for (int i = 0; i < count; ++i) {
        const MinutePoint& point = PointAt(i);
        largestVolume = std::max(largestVolume, point.volume);
        // A price of 0 or less is no price: it neither draws nor scales.
        if (point.high > 0 && point.high > highest) {
            highest = point.high;
            highestIndex = i;
        }
        if (point.low > 0 && point.low < lowest) {
            lowest = point.low;
            lowestIndex = i;
        }
    }
    // The overlays are added after the scan, so they can stretch the axis while highestIndex and
    // lowestIndex still name the minutes with the real extreme prices.
    WidenValueRange(highest, lowest);

    const double centre = valueCentre;
    double top = centre;
    double bottom = centre;
    if (highest > 0 && lowest < kLowestStart) {
        const double up = std::fabs(highest - centre);
        const double down = std::fabs(lowest - centre);
        // The larger distance from the centre is used on both sides. With a centre of 100, a high
        // of 103 and a low of 98, the distances are 3 and 2, so the axis must reach from 97 to
        // 103.
        if (up > down) {
            top = centre + up;
            bottom = centre - up;
        } else if (down > up) {
            top = centre + down;
            bottom = centre - down;
        } else {
            top = highest;
            bottom = lowest;
        }
        // In limit mode the ends stay at the limits unless the configuration lets prices and
        // overlays push them out.
        if (!IsDown(c.modeButton) || config.widenInLimitMode) {
            valueHigh = std::max(valueHigh, top);
            valueLow = std::min(valueLow, bottom);
        }
    }
    // The automatic axis steps by whole ticks; the limit axis keeps the limits at its ends.
    // Steps and labels on the instrument's own ticks (an ETF's prices keep two decimals).
    const TickTable ticks = TickTableOf(pageFrame->GetCurrentSymbol());
    if (!IsDown(c.modeButton))
        RoundAxisStepsToTicks(valueCentre, valueHigh, valueLow, ticks);
    GetPriceFormat(static_cast<float>(top), priceFormat, ticks);
    const std::vector<std::string> texts = ValueAxisTexts(valueHigh, valueCentre, valueLow, priceFormat);
    valueAxisLabels.clear();
    for (const std::string& text : texts)
        valueAxisLabels.push_back({ text, 0 });
    if (largestVolume > 0) {
        ScaleVolumeAxes(largestVolume);
        highestMinute = highestIndex;
        lowestMinute = lowestIndex;
        ResetCursor();
    } else {
        volumeAxisMax = 0;
    }
}

void AnalyseRealtimeChartUI::ScaleVolumeAxes(int32_t largestVolume)
{
    volumeAxisMax = RoundVolumeAxis(largestVolume);
}

// Both arguments are read and changed in place. Values of 0 or less are left out because they mean
// no level, and a single one would drag the low end of the axis down to 0.
void AnalyseRealtimeChartUI::WidenValueRange(float& highest, float& lowest) const
{
    // Only the outermost levels, AH and AL, are needed, since the other three lie between them. A
    // hidden button does not count even if it is down.
    if (c.cdpButton && c.cdpButton->IsVisible() && IsDown(c.cdpButton)) {
        if (cdpAH > 0)
            highest = std::max(highest, cdpAH);
        if (cdpAL > 0)
            lowest = std::min(lowest, cdpAL);
    }
    const auto widenBy = [&](const std::vector<EmaPoint>& line) {
        for (const EmaPoint& point : line) {
            if (point.value > 0) {
                highest = std::max(highest, point.value);
                lowest = std::min(lowest, point.value);
            }
        }
    };
    if (IsChecked(c.todayCheckBoxes[3]))
        widenBy(ema5Points);
    if (IsChecked(c.todayCheckBoxes[4]))
        widenBy(ema30Points);
}

// Finds the latest day candle that is not from the quote's day and copies it out. It returns
// false, leaving the argument untouched, when there is no full date in the match time, no hub,
// another stock's list, or no earlier candle.
bool AnalyseRealtimeChartUI::FindPreviousDay(PreviousDay& day) const
{
    const std::string& matchTime = pageFrame->matchTime;
    GameCenter* hub = CurrentHub();
    if (matchTime.size() < 10 || !hub)
        return false;
    const std::string today = matchTime.substr(0, 10);
    // The previous trading day: the latest candle that is not today's.
    RefPtr<GameCenter::CandleChartData> previous;
    {
        // The lock covers only the search. The RefPtr keeps the chosen candle alive after the
        // block ends, even if the list is refilled meanwhile.
        auto& list = hub->dayKLineList;
        CS_AutoLock guard(list.lock);
        if (list.key != pageFrame->GetCurrentSymbol())
            return false;
        for (const auto& candle : list.records) {
            if (!candle || candle->date.size() < 8 || SlashDate(candle->date) == today)
                continue;
            // Dates are compared as text, which matches calendar order as long as they are written
            // year first with fixed width. The list itself may be in any order.
            if (!previous || candle->date > previous->date)
                previous = candle;
        }
    }
    if (!previous)
        return false;
    day.date = previous->date;
    day.open = previous->open;
    day.high = previous->high;
    day.low = previous->low;
    day.close = previous->close;
    // The day rows' 5-, 10- and 20-day averages.
    day.averages = { previous->value1, previous->value2, previous->value3 };
    return true;
}

std::string AnalyseRealtimeChartUI::QuoteDay() const
{
    const std::string& matchTime = pageFrame->matchTime;
    return matchTime.size() >= 10 ? matchTime.substr(0, 10) : std::string();
}

// Tells whether the hub's day candles can be used for the given day: they must belong to the
// current stock, and either be already noted for that day in dayCandlesDay or contain a candle of
// it.
bool AnalyseRealtimeChartUI::DayCandlesServe(const std::string& day) const
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return false;
    auto& list = hub->dayKLineList;
    CS_AutoLock guard(list.lock);
    if (list.records.empty() || list.key != pageFrame->GetCurrentSymbol())
        return false;
    if (dayCandlesDay == day)
        return true;
    return std::any_of(list.records.begin(), list.records.end(),
        [&](const auto& candle) { return candle && SlashDate(candle->date) == day; });
}

void AnalyseRealtimeChartUI::ClearDayLevels()
{
    cdpAH = cdpNH = cdpCDP = cdpNL = cdpAL = 0;
}

// The levels are zeroed first, so a failed search leaves none, and the information line and the
// axis then skip them.
bool AnalyseRealtimeChartUI::TakePreviousDayCdp(PreviousDay& previous)
{
    cdpAH = cdpNH = cdpCDP = cdpNL = cdpAL = 0;
    // The levels stand for the quote's day once the stock's candles have been read for it.
    if (GameCenter* hub = CurrentHub()) {
        CS_AutoLock guard(hub->dayKLineList.lock);
        if (hub->dayKLineList.key == pageFrame->GetCurrentSymbol())
            cdpDay = QuoteDay();
    }
    if (!FindPreviousDay(previous))
        return false;
    // The leading :: is needed: inside the class the plain name finds the member function, which
    // takes no arguments.
    const CdpLevels levels = ::ComputeCdpLevels(previous.high, previous.low, previous.close);
    cdpAH = levels.ah;
    cdpNH = levels.nh;
    cdpCDP = levels.cdp;
    cdpNL = levels.nl;
    cdpAL = levels.al;
    return true;
}

// The axis is measured again only when new levels were found.
void AnalyseRealtimeChartUI::ComputeCdpLevels()
{
    PreviousDay previous;
    if (TakePreviousDayCdp(previous))
        ComputeValueRange();
}

namespace {

// Today's EMA line of a minute-history list, or false when the list is not the stock's.
bool MinuteEmaLine(LockedRecordList<GameCenter::MinK>& list, const std::string& symbol, const std::string& today,
    float alpha, std::vector<EmaPoint>& line)
{
    // The keys and closes are copied under the lock and the line is computed after it is released,
    // so the list is held only briefly.
    std::vector<std::string> keys;
    std::vector<float> closes;
    {
        CS_AutoLock guard(list.lock);
        if (list.key != symbol)
            return false;
        keys.reserve(list.records.size());
        closes.reserve(list.records.size());
        for (const auto& bar : list.records) {
            // A null bar still adds an empty key and a close of 0, which keeps the two vectors the
            // same length and each close beside its own key.
            keys.push_back(bar ? bar->date : std::string());
            closes.push_back(bar ? bar->close : 0.0f);
        }
    }
    line = BuildMinuteEmaLine(keys, closes, today, alpha);
    return true;
}

} // namespace

// Replaces the line and re-scales the axis, because the new values may lie beyond it. If the
// session has not opened or the list belongs to another stock, the old points stay as they are.
void AnalyseRealtimeChartUI::BuildEma5Points()
{
    GameCenter* hub = CurrentHub();
    // Before the session the lists still hold yesterday as their last day.
    if (!hub || IsBeforeTheOpen(QuoteHoursNow()))
        return;
    // Takes the date part of the match time; unlike QuoteDay, a shorter text is passed on as it
    // stands rather than as an empty one.
    const std::string today = pageFrame->matchTime.substr(0, std::min<std::size_t>(10, pageFrame->matchTime.size()));
    if (MinuteEmaLine(hub->minuteKLineLists[kFiveMinuteList], pageFrame->GetCurrentSymbol(), today, config.emaAlpha, ema5Points))
        ComputeValueRange();
}

void AnalyseRealtimeChartUI::BuildEma30Points()
{
    GameCenter* hub = CurrentHub();
    if (!hub || IsBeforeTheOpen(QuoteHoursNow()))
        return;
    const std::string today = pageFrame->matchTime.substr(0, std::min<std::size_t>(10, pageFrame->matchTime.size()));
    if (MinuteEmaLine(hub->minuteKLineLists[kThirtyMinuteList], pageFrame->GetCurrentSymbol(), today, config.emaAlpha, ema30Points))
        ComputeValueRange();
}

// Turns the pointer's place into a minute index and a detail row index, then has BuildInfoLine
// refresh the texts for both. A negative pointer coordinate means there is nothing to test, and
// the last choice stays.
void AnalyseRealtimeChartUI::HitTestCursor()
{
    if (minutePoints.empty() || pointerX < 0 || pointerY < 0 || !c.realTimePanel)
        return;
    const float width = static_cast<float>(c.realTimePanel->GetWidth());
    const float scale = width / static_cast<float>(config.daySeconds);
    // Half the width of a bar that fills three quarters of its minute, the width DrawNetFundsPanel
    // draws. With 540 pixels for 16200 seconds, a minute is 2 pixels, the bar 1.5 and this half
    // 0.75.
    const float half = scale * 60 * 0.75f * 0.5f;
    // Expects ascending times. A pointer on a bar picks it, and one in a gap picks the bar to its
    // left: with bars at 100 and 102 and a half width of 0.75, pointer 101 misses the first, lies
    // left of the second and gives index 0.
    const auto scan = [&](int count, const auto& secondsOf, float left, float limit, int32_t& chosen) {
        const float pointer = static_cast<float>(pointerX);
        float lastX = -1;
        for (int i = 0; i < count; ++i) {
            const float x = (static_cast<float>(secondsOf(i)) + 0.005f) * scale + left;
            if (x < 0 || x > limit + 0.5f)
                continue;
            lastX = x;
            if (pointer >= x - half && pointer <= x + half) {
                chosen = i;
                return;
            }
            if (pointer < x - half) {
                chosen = std::max(i - 1, 0);
                return;
            }
        }
        // Right of the last visible bar the newest entry is chosen. If no entry fell inside the
        // limits, lastX is still -1 and the old choice is kept.
        if (lastX >= 0 && pointer > lastX)
            chosen = count - 1;
    };
    scan(static_cast<int>(minutePoints.size()), [this](int i) { return minutePoints[static_cast<std::size_t>(i)].seconds; },
        0.0f, width, cursorMinute);
    // The rows have their own times and count, so they are scanned separately; a minute's index
    // need not match a row's. This scan uses the chart's left offset and the width stored by
    // MeasureTimeAxis.
    if (!detailRows.empty()) {
        scan(static_cast<int>(detailRows.size()), [this](int i) { return detailRows[static_cast<std::size_t>(i)].seconds; },
            chartLeft, chartWidth, cursorDetailRow);
    }
    BuildInfoLine();
}

void AnalyseRealtimeChartUI::OnTodayCheckBox()
{
    ComputeValueRange();
    // ComputeValueRange resets the cursor only when some minute has volume, so it is done here for
    // the other cases too.
    ResetCursor();
}

void AnalyseRealtimeChartUI::OnCdpButton()
{
    // Starting again from the mode's own range lets the axis shrink when the button is released;
    // ComputeValueRange alone would keep the earlier stretch.
    ApplyRangeMode();
    ResetCursor();
}

void AnalyseRealtimeChartUI::ClearDetailRows()
{
    detailRows.clear();
    // The scales go with the rows: no band keeps the figures of the stock shown before.
    ComputeDetailMaxima();
}

// Must run after each change of the rows, since DrawBigPanel and DrawNetFundsPanel size their bars
// and line by these maxima.
void AnalyseRealtimeChartUI::ComputeDetailMaxima()
{
    cellMaxima = DetailRowCellScales(detailRows);
    netFundsMax = 0;
    for (const DetailRow& row : detailRows)
        netFundsMax = std::max(netFundsMax, std::fabs(row.flowAmountSum));
    // The rate's scale is fixed, not measured, and DrawNetFundsPanel divides by it unchecked, so
    // it must not be 0. A rate of 25 fills a quarter of the half band.
    netFlowPercentScale = 100;
    // The picked row may not exist among the new rows, so the cursor starts afresh.
    ResetCursor();
}
