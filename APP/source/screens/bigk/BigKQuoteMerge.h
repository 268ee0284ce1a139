#pragma once
// The live quote merged into the newest bar of a big-K series: the bar is updated while the quote
// falls into it, and a bar is appended when the quote opens a new day, week, month or minute slot.
// A minute bar holds its own minutes only: its share of the session's running quantity is the
// running figure less the one at the end of the bar before, never below zero; a quote older than the
// last bar (a stream that stalled while the loaded bars went on) changes nothing, and one that opens
// a slot minutes after the last bar's makes no bar, since the bars between are missing.
// The trading sessions: the index (09:00 to 13:30), the index future's day session (08:45 to
// 13:45) and its after-hours session (15:00 to 05:00 of the next day, dated by the next trading day).
// Bars appended here keep an empty date key.
#include "shell/KBarRecord.h"

#include <functional>
#include <string>

// The quote fields of a big-K screen.
struct BigKQuote {
    std::string timeText; // "YYYY/MM/DD hh:mm:ss"
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float last { 0 };
    double amount { 0 }; // index: the day's amount so far, in units of 100 million
    int count { 0 };     // index future: the session's volume so far
};

// The numbers of a quote's time text; false when it does not hold a whole date and time.
struct QuoteStamp {
    std::string date; // its first 10 characters, "YYYY/MM/DD"
    int year { 0 }, month { 0 }, day { 0 }, hour { 0 }, minute { 0 }, second { 0 };
};
bool ReadQuoteStamp(const std::string& timeText, QuoteStamp& stamp);

// What a merge did with the quote. Gap: its minute slot lies beyond the one after the last bar's;
// the series is to be loaded again before the quote finds its bar.
enum class QuoteMerge { Merged, Ignored, Gap };

// The index family: periods 0 minute (minutes: the bar length), 1 day, 2 week, 3 month.
QuoteMerge MergeIndexQuote(BarSeries& bars, const BigKQuote& quote, int period, int minutes);
QuoteMerge MergeIndexMinuteQuote(BarSeries& bars, int minutes, const QuoteStamp& stamp, const BigKQuote& quote);

// The index future's day session.
QuoteMerge MergeFutureDayQuote(BarSeries& bars, const BigKQuote& quote, int period, int minutes);
QuoteMerge MergeFutureDayMinuteQuote(BarSeries& bars, int minutes, const QuoteStamp& stamp, const BigKQuote& quote);

// The after-hours session. firstLiveText: the date and time of the session's first live bar
// (empty while there is none); nextTradingDay: the trading day after a date, as "YYYY/MM/DD".
using NextTradingDayOf = std::function<std::string(const std::string& date)>;
QuoteMerge MergeAfterHoursQuote(BarSeries& bars, const BigKQuote& quote, int period, int minutes,
    const std::string& firstLiveText, const NextTradingDayOf& nextTradingDay);
QuoteMerge MergeAfterHoursMinuteQuote(BarSeries& bars, int minutes, const QuoteStamp& stamp, const BigKQuote& quote);

// Whether the new bar belongs to the session of the bar before it: the same date (day session);
// the same night from 15:00 to 05:59 of the next day (after hours).
bool IsSameDaySession(const KBarRecord& bar, const KBarRecord& previous);
bool IsSameAfterHoursSession(const KBarRecord& bar, const KBarRecord& previous);
