#include "shell/TradingCalendar.h"

#include "Plinth/base/TaiwanClock.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Taiwan seconds of a moment of March 2025 (the 14th a Friday, the 17th a Monday).
int64_t March(int day, int hour, int minute)
{
    return TaiwanDateMoment(2025, 3, day, hour, minute) + TaiwanClock::kUtcOffsetSeconds;
}

class TradingCalendarRule : public ::testing::Test {
protected:
    void TearDown() override { TaiwanClock::UseSystemClock(); }
};

} // namespace

// The market day turns at 08:30 of a trading day only: a weekday holiday of the calendar keeps the
// last session's day, as a weekend does, and so do the days of a closure that runs over one.
TEST_F(TradingCalendarRule, TheMarketDayTurnsOnlyOnATradingMorning)
{
    const TradingCalendar calendar({ "20250317", "20250318" });
    struct Case {
        int day, hour, minute;
        const char* marketDay;
        bool trades;
    };
    const Case cases[] = {
        { 14, 8, 29, "20250313", true },
        { 14, 8, 30, "20250314", true },
        { 15, 10, 0, "20250314", false }, // Saturday
        { 16, 23, 59, "20250314", false },
        { 17, 8, 30, "20250314", false }, // the holiday's morning
        { 18, 12, 0, "20250314", false },
        { 19, 8, 29, "20250314", true },
        { 19, 8, 30, "20250319", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        EXPECT_EQ(calendar.MarketDay(March(c.day, c.hour, c.minute)), c.marketDay);
        EXPECT_EQ(calendar.TradesOn(March(c.day, c.hour, c.minute)), c.trades);
        EXPECT_EQ(calendar.Trades(2025, 3, c.day), c.trades);
    }
    EXPECT_EQ(calendar.NextTradingDate(March(14, 10, 0)), March(19, 0, 0));
    EXPECT_EQ(TradingCalendar {}.MarketDay(March(17, 9, 0)), "20250317") << "without holidays, weekends only";
}

// The service's answer for today outweighs the calendar for today only.
TEST_F(TradingCalendarRule, TodaysAnswerOutweighsTheCalendarForToday)
{
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 17, 10, 0));
    TradingCalendar calendar({ "20250317" });
    calendar.SetToday(true);
    EXPECT_TRUE(calendar.TradesOn(March(17, 10, 0)));
    EXPECT_EQ(calendar.MarketDay(March(17, 10, 0)), "20250317");
    calendar.SetToday(false);
    EXPECT_FALSE(calendar.Trades(2025, 3, 17));
    EXPECT_TRUE(calendar.Trades(2025, 3, 14)) << "another day keeps the calendar's rule";
}

TEST_F(TradingCalendarRule, TheHolidaysAreKeptInAFileOfDates)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quorvex-calendar-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "days.txt").string();
    EXPECT_TRUE(TradingCalendar::ReadHolidays(path).empty()) << "no file yet";
    ASSERT_TRUE(TradingCalendar::WriteHolidays(path, { "20250317", "20250404", "2025/05/01" }));
    EXPECT_EQ(TradingCalendar::ReadHolidays(path), (std::set<std::string> { "20250317", "20250404" }));
    {
        std::ofstream out(path, std::ios::app);
        out << "garbage\n20250501\r\n";
    }
    EXPECT_EQ(TradingCalendar::ReadHolidays(path), (std::set<std::string> { "20250317", "20250404", "20250501" }));
    EXPECT_FALSE(TradingCalendar::WriteHolidays((folder / "missing" / "days.txt").string(), { "20250317" }));
    std::filesystem::remove_all(folder);
}
