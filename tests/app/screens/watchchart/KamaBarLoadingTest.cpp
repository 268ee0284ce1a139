// The watch-list chart view's loaders: day bars joined with their institutional rows, section
// captions, lists of another symbol, minute lists without a new minute, and the live quote merged
// into the newest day, week or month bar.
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/app/screens/KLineHubRows.h"
#include "tests/app/shell/PeriodFoldCases.h"

#include "data/ChipsRecords.h"
#include "screens/watchchart/KamaBarLoading.h"

#include <gtest/gtest.h>

namespace {

using KamaLoadingTest = ShippedTablesFixture;

// Builds one institutional row. Columns 3, 10 and 36 hold different values, so the assertions on
// costWeight[0], costWeight[1] and chipsValue can tell which column fed which field.
GameCenter::CorporateData* Corporate(const std::string& date, int foreign, int column36)
{
    auto* row = new GameCenter::CorporateData();
    row->date = date;
    row->column3 = 11;
    row->column10 = 12;
    row->column36 = static_cast<float>(column36);
    row->mainforceTotal = 5;
    row->foreign = foreign;
    return row;
}

} // namespace

TEST_F(KamaLoadingTest, DayBarsTakeTheirInstitutionalRowAndSectionCaptions)
{
    LockedRecordList<GameCenter::CandleChartData> days;
    // The dates cross a month end and a year end, so one list shows captions for the first bar, an
    // unchanged month, a new year and a new month.
    days.PushBack(Candle("20241230", 10, 11, 9, 10, 100));
    days.PushBack(Candle("", 10, 11, 9, 10, 100)); // no date: skipped
    days.PushBack(Candle("20241231", 10, 11, 9, 10, 100));
    days.PushBack(Candle("20250102", 10, 11, 9, 10, 100));
    days.PushBack(Candle("20250203", 10, 11, 9, 10, 100));
    days.At(0)->intValue1 = 42;
    // The loaded bar holds this amount times one million, so 2.5 becomes 2500000. The value is
    // exact in binary, which lets the test compare with plain equality.
    days.At(0)->amount = 2.5;
    // LoadPeriodBars checks this key against the symbol it is asked for, so both lists need it
    // before loading.
    SetKey(days, "2330");
    LockedRecordList<GameCenter::CorporateData> corporate;
    // The single row shares its date with the third entry of the day list, which becomes bars[1]
    // once the undated entry is dropped. The join therefore has to go by date, not by position.
    corporate.PushBack(Corporate("20241231", -300, 57));
    SetKey(corporate, "2330");

    BarSeries bars;
    kama::LoadPeriodBars(days, &corporate, kama::kDayMode, "2330", bars);
    ASSERT_EQ(bars.size(), 4u);
    // The first bar carries its month; January carries its year, February its month.
    EXPECT_EQ(bars[0].periodLabel, "12");
    EXPECT_EQ(bars[1].periodLabel, "");
    // Both month and year change here, and the year wins: the caption is "2025", not "01".
    EXPECT_EQ(bars[2].periodLabel, "2025");
    EXPECT_EQ(bars[3].periodLabel, "02");
    EXPECT_EQ(bars[0].dateLabel2, GetString(107, 2024, 12, 30));
    EXPECT_EQ(bars[0].volume, 100);
    EXPECT_EQ(bars[0].volumeCopy, 100);
    EXPECT_EQ(bars[0].amount, 2500000.0);
    EXPECT_EQ(bars[0].costWeight[2], 42);
    // The institutional row of the same date; the other days keep 0.
    EXPECT_EQ(bars[1].chips[2], -300);
    EXPECT_EQ(bars[1].chipsValue, 57.0f);
    EXPECT_EQ(bars[1].costWeight[0], 11);
    EXPECT_EQ(bars[1].costWeight[1], 12);
    EXPECT_EQ(bars[0].chips[2], 0);

    // A list that a late reply filled for another stock gives nothing.
    kama::LoadPeriodBars(days, &corporate, kama::kDayMode, "2317", bars);
    // The series still held four bars from the call before, so a refused list empties it instead
    // of leaving the other symbol's bars in place.
    EXPECT_TRUE(bars.empty());
    // Month bars caption their years only.
    kama::LoadPeriodBars(days, nullptr, kama::kMonthMode, "2330", bars);
    // The same first row was captioned "12" in day mode. Passing no institutional list is allowed.
    EXPECT_EQ(bars[0].periodLabel, "2024");
    EXPECT_EQ(bars[1].periodLabel, "");
    EXPECT_EQ(bars[2].periodLabel, "2025");
    EXPECT_EQ(bars[3].periodLabel, "");
}

TEST_F(KamaLoadingTest, MinuteBarsRebuildOnlyOnANewMinuteOfTheShownStock)
{
    LockedRecordList<GameCenter::MinK> minutes;
    minutes.PushBack(Minute("202503120959", 10, 5));
    minutes.PushBack(Minute("202503121000", 11, 6));
    minutes.PushBack(Minute("202503121001", 12, 7));
    SetKey(minutes, "2317");
    BarSeries bars;
    EXPECT_FALSE(kama::LoadMinuteBars(minutes, 0, "2330", bars));
    EXPECT_TRUE(bars.empty());

    SetKey(minutes, "2330");
    // Only the key has changed since the refused call, so the symbol alone decided that result.
    ASSERT_TRUE(kama::LoadMinuteBars(minutes, 0, "2330", bars));
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].label, "09:59");
    EXPECT_EQ(bars[0].dateLabel, "03/12 09:59");
    EXPECT_EQ(bars[0].dateLabel2, "2025/03/12 09:59");
    // Hour sections for 1 and 5 minutes; the base volume is the bar's own.
    EXPECT_EQ(bars[0].periodLabel, "03/12 09:59");
    // 10:00 opens a new hour after 09:59 and gets a caption; 10:01 stays in that hour and gets
    // none.
    EXPECT_EQ(bars[1].periodLabel, "03/12 10:00");
    EXPECT_EQ(bars[2].periodLabel, "");
    EXPECT_EQ(bars[2].volumeCopy, 7);
    // No new minute: untouched.
    bars[0].close = 99;
    EXPECT_FALSE(kama::LoadMinuteBars(minutes, 0, "2330", bars));
    // A rebuild would have put back the listed close of 10, so the planted 99 proves the bars were
    // left alone.
    EXPECT_EQ(bars[0].close, 99.0f);
    // 15 minutes and up: a section per day.
    bars.clear();
    // With the series emptied there is no newest minute left to match, so the same unchanged list
    // loads again.
    ASSERT_TRUE(kama::LoadMinuteBars(minutes, 2, "2330", bars));
    EXPECT_EQ(bars[0].periodLabel, "03/12 09:59");
    EXPECT_EQ(bars[1].periodLabel, "");
}

TEST_F(KamaLoadingTest, LiveQuoteMergesIntoTheNewestBar)
{
    // The quote's range of 99 to 107 lies inside the 80 to 120 of the seeded bars. A high and low
    // of 120 and 80 thus mean the old range was kept, 107 and 99 that the quote's was taken.
    kama::LiveQuote quote;
    quote.price = 105;
    quote.open = 100;
    quote.dayHigh = 107;
    quote.dayLow = 99;
    quote.totalVolume = 900;
    quote.year = 2025;
    quote.month = 3;
    quote.day = 12;
    // Makes a bar from an eight-digit date, split by width into year, month and day: "20250312"
    // gives 2025, 3 and 12. Both date labels use the text format that the appended bar is checked
    // against.
    const auto bar = [](const std::string& date, float high, float low, int volume) {
        KBarRecord b;
        b.date = date;
        int y = 0, m = 0, d = 0;
        std::sscanf(date.c_str(), "%4d%2d%2d", &y, &m, &d);
        b.dateLabel2 = b.dateLabel = GetString(107, y, m, d);
        b.open = b.close = 100;
        b.high = high;
        b.low = low;
        b.volume = b.volumeCopy = volume;
        return b;
    };
    struct Case {
        const char* what;
        int mode;
        std::string lastDate;
        size_t bars;
        float close, high, low;
        int volume;
    };
    // The seeded bar holds 300 lots and the quote's day total is 900. An earlier day in the same
    // week or month gives 300 + 900 = 1200; a week bar already keyed today stays at 300, so the
    // day is not counted twice; a day bar or an appended bar shows 900. 12 March 2025 is a
    // Wednesday, so the 10th shares its week and the 7th does not.
    const Case cases[] = {
        { "a new day appends a bar", kama::kDayMode, "20250311", 2, 105, 107, 99, 900 },
        { "today's day bar takes the quote", kama::kDayMode, "20250312", 1, 105, 107, 99, 900 },
        { "a week keyed today keeps its lots and follows the price", kama::kWeekMode, "20250312", 1, 105, 120, 80, 300 },
        { "an earlier day of the week extends it", kama::kWeekMode, "20250310", 1, 105, 120, 80, 1200 },
        { "last week's bar is followed by a new one", kama::kWeekMode, "20250307", 2, 105, 107, 99, 900 },
        { "an earlier day of the month extends it", kama::kMonthMode, "20250303", 1, 105, 120, 80, 1200 },
        { "a new month appends a bar", kama::kMonthMode, "20250228", 2, 105, 107, 99, 900 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The merge changes the series in place, so each case starts from a fresh one.
        BarSeries bars { bar(c.lastDate, 120, 80, 300) };
        ASSERT_TRUE(kama::MergeLiveQuote(bars, c.mode, quote));
        ASSERT_EQ(bars.size(), c.bars);
        const KBarRecord& last = bars.back();
        EXPECT_EQ(last.close, c.close);
        EXPECT_EQ(last.high, c.high);
        EXPECT_EQ(last.low, c.low);
        EXPECT_EQ(last.volume, c.volume);
        // An appended bar takes its open and date from the quote, but its volumeCopy stays 0
        // although volume is 900.
        if (c.bars == 2) {
            EXPECT_EQ(last.volumeCopy, 0);
            EXPECT_EQ(last.open, 100.0f);
            EXPECT_EQ(last.dateLabel2, GetString(107, 2025, 3, 12));
        }
    }
    BarSeries none;
    // Without a newest bar there is nothing to merge into, and the quote does not start a series
    // by itself.
    EXPECT_FALSE(kama::MergeLiveQuote(none, kama::kDayMode, quote));
    // The shared week and month cases.
    for (const period_fold::Case& c : period_fold::kCases) {
        SCOPED_TRACE(c.what);
        // Only the date and the day total are replaced, so the price of 105 still applies to the
        // close checked below.
        kama::LiveQuote day = quote;
        day.year = c.year;
        day.month = c.month;
        day.day = c.day;
        day.totalVolume = period_fold::kDayTotal;
        BarSeries bars { bar(c.rowDate, 120, 80, period_fold::kRowVolume) };
        const int mode = c.period == period_fold::Period::Week ? kama::kWeekMode : kama::kMonthMode;
        ASSERT_TRUE(kama::MergeLiveQuote(bars, mode, day));
        ASSERT_EQ(bars.size(), c.joins ? 1u : 2u);
        EXPECT_EQ(bars.back().volume, period_fold::FoldedVolume(c));
        EXPECT_EQ(bars.back().close, 105);
    }
    BarSeries minutes { bar("20250312", 1, 1, 1) };
    // The bar carries the quote's own date, so it is mode 0, a minute mode, that makes the merge
    // decline.
    EXPECT_FALSE(kama::MergeLiveQuote(minutes, 0, quote));
}
