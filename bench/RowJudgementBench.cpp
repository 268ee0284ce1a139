// What a busy page asks for every row of every frame, beside the way it was asked before: whether
// today trades (the data hub's holidays read where they are kept, against a copy of them made for
// every answer), whether a stock's in-session state is of a session that has ended (the trade's date
// read from its time field, against reading the whole trade and formatting today's date each time),
// and the minute a quote's time falls in (read by position, against a formatted scan).
//   build/bench/bench/RowJudgementBench
#include "Plinth/base/cslock.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "data/HubValue.h"
#include "screens/charts/IntradayValues.h"
#include "shell/TradingCalendar.h"
#include "stream/DravelStock.h"
#include "stream/MatchTick.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>

namespace {

// A year's weekday holidays, as the service lists them.
std::set<std::string> YearOfHolidays()
{
    std::set<std::string> days;
    for (int month = 1; month <= 12; ++month) {
        for (const int day : { 1, 2, 28 }) {
            char key[16];
            std::snprintf(key, sizeof key, "2025%02d%02d", month, day);
            days.insert(key);
        }
    }
    return days;
}

void TradesTodayRead(benchmark::State& state)
{
    CS_Lock lock;
    HubValue<std::set<std::string>> holidays(lock, YearOfHolidays());
    const std::optional<bool> today;
    for (auto _ : state) {
        const int64_t now = TaiwanClock::NowTaiwan();
        benchmark::DoNotOptimize(holidays.Read(
            [&](const std::set<std::string>& days) { return TradingCalendar::TradesOn(days, today, now); }));
    }
}

void TradesTodayCopied(benchmark::State& state)
{
    CS_Lock lock;
    HubValue<std::set<std::string>> holidays(lock, YearOfHolidays());
    const std::optional<bool> today;
    for (auto _ : state) {
        TradingCalendar calendar(holidays.Get());
        calendar.SetToday(today);
        benchmark::DoNotOptimize(calendar.TradesOn(TaiwanClock::NowTaiwan()));
    }
}

constexpr char kMatch[] = "612.50,3,41235,612.00,20250312131500,612.00,612.50,18231";

void SessionStateRead(benchmark::State& state)
{
    DravelStock record;
    record.match = kMatch;
    record.tradingSession = 0; // in the session, as the stream says through it
    for (auto _ : state)
        benchmark::DoNotOptimize(record.SessionState());
}

// The way the state was judged before: the whole trade read, today's date formatted for each row.
void SessionStateParsed(benchmark::State& state)
{
    const std::string match = kMatch;
    for (auto _ : state) {
        const MatchTick trade = MatchTick::FromMatchText(match);
        std::string day;
        for (char c : trade.timeText.View()) {
            if (c >= '0' && c <= '9')
                day += c;
            if (day.size() == 8)
                break;
        }
        benchmark::DoNotOptimize(day.size() == 8 && day < GetTaiwanDateString() ? 1 : 0);
    }
}

constexpr char kQuoteTime[] = "2025/03/12 13:14:27";

void MinuteMarkRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QuoteMinuteMark(kQuoteTime));
}

void MinuteMarkScanned(benchmark::State& state)
{
    for (auto _ : state) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        const std::string text(kQuoteTime);
        std::sscanf(text.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second);
        const int32_t seconds = (hour - 9) * 3600 + minute * 60 + second;
        benchmark::DoNotOptimize(seconds % 60 <= 0 ? seconds : (seconds / 60) * 60 + 60);
    }
}

} // namespace

BENCHMARK(TradesTodayRead);
BENCHMARK(TradesTodayCopied);
BENCHMARK(SessionStateRead);
BENCHMARK(SessionStateParsed);
BENCHMARK(MinuteMarkRead);
BENCHMARK(MinuteMarkScanned);
