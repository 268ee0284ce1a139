// The Brix intraday chart's overlay data apart from the screen: the scout marks of the long/short
// warnings, the soldier and wolf marks with their stop levels, and the average day's minutes with
// the volume ratio against them.
#include "screens/brix/BrixChartOverlays.h"

#include "data/SignalEntry.h"
#include "data/WarningRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds a record from rows of type, time and price. The three lists run in parallel, so index i
// describes one warning in all of them, and the row order is kept because BuildScoutMarks numbers
// the warnings in that order.
WarningRecord Warnings(const std::vector<std::tuple<std::string, std::string, float>>& rows)
{
    WarningRecord record;
    for (const auto& [type, time, price] : rows) {
        record.types.push_back(type);
        record.times.push_back(time);
        record.prices.push_back(price);
    }
    return record;
}

// Minutes from 09:01 on, one close each.
std::vector<MinutePoint> Minutes(const std::vector<float>& closes)
{
    std::vector<MinutePoint> minutes;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        MinutePoint point;
        // Seconds count from 09:00 and stand for a minute's end, so index 0 is 60 and index 10 is
        // 660. The mark times in the stop-level cases rely on this.
        point.seconds = static_cast<int32_t>(60 * (i + 1));
        point.close = closes[i];
        minutes.push_back(point);
    }
    return minutes;
}

TEST(BrixScoutMarks, AWarningPastAWholeMinuteCountsAtTheNextMinute)
{
    // 10:15:30 is 4530 seconds after 09:00 and moves up to 4560. 10:20:00 is 4800, already a whole
    // minute, and stays.
    const auto marks = BuildScoutMarks(Warnings({ { "long30", "2025/03/12 10:15:30", 101 }, { "short15", "2025/03/12 10:20:00", 99 } }));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].seconds, 4560);
    EXPECT_EQ(marks[1].seconds, 4800);
    EXPECT_EQ(marks[1].kind, "s");
}

// The letter of a mark's kind is repeated by the running count of its own side, so a short between
// two longs does not reset the longs. Later means later in the record, not by the clock.
TEST(BrixScoutMarks, EachSideCountsItsWarningsAndOneMinuteKeepsTheLaterWarning)
{
    const auto marks = BuildScoutMarks(Warnings({ { "long15", "2025/03/12 09:10:00", 100 }, { "short30", "2025/03/12 09:20:00", 98 },
        { "long30", "2025/03/12 09:30:00", 101 }, { "long60", "2025/03/12 09:40:00", 102 }, { "short60", "2025/03/12 09:39:10", 97 } }));
    // Five warnings leave four marks, since the last two both land on 2400. The 09:40 long would
    // have been the third of its side.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].kind, "l");
    EXPECT_EQ(marks[1].kind, "s");
    EXPECT_EQ(marks[2].kind, "ll");
    // 09:39:10 belongs to 09:40: the short warning takes the long one's mark with its own run.
    EXPECT_EQ(marks[3].seconds, 2400);
    EXPECT_EQ(marks[3].kind, "ss");
    EXPECT_FLOAT_EQ(marks[3].price, 97);
}

TEST(BrixScoutMarks, UnreadableTimesGiveNoMarkButStillCount)
{
    // The garbled first long is dropped from the marks yet raises the long count, so the readable
    // one after it is the second long, "ll".
    const auto marks = BuildScoutMarks(Warnings({ { "long15", "garbled", 100 }, { "long30", "2025/03/12 09:05:00", 101 } }));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, "ll");
}

TEST(BrixTimes, ATimeWithAPartOutOfItsRangeIsNoTime)
{
    int32_t seconds = -1;
    // With true as the second argument the time is rounded up to a whole minute: 30 seconds past
    // the opening become 60.
    ASSERT_TRUE(SecondsFromOpening("2025/03/12 09:00:30", true, seconds));
    EXPECT_EQ(seconds, 60);
    // Parts a sender got wrong, and numbers whose sums would overflow.
    for (const char* text : { "2025/03/12 24:00:00", "2025/03/12 09:60:00", "2025/03/12 09:00:61", "2025/13/12 09:00:00",
             "2025/03/00 09:00:00", "2025/03/12 09:-1:00", "2025/03/12 09:458710640:00", "20250312090000,1,2,3,4,5" }) {
        // Reset before each text, so the check after the call shows that a refused time leaves the
        // caller's variable untouched.
        seconds = -1;
        EXPECT_FALSE(SecondsFromOpening(text, true, seconds)) << text;
        EXPECT_EQ(seconds, -1) << text;
    }
    // The same refusal seen through the marks: a month out of range yields no mark at all.
    EXPECT_TRUE(BuildScoutMarks(Warnings({ { "long15", "2025/99999999/12 09:05:00", 100 } })).empty());
}

TEST(BrixEntryMarks, LongAndShortEntriesSortedByTimeWithoutRounding)
{
    // The long entry is handed over first but is the later one, so the order of the result comes
    // from sorting. 10:00:30 stays at 3630 here, where a scout mark would move to 3660.
    SignalEntry longEntry { "2330", "2025/03/12 10:00:30", 101, 0, 0, 0 };
    SignalEntry shortEntry { "2330", "2025/03/12 09:30:00", 99, 0, 0, 0 };
    const auto marks = BuildEntryMarks(&longEntry, &shortEntry);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].kind, "s");
    EXPECT_EQ(marks[0].seconds, 1800);
    EXPECT_EQ(marks[1].kind, "l");
    EXPECT_EQ(marks[1].seconds, 3630);
    EXPECT_TRUE(BuildEntryMarks(nullptr, nullptr).empty());
    // Each mark knows its day, which the chart compares with the day of its minutes.
    EXPECT_EQ(marks[0].day, 20250312);
    const SignalEntry dayBefore { "2330", "2025/03/11 13:20:00", 99, 0, 0, 0 };
    EXPECT_EQ(BuildEntryMarks(&dayBefore, nullptr).front().day, 20250311);
    EXPECT_EQ(BuildScoutMarks(Warnings({ { "long15", "2025/03/11 10:15:30", 101 } })).front().day, 20250311);
    // The day is the year, month and day as one number, taken from a key of digits without
    // separators. A date with slashes or an empty key gives 0.
    EXPECT_EQ(DayOfMinuteKey("202503120901"), 20250312);
    EXPECT_EQ(DayOfMinuteKey("2025/03/12"), 0);
    EXPECT_EQ(DayOfMinuteKey(""), 0);
}

// Covers how the level is chosen: by the quote level and the previous minute while few minutes
// precede the signal, by the ten closes before it once there are that many, and 0 when the
// signal's minute is absent.
TEST(BrixMarkLevels, StopLevelsByTheMinutesBeforeTheSignal)
{
    const std::vector<float> early { 10.0f, 10.1f, 10.2f };
    // Ten minutes of a flat stretch (three distinct closes), then the signal's minute.
    const std::vector<float> flat { 10, 10, 10.1f, 10.1f, 10.2f, 10.2f, 10, 10, 10.1f, 10.1f, 10.3f };
    const std::vector<float> moving { 9.6f, 9.7f, 9.8f, 9.9f, 10, 10.1f, 10.2f, 10.3f, 10.4f, 10.5f, 10.6f };
    struct Case {
        const char* name;
        std::vector<float> closes;
        BrixSignalMark mark;
        double quoteLevel;
        float level;
    };
    // In the early cases a quote level on the wrong side of the price gives 1.5 percent off the
    // price; otherwise the level is the close of the minute before. For 150, which counts as 180,
    // that is 10.1 from 120. In the moving series the ten closes before 660 run from 9.6 to 10.5,
    // so the third lowest is 9.8 and the third highest 10.3. A price of 9.7 lies under 9.8, so 0.5
    // percent off the price is used instead.
    const Case cases[] = {
        { "long, quote level above the close", early, { 120, "l", 10.1f, 0 }, 10.5, 10.1f * 0.985f },
        { "long, quote level below the close", early, { 120, "l", 10.1f, 0 }, 9.9, 10.0f },
        { "short, quote level below the close", early, { 120, "s", 10.1f, 0 }, 9.9, 10.1f * 1.015f },
        { "a time within a minute counts at its end", early, { 150, "l", 10.2f, 0 }, 10.0, 10.1f },
        { "long after a flat stretch", flat, { 660, "l", 10.3f, 0 }, 10.0, 10.3f * 0.995f },
        { "long: the third lowest close", moving, { 660, "l", 10.6f, 0 }, 10.0, 9.8f },
        { "long: the third lowest is not below the price", moving, { 660, "l", 9.7f, 0 }, 10.0, 9.7f * 0.995f },
        { "short: the third highest close", moving, { 660, "s", 9.9f, 0 }, 10.0, 10.3f },
        { "a minute the day does not have", early, { 900, "l", 10.1f, 0 }, 10.0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MarkStopLevel(Minutes(c.closes), c.mark, c.quoteLevel), c.level, 1e-4) << c.name;
}

TEST(BrixVolumeAverages, AMinuteNoDayHasIsLeftOutRatherThanFilledUpTo)
{
    // Such a row asked for millions of filled entries (and its seconds overflowed their count).
    const auto entries = ParseVolumeAverages({ "0901_100", "99999999_5", "0975_5", "-1_5", "2400_5", "0902_50" });
    // The filler at 60 and the rows for 09:01 and 09:02 remain. The refused rows add neither
    // entries nor volume, hence a total of 100 + 50.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].seconds, 180);
    EXPECT_FLOAT_EQ(entries[2].total, 150);
}

TEST(BrixVolumeAverages, MissingMinutesAreFilledAndCarryTheTotal)
{
    const auto entries = ParseVolumeAverages({ "0901_100", "0903_50" });
    ASSERT_EQ(entries.size(), 4u);
    // A row names the minute's start and its entry carries the end, so 0901 lands on 120 and 0903
    // on 240. The fillers at 60 and 180 have no average of their own but repeat the total so far.
    const std::tuple<int32_t, float, float> expected[] = { { 60, 0, 0 }, { 120, 100, 100 }, { 180, 0, 100 }, { 240, 50, 150 } };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].seconds, std::get<0>(expected[i])) << i;
        EXPECT_FLOAT_EQ(entries[i].average, std::get<1>(expected[i])) << i;
        EXPECT_FLOAT_EQ(entries[i].total, std::get<2>(expected[i])) << i;
    }
    const auto late = ParseVolumeAverages({ "0902_7" });
    ASSERT_EQ(late.size(), 3u);
    EXPECT_EQ(late[0].seconds, 60);
    EXPECT_EQ(late[1].seconds, 120);
    EXPECT_EQ(late[2].seconds, 180);
    // An hour's last minute ends on the next hour; an unreadable volume counts 0.
    const auto hour = ParseVolumeAverages({ "0959_x" });
    // 09:59 is minute 59 after the opening, so its entry ends at 60 * 60.
    EXPECT_EQ(hour.back().seconds, 3600);
    EXPECT_FLOAT_EQ(hour.back().average, 0);
}

TEST(BrixVolumeAverages, MinutesOutsideTheSessionAreRefused)
{
    // A minute far past the close would otherwise be reached by one filler a minute (millions of
    // them for "10000000_1"); a refused text adds nothing to the running total either.
    const std::vector<std::string> refused[] = { { "10000000_1" }, { "0859_5" }, { "1331_5" }, { "0975_5" }, { "-0901_5" },
        { "99999999999999999999_5" }, { "_5" } };
    for (const auto& texts : refused)
        EXPECT_TRUE(ParseVolumeAverages(texts).empty()) << texts.front();
    const auto day = ParseVolumeAverages({ "0900_4", "2500_1000", "1330_6" });
    // Both ends of the session are accepted: 271 minutes of 60 seconds end at 16260.
    ASSERT_EQ(day.size(), 271u) << "09:00 to 13:30, the last minute's entry at 16260";
    EXPECT_EQ(day.front().seconds, 60);
    EXPECT_EQ(day.back().seconds, 16260);
    EXPECT_FLOAT_EQ(day.back().average, 6);
    // 4 + 6, without the 1000 of the refused 2500 row.
    EXPECT_FLOAT_EQ(day.back().total, 10);
}

TEST(BrixVolumeAverages, TheRatioIsTheDaysVolumeAgainstTheAverageTotal)
{
    // The totals are 40 at 60 seconds and 100 at 120. The second ratio is therefore 150 / 100, not
    // 150 against that minute's own 60.
    const auto entries = ParseVolumeAverages({ "0900_40", "0901_60" });
    MinutePoint first;
    first.seconds = 60;
    first.totalVolume = 20;
    MinutePoint second;
    second.seconds = 120;
    second.totalVolume = 150;
    MinutePoint unknown;
    unknown.seconds = 600;
    unknown.totalVolume = 150;
    EXPECT_FLOAT_EQ(VolumeRatio(first, entries), 0.5f);
    EXPECT_FLOAT_EQ(VolumeRatio(second, entries), 1.5f);
    // No entry ends at 600, so there is nothing to compare with and the ratio is 0.
    EXPECT_FLOAT_EQ(VolumeRatio(unknown, entries), 0);
    EXPECT_FLOAT_EQ(VolumeRatio(first, ParseVolumeAverages({ "0900_0" })), 0) << "a zero total is no average";
}

TEST(BrixVolumeAverages, AxesRoundUpToMultiplesOfFour)
{
    // Exact multiples stay as they are, while 5 goes up to 8 and -3 up to 0.
    const std::pair<int32_t, int32_t> cases[] = { { 0, 0 }, { -3, 0 }, { 1, 4 }, { 4, 4 }, { 5, 8 }, { 99, 100 } };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundUpToFour(value), rounded) << value;
}

} // namespace
