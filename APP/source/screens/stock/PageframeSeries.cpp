/*
 * Turns minute records, large-trade records and index rows into the series a chart draws, with
 * times held as seconds from a day's 9:00 session start. For a stock, RebuildMinuteBars builds the
 * bars from records and FollowQuoteMinute extends them from live quotes, marking its own bars
 * fromQuote so that a rebuild does not take them for recorded ones. For an index,
 * IndexSessionStart finds the start of the day, and rows and quote then go through PlaceValue,
 * which expects them in time order.
 */
#include "screens/stock/PageframeSeries.h"

#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "screens/charts/IntradayValues.h"
#include "shell/StringPrintf.h"
#include "shell/TextSplitter.h"
#include "stream/StreamText.h"
#include "stream/SubscribedExponent.h"

#include "Plinth/base/TextConvert.h"

#include <algorithm>
#include <cstdio>

namespace {

// Reads fixed-width decimal fields from the front of the text; false when a field is missing or
// holds anything but digits.
bool ReadFields(std::string_view text, std::initializer_list<int> widths, int* out)
{
    // Text beyond the last field is ignored, so a longer stamp can be read for its date alone. The
    // out array needs one int per width, and fields read before a failure are already written.
    // Only digits are checked, not ranges: a month of 13 passes.
    std::size_t at = 0;
    for (int width : widths) {
        if (at + static_cast<std::size_t>(width) > text.size())
            return false;
        int value = 0;
        for (int i = 0; i < width; ++i) {
            const char c = text[at + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        *out++ = value;
        at += static_cast<std::size_t>(width);
    }
    return true;
}

// "YYYYMMDDhhmm" as Taiwan calendar seconds.
bool MinuteKeySeconds(std::string_view digits, int64_t& seconds)
{
    int f[5] {};
    if (!ReadFields(digits, { 4, 2, 2, 2, 2 }, f))
        return false;
    seconds = TaiwanCalendarSeconds(f[0], f[1], f[2], f[3], f[4], 0);
    return true;
}

int32_t ClampInt(int64_t seconds)
{
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

int32_t Sum(int32_t a, int32_t b)
{
    // Added in 64 bits first, so two large totals stop at the int32_t limit instead of
    // overflowing.
    return ClampInt(int64_t(a) + b);
}

void Widen(IndexSeries& series, float value)
{
    series.maxValue = std::max(series.maxValue, value);
    series.minValue = std::min(series.minValue, value);
}

// How a value after 13:30 is treated: the rows change the last point only, the live quote also
// widens the range.
void PlaceValue(IndexSeries& series, std::string_view timeDigits, float value, int64_t sessionStart, bool widenAfterClose)
{
    int f[6] {};
    if (!ReadFields(timeDigits, { 4, 2, 2, 2, 2, 2 }, f))
        return;
    const int hour = f[3];
    int minute = f[4];
    // From 14:00 on a value is dropped, while 13:31 to 13:59 still changes the last point below.
    if (hour > 13)
        return;
    if (hour == 13 && minute > 30) {
        // With no point yet there is nothing to close the day on: the value is left out.
        if (series.points.empty())
            return;
        series.points.back().value = value;
        if (widenAfterClose)
            Widen(series, value);
        return;
    }
    // A value belongs to the end of its minute: 09:00:15 counts as 09:01, and 09:01:00 stays
    // there. Minute 59 can become 60 with the hour unchanged, so TaiwanCalendarSeconds has to
    // accept that.
    if (f[5] != 0)
        ++minute;
    Widen(series, value);
    const float seconds = static_cast<float>(TaiwanCalendarSeconds(f[0], f[1], f[2], hour, minute, 0) - sessionStart);
    // A value of the same minute, or an earlier one, replaces the last point's value, which keeps
    // the times rising. 09:00:15 and 09:00:40 both land on 60 seconds, and the later one stays.
    if (!series.points.empty() && seconds - series.points.back().seconds < 0.01f)
        series.points.back().value = value;
    else
        series.points.push_back({ value, seconds });
}

} // namespace

bool SessionStartOfDate(std::string_view slashDate, int64_t& seconds)
{
    int f[3] {};
    // The length is tested first, so that positions 4 and 7 exist. Anything after the tenth
    // character is ignored, and seconds is left untouched on failure.
    if (slashDate.size() < 10 || slashDate[4] != '/' || slashDate[7] != '/')
        return false;
    if (!ReadFields(slashDate.substr(0, 4), { 4 }, &f[0]) || !ReadFields(slashDate.substr(5, 2), { 2 }, &f[1])
        || !ReadFields(slashDate.substr(8, 2), { 2 }, &f[2]))
        return false;
    seconds = TaiwanCalendarSeconds(f[0], f[1], f[2], 9, 0, 0);
    return true;
}

// Only the first eight characters count, so a full time stamp or a whole data row that begins with
// its date will do.
bool SessionStartOfDigits(std::string_view digits, int64_t& seconds)
{
    int f[3] {};
    if (!ReadFields(digits, { 4, 2, 2 }, f))
        return false;
    seconds = TaiwanCalendarSeconds(f[0], f[1], f[2], 9, 0, 0);
    return true;
}

float AverageClose(const std::vector<MinuteBar>& bars, int i, int n)
{
    // Too few bars before i give 0 rather than a shorter average: with n 5, index 3 gives 0 and
    // index 4 is the first to average, over bars 0 to 4.
    if (bars.empty() || n <= 0 || i + 1 < n || i >= static_cast<int>(bars.size()))
        return 0;
    float sum = 0;
    for (int k = i - n + 1; k <= i; ++k)
        sum += bars[static_cast<std::size_t>(k)].close;
    return sum / static_cast<float>(n);
}

std::string MinuteBarTimeText(std::string_view digits)
{
    if (digits.size() < 8)
        return {};
    std::string text(digits);
    // The separators go in from back to front, so the earlier positions stay right: 202401050901
    // becomes 2024/01/05 09:01.
    if (text.size() >= 10)
        text.insert(10, ":");
    text.insert(8, " ");
    text.insert(6, "/");
    text.insert(4, "/");
    return text;
}

bool FollowQuoteMinute(std::vector<MinuteBar>& bars, std::string_view matchTime, float price, int32_t totalVolume,
    int32_t daySeconds)
{
    // Written as a negation so that a NaN price is refused too.
    if (bars.empty() || !(price > 0))
        return false;
    // A trade taken into the last bar needs only its volume brought in line with the day's total;
    // otherwise it may open a new bar.
    if (FollowLastTrade(bars.back(), matchTime, price)) {
        KeepQuoteMinuteToTotal(bars, matchTime, totalVolume);
        return true;
    }
    const int32_t mark = QuoteMinuteMark(matchTime);
    const MinuteBar& last = bars.back();
    // A new bar must be of the last bar's date, later than it and within the day, which keeps the
    // bars in rising order of seconds.
    if (matchTime.size() < 10 || last.time.compare(0, 10, matchTime.substr(0, 10)) != 0 || mark <= last.seconds
        || mark > daySeconds)
        return false;
    int64_t held = 0;
    for (const MinuteBar& bar : bars)
        held += bar.volume;
    MinuteBar bar;
    bar.open = bar.high = bar.low = bar.close = price;
    // The new minute gets what the day's total has beyond the bars: 1200 against 1150 held gives
    // 50. A total that lags behind gives 0, never a negative volume.
    bar.volume = ClampInt(std::max<int64_t>(0, totalVolume - held));
    bar.seconds = mark;
    // A mark of 3660 seconds gives hour 10 and minute 1.
    const int hour = 9 + mark / 3600;
    const int minute = (mark / 60) % 60;
    bar.time = std::string(matchTime.substr(0, 10)) + StringPrintf(" %02d:%02d", hour, minute);
    bar.rawTime = bar.time.substr(0, 4) + bar.time.substr(5, 2) + bar.time.substr(8, 2) + StringPrintf("%02d%02d", hour, minute);
    // Read before the push_back below, which may move the bars and leave last dangling.
    bar.averagePrice = last.averagePrice;
    bar.fromQuote = true;
    bars.push_back(std::move(bar));
    // The averages come after the push because AverageClose has to find the new bar at its index.
    const int at = static_cast<int>(bars.size()) - 1;
    bars.back().ma5 = AverageClose(bars, at, 5);
    bars.back().ma10 = AverageClose(bars, at, 10);
    bars.back().ma20 = AverageClose(bars, at, 20);
    return true;
}

// Splits the last recorded minute into the part the quote's total already covers and the rest.
// With 900 in the earlier bars, 100 in the last and a total of 950, it shows 50 and holds back 50;
// at a total of 1000 all 100 are shown. The two parts keep their sum, which RebuildMinuteBars
// compares with the record.
void KeepQuoteMinuteToTotal(std::vector<MinuteBar>& bars, std::string_view matchTime, int32_t totalVolume)
{
    if (bars.empty() || bars.back().fromQuote || totalVolume <= 0 || bars.back().seconds != QuoteMinuteMark(matchTime))
        return;
    MinuteBar& bar = bars.back();
    int64_t before = 0;
    for (std::size_t i = 0; i + 1 < bars.size(); ++i)
        before += bars[i].volume;
    const int64_t whole = int64_t(bar.volume) + bar.unshownVolume;
    const int64_t shown = std::clamp<int64_t>(totalVolume - before, 0, whole);
    bar.volume = ClampInt(shown);
    bar.unshownVolume = ClampInt(whole - shown);
}

bool RebuildMinuteBars(const std::vector<RefPtr<GameCenter::MinK>>& records, std::string_view date,
    std::vector<MinuteBar>& bars)
{
    int64_t base = 0;
    if (!SessionStartOfDate(date, base))
        return false;
    // Null records at the end are passed over to find the newest real one.
    const GameCenter::MinK* last = nullptr;
    for (auto it = records.rbegin(); it != records.rend() && !last; ++it)
        last = it->Get();
    if (!last)
        return false;
    // The same last minute as the bars already end with, as it was: nothing new. A minute still
    // running when the bars were built has grown since (the last regular minute before the closing
    // call is followed by no other): it is built again. Empty bars always build.
    int64_t lastSeconds = 0;
    const MinuteBar* held = bars.empty() ? nullptr : &bars.back();
    // Shown and held-back volume are added because KeepQuoteMinuteToTotal may have split the
    // recorded figure. A last bar made from a quote is never taken as up to date.
    if (held && !held->fromQuote && MinuteKeySeconds(last->date, lastSeconds) && lastSeconds - base == held->seconds
        && last->volume == int64_t(held->volume) + held->unshownVolume && last->close == held->close && last->high == held->high && last->low == held->low)
        return false;

    bars.clear();
    for (const RefPtr<GameCenter::MinK>& record : records) {
        if (!record)
            continue;
        std::string time = MinuteBarTimeText(record->date);
        // A record date under eight digits gave an empty text, which fails this comparison and is
        // skipped with the other days.
        if (time.compare(0, 10, date.substr(0, 10)) != 0)
            continue;
        int64_t seconds = 0;
        if (!MinuteKeySeconds(record->date, seconds))
            continue;
        MinuteBar bar;
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.volume = record->volume;
        bar.averagePrice = record->avgPrice;
        bar.rawTime = record->date;
        bar.time = std::move(time);
        bar.seconds = ClampInt(seconds - base);
        bars.push_back(std::move(bar));
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int at = static_cast<int>(i);
        bars[i].ma5 = AverageClose(bars, at, 5);
        bars[i].ma10 = AverageClose(bars, at, 10);
        bars[i].ma20 = AverageClose(bars, at, 20);
    }
    // True says the bars were replaced, even when no record was of this date and they are now
    // empty.
    return true;
}

std::vector<LargeTradeMinute> BuildLargeTradeSeries(const std::vector<RefPtr<GameCenter::LargeTradingData>>& records,
    int64_t sessionStart, bool productOne)
{
    std::vector<LargeTradeMinute> series;
    int32_t previous = 0;
    for (const RefPtr<GameCenter::LargeTradingData>& record : records) {
        if (!record)
            continue;
        int day[3] {};
        int hhmm[2] {};
        if (!ReadFields(record->date, { 4, 2, 2 }, day) || !ReadFields(record->time, { 2, 2 }, hhmm))
            continue;
        const int64_t at = TaiwanCalendarSeconds(day[0], day[1], day[2], hhmm[0], hhmm[1], 0) - sessionStart;
        // Tested in 64 bits, before the clamp, so a far later day cannot pass as a time within the
        // session.
        if (at > kSessionSeconds)
            continue;
        const int32_t seconds = ClampInt(at);
        const auto& net = record->net;
        LargeTradeMinute minute;
        // With productOne the records hold running totals and d is the step between them: 100 then
        // 130 gives a 130 and d 30. Otherwise a, b and c are amounts per record, summed here, so
        // 100 then 30 also gives a 130, and d is taken as it comes.
        if (productOne) {
            minute.a = net[0];
            minute.b = net[1];
            minute.c = net[2];
            minute.d = series.empty() ? 0 : ClampInt(int64_t(net[0]) - series.back().a);
        } else {
            minute.a = net[0];
            minute.b = net[1];
            minute.c = net[2];
            minute.d = net[3];
            if (!series.empty()) {
                minute.a = Sum(minute.a, series.back().a);
                minute.b = Sum(minute.b, series.back().b);
                minute.c = Sum(minute.c, series.back().c);
            }
        }
        int32_t newest = series.empty() ? previous : series.back().seconds;
        // Gaps are filled in steps of 60 seconds with copies of the last entry, so the totals run
        // on level; an empty time tells a filler from a record. After an entry at 60, one at 240
        // gets fillers at 120 and 180. Before the first entry the fillers are zero and start at
        // 60.
        while (int64_t(seconds) - newest > 60) {
            LargeTradeMinute filler = series.empty() ? LargeTradeMinute {} : series.back();
            filler.time.clear();
            filler.seconds = newest + 60;
            series.push_back(filler);
            newest = filler.seconds;
        }
        minute.time = record->date + record->time;
        minute.seconds = seconds;
        series.push_back(std::move(minute));
        previous = seconds;
    }
    return series;
}

void PlaceIndexValue(IndexSeries& series, std::string_view timeDigits, float value, int64_t sessionStart)
{
    PlaceValue(series, timeDigits, value, sessionStart, false);
}

void RebuildIndexSeries(IndexSeries& series, const SubscribedExponent& record, int64_t sessionStart)
{
    // Rebuilt whole from the record: the range is the record's day alone, as on a page opened now
    // (the extremes of a day before would squeeze the new day's line).
    series.ClearPoints();
    for (const std::string& row : record.dataRows) {
        const TextSplitter items(row, ',');
        // Only the first two pieces, time and value, are used, but a row with fewer than six is
        // skipped as incomplete.
        if (items.Count() < 6)
            continue;
        float value = 0;
        ExtractFloat(*items.Piece(1), value);
        PlaceValue(series, *items.Piece(0), value, sessionStart, false);
    }
    double price = 0, change = 0, percent = 0, amount = 0;
    int volume = 0;
    std::string time;
    // The quote is placed after all rows, so it becomes the newest point or replaces the value of
    // the last one.
    const bool quoted = record.GetQuote(price, change, percent, volume, amount, time);
    if (quoted)
        PlaceValue(series, time, static_cast<float>(price), sessionStart, true);
    double open = 0, high = 0, low = 0, previousClose = 0;
    record.GetOpenHighLowPrevClose(open, high, low, previousClose);
    series.open = static_cast<float>(open);
    series.high = static_cast<float>(high);
    series.low = static_cast<float>(low);
    series.previousClose = static_cast<float>(previousClose);
    series.chartBase = series.previousClose;
    // The day's open, high, low and previous close are taken either way; these four are written
    // only with a quote.
    if (quoted) {
        series.value = static_cast<float>(price);
        series.change = static_cast<float>(change);
        series.changePercent = static_cast<float>(percent);
        series.amount = amount;
    }
}

// The first row that begins with a date decides, then the quote's time. The caller's today is
// returned unchanged, so it must already be a session start.
int64_t IndexSessionStart(const SubscribedExponent& record, int64_t today)
{
    int64_t start = 0;
    for (const std::string& row : record.dataRows) {
        if (SessionStartOfDigits(row, start))
            return start;
    }
    double price = 0, change = 0, percent = 0, amount = 0;
    int volume = 0;
    std::string time;
    if (record.GetQuote(price, change, percent, volume, amount, time) && SessionStartOfDigits(time, start))
        return start;
    return today;
}
