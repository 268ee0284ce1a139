/*
 * Turns the newest day candles into bars ready for drawing and works out the price, volume and net
 * axes for them. BuildChipsBars makes the bars, after which FoldLiveQuote brings the last one up
 * to the live quote and ApplyBranchRows lays a branch's trades over them. ComputeChipsScales reads
 * the result, so it has to run again after either of these changes the bars. Dates stay
 * eight-digit texts throughout, which lets ranges and days be compared as plain strings.
 */
#include "screens/chips/ChipsBars.h"

#include "data/KLineRecords.h"
#include "Plinth/base/TextConvert.h"
#include "shell/AxisScale.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kShortDateText = 106;
constexpr int kLongDateText = 103;
constexpr int kFullDateText = 107;
constexpr int kIntegerText = 16;
constexpr std::array<std::size_t, 4> kAveragePeriods { 5, 10, 20, 60 };

// The text must reach at least to first, as substr throws beyond its end; the callers pass dates
// already checked for eight characters.
int NumberAt(const std::string& text, std::size_t first, std::size_t length)
{
    int value = 0;
    ExtractInt(text.substr(first, length), value);
    return value;
}

bool InRange(const std::string& date, const std::string& start, const std::string& end)
{
    // Text order equals date order here because the digits run year, month, day at fixed widths.
    return start <= date && date <= end;
}

// "MM/DD" of an eight-digit date; a shorter text as it is.
std::string MonthDay(const std::string& date)
{
    return date.size() >= 8 ? date.substr(4, 2) + "/" + date.substr(6, 2) : date;
}

std::string LotsAndPrice(uint32_t shares, float price)
{
    // Whole lots and the average price: 12,500 shares at 34.5 read "12(34.50)". The text is cut to
    // 31 characters.
    std::string text = StringPrintf("%d(%.2f)", static_cast<int>(shares / 1000), static_cast<double>(price));
    if (text.size() > 31)
        text.resize(31);
    return text;
}

} // namespace

std::vector<ChipsBar> BuildChipsBars(LockedRecordList<GameCenter::CandleChartData>& candles, const std::string& rangeStart,
    const std::string& rangeEnd)
{
    std::vector<ChipsBar> bars;
    const int count = candles.Count();
    // Of 130 candles the first 10 are passed over. A candle skipped in the loop is not replaced by
    // an older one, so there can be fewer than 120 bars.
    const int first = count < kChipsBarCount ? 0 : count - kChipsBarCount;
    int previousYear = 0, previousMonth = 0;
    for (int i = first; i < count; ++i) {
        RefPtr<GameCenter::CandleChartData> candle = candles.At(static_cast<std::size_t>(i));
        if (!candle || candle->date.size() < 8)
            continue;
        ChipsBar bar;
        bar.date = candle->date;
        const int year = NumberAt(bar.date, 0, 4), month = NumberAt(bar.date, 4, 2), day = NumberAt(bar.date, 6, 2);
        // The first bar gets its month, since previousMonth starts at 0 and previousYear at 0
        // holds the year back. Going from 20240131 to 20240201 marks "02", and from 20231229 to
        // 20240102 marks "2024".
        if (month != previousMonth) {
            bar.axisLabel = bar.date.substr(4, 2);
            if (previousYear > 0 && year != previousYear)
                bar.axisLabel = bar.date.substr(0, 4);
        }
        previousYear = year;
        previousMonth = month;
        bar.shortDate = GetString(kShortDateText, month, day);
        bar.longDate = GetString(kLongDateText, year, month, day);
        bar.fullDate = GetString(kFullDateText, year, month, day);
        bar.open = candle->open;
        bar.high = candle->high;
        bar.low = candle->low;
        bar.close = candle->close;
        bar.volume = candle->volume;
        bar.inRange = InRange(bar.date, rangeStart, rangeEnd);
        bars.push_back(std::move(bar));
    }
    // A second pass over the finished bars. The averages see just this window, not older candles,
    // so the 60-bar average stays 0 up to index 58 even when the list goes further back.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        for (std::size_t k = 0; k < kAveragePeriods.size(); ++k)
            bars[i].averages[k] = ChipsMovingAverage(bars, i, kAveragePeriods[k]);
    }
    return bars;
}

void FoldLiveQuote(std::vector<ChipsBar>& bars, const std::optional<ChipsLiveQuote>& quote)
{
    if (bars.empty() || !quote || !(quote->price > 0))
        return;
    const std::string date = StringPrintf("%04d%02d%02d", quote->year, quote->month, quote->day);
    ChipsBar& newest = bars.back();
    // A quote older than the newest bar changes nothing. One of the same day updates that bar in
    // place, so repeated calls add no further bars.
    if (date < newest.date)
        return;
    if (date != newest.date) {
        ChipsBar bar;
        bar.date = date;
        if (NumberAt(newest.date, 4, 2) != quote->month)
            bar.axisLabel = NumberAt(newest.date, 0, 4) != quote->year ? date.substr(0, 4) : date.substr(4, 2);
        bar.shortDate = GetString(kShortDateText, quote->month, quote->day);
        bar.longDate = GetString(kLongDateText, quote->year, quote->month, quote->day);
        bar.fullDate = GetString(kFullDateText, quote->year, quote->month, quote->day);
        bar.open = quote->open > 0 ? quote->open : quote->price;
        // The new day takes over the flag of the bar before it, because the chosen range is not
        // known here.
        bar.inRange = newest.inRange;
        // The oldest bar is not dropped, so 120 bars become 121. The push may move the vector's
        // storage, which ends the use of newest; the last bar is fetched afresh below.
        bars.push_back(std::move(bar));
    }
    ChipsBar& today = bars.back();
    today.close = quote->price;
    today.high = quote->dayHigh > 0 ? quote->dayHigh : std::max(today.high, quote->price);
    // Without a day's low in the quote, the price can just lower the bar's own low. A new bar
    // still has low 0, which would win the minimum, so it takes the price instead.
    today.low = quote->dayLow > 0 ? quote->dayLow : (today.low > 0 ? std::min(today.low, quote->price) : quote->price);
    today.volume = quote->totalVolume;
    const std::size_t last = bars.size() - 1;
    // Only the last bar's close has changed and no earlier average includes it, so the others
    // stand.
    for (std::size_t k = 0; k < kAveragePeriods.size(); ++k)
        today.averages[k] = ChipsMovingAverage(bars, last, kAveragePeriods[k]);
}

float ChipsMovingAverage(const std::vector<ChipsBar>& bars, std::size_t i, std::size_t m)
{
    // Comparing i + 1 with m keeps the unsigned start index below from wrapping. For m = 5, index
    // 3 gives 0, while index 4 averages bars 0 to 4: closes of 10, 11, 12, 13 and 14 give 12.
    if (bars.empty() || m == 0 || i >= bars.size() || i + 1 < m)
        return 0;
    float sum = 0;
    for (std::size_t j = i + 1 - m; j <= i; ++j)
        sum += bars[j].close;
    return sum / static_cast<float>(m);
}

bool PeriodRange(LockedRecordList<GameCenter::CandleChartData>& candles, int days, std::string& start, std::string& end)
{
    const int count = candles.Count();
    if (count == 0)
        return false;
    RefPtr<GameCenter::CandleChartData> last = candles.At(static_cast<std::size_t>(count - 1));
    // The newest candle counts as one of the days: 5 days of 120 candles start at index 115, and 1
    // day starts and ends on the same candle.
    RefPtr<GameCenter::CandleChartData> first = candles.At(static_cast<std::size_t>(std::max(count - days, 0)));
    if (!last || !first)
        return false;
    end = last->date;
    start = first->date;
    return true;
}

std::vector<std::string> ApplyBranchRows(std::vector<ChipsBar>& bars, const std::vector<BrokerTradeRow>& daily,
    const std::string& rangeStart, const std::string& rangeEnd)
{
    // Clears what an earlier branch or range left, as the loop below touches just the bars that
    // have a trade.
    for (ChipsBar& bar : bars) {
        bar.inRange = InRange(bar.date, rangeStart, rangeEnd);
        bar.branchNet = bar.branchBuy = bar.branchSell = 0;
    }
    std::vector<std::string> cells;
    for (const BrokerTradeRow& row : daily) {
        // The search runs through all bars, so a later trade of the same date replaces the earlier
        // one. A trade without a bar still gets its four cells.
        for (ChipsBar& bar : bars) {
            if (bar.date != row.date)
                continue;
            bar.branchNet = row.total;
            bar.branchBuy = static_cast<int32_t>(row.buy_volume);
            bar.branchSell = static_cast<int32_t>(row.sell_volume);
        }
        int year = 0, month = 9, day = 0;
        std::sscanf(row.date.c_str(), "%04d%02d%02d", &year, &month, &day);
        cells.push_back(GetString(kFullDateText, year, month, day));
        cells.push_back(LotsAndPrice(row.buy_volume, row.buy_avg_price));
        cells.push_back(LotsAndPrice(row.sell_volume, row.sell_avg_price));
        // The bars keep shares while the cells show lots, cut toward zero: a net of -1,500 shares
        // reads -1.
        cells.push_back(GetString(kIntegerText, row.total / 1000));
    }
    return cells;
}

ChipsScales ComputeChipsScales(const std::vector<ChipsBar>& bars)
{
    ChipsScales scales;
    float top = 0, bottom = 999999;
    float highest = 0, lowest = 0;
    bool anyHigh = false, anyLow = false;
    int32_t netMax = -99999999, netMin = 99999999, volumeMax = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ChipsBar& bar = bars[i];
        // The strict comparison leaves the mark on the earliest of several equal highs; the lows
        // below work alike.
        if (!anyHigh || bar.high > highest) {
            highest = bar.high;
            scales.highestBar = static_cast<int>(i);
            anyHigh = true;
        }
        if (!anyLow || bar.low < lowest) {
            lowest = bar.low;
            scales.lowestBar = static_cast<int>(i);
            anyLow = true;
        }
        top = std::max(top, bar.high);
        bottom = std::min(bottom, bar.low);
        for (float average : bar.averages) {
            // An average of 0 means too few bars, and counting it would pull the price axis down
            // to 0.
            if (average > 0) {
                top = std::max(top, average);
                bottom = std::min(bottom, average);
            }
        }
        const int32_t net = bar.branchNet / 1000;
        netMax = std::max(netMax, net);
        netMin = std::min(netMin, net);
        volumeMax = std::max(volumeMax, bar.volume);
    }
    // The rounded span is laid evenly around the middle: for prices from 90 to 110, a span of 25
    // would give an axis from 87.5 to 112.5.
    const float centre = (top + bottom) / 2;
    const float span = NiceAxisLimit(top - bottom);
    scales.priceTop = centre + span / 2;
    scales.priceBottom = centre - span / 2;
    const int32_t unit = volumeMax >= 1000 ? 1000 : 100;
    scales.volumeMax = volumeMax - volumeMax % unit + unit;
    // Bars without a trade count as net 0, so nets of -8 and 0 give 8. With no branch trades all
    // nets are equal and the axis stays 0.
    if (netMin < netMax)
        scales.netMax = std::max(std::abs(netMax), std::abs(netMin));
    return scales;
}

std::string RangeCaption(const std::string& start, const std::string& end)
{
    return MonthDay(start) + " - " + MonthDay(end);
}
