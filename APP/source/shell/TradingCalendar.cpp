/*
 * Decides trading days by reducing a moment to a day number, counted in whole days of Taiwan
 * seconds, and testing that number in TradesOnDay. The searches for the market day and the next
 * trading date step the number by one until that test passes, and the public forms differ only in
 * where the holidays come from. Holidays are compared as "YYYYMMDD" texts, the same form the file
 * functions read and write.
 */
#include "shell/TradingCalendar.h"

#include "Plinth/base/TaiwanClock.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

constexpr int64_t kDaySeconds = 24 * 3600;
// A market day is looked for this many days back at most (the longest closure is some ten days).
constexpr int kLongestClosure = 40;

int64_t DayNumber(int64_t taiwanSeconds)
{
    // Division rounds towards zero, so negative times are shifted to round down: -1 gives -86400 /
    // 86400 = -1, the day before day 0.
    return taiwanSeconds >= 0 ? taiwanSeconds / kDaySeconds : (taiwanSeconds - kDaySeconds + 1) / kDaySeconds;
}

std::tm DateOf(int64_t dayNumber)
{
    // Taiwan seconds already include the zone's offset, so the UTC conversion yields the Taiwan
    // date; localtime would shift it again.
    const auto seconds = static_cast<std::time_t>(dayNumber * kDaySeconds);
    std::tm t {};
    gmtime_r(&seconds, &t);
    return t;
}

std::string Key(const std::tm& t)
{
    char text[16] {};
    std::snprintf(text, sizeof text, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

bool IsDateKey(const std::string& line)
{
    if (line.size() != 8)
        return false;
    for (const char c : line) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace

bool TradingCalendar::TradesOnDay(const std::set<std::string>& holidays, std::optional<bool> todayTrades,
    int64_t dayNumber)
{
    // Comes before the weekday and holiday test, so the service's answer for today wins even on a
    // Saturday or a listed holiday.
    if (todayTrades && dayNumber == DayNumber(TaiwanClock::NowTaiwan()))
        return *todayTrades;
    const std::tm t = DateOf(dayNumber);
    return t.tm_wday != 0 && t.tm_wday != 6 && !holidays.contains(Key(t));
}

bool TradingCalendar::Trades(int year, int month, int day) const
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // timegm reads the fields as UTC, matching DateOf, so no local zone moves the date.
    return TradesOnDay(m_holidays, m_todayTrades, DayNumber(static_cast<int64_t>(timegm(&t))));
}

bool TradingCalendar::TradesOn(int64_t taiwanSeconds) const
{
    return TradesOn(m_holidays, m_todayTrades, taiwanSeconds);
}

bool TradingCalendar::TradesOn(const std::set<std::string>& holidays, std::optional<bool> todayTrades,
    int64_t taiwanSeconds)
{
    return TradesOnDay(holidays, todayTrades, DayNumber(taiwanSeconds));
}

std::string TradingCalendar::MarketDay(int64_t taiwanSeconds) const
{
    return MarketDay(m_holidays, m_todayTrades, taiwanSeconds);
}

std::string TradingCalendar::MarketDay(const std::set<std::string>& holidays, std::optional<bool> todayTrades,
    int64_t taiwanSeconds)
{
    // The day starts at 08:30: a time before it belongs to the day before.
    int64_t day = DayNumber(taiwanSeconds - (8 * 3600 + 30 * 60));
    // Monday 08:29 has already become Sunday here and steps back through Saturday to Friday. After
    // 40 steps the day reached is returned, whether it trades or not.
    for (int back = 0; back < kLongestClosure && !TradesOnDay(holidays, todayTrades, day); ++back)
        --day;
    return Key(DateOf(day));
}

int64_t TradingCalendar::NextTradingDate(int64_t taiwanSeconds) const
{
    // Starts at the following date whatever the hour: any time on a Friday begins with Saturday
    // and, without holidays, ends at Monday's midnight.
    int64_t day = DayNumber(taiwanSeconds) + 1;
    for (int ahead = 0; ahead < kLongestClosure && !TradesOnDay(m_holidays, m_todayTrades, day); ++ahead)
        ++day;
    return day * kDaySeconds;
}

std::set<std::string> TradingCalendar::ReadHolidays(const std::string& path)
{
    std::set<std::string> holidays;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A file with CRLF line ends leaves a '\r', which would make the line nine characters long
        // and fail the key test.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsDateKey(line))
            holidays.insert(line);
    }
    return holidays;
}

bool TradingCalendar::WriteHolidays(const std::string& path, const std::set<std::string>& holidays)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& day : holidays) {
            if (IsDateKey(day))
                out << day << '\n';
        }
        // A failed write returns before the rename, leaving the kept file as it was.
        if (!out.flush())
            return false;
    }
    // The stream has been closed by the end of its block, so the complete file is what takes the
    // kept name.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
