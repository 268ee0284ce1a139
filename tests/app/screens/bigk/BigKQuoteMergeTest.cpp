// The live quote merged into the newest big-K bar: the minute slots of the index session, the index
// future's day session and its after-hours session across midnight, the day, week and month bars,
// and the session rules of the minute totals.
#include "screens/bigk/BigKQuoteMerge.h"
#include "tests/app/shell/PeriodFoldCases.h"
#include "tests/support/StringTableFixture.h"

#include <cstdio>

#include <string>

namespace {

// Runs the three merge functions on small hand-made series and checks the newest bar afterwards.
// Bar and Quote build the inputs; a merge then updates the newest bar, opens one behind it, or
// leaves the series as it is. The period argument is 0 for minute bars, 1 for day, 2 for week and
// 3 for month, with the minute length passed as 0 for the last three. Quotes carry a running
// total, so a minute bar's own share comes from subtracting the total of the bar before. Several
// tests merge repeatedly into one series, where the order of the calls matters.
KBarRecord Bar(const std::string& dateText, float close = 100, double totalAmount = 0, int totalVolume = 0)
{
    KBarRecord bar;
    bar.dateLabel = dateText;
    bar.open = bar.high = bar.low = bar.close = close;
    // Both totals set here are running ones. The bar's own share, in amount and volume, is not
    // set, so a test that relies on it fills it in afterwards.
    bar.totalAmount = totalAmount;
    bar.volumeCopy = totalVolume;
    // A key that is not empty lets a test see that a merged bar comes out without one.
    bar.date = "key";
    return bar;
}

BigKQuote Quote(const std::string& time, float last, double amount = 0, int count = 0)
{
    BigKQuote quote;
    quote.timeText = time;
    quote.open = 99;
    // High and low lie one point off the last price, so a check can tell which of them a merge
    // took.
    quote.high = last + 1;
    quote.low = last - 1;
    quote.last = last;
    quote.amount = amount;
    quote.count = count;
    return quote;
}

std::string NextWeekday(const std::string& date)
{
    // Friday 2024/03/29 is followed by Monday 2024/04/01 in these cases.
    if (date == "2024/03/29")
        return "2024/04/01";
    if (date == "2024/03/28")
        return "2024/03/29";
    // Other dates give a Saturday. An after-hours merge that asked about the wrong evening would
    // therefore not arrive at the expected 2024/04/01.
    return "2024/03/30";
}

class BigKMerges : public StringTableFixture {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no merge is checked without
    // the string table.
    void SetUp() override { ASSERT_TRUE(LoadShippedTable()); }
    BarSeries bars;
};

TEST_F(BigKMerges, IndexMinuteSlots)
{
    struct Case {
        const char* name;
        int minutes;
        const char* quoteTime;
        std::size_t count;
        const char* lastDate;
    };
    // A bar is named by the end of its slot: with 5 minutes 10:02:10 falls into 10:05, and
    // 10:05:01 already into 10:10. The close is the exception: 13:30:40 would end at 13:31 but is
    // held at 13:30, while 13:31:00 changes nothing.
    const Case cases[] = {
        { "5-minute quote inside the last slot", 5, "2024/03/29 10:02:10", 2, "2024/03/29 10:05" },
        { "the next slot opens a bar", 5, "2024/03/29 10:05:01", 3, "2024/03/29 10:10" },
        { "13:30:40 belongs to the 13:30 bar", 1, "2024/03/29 13:30:40", 3, "2024/03/29 13:30" },
        { "13:31 is after the close", 1, "2024/03/29 13:31:00", 2, "2024/03/29 13:29" },
        { "before 09:00 there is no slot", 5, "2024/03/29 08:59:59", 2, "2024/03/29 10:05" },
        { "a quote time too short to read", 5, "10:02", 2, "2024/03/29 10:05" },
    };
    for (const Case& c : cases) {
        bars = { Bar("2024/03/29 10:00", 100, 40), Bar("2024/03/29 10:05", 100, 50) };
        // The 1-minute cases need a last bar right before the close: from 10:05 to 13:30 there
        // would be minutes missing, and a merge does not open a bar across such a gap.
        if (c.minutes == 1)
            bars = { Bar("2024/03/29 10:05", 100, 40), Bar("2024/03/29 13:29", 100, 50) };
        MergeIndexQuote(bars, Quote(c.quoteTime, 105, 60), 0, c.minutes);
        ASSERT_EQ(bars.size(), c.count) << c.name;
        EXPECT_EQ(bars.back().dateLabel, c.lastDate) << c.name;
    }

    bars = { Bar("2024/03/29 10:00", 100, 40), Bar("2024/03/29 10:05", 100, 50) };
    MergeIndexQuote(bars, Quote("2024/03/29 10:02:10", 105, 60), 0, 5);
    EXPECT_FLOAT_EQ(bars.back().close, 105);
    // The high grows with the last price: 100 becomes 105, not the quote's own high of 106.
    EXPECT_FLOAT_EQ(bars.back().high, 105);
    EXPECT_DOUBLE_EQ(bars.back().amount, 20) << "the day's amount less the bar before's running amount";
    EXPECT_DOUBLE_EQ(bars.back().totalAmount, 60);
    // The share now counts from the running total that the merge before left in the 10:05 bar: 70
    // - 60 = 10.
    MergeIndexQuote(bars, Quote("2024/03/29 10:05:01", 104, 70), 0, 5);
    EXPECT_EQ(bars.back().label, "10:10");
    EXPECT_DOUBLE_EQ(bars.back().amount, 10);
    EXPECT_TRUE(bars.back().date.empty()) << "a merged bar has no date key";

    bars = { Bar("2024/03/29 10:05", 100, 50) };
    MergeIndexQuote(bars, Quote("2024/03/29 10:04:00", 101, 70), 0, 5);
    EXPECT_DOUBLE_EQ(bars.back().amount, 70) << "one bar alone takes the whole amount";
}

TEST_F(BigKMerges, IndexDayWeekAndMonthBars)
{
    bars = { Bar("2024/03/28") };
    MergeIndexQuote(bars, Quote("2024/03/29 10:00:00", 105, 900), 1, 0);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_TRUE(bars.back().date.empty());
    EXPECT_DOUBLE_EQ(bars.back().totalAmount, 0);
    EXPECT_DOUBLE_EQ(bars.back().amount, 900);
    EXPECT_EQ(bars.back().label, "03/29");
    // A second quote of the same day replaces the amount: 950, not 900 + 950.
    MergeIndexQuote(bars, Quote("2024/03/29 10:01:00", 106, 950), 1, 0);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars.back().close, 106);
    EXPECT_DOUBLE_EQ(bars.back().amount, 950);

    // Loaded up to Wednesday; Thursday's quote updates the week however often it is merged.
    bars = { Bar("2024/03/27", 100, 3000) };
    // The loaded 3000 and the day's 800 must be counted once: three merges give 3800, not 3000 + 3
    // * 800 = 5400. The quote's amount is already the whole day so far.
    for (int i = 0; i < 3; ++i)
        MergeIndexQuote(bars, Quote("2024/03/28 11:00:00", 101, 800), 2, 0);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_DOUBLE_EQ(bars.back().amount, 3800);
    EXPECT_EQ(bars.back().dateLabel, "2024/03/28");

    // A week across the new year stays one bar; the next Monday opens one.
    bars = { Bar("2024/12/30", 100, 3000) };
    // 2024/12/30 is a Monday and 2025/01/02 the Thursday after it, so comparing years or week
    // numbers within a year would split this week wrongly.
    MergeIndexQuote(bars, Quote("2025/01/02 11:00:00", 101, 800), 2, 0);
    EXPECT_EQ(bars.size(), 1u);
    MergeIndexQuote(bars, Quote("2025/01/06 09:30:00", 102, 100), 2, 0);
    EXPECT_EQ(bars.size(), 2u);

    bars = { Bar("2024/03/27", 100, 3000) };
    MergeIndexQuote(bars, Quote("2024/04/01 09:30:00", 101, 800), 3, 0);
    EXPECT_EQ(bars.size(), 2u) << "a new month";
}

// The shared week and month cases: the index's amount and the future's volume take the day's only
// into a row dated before the day.
TEST_F(BigKMerges, WeekAndMonthRowsFoldTheDayByTheSharedRule)
{
    using namespace period_fold;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const int period = c.period == Period::Week ? 2 : 3;
        const std::string rowDate = c.rowDate;
        // The shared cases write dates as eight digits, while the merges read them with slashes:
        // 20240327 becomes 2024/03/27.
        const std::string rowText = rowDate.substr(0, 4) + "/" + rowDate.substr(4, 2) + "/" + rowDate.substr(6, 2);
        char time[32];
        std::snprintf(time, sizeof time, "%04d/%02d/%02d 10:00:00", c.year, c.month, c.day);
        for (const bool index : { true, false }) {
            // The row's running total and its own share start equal, as in a loaded week or month
            // row, and the same figure serves the index's amount and the future's volume.
            KBarRecord row = Bar(rowText, 100, kRowVolume, kRowVolume);
            row.date = rowDate;
            row.amount = kRowVolume;
            row.volume = kRowVolume;
            bars = { row };
            // The day's total goes in as the amount for the index and as the count for the future;
            // the future's quote has an amount of 0.
            if (index)
                MergeIndexQuote(bars, Quote(time, 101, kDayTotal), period, 0);
            else
                MergeFutureDayQuote(bars, Quote(time, 101, 0, kDayTotal), period, 0);
            ASSERT_EQ(bars.size(), c.joins ? 1u : 2u) << (index ? "index" : "future");
            if (index)
                EXPECT_DOUBLE_EQ(bars.back().amount, FoldedVolume(c));
            else
                EXPECT_EQ(bars.back().volume, FoldedVolume(c));
            EXPECT_FLOAT_EQ(bars.back().close, 101);
        }
    }
}

TEST_F(BigKMerges, FutureDaySessionMinuteSlots)
{
    struct Case {
        const char* last;
        const char* quoteTime;
        const char* slot; // the new last bar, or null when nothing changes
        int volume;       // its own share of the session's 30
    };
    // The last bar's running volume is 5 and the quote's 30, so a bar in the same session gets 30
    // - 5 = 25. The first bar of a new day gets the whole 30, since the total starts again. A
    // quote exactly on the minute belongs to the slot ending there (09:00:00 to 09:00), and
    // 13:50:00 is still held at the 13:45 close, while 14:00:00 and 08:44:59 fall outside the
    // session.
    const Case cases[] = {
        { "2024/03/28 13:45", "2024/03/29 08:45:20", "2024/03/29 08:46", 30 },
        { "2024/03/29 08:59", "2024/03/29 09:00:00", "2024/03/29 09:00", 25 },
        { "2024/03/29 13:44", "2024/03/29 13:50:00", "2024/03/29 13:45", 25 },
        { "2024/03/29 13:45", "2024/03/29 14:00:00", nullptr, 0 },
        { "2024/03/28 13:45", "2024/03/29 08:44:59", nullptr, 0 },
    };
    for (const Case& c : cases) {
        bars = { Bar(c.last, 100, 0, 5) };
        MergeFutureDayQuote(bars, Quote(c.quoteTime, 101, 0, 30), 0, 1);
        if (c.slot) {
            ASSERT_EQ(bars.size(), 2u) << c.quoteTime;
            EXPECT_EQ(bars.back().dateLabel, c.slot) << c.quoteTime;
            EXPECT_EQ(bars.back().volume, c.volume) << c.quoteTime;
            EXPECT_EQ(bars.back().volumeCopy, 30) << c.quoteTime;
        } else {
            EXPECT_EQ(bars.size(), 1u) << c.quoteTime;
        }
    }
}

TEST_F(BigKMerges, FutureDaySessionKBars)
{
    bars = { Bar("2024/03/29") };
    MergeFutureDayQuote(bars, Quote("2024/03/29 10:00:00", 90, 0, 1234), 1, 0);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars.back().low, 89) << "the day bar takes the quote's figures as they are";
    EXPECT_EQ(bars.back().volume, 1234);

    bars = { Bar("2024/03/27", 100, 0, 500) };
    MergeFutureDayQuote(bars, Quote("2024/03/28 10:00:00", 90, 0, 100), 2, 0);
    // The second quote replaces the day's part: 500 + 120 = 620, not 500 + 100 + 120 = 720. The
    // low widens from 100 to the quote's 89.
    MergeFutureDayQuote(bars, Quote("2024/03/28 10:00:05", 90, 0, 120), 2, 0);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars.back().volume, 620);
    EXPECT_FLOAT_EQ(bars.back().low, 89);
}

// A quote without figures (a stream that has not priced yet): the index's day and period bars keep
// their own, the future's take the zeros as they come.
TEST_F(BigKMerges, AQuoteWithoutFiguresUpdatesTheIndexAndTheFutureBarsApart)
{
    BigKQuote unpriced;
    unpriced.timeText = "2024/03/29 10:00:00";

    bars = { Bar("2024/03/29") };
    bars.back().amount = 700;
    bars.back().label = "old";
    MergeIndexQuote(bars, unpriced, 1, 0);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars.back().high, 100);
    EXPECT_FLOAT_EQ(bars.back().low, 100);
    EXPECT_FLOAT_EQ(bars.back().close, 100);
    EXPECT_DOUBLE_EQ(bars.back().amount, 700);
    EXPECT_EQ(bars.back().label, "03/29") << "the index's day bar is named by the quote";

    bars = { Bar("2024/03/29") };
    bars.back().label = "old";
    MergeFutureDayQuote(bars, unpriced, 1, 0);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars.back().high, 0);
    EXPECT_FLOAT_EQ(bars.back().close, 0);
    EXPECT_EQ(bars.back().label, "old");

    // In the week bar the index also keeps its prices, and the amount is the loaded running 3000
    // plus the quote's 0.
    bars = { Bar("2024/03/27", 100, 3000, 500) };
    MergeIndexQuote(bars, unpriced, 2, 0);
    EXPECT_FLOAT_EQ(bars.back().close, 100);
    EXPECT_FLOAT_EQ(bars.back().high, 100);
    EXPECT_DOUBLE_EQ(bars.back().amount, 3000);

    // The future's week bar takes the zero as its close, but its high is the larger of the two and
    // stays 100. The volume is 500 + 0.
    bars = { Bar("2024/03/27", 100, 3000, 500) };
    MergeFutureDayQuote(bars, unpriced, 2, 0);
    EXPECT_FLOAT_EQ(bars.back().close, 0);
    EXPECT_FLOAT_EQ(bars.back().high, 100);
    EXPECT_EQ(bars.back().volume, 500);
}

TEST_F(BigKMerges, AfterHoursMinuteSlotsRunPastMidnight)
{
    struct Case {
        const char* name;
        int minutes;
        const char* last;
        const char* quoteTime;
        const char* slot; // null: nothing changes
        int volume;
    };
    // Slots run on the calendar here, not on trading days: 23:59:30 on 03/29 ends at 00:00 on
    // 03/30, a Saturday. The share is 30 - 10 = 20 within a night; after the 05:00 bar a new
    // session starts and the bar takes all 30. Unlike the day session's close, 05:00:00 itself is
    // no longer merged into the last bar.
    const Case cases[] = {
        { "5 minutes: 04:57:30 ends at 05:00", 5, "2024/03/30 04:55", "2024/03/30 04:57:30", "2024/03/30 05:00", 20 },
        { "1 minute: 04:57:30 ends at 04:58", 1, "2024/03/30 04:57", "2024/03/30 04:57:30", "2024/03/30 04:58", 20 },
        { "05:00:00 is ignored", 5, "2024/03/30 04:55", "2024/03/30 05:00:00", nullptr, 0 },
        { "10:00 is ignored", 5, "2024/03/30 04:55", "2024/03/30 10:00:00", nullptr, 0 },
        { "23:59:30 ends at 00:00 of the next date", 1, "2024/03/29 23:59", "2024/03/29 23:59:30", "2024/03/30 00:00", 20 },
        { "5 minutes: 23:57:30 ends at 00:00 of the next date", 5, "2024/03/29 23:55", "2024/03/29 23:57:30", "2024/03/30 00:00", 20 },
        { "the month's last evening ends at 00:00 of the next month", 1, "2024/03/31 23:59", "2024/03/31 23:59:30", "2024/04/01 00:00", 20 },
        { "00:00:30 ends at 00:01 of the next date", 1, "2024/03/30 00:00", "2024/03/30 00:00:30", "2024/03/30 00:01", 20 },
        { "after the 05:00 bar the whole volume", 1, "2024/03/29 05:00", "2024/03/29 15:00:30", "2024/03/29 15:01", 30 },
        { "older than the last bar", 1, "2024/03/30 00:05", "2024/03/29 23:50:00", nullptr, 0 },
    };
    for (const Case& c : cases) {
        bars = { Bar(c.last, 100, 0, 10) };
        // The empty argument stands where the time of the session's first live bar would go; the
        // minute slots here come out right without it.
        MergeAfterHoursQuote(bars, Quote(c.quoteTime, 101, 0, 30), 0, c.minutes, {}, NextWeekday);
        if (c.slot) {
            ASSERT_EQ(bars.size(), 2u) << c.name;
            EXPECT_EQ(bars.back().dateLabel, c.slot) << c.name;
            EXPECT_EQ(bars.back().volume, c.volume) << c.name;
        } else {
            EXPECT_EQ(bars.size(), 1u) << c.name;
        }
    }
    // A quote of the evening's last minute joins the hub's bar of that minute, dated the next day.
    bars = { Bar("2024/03/30 00:00", 100, 0, 10) };
    MergeAfterHoursQuote(bars, Quote("2024/03/29 23:59:50", 101, 0, 30), 0, 1, {}, NextWeekday);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars.back().close, 101);
}

// Bars loaded to hh:40 with running totals 1000 and 1100, while the stream's quote stalled (a path
// that went dead) or comes back: every minute family keeps a bar's share to its own minutes.
TEST_F(BigKMerges, AMinuteBarHoldsOnlyItsOwnMinutesWhateverTheQuoteBrings)
{
    struct Family {
        const char* name;
        const char* hour; // of the session's middle
        // Lambdas without captures convert to this plain function pointer. One that captured a
        // variable would not compile in the table.
        QuoteMerge (*merge)(BarSeries&, const BigKQuote&);
        bool amount;      // the index's amount, else the future's volume
    };
    const Family families[] = {
        { "index", "10", [](BarSeries& b, const BigKQuote& q) { return MergeIndexQuote(b, q, 0, 1); }, true },
        { "future's day", "10", [](BarSeries& b, const BigKQuote& q) { return MergeFutureDayQuote(b, q, 0, 1); }, false },
        { "after hours", "22",
            [](BarSeries& b, const BigKQuote& q) { return MergeAfterHoursQuote(b, q, 0, 1, {}, NextWeekday); }, false },
    };
    struct Case {
        const char* name;
        const char* time;   // minute and second of the quote
        int running;        // the quote's running total
        QuoteMerge result;
        std::size_t bars;
        int share;          // of the last bar
    };
    // The loaded bars end at :39 and :40 with totals 1000 and 1100. 40:30 opens :41 with 1180 -
    // 1100 = 80; 40:10 with 1050 would give -50 and is held at 0. 39:50 belongs to :40 and
    // recounts it from the bar before, 1120 - 1000 = 120. 43:05 would need :44 while :41 to :43
    // are missing, so the result is Gap and the last bar keeps its 100.
    const Case cases[] = {
        { "a quote of a minute before the loaded bars", "31:20", 900, QuoteMerge::Ignored, 2, 100 },
        { "the next minute takes what ran since the last bar", "40:30", 1180, QuoteMerge::Merged, 3, 80 },
        { "a running total behind the bars' is no negative share", "40:10", 1050, QuoteMerge::Merged, 3, 0 },
        { "the last bar's own minute", "39:50", 1120, QuoteMerge::Merged, 2, 120 },
        { "minutes missing between", "43:05", 1500, QuoteMerge::Gap, 2, 100 },
    };
    for (const Family& f : families) {
        for (const Case& c : cases) {
            const std::string day = std::string("2024/03/29 ") + f.hour + ":";
            bars = { Bar(day + "39", 100, 1000, 1000), Bar(day + "40", 100, 1100, 1100) };
            // The own share is set by hand to 1100 - 1000 = 100, so the ignored and gap cases can
            // show that it was left alone.
            bars[1].amount = 100;
            bars[1].volume = 100;
            // The running total is passed as amount and as count, so one table serves the index
            // and both future sessions.
            EXPECT_EQ(f.merge(bars, Quote(day + c.time, 101, c.running, c.running)), c.result) << f.name << ": " << c.name;
            ASSERT_EQ(bars.size(), c.bars) << f.name << ": " << c.name;
            const double share = f.amount ? bars.back().amount : bars.back().volume;
            EXPECT_EQ(share, c.share) << f.name << ": " << c.name;
        }
    }
}

TEST_F(BigKMerges, AfterHoursDayBarsAreDatedByTheNextTradingDay)
{
    bars = { Bar("2024/03/29") };
    // The evening's date goes through NextWeekday: 2024/03/29 gives 2024/04/01, which is later
    // than the loaded bar and opens a new one.
    MergeAfterHoursQuote(bars, Quote("2024/03/29 22:00:00", 101, 0, 40), 1, 0, {}, NextWeekday);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars.back().dateLabel, "2024/04/01") << "Friday night belongs to Monday";
    EXPECT_EQ(bars.back().label, "04/01");

    // After midnight the session's first live bar names the evening it began.
    MergeAfterHoursQuote(bars, Quote("2024/03/30 01:00:00", 102, 0, 50), 1, 0, "2024/03/29 15:00:00", NextWeekday);
    ASSERT_EQ(bars.size(), 2u);
    // The volume is replaced, 50 and not 40 + 50, because the quote's count already covers the
    // session so far.
    EXPECT_EQ(bars.back().volume, 50);
    // Without live bars the calendar day before the quote does.
    MergeAfterHoursQuote(bars, Quote("2024/03/30 02:00:00", 103, 0, 60), 1, 0, {}, NextWeekday);
    // 2024/03/30 less one day is 2024/03/29, which leads to 2024/04/01 again. Asking with the
    // quote's own date would miss the open bar.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars.back().close, 103);
    MergeAfterHoursQuote(bars, Quote("2024/03/30 09:00:00", 109, 0, 70), 1, 0, {}, NextWeekday);
    EXPECT_FLOAT_EQ(bars.back().close, 103) << "between 05:00 and 15:00 nothing is merged";
}

TEST_F(BigKMerges, SessionsOfTheMinuteTotals)
{
    struct Case {
        const char* bar;
        const char* previous;
        bool sameNight;
        bool sameDay;
    };
    // The night rule joins 23:50 to 00:10 of the next date, also across a month's end, but not
    // 05:50 to 15:10. In these cases the day rule follows the date alone: 04:55 and 05:00 count as
    // one day, as do 05:50 and 15:10. A text too short to hold a date and time belongs to neither.
    const Case cases[] = {
        { "2024/03/04 00:10", "2024/03/03 23:50", true, false },
        { "2024/03/03 15:10", "2024/03/03 05:50", false, true },
        { "2024/03/04 05:00", "2024/03/04 04:55", true, true },
        { "2024/03/03 16:00", "2024/03/03 15:55", true, true },
        { "2024/04/01 00:05", "2024/03/31 23:55", true, false },
        { "short", "2024/03/31 23:55", false, false },
    };
    for (const Case& c : cases) {
        KBarRecord bar, previous;
        bar.dateLabel = c.bar;
        previous.dateLabel = c.previous;
        // The later bar goes first and the one before it second.
        EXPECT_EQ(IsSameAfterHoursSession(bar, previous), c.sameNight) << c.bar << " after " << c.previous;
        EXPECT_EQ(IsSameDaySession(bar, previous), c.sameDay) << c.bar << " after " << c.previous;
    }
}

} // namespace
