// The technical screen's indicator-set text: what a stored text gives and what a set writes.
#include "screens/kline/IndicatorSet.h"

#include <gtest/gtest.h>

namespace {

// Periods 0 to 5 are the minute ones, so day, week and month follow at 6, 7 and 8.
constexpr int kMinute5 = 2, kDay = 6, kWeek = 7, kMonth = 8;

TEST(IndicatorSetText, ReadsTheFlagsAndThePanelsOfAStoredText)
{
    struct Case {
        const char* text;
        int period;
        std::string flags;
        std::vector<int> kinds;
    };
    // After the dash a letter is its kind's distance from 'a': b is 1, o is 14. An 'a' is an empty
    // slot and is dropped, as is z (25), and letters past the fifth are ignored. Text without a
    // usable form gives the period's defaults, where minutes end in 11 instead of 5.
    const Case cases[] = {
        { "000010000000000-bcdaa", kDay, "000010000000000", { 1, 2, 3 } },
        { "110000000000001-obzc", kDay, "110000000000001", { 14, 1, 2 } },
        { "00001000-bcdefgh", kWeek, "00001000", { 1, 2, 3, 4, 5 } },
        { "00001000-aaaaa", kMonth, "00001000", {} },
        { "101-b", kMinute5, "101", { 1 } },
        { "", kDay, "000010000000000", { 1, 2, 3, 4, 5 } },
        { "garbage", kWeek, "00001000", { 1, 2, 3, 4, 5 } },
        { "", kMinute5, "00001000", { 1, 2, 3, 4, 11 } },
    };
    for (const Case& c : cases) {
        const IndicatorSet set = IndicatorSet::Parse(c.text, c.period);
        EXPECT_EQ(set.flags, c.flags) << c.text;
        EXPECT_EQ(set.kinds, c.kinds) << c.text;
    }
    // The day default ticks flag 4, so a false here also shows that defaults don't fill in a short
    // text.
    const IndicatorSet shortFlags = IndicatorSet::Parse("1-b", kDay);
    EXPECT_TRUE(shortFlags.Checked(0));
    EXPECT_FALSE(shortFlags.Checked(4)) << "missing flags read as unticked";
}

TEST(IndicatorSetText, WritesFiveLettersWithEmptySlots)
{
    IndicatorSet set;
    set.flags = "00001000";
    // 'a' plus 2, 9 and 11 gives c, j and l; two 'a's pad the text to five letters.
    set.kinds = { 2, 9, 11 };
    EXPECT_EQ(set.Text(), "00001000-cjlaa");
    set.kinds = { 1, 2, 3, 4, 14 };
    EXPECT_EQ(set.Text(), "00001000-bcdeo");
    // The second text keeps its eight flags even when read for the day, whose default has fifteen.
    for (const std::string text : { "000010000000000-bcdaa", "00001000-cjlaa" })
        EXPECT_EQ(IndicatorSet::Parse(text, kDay).Text(), text);
}

TEST(IndicatorSetText, PeriodsShareTheirKeysAndOfferTheirKinds)
{
    EXPECT_STREQ(IndicatorSet::KeyOf(kDay), "DayRecord");
    EXPECT_STREQ(IndicatorSet::KeyOf(kWeek), "WeekRecord");
    EXPECT_STREQ(IndicatorSet::KeyOf(kMonth), "MonthRecord");
    for (int minutes = 0; minutes < 6; ++minutes)
        EXPECT_STREQ(IndicatorSet::KeyOf(minutes), "MinRecord");
    // Week leaves out 8 and everything above 11.
    EXPECT_EQ(IndicatorSet::OfferedKinds(kWeek), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 }));
    EXPECT_EQ(IndicatorSet::OfferedKinds(kMinute5), (std::vector<int> { 1, 2, 3, 4, 11 }));
    EXPECT_EQ(IndicatorSet::OfferedKinds(kDay).size(), 14u);
}

} // namespace
