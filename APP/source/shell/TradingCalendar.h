#pragma once
// The Taiwan market's calendar: a date has a session unless it is a Saturday, a Sunday or a weekday
// holiday the service names (its non-trading days, "YYYYMMDD"). The one rule by which every layer
// tells whether a date trades, which market day the services tell at a moment, and the trading day
// after a date. The data hub keeps the holidays the service last gave in a file
// (ReadHolidays/WriteHolidays), so that they hold across a failed ask and a restart.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

class TradingCalendar {
public:
    TradingCalendar() = default;
    explicit TradingCalendar(std::set<std::string> holidays) : m_holidays(std::move(holidays)) { }

    // The service's answer for today (the Taiwan date of the clock), which outweighs the rule for
    // that date.
    void SetToday(std::optional<bool> todayTrades) { m_todayTrades = todayTrades; }

    // Whether the Taiwan date has a session.
    bool Trades(int year, int month, int day) const;
    // Whether the Taiwan date of the moment (Taiwan seconds, as TaiwanClock::NowTaiwan counts
    // them) has a session.
    bool TradesOn(int64_t taiwanSeconds) const;
    // The market day whose session the services tell at the moment, as "YYYYMMDD": the day itself
    // from 08:30 of a trading day on, else the last trading day before.
    std::string MarketDay(int64_t taiwanSeconds) const;
    // The first trading date after the Taiwan date of the moment, as Taiwan seconds of its midnight.
    int64_t NextTradingDate(int64_t taiwanSeconds) const;

    const std::set<std::string>& Holidays() const { return m_holidays; }

    // The same rules over holidays the caller holds (read under its own lock), without a copy of
    // them: the data hub judges today or the market day for every row of a frame.
    static bool TradesOn(const std::set<std::string>& holidays, std::optional<bool> todayTrades, int64_t taiwanSeconds);
    static std::string MarketDay(const std::set<std::string>& holidays, std::optional<bool> todayTrades,
        int64_t taiwanSeconds);

    // The holidays kept in the file, one "YYYYMMDD" a line; none when it cannot be read. Lines that
    // are not eight digits are skipped.
    static std::set<std::string> ReadHolidays(const std::string& path);
    // Writes the holidays through a temporary file renamed over the kept one; false when it cannot.
    static bool WriteHolidays(const std::string& path, const std::set<std::string>& holidays);

private:
    static bool TradesOnDay(const std::set<std::string>& holidays, std::optional<bool> todayTrades, int64_t dayNumber);

    std::set<std::string> m_holidays;
    std::optional<bool> m_todayTrades;
};
