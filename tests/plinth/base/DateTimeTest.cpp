/*
 * Checks the date and time functions on std::tm records: reading, comparing, stepping and calendar
 * arithmetic. Results are mostly compared as text through Format, with records built by Record.
 * Two pieces of process-wide state are involved, the TZ variable and the clock behind TaiwanClock;
 * the TimeZone guard restores the first and the fixture's TearDown the second. Tests that must not
 * depend on the machine's zone repeat their body for each entry of kZones.
 */
#include "Plinth/base/DateTime.h"

#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// std::tm counts years from 1900 and months from 0. Fields out of range stay as given, and the
// weekday stays 0 until something normalises the record.
std::tm Record(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

std::string Format(const std::tm& t)
{
    std::ostringstream out;
    FormatDateTime(out, t);
    return out.str();
}

// Runs a test body under a machine time zone, then restores the one before.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        // Tells a variable that was not set from one set to an empty text, so that the destructor
        // can unset it again.
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed variable.
        tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had { false };
    std::string m_old;
};

// Zones given by rule, so that no time-zone database is needed.
const char* const kZones[] = {
    "UTC0",
    "EST5EDT,M3.2.0,M11.1.0",      // New York, with daylight saving
    "CET-1CEST,M3.5.0,M10.5.0/3",  // Berlin, with daylight saving
    "<+14>-14",                     // Kiribati, ahead of Taiwan across the date line
};

class DateTimeTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a frozen time cannot reach the next test.
    void TearDown() override { TaiwanClock::UseSystemClock(); }
};

TEST_F(DateTimeTest, TaiwanTimeIsUtcPlusEightInAnyMachineZone)
{
    TaiwanClock::Freeze(1704141000); // 2024-01-01 20:30:00 UTC
    // At this moment it is still 1 January in New York but already 2 January in Taiwan, so use of
    // the machine's zone would show in the date as well.
    for (const char* zone : kZones) {
        TimeZone tz(zone);
        std::tm now;
        GetTaiwanLocalTime(now);
        EXPECT_EQ(Format(now), "2024/01/02 04:30:00") << zone;
        EXPECT_EQ(now.tm_wday, 2);
        EXPECT_EQ(GetTaiwanDateString(), "20240102") << zone;
    }
}

TEST_F(DateTimeTest, LocalTimeFollowsTheMachineZoneAndTheClock)
{
    TaiwanClock::Freeze(1704141000);
    TimeZone tz("EST5EDT,M3.2.0,M11.1.0");
    std::tm local;
    GetLocalTm(local);
    // 20:30 UTC less five hours; no daylight saving applies in January.
    EXPECT_EQ(Format(local), "2024/01/01 15:30:00");
}

TEST_F(DateTimeTest, ReadsDateTimesWithAnySeparators)
{
    // record is the result as Format prints it, complete tells whether all six fields were read,
    // and rest is what ExtractDateTime hands back.
    struct Case {
        std::string text;
        std::string record;
        bool complete;
        std::string rest;
    };
    // A field without digits becomes 0 and ends the reading: "2024/xx/15" has month 00 and keeps
    // the default day 01. Where the text just ends, the defaults of 1900/01/01 00:00:00 stay, so
    // "2024/" gives 1 January.
    const Case cases[] = {
        { "2024/03/15 09:05:07", "2024/03/15 09:05:07", true, "" },
        { "2024/03/15 09:05:07 rest", "2024/03/15 09:05:07", true, " rest" },
        { "2024-3-5", "2024/03/05 00:00:00", false, "" },
        { "2024-03-15T13:30", "2024/03/15 13:30:00", false, "" },
        { "", "1900/01/01 00:00:00", false, "" },
        { "2024/xx/15", "2024/00/01 00:00:00", false, "" },
        { "2024/03/xx 09:05:07", "2024/03/00 00:00:00", false, "" },
        { "2024/", "2024/01/01 00:00:00", false, "" },
        { "2024/03/15 ", "2024/03/15 00:00:00", false, "" },
        { "2024/01/02", "2024/01/02 00:00:00", false, "" },
        { "2024/03/15 09:05:07:99", "2024/03/15 09:05:07", true, ":99" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        std::tm t;
        ReadDateTime(in, t);
        EXPECT_EQ(Format(t), c.record);
        // Tests fail and not eof, because digits at the very end of a complete text set eof as
        // well.
        EXPECT_EQ(!in.fail(), c.complete);

        std::tm extracted;
        EXPECT_EQ(ExtractDateTime(c.text, extracted), c.rest);
        EXPECT_EQ(Format(extracted), c.record);
    }
}

TEST_F(DateTimeTest, HugeFieldsDoNotOverflow)
{
    std::tm t;
    // Taking 1900 from the year and 1 from the month would go below the range of int; the result
    // has to stop at INT_MIN.
    ExtractDateTime("-2147483648/-2147483648/1", t);
    EXPECT_EQ(t.tm_year, INT_MIN);
    EXPECT_EQ(t.tm_mon, INT_MIN);
    std::tm noon = Record(2024, 1, 1, 12);
    // An hour this large overflows an int once it is turned into seconds.
    t.tm_hour = INT_MAX;
    EXPECT_TRUE(IsTimeAfter(t, 23, 59, 59));
    // A step too large for any date leaves the record unchanged.
    AddDays(noon, 1e30f);
    EXPECT_EQ(Format(noon), "2024/01/01 12:00:00");
}

TEST_F(DateTimeTest, ComparesTimesOfDay)
{
    const std::tm t = Record(2024, 3, 15, 9, 5, 7);
    EXPECT_FALSE(IsTimeAfter(t, 9, 5, 7));
    EXPECT_FALSE(IsTimeBefore(t, 9, 5, 7));
    EXPECT_TRUE(IsTimeAtOrAfter(t, 9, 5, 7));
    EXPECT_TRUE(IsTimeAtOrBefore(t, 9, 5, 7));
    EXPECT_TRUE(IsTimeAfter(t, 9, 5, 6));
    EXPECT_TRUE(IsTimeBefore(t, 9, 5, 8));
    // Minute 5 and second 7 must count only after the hour: second 7 is greater than 0, yet
    // 09:05:07 comes before 13:30:00.
    EXPECT_TRUE(IsTimeBefore(t, 13, 30, 0));

    EXPECT_TRUE(IsSameDate(t, Record(2024, 3, 15, 23, 59, 59)));
    EXPECT_FALSE(IsSameDate(t, Record(2024, 4, 15, 9, 5, 7)));
}

TEST_F(DateTimeTest, MeasuresAndStepsTimeWhateverTheMachineZone)
{
    for (const char* zone : kZones) {
        TimeZone tz(zone);
        SCOPED_TRACE(zone);

        std::tm from = Record(2024, 3, 15, 9, 0, 0);
        std::tm to = Record(2024, 3, 15, 13, 30, 0);
        // Both ends belong to the span; one second past the end is outside.
        std::tm t = from;
        EXPECT_TRUE(IsTimeBetween(t, from, to));
        t = to;
        EXPECT_TRUE(IsTimeBetween(t, from, to));
        t = Record(2024, 3, 15, 13, 30, 1);
        EXPECT_FALSE(IsTimeBetween(t, from, to));

        // Days across the spring and autumn changes of the zones with daylight saving.
        std::tm a = Record(2024, 3, 31);
        std::tm b = Record(2024, 3, 30);
        EXPECT_EQ(DiffTime(a, b), 86400.0);
        // In the Berlin zone this day has 25 hours. A step of 86400 seconds in local time would
        // end at 23:00 on the same day.
        std::tm step = Record(2024, 10, 27);
        AddDays(step, 1);
        EXPECT_EQ(Format(step), "2024/10/28 00:00:00");
        step = Record(2024, 3, 10);
        AddDays(step, -1);
        EXPECT_EQ(Format(step), "2024/03/09 00:00:00");

        std::tm x = Record(2024, 1, 1);
        // A tenth of a day is 8640 seconds, or 2:24:00; half a day back from there crosses into
        // the old year.
        AddDays(x, 0.1f);
        EXPECT_EQ(Format(x), "2024/01/01 02:24:00");
        AddDays(x, -0.5f);
        EXPECT_EQ(Format(x), "2023/12/31 14:24:00");
    }
}

TEST_F(DateTimeTest, DiffTimeNormalisesItsRecords)
{
    std::tm a = Record(2024, 2, 30, 25, 0, 0); // 30 February 25:00 is 2 March 01:00
    std::tm b = Record(2024, 3, 1);
    // One day and one hour: 86400 + 3600. The checks below show that DiffTime also writes the
    // normalised date, weekday and day of the year back into its argument.
    EXPECT_EQ(DiffTime(a, b), 90000.0);
    EXPECT_EQ(Format(a), "2024/03/02 01:00:00");
    EXPECT_EQ(a.tm_wday, 6);
    EXPECT_EQ(a.tm_yday, 61);
}

TEST_F(DateTimeTest, CalendarArithmetic)
{
    EXPECT_EQ(FirstWeekdayOfMonth(2024, 1), 1);
    EXPECT_EQ(FirstWeekdayOfMonth(2024, 3), 5);
    EXPECT_EQ(FirstWeekdayOfMonth(1, 1), 1);
    EXPECT_EQ(FirstWeekdayOfMonth(2000, 2), 2);
    EXPECT_EQ(WeekdayOfDate(2024, 3, 15), 5);
    EXPECT_EQ(WeekdayOfDate(1970, 1, 1), 4);

    // 1900 divides by 100 but not by 400 and so is no leap year, while 2000 is one.
    const std::pair<int, int> february[] = { { 2024, 29 }, { 2000, 29 }, { 1900, 28 }, { 2023, 28 } };
    for (const auto& [year, days] : february)
        EXPECT_EQ(DaysInMonth(year, 2), days) << year;
    EXPECT_EQ(DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DaysInMonth(2024, 12), 31);
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
    EXPECT_EQ(DaysInMonth(2024, 13), 0);

    // Every day of four years agrees with the C library's weekday.
    std::tm day = Record(2023, 1, 1, 12);
    for (int i = 0; i < 4 * 366; ++i, AddDays(day, 1)) {
        ASSERT_EQ(WeekdayOfDate(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday), day.tm_wday) << Format(day);
    }
}

TEST_F(DateTimeTest, WeeksOfTheYearStartOnMonday)
{
    EXPECT_EQ(WeekOfYear(2024, 1, 1), 1);  // a Monday
    EXPECT_EQ(WeekOfYear(2023, 1, 1), 0);  // a Sunday
    EXPECT_EQ(WeekOfYear(2023, 1, 2), 1);
    EXPECT_EQ(WeekOfYear(2024, 1, 7), 1);  // Sunday ends the first week
    EXPECT_EQ(WeekOfYear(2024, 1, 8), 2);
    // Day 366 of a year that begins on a Monday: 365 / 7 + 1 = 53. Days before the first Monday
    // are in week 0.
    EXPECT_EQ(WeekOfYear(2024, 12, 31), 53);
}

TEST_F(DateTimeTest, SameWeekRunsSundayToSaturday)
{
    // Counted from Sunday 2006-01-01, 30 December is day -2 and 5 January day 4. Division by 7
    // that cuts towards zero would put both in week 0, though a Sunday lies between them.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        { "2024-01-06 12:00", "2024-01-07 09:00", false },  // Saturday, then Sunday
        { "2024-01-07", "2024-01-13 23:00", true },
        { "2006-01-01", "2006-01-07 23:59:59", true },
        { "2005-12-31", "2006-01-01", false },
        { "2005-12-30", "2006-01-05", false },              // before the base week too
        { "2005-12-25", "2005-12-31", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameWeek(c.a, c.b), c.same) << c.a << " / " << c.b;
}

} // namespace
