// The big-K loaders on hub lists filled by the test: the date texts and time-axis marks of every
// period, the institutional amounts of index day bars, the list keys, and the minute loaders'
// running totals and sessions.
#include "data/ChipsRecords.h"
#include "data/KLineRecords.h"
#include "screens/bigk/BigKBarLoading.h"
#include "screens/bigk/BigKQuoteMerge.h"
#include "tests/support/StringTableFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The lists, their keys and the bars are members, and GoogleTest builds a new fixture for each
// test, so nothing passes from one test to the next. Within a test they do carry over: several
// tests load twice into the same bars, or leave old bars in place to see whether a load removes
// them.
class BigKLoaders : public StringTableFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadShippedTable()); }

    // The row is flat, with all four prices equal to the close. The amount goes in as millions and
    // comes out of the loader in units of 100 million, so 250000 becomes 2500. The foreign figure
    // fills the row's own column, which week bars show and day bars do not. The new row is handed
    // to the list and not freed here.
    static void AddMarketRow(LockedRecordList<GameCenter::MarketChartData>& list, const std::string& date, float close,
        double amountInMillions = 0, int foreign = 0)
    {
        auto* row = new GameCenter::MarketChartData;
        row->date = date;
        row->open = row->high = row->low = row->close = close;
        row->amount = amountInMillions;
        row->extraInt1 = foreign;
        list.PushBack(row);
    }
    // The date is written as yyyymmddhhmm. The index tests put the bar's amount in price, where
    // 2e8 is read as 2, and the futures tests use volume. The open, high, low and close stay at
    // 100 because no minute test looks at them.
    static void AddMinuteRow(LockedRecordList<GameCenter::MinK>& list, const std::string& date, double price = 0,
        int volume = 0)
    {
        auto* row = new GameCenter::MinK;
        row->date = date;
        row->open = row->high = row->low = row->close = 100;
        row->price = price;
        row->volume = volume;
        list.PushBack(row);
    }
    static void AddFutureRow(LockedRecordList<GameCenter::TXFCandleData>& list, const std::string& date)
    {
        auto* row = new GameCenter::TXFCandleData;
        // Both texts get the same date, so these rows do not show which of the two a loader reads.
        row->text1 = row->text2 = date;
        row->value1 = 1;
        row->value2 = 3;
        row->value3 = 0.5f;
        row->value4 = 2;
        row->intValue1 = 7;
        list.PushBack(row);
    }

    std::vector<std::string> Marks(const BarSeries& bars, bool time = false)
    {
        std::vector<std::string> marks;
        for (const KBarRecord& bar : bars)
            marks.push_back(time ? bar.dateLabel2 : bar.periodLabel);
        return marks;
    }

    LockedRecordList<GameCenter::MarketChartData> market;
    LockedRecordList<GameCenter::CorporateData> institutions;
    LockedRecordList<GameCenter::MinK> minutes;
    LockedRecordList<GameCenter::TXFCandleData> futures;
    BarSeries bars;
};

TEST_F(BigKLoaders, IndexKBarsCarryTheirDatesAndMonthOrYearMarks)
{
    // The marks and short texts have one entry for each bar expected, not for each date given: a
    // skipped date has no entry, so they can be shorter than the dates.
    struct Case {
        const char* name;
        int period;
        std::vector<std::string> dates;
        std::vector<std::string> marks;
        std::vector<std::string> shortTexts;
    };
    // In the first case the first bar shows its month, 12, the second shows 2024 because the year
    // outranks the month where both change, and the third shows nothing because neither changed.
    const Case cases[] = {
        { "day bars across a new year", BigKDay, { "20231229", "20240102", "20240103" }, { "12", "2024", "" },
            { "12/29", "01/02", "01/03" } },
        { "week bars: the first carries its month, never its year", BigKWeek, { "20240105", "20240112", "20240202" },
            { "01", "", "02" }, { "01/05", "01/12", "02/02" } },
        { "month bars carry the year where it changes", BigKMonth, { "20231229", "20240131", "20240229" },
            { "2023", "2024", "" }, { "12/29", "01/31", "02/29" } },
        { "a 4-character date is skipped and changes nothing", BigKDay, { "20231229", "2024", "20231230" }, { "12", "" },
            { "12/29", "12/30" } },
    };
    for (const Case& c : cases) {
        market.Clear();
        // The key is set again after every Clear, so a case does not depend on whether clearing
        // keeps it. Without the matching key the loader would return no bars.
        market.key = "001";
        for (const std::string& date : c.dates)
            AddMarketRow(market, date, 100);
        LoadIndexKBars(market, nullptr, c.period, "001", bars);
        EXPECT_EQ(Marks(bars), c.marks) << c.name;
        std::vector<std::string> shortTexts;
        for (const KBarRecord& bar : bars)
            shortTexts.push_back(bar.label);
        EXPECT_EQ(shortTexts, c.shortTexts) << c.name;
    }
    // These read the bars left by the last case of the table, so a case added after it or a new
    // order changes what they see.
    EXPECT_EQ(bars[0].dateLabel, "2023/12/29");
    EXPECT_EQ(bars[0].date, "20231229");
}

TEST_F(BigKLoaders, IndexDayBarsTakeTheInstitutionalRowOfTheirDateWeekBarsTheirOwn)
{
    market.key = "001";
    AddMarketRow(market, "20240102", 100, 250000);
    // The row's own foreign figure, 9, differs from the institutional 1.5 for the same date, so
    // the result tells which source was used.
    AddMarketRow(market, "20240103", 101, 260000, 9);
    auto* row = new GameCenter::CorporateData;
    row->date = "20240103";
    row->column8 = 1.5f;
    row->column15 = -2.5f;
    row->column22 = 3;
    institutions.PushBack(row);
    institutions.key = "001";

    LoadIndexKBars(market, &institutions, BigKDay, "001", bars);
    // A fatal check, because the lines after it index the bars and would read past the end if one
    // were missing.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_DOUBLE_EQ(bars[0].foreignNet, 0) << "no institutional row of that date";
    EXPECT_DOUBLE_EQ(bars[1].foreignNet, 1.5);
    EXPECT_DOUBLE_EQ(bars[1].investmentNet, -2.5);
    EXPECT_DOUBLE_EQ(bars[1].selfEmployNet, 3);
    EXPECT_DOUBLE_EQ(bars[0].amount, 2500) << "the amount in units of 100 million";
    EXPECT_DOUBLE_EQ(bars[0].totalAmount, bars[0].amount);

    // Only the period changes here. The institutional list is still passed with a row of the same
    // date, yet the week bar must keep its 9.
    LoadIndexKBars(market, &institutions, BigKWeek, "001", bars);
    EXPECT_DOUBLE_EQ(bars[1].foreignNet, 9) << "a week bar's own column";
}

TEST_F(BigKLoaders, AListHoldingAnotherSymbolsRowsIsNotShown)
{
    market.key = "101";
    AddMarketRow(market, "20240102", 100);
    // Blank bars are put in first, so that an empty result proves the loader cleared them and did
    // not merely leave an empty series alone.
    bars.resize(3);
    LoadIndexKBars(market, nullptr, BigKDay, "001", bars);
    EXPECT_TRUE(bars.empty()) << "the K series is rebuilt, from nothing";

    minutes.key = "101";
    AddMinuteRow(minutes, "202403290905");
    bars.resize(2);
    EXPECT_FALSE(LoadIndexMinuteBars(minutes, "001", 0, bars));
    EXPECT_EQ(bars.size(), 2u) << "the minute series stays as it was";

    futures.key = "AfterHours";
    AddFutureRow(futures, "20240329");
    // The two bars kept by the minute loader just above are still there, so this load has
    // something to empty.
    LoadFutureKBars(futures, BigKDay, "TXF", bars);
    EXPECT_TRUE(bars.empty()) << "the night session's rows are not the day session's";

    // The index's own day bars with the other index's institutional rows (the list another screen
    // keyed): the bars carry none of them.
    market.Clear();
    market.key = "001";
    AddMarketRow(market, "20240103", 101, 260000);
    auto* row = new GameCenter::CorporateData;
    row->date = "20240103";
    row->column8 = 1.5f;
    institutions.PushBack(row);
    // The institutional row matches the bar's date exactly. The key is the only thing that keeps
    // its 1.5 out of the bar.
    institutions.key = "101";
    LoadIndexKBars(market, &institutions, BigKDay, "001", bars);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_DOUBLE_EQ(bars[0].foreignNet, 0);
}

TEST_F(BigKLoaders, IndexMinuteMarksFollowTheBarLength)
{
    minutes.key = "001";
    for (const char* time : { "0905", "0910", "0955", "1000", "1005" })
        AddMinuteRow(minutes, std::string("20240329") + time);
    AddMinuteRow(minutes, "202404010905");
    LoadIndexMinuteBars(minutes, "001", 1, bars);
    EXPECT_EQ(Marks(bars), (std::vector<std::string> { "03/29 09:05", "", "", "03/29 10:00", "", "04/01 09:05" }));
    EXPECT_EQ(bars[0].label, "09:05");
    EXPECT_EQ(bars[0].dateLabel, "2024/03/29 09:05");

    // The same rows are loaded again, and the loader leaves a series alone when it already shows
    // the newest row. Emptying it first makes the second call build its own marks.
    bars.clear();
    LoadIndexMinuteBars(minutes, "001", 2, bars);
    EXPECT_EQ(Marks(bars), (std::vector<std::string> { "03/29 09:05", "", "", "", "", "04/01 09:05" }))
        << "longer bars: the first of each day";
}

TEST_F(BigKLoaders, IndexMinuteAmountsRunWithinTheDay)
{
    minutes.key = "001";
    // The first day runs 2, then 2 + 3 = 5. The next day's first bar has 5 of its own, where a
    // total running on across days would give 10.
    AddMinuteRow(minutes, "202403291325", 2e8);
    AddMinuteRow(minutes, "202403291330", 3e8);
    AddMinuteRow(minutes, "202404010905", 5e8);
    AddMinuteRow(minutes, "2024040109", 1e8); // too short to name its minute in full: kept as the hour's
    AddMinuteRow(minutes, "20240401", 1e8);   // no hour at all: skipped
    ASSERT_TRUE(LoadIndexMinuteBars(minutes, "001", 0, bars));
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_DOUBLE_EQ(bars[0].amount, 2);
    EXPECT_DOUBLE_EQ(bars[1].totalAmount, 5);
    EXPECT_DOUBLE_EQ(bars[2].totalAmount, 5) << "a new day starts from its own amount";
    EXPECT_EQ(bars[3].label, "09:");
}

TEST_F(BigKLoaders, TheIndexMinuteLoaderKeepsASeriesThatIsCurrent)
{
    minutes.key = "001";
    AddMinuteRow(minutes, "202403290905");
    AddMinuteRow(minutes, "202403290910");
    ASSERT_TRUE(LoadIndexMinuteBars(minutes, "001", 1, bars));
    KBarRecord merged;
    // The merged bar gets a date label but no date. Once the 09:15 row arrives the series has
    // three bars whether it was rebuilt or not, so the filled date is what proves the rebuild.
    merged.dateLabel = "2024/03/29 09:15";
    bars.push_back(merged);
    EXPECT_FALSE(LoadIndexMinuteBars(minutes, "001", 1, bars)) << "the newest row is shown already";
    EXPECT_EQ(bars.size(), 3u) << "the merged bar stays";

    AddMinuteRow(minutes, "202403290915");
    EXPECT_TRUE(LoadIndexMinuteBars(minutes, "001", 1, bars));
    EXPECT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars.back().date, "202403290915") << "rebuilt from the list";
}

TEST_F(BigKLoaders, FutureMinuteMarksAndSessionTotals)
{
    minutes.key = "TXF";
    for (const char* time : { "0846", "0959", "1000", "1001" })
        AddMinuteRow(minutes, std::string("20240329") + time, 0, 10);
    AddMinuteRow(minutes, "202404010846", 0, 10);
    // The session function passed in decides whether a bar continues the running volume of the one
    // before it. With 10 contracts a bar, the fourth bar stands at 40 and the next day's first at
    // 10.
    ASSERT_TRUE(LoadFutureMinuteBars(minutes, "TXF", 1, IsSameDaySession, bars));
    EXPECT_EQ(Marks(bars), (std::vector<std::string> { "03/29", "", "", "", "04/01" }));
    EXPECT_EQ(Marks(bars, true), (std::vector<std::string> { "", "", "10", "", "" }));
    EXPECT_EQ(bars[3].volumeCopy, 40);
    EXPECT_EQ(bars[4].volumeCopy, 10) << "the next day's session starts afresh";

    // At this length the day's date moves from the period label to the time label, and the period
    // labels are all empty. No clearing is needed before this second load, unlike with the index
    // loader.
    ASSERT_TRUE(LoadFutureMinuteBars(minutes, "TXF", 5, IsSameDaySession, bars));
    EXPECT_EQ(Marks(bars), (std::vector<std::string>(5)));
    EXPECT_EQ(Marks(bars, true), (std::vector<std::string> { "03/29", "", "", "", "04/01" }));

    minutes.Clear();
    minutes.key = "AfterHours";
    // The calendar date would split these rows wrongly: 23:55 and 00:05 differ in date but share a
    // night, while 05:00 and 15:05 share a date but not a night. The totals must run 10, 20, 30,
    // 10.
    for (const char* stamp : { "202403282355", "202403290005", "202403290500", "202403291505" })
        AddMinuteRow(minutes, stamp, 0, 10);
    ASSERT_TRUE(LoadFutureMinuteBars(minutes, "AfterHours", 5, IsSameAfterHoursSession, bars));
    EXPECT_EQ(bars[1].volumeCopy, 20) << "the night goes on across midnight";
    EXPECT_EQ(bars[2].volumeCopy, 30);
    EXPECT_EQ(bars[3].volumeCopy, 10) << "the first bar after 05:00 opens a new night";
}

// The session's reply with no bars (the day session before its open) empties the series; a list that
// names no series or another leaves it.
TEST_F(BigKLoaders, AFutureMinuteReplyWithoutBarsEmptiesTheSeries)
{
    bars.resize(2);
    minutes.key = "AfterHours";
    EXPECT_FALSE(LoadFutureMinuteBars(minutes, "TXF", 1, IsSameDaySession, bars));
    EXPECT_EQ(bars.size(), 2u);
    // The list holds no rows in either call, so the key alone decides between leaving the series
    // and emptying it.
    minutes.key = "TXF";
    EXPECT_TRUE(LoadFutureMinuteBars(minutes, "TXF", 1, IsSameDaySession, bars));
    EXPECT_TRUE(bars.empty());
}

// The two futures sessions' pages share the hub's minute lists, which the worker refills with each
// reply: a load while the other session's reply refills the list reads the page's own rows whole, or
// nothing, never the first of its own and the rest of the other's.
TEST_F(BigKLoaders, AListRefilledMeanwhileIsReadWholeOrNotAtAll)
{
    const auto refill = [this](const char* key, const char* day, int first, int count) {
        minutes.Clear();
        // The guard spans the key and all the rows, so a reader that takes the same lock cannot
        // meet a list filled halfway.
        CS_AutoLock guard(minutes.lock);
        minutes.key = key;
        for (int i = 0; i < count; ++i) {
            const int t = first + i;
            // Minutes since midnight become hhmm: 526 gives 8 * 100 + 46 = 846, padded to 0846.
            // The 500 night rows start at 15:01 and end at 23:20, so one date serves them all.
            AddMinuteRow(minutes, std::string(day) + (t / 60 < 10 ? "0" : "") + std::to_string(t / 60 * 100 + t % 60), 0, 1);
        }
    };
    std::atomic<bool> done { false };
    // The thread uses locals of this test by reference, so it has to be joined before they go. A
    // fatal assertion between here and the join would return early and destroy a running thread,
    // which ends the program.
    std::thread worker([&] {
        for (int n = 0; !done; ++n) {
            if (n % 2 == 0)
                refill("TXF", "20250312", 8 * 60 + 46, 300);
            else
                refill("AfterHours", "20250311", 15 * 60 + 1, 500);
            // The list stands a moment between replies, as it does between the worker's transfers.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    int whole = 0;
    int mixed = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A load that finds the other session's key returns false and is not counted. The time limit
    // ends the loop even if 100 counted loads never come.
    while (whole + mixed < 100 && std::chrono::steady_clock::now() < until) {
        if (!LoadFutureMinuteBars(minutes, "TXF", 1, IsSameDaySession, bars))
            continue;
        // The count catches a list cut short, and the date catches rows of the night session,
        // which are dated a day earlier.
        const bool own = bars.size() == 300u && std::all_of(bars.begin(), bars.end(), [](const KBarRecord& bar) {
            return bar.date.starts_with("20250312");
        });
        (own ? whole : mixed) += 1;
    }
    done = true;
    worker.join();
    EXPECT_EQ(mixed, 0) << whole << " loads read the day session's rows whole";
}

TEST_F(BigKLoaders, FutureKBarsFromEitherSessionsRows)
{
    futures.key = "TXF";
    AddFutureRow(futures, "20231229");
    AddFutureRow(futures, "20240102");
    AddFutureRow(futures, "2024"); // the day loader reads what it can
    LoadFutureKBars(futures, BigKDay, "TXF", bars);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].periodLabel, "12");
    EXPECT_EQ(bars[1].periodLabel, "2024");
    EXPECT_EQ(bars[1].label, "01/02");
    // The high comes from the row's value2, and intValue1 fills both volume fields.
    EXPECT_FLOAT_EQ(bars[1].high, 3);
    EXPECT_EQ(bars[1].volume, 7);
    EXPECT_EQ(bars[1].volumeCopy, 7);

    LoadFutureKBars(futures, BigKWeek, "TXF", bars);
    ASSERT_EQ(bars.size(), 2u) << "week and month loaders skip short dates";
    EXPECT_EQ(bars[1].label, "01/02");
}

TEST(BigKMinuteLists, ButtonsAndLengthsNameTheHubsLists)
{
    const int lists[] = { 0, 2, 3, 4, 5 };
    const int lengths[] = { 1, 5, 15, 30, 60 };
    // The arrays are read side by side: button 2, for instance, names list 3 and 15 minutes.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(MinuteListOfButton(k), lists[k]);
        EXPECT_EQ(MinuteListOfLength(lengths[k]), lists[k]);
        EXPECT_EQ(MinutesOfButton(k), lengths[k]);
    }
    // An unknown button or length falls back to list 0, which is also the first button's list, so
    // that 0 does not signal an error. A length of 0 minutes does tell an unknown button apart.
    EXPECT_EQ(MinuteListOfButton(7), 0);
    EXPECT_EQ(MinuteListOfLength(3), 0) << "the 3-minute list is never shown";
    EXPECT_EQ(MinutesOfButton(5), 0);
}

} // namespace
