// The week and month rule of the charts' live merge: one Monday-to-Sunday week whatever the year, and
// a row dated the day holds the day's trading.
#include "shell/PeriodRows.h"
#include "tests/app/shell/PeriodFoldCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PeriodRows, TheSharedCasesFoldByWeekMonthAndTheRowsDate)
{
    for (const period_fold::Case& c : period_fold::kCases) {
        SCOPED_TRACE(c.what);
        int y = 0, m = 0, d = 0;
        ASSERT_TRUE(ReadRowDate(c.rowDate, y, m, d));
        const bool samePeriod = c.period == period_fold::Period::Week
            ? IsSameTradingWeek(y, m, d, c.year, c.month, c.day)
            : y == c.year && m == c.month;
        EXPECT_EQ(samePeriod, c.joins);
        EXPECT_EQ(RowHoldsDay(c.rowDate, c.year, c.month, c.day), c.rowHoldsDay);
    }
}

TEST(PeriodRows, AWeekRunsMondayToSundayAcrossTheYears)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        { "2024/12/30", "2025/01/03", true },      // Monday to Friday over the new year
        { "2026/12/28", "2027/01/01", true },
        { "2024/03/25", "2024/03/31", true },      // Monday and its Sunday
        { "2024/03/31", "2024/04/01", false },     // Sunday and the Monday after
        { "20241229", "2024/12/30", false },       // both ways of writing a date
        { "20250102", "2024/12/30 09:00", true },  // a minute key's date
        { "2023/01/02", "2024/01/01", false },     // the same week number a year apart
        { "1969/12/29", "1970/01/04", true },      // before the count's first day
        { "", "2024/01/01", false },
        { "2024/1/05", "2024/01/05", false },      // not a date
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameTradingWeek(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(IsSameTradingWeek(c.b, c.a), c.same) << c.b << " " << c.a;
    }
}

TEST(PeriodRows, ARowHoldsTheDayItIsDatedAndTheDaysBefore)
{
    EXPECT_TRUE(RowHoldsDay("20250312", 2025, 3, 12));
    EXPECT_TRUE(RowHoldsDay("2025/03/12", 2025, 3, 12));
    EXPECT_TRUE(RowHoldsDay("20250313", 2025, 3, 12));
    EXPECT_FALSE(RowHoldsDay("20250311", 2025, 3, 12));
    EXPECT_FALSE(RowHoldsDay("20241231", 2025, 1, 2));
    EXPECT_FALSE(RowHoldsDay("", 2025, 3, 12)) << "a bar the live quote opened";
    EXPECT_FALSE(RowHoldsDay("2025031", 2025, 3, 12));
    int y = 1, m = 1, d = 1;
    EXPECT_FALSE(ReadRowDate("20251301", y, m, d));
    EXPECT_EQ(y, 0);
    EXPECT_EQ(DaysSinceEpoch(1970, 1, 1), 0);
    EXPECT_EQ(DaysSinceEpoch(2000, 3, 1), 11017);
    EXPECT_EQ(DaysSinceEpoch(1969, 12, 31), -1);
}

} // namespace
