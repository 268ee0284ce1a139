#include "screens/bigk/BigKQuoteMerge.h"

#include "screens/bigk/BigKText.h"
#include "shell/PeriodRows.h"
#include "shell/RunningShare.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kMonthDayText = 106;
constexpr int kHourMinuteText = 109;
constexpr int kIndexSessionSeconds = 16200;
constexpr int kDaySessionSeconds = 18000;
constexpr int kNightSessionSeconds = 50400;


// The "YYYY/MM/DD" date of a day count since 1970-01-01.
std::string DateOfDays(long days)
{
    const long z = days + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp + (mp < 10 ? 3 : -9);
    const long y = yoe + era * 400 + (m <= 2);
    return StringPrintf("%04d/%02d/%02d", static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

// The end of the quote's slot: t rounded up to a whole number of bar lengths.
int RoundUp(int t, int period)
{
    if (period <= 0 || t % period <= 0)
        return t;
    return (t / period + 1) * period;
}

std::string HourMinute(int hour, int minute)
{
    return GetString(kHourMinuteText, hour, minute);
}

KBarRecord NewKBar(const std::string& label, const std::string& date,
    const BigKQuote& quote)
{
    KBarRecord bar;
    bar.label = label;
    bar.dateLabel = date;
    bar.open = quote.open;
    bar.high = quote.high;
    bar.low = quote.low;
    bar.close = quote.last;
    return bar;
}

// The high and low of a period bar widened by the quote's.
void WidenPeriodBar(KBarRecord& bar, const KBarRecord& last, const BigKQuote& quote)
{
    if (quote.high > 0 && quote.high > last.high)
        bar.high = quote.high;
    if (quote.low > 0 && quote.low < last.low)
        bar.low = quote.low;
}

// Whether the period bar and the quote's date lie in different periods (week or month).
bool NewPeriod(int period, const std::string& lastDate, const std::string& quoteDate)
{
    if (period == 2)
        return !IsSameTradingWeek(lastDate, quoteDate);
    return TextPart(lastDate, 0, 7) != TextPart(quoteDate, 0, 7) || TextPart(quoteDate, 0, 7).empty();
}

// The running quantity a family's day, week and month bars carry: the index's amount (its daily
// bar takes only the quote's fields above 0, and renames itself by the quote), the future's volume.
enum class BarQuantity { IndexAmount, FutureVolume };

// The quote merged into the day (period 1), week (2) or month (3) bar dated `date`: a new bar when
// the date opens a new period, else the last bar updated.
void MergeDatedQuote(BarSeries& bars, const BigKQuote& quote, int period, const std::string& label,
    const std::string& date, BarQuantity quantity)
{
    const bool index = quantity == BarQuantity::IndexAmount;
    const KBarRecord last = bars.back();
    const bool fresh = period == 1 ? date != last.dateLabel : NewPeriod(period, last.dateLabel, date);
    if (fresh) {
        KBarRecord bar = NewKBar(label, date, quote);
        if (index)
            bar.amount = quote.amount;
        else
            bar.volume = quote.count;
        bars.push_back(std::move(bar));
        return;
    }
    KBarRecord& bar = bars.back();
    if (period == 1 && index) {
        bar.label = label;
        bar.dateLabel = date;
        if (quote.high > 0)
            bar.high = quote.high;
        if (quote.low > 0)
            bar.low = quote.low;
        if (quote.last > 0)
            bar.close = quote.last;
        if (quote.amount > 0)
            bar.amount = quote.amount;
        return;
    }
    if (period == 1) {
        bar.high = quote.high;
        bar.low = quote.low;
        bar.close = quote.last;
        bar.volume = quote.count;
        return;
    }
    bar.label = label;
    bar.dateLabel = date;
    if (!index || quote.last > 0)
        bar.close = quote.last;
    WidenPeriodBar(bar, last, quote);
    // The earlier days' quantity plus today's, so that repeated merges do not add up; a row loaded
    // with the day in it holds the day's already.
    int y = 0, m = 0, d = 0;
    if (ReadRowDate(date, y, m, d) && RowHoldsDay(bar.date, y, m, d))
        return;
    if (index)
        bar.amount = quote.amount + bar.totalAmount;
    else
        bar.volume = quote.count + bar.volumeCopy;
}

// The hour and minute of a minute bar's "YYYY/MM/DD hh:mm" date text, and its date as days since
// 1970; false when it holds none.
bool ReadBarClock(const std::string& dateText, int& hour, int& minute, long* days = nullptr)
{
    int y = 0, mo = 0, d = 0;
    if (std::sscanf(dateText.c_str(), "%04d/%02d/%02d %02d:%02d", &y, &mo, &d, &hour, &minute) != 5)
        return false;
    if (days)
        *days = DaysSinceEpoch(y, mo, d);
    return true;
}

// An after-hours time as its session (the days since 1970 of the evening it began) and the
// seconds since that session's 15:00.
void AfterHoursPlace(long days, int hour, int seconds, long& session, int& sinceStart)
{
    const bool nextDay = hour < 6;
    session = days - (nextDay ? 1 : 0);
    sinceStart = seconds - 54000 + (nextDay ? 86400 : 0);
}

// The minute slot a quote falls into: its date text ("YYYY/MM/DD hh:mm") and label ("hh:mm"), the
// seconds from the session's start to the slot's end and the bar length in seconds; and the same
// seconds of the last bar when that bar belongs to the quote's session.
struct MinuteSlot {
    std::string slot;
    std::string label;
    int end { 0 };
    int length { 60 };
    std::optional<int> lastEnd;
};

// The steps the minute merges share once the slot is known: a new bar for a new slot, else the last
// bar updated. runningBefore(bar before) gives the running quantity at the end of the bar before
// (0 when there is none of the session), setShare stores the running quantity and the bar's share.
template <typename RunningBefore, typename SetShare>
QuoteMerge MergeIntoSlot(BarSeries& bars, const MinuteSlot& at, float price, RunningBefore runningBefore,
    SetShare setShare)
{
    // A stalled stream's quote behind the loaded bars belongs to none of them any more.
    if (at.lastEnd && *at.lastEnd > at.end)
        return QuoteMerge::Ignored;
    const KBarRecord last = bars.back();
    if (last.dateLabel != at.slot) {
        // The minutes between are missing: what ran since the last bar is theirs too.
        if (at.lastEnd && at.end - *at.lastEnd > at.length)
            return QuoteMerge::Gap;
        KBarRecord bar;
        bar.label = at.label;
        bar.dateLabel = at.slot;
        bar.open = bar.high = bar.low = bar.close = price;
        setShare(bar, runningBefore(&last));
        bars.push_back(std::move(bar));
        return QuoteMerge::Merged;
    }
    KBarRecord& bar = bars.back();
    const KBarRecord* before = bars.size() > 1 ? &bars[bars.size() - 2] : nullptr;
    bar.label = at.label;
    bar.dateLabel = at.slot;
    bar.close = price;
    if (price > last.high)
        bar.high = price;
    if (price < last.low)
        bar.low = price;
    setShare(bar, runningBefore(before));
    return QuoteMerge::Merged;
}

} // namespace

bool ReadQuoteStamp(const std::string& timeText, QuoteStamp& stamp)
{
    stamp = {};
    if (timeText.size() < 10)
        return false;
    stamp.date = timeText.substr(0, 10);
    // A field that cannot be read stays 0.
    std::sscanf(timeText.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &stamp.year, &stamp.month, &stamp.day,
        &stamp.hour, &stamp.minute, &stamp.second);
    return true;
}

QuoteMerge MergeIndexMinuteQuote(BarSeries& bars, int minutes, const QuoteStamp& stamp, const BigKQuote& quote)
{
    const int h = stamp.hour, mi = stamp.minute;
    // Outside 09:00 to 13:30 a quote has no slot.
    if (bars.empty() || h > 13 || (h == 13 && mi > 30) || h < 9)
        return QuoteMerge::Ignored;
    int t = stamp.second + 60 * (60 * h + mi - 540);
    t = std::min(RoundUp(t, 60 * minutes), kIndexSessionSeconds);
    const int H = t / 3600 + 9, N = (t % 3600) / 60;
    MinuteSlot at { stamp.date + " " + HourMinute(H, N), HourMinute(H, N), t, 60 * minutes, std::nullopt };
    int lastHour = 0, lastMinute = 0;
    if (TextPart(bars.back().dateLabel, 0, 10) == stamp.date && ReadBarClock(bars.back().dateLabel, lastHour, lastMinute))
        at.lastEnd = 60 * (60 * lastHour + lastMinute - 540);
    const double amount = quote.amount;
    return MergeIntoSlot(bars, at, quote.last,
        [&](const KBarRecord* before) {
            return before && TextPart(before->dateLabel, 0, 10) == stamp.date ? before->totalAmount : 0.0;
        },
        [&](KBarRecord& bar, double before) {
            bar.totalAmount = amount;
            bar.amount = RunningShare(amount, before);
        });
}

namespace {

// A day session's quote: its minute slot for period 0, else the day, week or month bar of its date.
using MinuteMerge = QuoteMerge (*)(BarSeries&, int, const QuoteStamp&, const BigKQuote&);
QuoteMerge MergeDaySessionQuote(BarSeries& bars, const BigKQuote& quote, int period, int minutes,
    MinuteMerge mergeMinute, BarQuantity quantity)
{
    QuoteStamp stamp;
    if (bars.empty() || !ReadQuoteStamp(quote.timeText, stamp))
        return QuoteMerge::Ignored;
    if (period == 0)
        return minutes > 0 ? mergeMinute(bars, minutes, stamp, quote) : QuoteMerge::Ignored;
    if (period < 1 || period > 3)
        return QuoteMerge::Ignored;
    MergeDatedQuote(bars, quote, period, GetString(kMonthDayText, stamp.month, stamp.day), stamp.date, quantity);
    return QuoteMerge::Merged;
}

} // namespace

QuoteMerge MergeIndexQuote(BarSeries& bars, const BigKQuote& quote, int period, int minutes)
{
    return MergeDaySessionQuote(bars, quote, period, minutes, MergeIndexMinuteQuote, BarQuantity::IndexAmount);
}

QuoteMerge MergeFutureDayMinuteQuote(BarSeries& bars, int minutes, const QuoteStamp& stamp, const BigKQuote& quote)
{
    const int h = stamp.hour, mi = stamp.minute;
    // Quotes of 13:00 to 13:59 are merged; before 08:45 a quote has no slot.
    if (bars.empty() || h > 13 || h < 8 || (h == 8 && mi < 45))
        return QuoteMerge::Ignored;
    const int sinceOpen = h == 8 ? mi - 45 : 60 * h + mi - 525;
    int t = stamp.second + 60 * sinceOpen;
    t = std::min(RoundUp(t, 60 * minutes), kDaySessionSeconds);
    int H = 8, N = 45 + (t % 3600) / 60;
    if (t >= 900) {
        H = (t - 900) / 3600 + 9;
        N = ((t - 900) % 3600) / 60;
    }
    MinuteSlot at { stamp.date + " " + HourMinute(H, N), HourMinute(H, N), t, 60 * minutes, std::nullopt };
    int lastHour = 0, lastMinute = 0;
    if (TextPart(bars.back().dateLabel, 0, 10) == stamp.date && ReadBarClock(bars.back().dateLabel, lastHour, lastMinute))
        at.lastEnd = 60 * (60 * lastHour + lastMinute - 525);
    const int count = quote.count;
    return MergeIntoSlot(bars, at, quote.last,
        [&](const KBarRecord* before) {
            return before && TextPart(before->dateLabel, 0, 10) == stamp.date ? before->volumeCopy : 0;
        },
        [&](KBarRecord& bar, int before) {
            bar.volumeCopy = count;
            bar.volume = RunningShare(count, before);
        });
}

QuoteMerge MergeFutureDayQuote(BarSeries& bars, const BigKQuote& quote, int period, int minutes)
{
    return MergeDaySessionQuote(bars, quote, period, minutes, MergeFutureDayMinuteQuote, BarQuantity::FutureVolume);
}

QuoteMerge MergeAfterHoursMinuteQuote(BarSeries& bars, int minutes, const QuoteStamp& stamp, const BigKQuote& quote)
{
    const int h = stamp.hour, mi = stamp.minute;
    if (bars.empty() || (h >= 5 && h <= 14))
        return QuoteMerge::Ignored;
    long session = 0;
    int t = 0;
    AfterHoursPlace(DaysSinceEpoch(stamp.year, stamp.month, stamp.day), h, stamp.second + 60 * mi + 3600 * h, session, t);
    t = std::min(RoundUp(t, 60 * minutes), kNightSessionSeconds);
    const int H = (t / 3600 + 15) % 24, N = (t % 3600) / 60;
    // A slot carries the calendar date of its end, as the hub's minute rows do: the last slot of
    // the evening ends at 00:00 of the next day.
    const long quoteDays = DaysSinceEpoch(stamp.year, stamp.month, stamp.day);
    const std::string slotDate = H < h ? DateOfDays(quoteDays + 1) : stamp.date;
    MinuteSlot at { slotDate + " " + HourMinute(H, N), HourMinute(H, N), t, 60 * minutes, std::nullopt };
    // A quote older than the last bar of its session is ignored (a quote within the last bar's
    // minute is that bar's, though its time lies before the bar's end).
    long lastDays = 0, lastSession = 0;
    int lastHour = 0, lastMinute = 0, lastEnd = 0;
    if (ReadBarClock(bars.back().dateLabel, lastHour, lastMinute, &lastDays)) {
        AfterHoursPlace(lastDays, lastHour, 3600 * lastHour + 60 * lastMinute, lastSession, lastEnd);
        if (lastSession == session)
            at.lastEnd = lastEnd;
    }
    const int count = quote.count;
    return MergeIntoSlot(bars, at, quote.last,
        [&](const KBarRecord* before) {
            // The first bar after the previous session's 05:00 bar starts the volume afresh.
            return before && TextFrom(before->dateLabel, 11) != "05:00" ? before->volumeCopy : 0;
        },
        [&](KBarRecord& bar, int before) {
            bar.volumeCopy = count;
            bar.volume = RunningShare(count, before);
        });
}

QuoteMerge MergeAfterHoursQuote(BarSeries& bars, const BigKQuote& quote, int period, int minutes,
    const std::string& firstLiveText, const NextTradingDayOf& nextTradingDay)
{
    QuoteStamp stamp;
    if (bars.empty() || !ReadQuoteStamp(quote.timeText, stamp))
        return QuoteMerge::Ignored;
    if (stamp.hour >= 5 && stamp.hour <= 14)
        return QuoteMerge::Ignored;
    if (period == 0)
        return minutes > 0 ? MergeAfterHoursMinuteQuote(bars, minutes, stamp, quote) : QuoteMerge::Ignored;
    if (period < 1 || period > 3)
        return QuoteMerge::Ignored;
    // After midnight the session began the evening before: its first live bar's date, else the
    // calendar day before the quote's.
    std::string sessionDate = stamp.date;
    if (stamp.hour <= 5) {
        sessionDate = TextPart(firstLiveText, 0, 10);
        if (sessionDate.empty())
            sessionDate = DateOfDays(DaysSinceEpoch(stamp.year, stamp.month, stamp.day) - 1);
    }
    const std::string tradingDate = nextTradingDay ? nextTradingDay(sessionDate) : std::string();
    if (tradingDate.empty())
        return QuoteMerge::Ignored;
    MergeDatedQuote(bars, quote, period, TextFrom(tradingDate, 5), tradingDate, BarQuantity::FutureVolume);
    return QuoteMerge::Merged;
}

bool IsSameDaySession(const KBarRecord& bar, const KBarRecord& previous)
{
    const std::string a = TextPart(bar.dateLabel, 0, 10);
    return !a.empty() && a == TextPart(previous.dateLabel, 0, 10);
}

bool IsSameAfterHoursSession(const KBarRecord& bar, const KBarRecord& previous)
{
    int y = 0, m = 0, d1 = 0, h1 = 0, mi = 0, d2 = 0, h2 = 0;
    if (std::sscanf(bar.dateLabel.c_str(), "%04d/%02d/%02d %02d:%02d", &y, &m, &d1, &h1, &mi) < 4
        || std::sscanf(previous.dateLabel.c_str(), "%04d/%02d/%02d %02d:%02d", &y, &m, &d2, &h2, &mi) < 4)
        return false;
    if (d1 == d2)
        return (h1 >= 15 && h2 >= 15) || h1 <= 5;
    return h1 <= 5 && h2 >= 15;
}
