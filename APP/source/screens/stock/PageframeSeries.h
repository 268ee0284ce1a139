#pragma once
// The builders behind a stock page frame's real-time items: today's minute bars with their moving
// averages, the large-trade series a minute, and the intraday points of a market index. Times are
// counted in seconds from 09:00:00 Taiwan time of the bar's own day, on the calendar (fixed UTC+8),
// never with the machine's time zone. Main thread only; callers pass records they took under the
// data hub's locks.
#include "data/GameCenter.h"
#include "ui/IndexSeries.h"
#include "ui/LargeTradeMinute.h"
#include "ui/MinuteBar.h"

#include "Plinth/base/RefCountable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SubscribedExponent;

// The trading session's length: 09:00:00 to 13:30:00; the emerging board's, to 15:00:00.
constexpr int32_t kSessionSeconds = 16200;
constexpr int32_t kEmergingSessionSeconds = 21600;

// 09:00:00 of the day of a "YYYY/MM/DD..." text as Taiwan calendar seconds; false when the text
// does not start with such a date.
bool SessionStartOfDate(std::string_view slashDate, int64_t& seconds);
// 09:00:00 of the day of a "YYYYMMDD..." text; false when it does not start with eight digits.
bool SessionStartOfDigits(std::string_view digits, int64_t& seconds);

// The mean of the closes of bars i - n + 1 to i; 0 when there are no bars, i + 1 < n or i is
// past the last bar.
float AverageClose(const std::vector<MinuteBar>& bars, int i, int n);
// "YYYY/MM/DD hh:mm" from the data hub's "YYYYMMDDhhmm" key; a key of fewer than 8 characters
// gives an empty text, one of 8 or 9 a date without the colon.
std::string MinuteBarTimeText(std::string_view digits);

// Rebuilds the bars from the hub's one-minute records when they hold a minute the bars lack or
// their last minute has grown: false, the bars untouched, when the last record is the last bar as
// it was (its minute, volume and prices; a bar made from the quote is not the record's and is
// replaced);
// otherwise the bars of the date ("YYYY/MM/DD") in record order with their averages.
bool RebuildMinuteBars(const std::vector<RefPtr<GameCenter::MinK>>& records, std::string_view date,
    std::vector<MinuteBar>& bars);

// The bar of the quote's own minute (a "YYYY/MM/DD hh:mm:ss" time) counts no more lots than the
// quote's day total (`totalVolume`) leaves after the bars before it: a minute-bar reply may count
// trades the quote has not brought yet (its stream fell silent while the replies went on), which the
// header, the tick list and the stock's row do not show. The lots held back (unshownVolume) come
// back as the total grows. A quote without a total, of another minute, or a bar made from the
// quote leaves the bars as they are.
void KeepQuoteMinuteToTotal(std::vector<MinuteBar>& bars, std::string_view matchTime, int32_t totalVolume);

// The bars end at the live quote of the day (a "YYYY/MM/DD hh:mm:ss" time, the price and the day's
// total lots): the bar of the quote's minute follows it (FollowLastTrade, KeepQuoteMinuteToTotal); a quote of a later minute
// within the session of `daySeconds` adds that minute, opened, closed and bounded at its price, with the
// lots the bars do not hold yet (marked fromQuote: the next reply's bar replaces it). False, the bars
// untouched, without bars, a price or a later minute of the bars' day.
bool FollowQuoteMinute(std::vector<MinuteBar>& bars, std::string_view matchTime, float price, int32_t totalVolume,
    int32_t daySeconds = kSessionSeconds);

// The large-trade series of the records in order, from the first minute bar's day: records after
// 13:30 dropped, a minute between two records more than 60 s apart filled with the minute before.
// productOne: the records already carry the day's nets so far: the first three series' nets and the
// first's change (product 1); otherwise each record carries its minute's nets: running sums of the
// first three, and the fourth net. Either way a, b and c are the big, medium and small trades' nets
// of the day so far.
std::vector<LargeTradeMinute> BuildLargeTradeSeries(const std::vector<RefPtr<GameCenter::LargeTradingData>>& records,
    int64_t sessionStart, bool productOne);

// One point of an index at a "YYYYMMDDhhmmss" time: after 13:30 the value replaces the last point
// (none: ignored); after 13:59 it is dropped; otherwise it is rounded up to the next whole minute
// and replaces a point of the same minute or is appended. The range follows every value placed.
void PlaceIndexValue(IndexSeries& series, std::string_view timeDigits, float value, int64_t sessionStart);
// The points and their range rebuilt from the index record's rows and its latest quote alone, and
// the day's figures taken from it.
void RebuildIndexSeries(IndexSeries& series, const SubscribedExponent& record, int64_t sessionStart);
// 09:00:00 of the index record's own day (its first row's, else its quote's), as the stock's minutes
// are counted from their own day's (a weekend's or a holiday's record holds the last session); `today`
// when the record names no day.
int64_t IndexSessionStart(const SubscribedExponent& record, int64_t today);
