// The dashboard units' bars without a screen: the live minute slots of the stock and index-future
// sessions, the axis labels and cumulative volumes of the built bars, the unchanged test, the live
// day, week and month merges, the one-minute net-flow join and the scale rules.
#include "tests/support/StringTableFixture.h"

#include "screens/dashboard/UnitBars.h"
#include "tests/app/shell/PeriodFoldCases.h"
#include "ui/KLineMinuteBars.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace unitbars;

class UnitBars : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("9\t%.2f\t%.2f\t%.2f\n10\t%d\t%d\t%d\n11\t%04d\t%04d\t%04d\n68\tflow\tflow\tflow\n69\tamount\tamount\tamount\n"
                  "106\t%02d/%02d\t%02d/%02d\t%02d/%02d\n107\t%d/%02d/%02d\t%d/%02d/%02d\t%d/%02d/%02d\n"
                  "108\t%04d%02d%02d\t%04d%02d%02d\t%04d%02d%02d\n109\t%02d:%02d\t%02d:%02d\t%02d:%02d");
    }

    static KBar Row(const std::string& date, const std::string& hhmm, float close, int volume, double price = 0)
    {
        KBar row;
        row.date = date;
        row.hhmm = hhmm;
        row.open = row.high = row.low = row.close = close;
        row.volume = volume;
        row.price = price;
        return row;
    }
    static LiveTrade Trade(const std::string& time, float price, int volume)
    {
        LiveTrade trade;
        EXPECT_TRUE(ReadTradeTime(time, trade)) << time;
        trade.price = trade.open = trade.high = trade.low = price;
        trade.volume = volume;
        return trade;
    }
    static std::vector<std::string> AxisLabels(const BarSeries& bars)
    {
        std::vector<std::string> labels;
        for (const KBarRecord& bar : bars)
            labels.push_back(bar.periodLabel);
        return labels;
    }
};

TEST_F(UnitBars, LiveMinuteSlotsOfBothSessions)
{
    struct Case {
        const char* what;
        bool future;
        int minutes, hour, minute, second;
        bool inSession;
        int barHour, barMinute;
    } cases[] = {
        { "the open itself", false, 1, 9, 0, 0, true, 9, 0 },
        { "a second after the open", false, 1, 9, 0, 1, true, 9, 1 },
        { "inside a 5-minute bar", false, 5, 10, 2, 30, true, 10, 5 },
        { "on a 5-minute boundary", false, 5, 10, 5, 0, true, 10, 5 },
        { "the close call folds into 13:30", false, 1, 13, 31, 10, true, 13, 30 },
        { "the hour bar of 13:00 ends at 14:00", false, 60, 13, 10, 0, true, 14, 0 },
        { "after 13:59", false, 1, 14, 1, 0, false, 0, 0 },
        { "the future's open opens the first 5-minute bar", true, 5, 8, 45, 0, true, 8, 50 },
        { "the future's first minute", true, 1, 8, 45, 30, true, 8, 46 },
        { "a boundary opens the next bar", true, 15, 9, 0, 0, true, 9, 15 },
        { "the future's last second", true, 1, 13, 44, 59, true, 13, 45 },
        { "the future after its close", true, 1, 13, 50, 0, true, 13, 45 },
        { "the future's hour bars end at 13:45", true, 60, 13, 10, 0, true, 13, 45 },
    };
    for (const Case& c : cases) {
        int hour = 0, minute = 0;
        const bool in = LiveMinuteSlot(c.minutes, c.hour, c.minute, c.second, hour, minute,
            c.future ? MinuteSlotRule::IndexFuture() : MinuteSlotRule::Stock());
        EXPECT_EQ(in, c.inSession) << c.what;
        if (in && c.inSession) {
            EXPECT_EQ(hour, c.barHour) << c.what;
            EXPECT_EQ(minute, c.barMinute) << c.what;
        }
    }
}

TEST_F(UnitBars, MinuteBarsLabelTheirDaysAndHoursAndCountTheDaysVolume)
{
    const std::vector<KBar> rows = { Row("20261210", "0901", 10, 5), Row("20261210", "0959", 11, 7),
        Row("20261210", "1000", 12, 3), Row("20261211", "0901", 13, 4), Row("20261211", "1001", 14, 6) };
    BarSeries bars;
    ASSERT_TRUE(BuildMinuteBars(rows, 0, UnitKind::Stock, bars));
    EXPECT_EQ(AxisLabels(bars), (std::vector<std::string> { "12/10", "", "10", "12/11", "10" }));
    EXPECT_EQ(bars[1].date, "202612100959");
    EXPECT_EQ(bars[1].dateLabel, "2026/12/10 09:59");
    EXPECT_EQ(bars[1].label, "09:59");
    std::vector<int> cumulative;
    for (const KBarRecord& bar : bars)
        cumulative.push_back(bar.volumeCopy);
    EXPECT_EQ(cumulative, (std::vector<int> { 5, 12, 15, 4, 10 }));

    // 30-minute bars of three days: one label a day.
    const std::vector<KBar> halfHours = { Row("20261209", "0930", 1, 1), Row("20261209", "1000", 1, 1),
        Row("20261210", "0930", 1, 1), Row("20261210", "1330", 1, 1), Row("20261211", "0930", 1, 1) };
    ASSERT_TRUE(BuildMinuteBars(halfHours, 3, UnitKind::Stock, bars));
    EXPECT_EQ(AxisLabels(bars), (std::vector<std::string> { "12/09", "", "12/10", "", "12/11" }));

    // The index's amounts: the row's price in 100 millions, counted through each day.
    const std::vector<KBar> index = { Row("20261210", "1330", 1, 0, 3e8), Row("20261211", "0905", 1, 0, 1e8),
        Row("20261211", "0910", 1, 0, 2e8) };
    ASSERT_TRUE(BuildMinuteBars(index, 1, UnitKind::Index, bars));
    EXPECT_DOUBLE_EQ(bars[2].amount, 2.0);
    EXPECT_DOUBLE_EQ(bars[2].totalAmount, 3.0);
    EXPECT_DOUBLE_EQ(bars[1].totalAmount, 1.0);
}

TEST_F(UnitBars, AnUnchangedTextLeavesTheBarsButTheIndexUnitComparesWithItsLastBar)
{
    const std::vector<KBar> rows = { Row("20261211", "0901", 10, 5), Row("20261211", "0902", 11, 7) };
    for (UnitKind kind : { UnitKind::Stock, UnitKind::Index }) {
        BarSeries bars;
        ASSERT_TRUE(BuildMinuteBars(rows, 0, kind, bars));
        EXPECT_FALSE(BuildMinuteBars(rows, 0, kind, bars));
        // A bar the live update appended has no key.
        bars.push_back(KBarRecord {});
        EXPECT_EQ(BuildMinuteBars(rows, 0, kind, bars), kind == UnitKind::Index);
    }
    BarSeries bars;
    EXPECT_FALSE(BuildMinuteBars({}, 0, UnitKind::Stock, bars));
}

TEST_F(UnitBars, CandleLabelsByPeriodAndInstrument)
{
    const std::vector<KBar> weeks = { Row("20250303", "", 1, 1), Row("20250331", "", 1, 1), Row("20250407", "", 1, 1),
        Row("20250414", "", 1, 1), Row("20250505", "", 1, 1), Row("20251229", "", 1, 1), Row("20260105", "", 1, 1) };
    BarSeries bars;
    BuildCandleBars(weeks, kPeriodWeek, UnitKind::Stock, false, bars);
    EXPECT_EQ(AxisLabels(bars), (std::vector<std::string> { "", "", "04", "", "", "", "2026" }));

    const std::vector<KBar> months = { Row("20251101", "", 1, 1), Row("20251201", "", 1, 1), Row("20260101", "", 1, 1) };
    BuildCandleBars(months, kPeriodMonth, UnitKind::Index, false, bars);
    EXPECT_EQ(AxisLabels(bars), (std::vector<std::string> { "2025", "", "2026" }));

    std::vector<FutureCandle> futureMonths = { { "20251101" }, { "20251201" }, { "20260101" } };
    BuildFutureCandleBars(futureMonths, kPeriodMonth, bars);
    EXPECT_EQ(AxisLabels(bars), (std::vector<std::string> { "", "", "2026" }));
    std::vector<FutureCandle> futureDays = { { "20251230" }, { "20251231" }, { "20260102" }, { "20260201" } };
    BuildFutureCandleBars(futureDays, kPeriodDay, bars);
    EXPECT_EQ(AxisLabels(bars), (std::vector<std::string> { "12", "", "2026", "2" }));

    // The index's day amount: the row's price in hundreds.
    BuildCandleBars({ Row("20261211", "", 1, 1, 25000) }, kPeriodDay, UnitKind::Index, false, bars);
    EXPECT_DOUBLE_EQ(bars[0].amount, 250.0);
}

TEST_F(UnitBars, LiveTradesUpdateOrOpenTheNewestBar)
{
    // Minute bars: a new bar counts the day's volume from the bar before, a live bar's included.
    BarSeries bars;
    ASSERT_TRUE(BuildMinuteBars({ Row("20261211", "0901", 10, 5), Row("20261211", "0902", 11, 7) }, 0, UnitKind::Stock, bars));
    UpdateLastBar(bars, 0, UnitKind::Stock, Trade("2026/12/11 09:02:30", 12, 20));
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2].dateLabel, "2026/12/11 09:03");
    EXPECT_EQ(bars[2].volume, 8);
    EXPECT_TRUE(bars[2].date.empty());
    UpdateLastBar(bars, 0, UnitKind::Stock, Trade("2026/12/11 09:03:10", 13, 26));
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[3].volume, 6);
    UpdateLastBar(bars, 0, UnitKind::Stock, Trade("2026/12/11 09:03:40", 9, 30));
    EXPECT_EQ(bars[3].volume, 10);
    EXPECT_FLOAT_EQ(bars[3].low, 9);
    EXPECT_FLOAT_EQ(bars[3].high, 13);
    // A stalled stream's trade behind the newest bar changes nothing; a running volume behind the
    // bars' makes no negative bar.
    UpdateLastBar(bars, 0, UnitKind::Stock, Trade("2026/12/11 09:02:10", 8, 18));
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[3].volume, 10);
    EXPECT_FLOAT_EQ(bars[3].low, 9);
    UpdateLastBar(bars, 0, UnitKind::Stock, Trade("2026/12/11 09:04:10", 10, 25));
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_EQ(bars[4].volume, 0);

    // Day bars: a new day opens a bar at the day's open; the same day takes the day's range.
    BuildCandleBars({ Row("20261210", "", 100, 50) }, kPeriodDay, UnitKind::Stock, false, bars);
    LiveTrade today = Trade("20261211093000", 104, 70);
    today.open = 101;
    today.high = 105;
    today.low = 99;
    UpdateLastBar(bars, kPeriodDay, UnitKind::Stock, today);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[1].open, 101);
    EXPECT_EQ(bars[1].dateLabel, "2026/12/11");
    today.price = 103;
    today.high = 106;
    today.volume = 90;
    UpdateLastBar(bars, kPeriodDay, UnitKind::Stock, today);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[1].high, 106);
    EXPECT_FLOAT_EQ(bars[1].close, 103);
    EXPECT_EQ(bars[1].volume, 90);
}

// The shared week and month cases: a stock unit's volume and an index unit's amount (in 100
// millions) take the day's total only into a row dated before the day, and the week across the new
// year is one bar.
TEST_F(UnitBars, WeekAndMonthRowsFoldTheDayByTheSharedRule)
{
    using namespace period_fold;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const int period = c.period == Period::Week ? kPeriodWeek : kPeriodMonth;
        char time[32];
        std::snprintf(time, sizeof time, "%04d/%02d/%02d 10:00:00", c.year, c.month, c.day);
        for (UnitKind kind : { UnitKind::Stock, UnitKind::Index }) {
            BarSeries bars;
            BuildCandleBars({ Row(c.rowDate, "", 100, kRowVolume, kRowVolume * 100.0) }, period, kind, false, bars);
            LiveTrade trade = Trade(time, 101, kDayTotal);
            trade.high = 110;
            trade.amount = kDayTotal;
            UpdateLastBar(bars, period, kind, trade);
            ASSERT_EQ(bars.size(), c.joins ? 1u : 2u);
            const KBarRecord& last = bars.back();
            if (kind == UnitKind::Stock)
                EXPECT_EQ(last.volume, FoldedVolume(c));
            else
                EXPECT_DOUBLE_EQ(last.amount, FoldedVolume(c));
            // The price follows the trade, and the range only widens.
            EXPECT_FLOAT_EQ(last.close, 101);
            EXPECT_FLOAT_EQ(last.high, 110);
        }
    }
}

TEST_F(UnitBars, NetFlowRowsJoinTheMinuteBarTheyEndIn)
{
    BarSeries bars;
    ASSERT_TRUE(BuildMinuteBars({ Row("20261211", "0901", 1, 1), Row("20261211", "0902", 1, 1), Row("20261211", "1000", 1, 1) },
        0, UnitKind::Stock, bars));
    bars[2].spareValue2 = 7;
    const std::string rows = R"([{"date":"20261211","hhmm":"0900","flow":1.5},{"date":"20261211","hhmm":"0901","flow":2},)"
                             R"({"date":"20261211","hhmm":"0901","flow":-3},{"date":"20261211","hhmm":"1330","flow":9}])";
    const auto bare = ReadNetFlow(rows);
    EXPECT_EQ(bare, ReadNetFlow("{\"data\":" + rows + "}"));
    EXPECT_EQ(bare.count("202612110901"), 1u);
    EXPECT_EQ(bare.count("202612111331"), 1u);
    EXPECT_EQ(ReadNetFlow(R"([{"date":"20261211","hhmm":"0959","flow":1}])").count("202612111000"), 1u);
    JoinNetFlow(bars, bare);
    EXPECT_FLOAT_EQ(bars[0].spareValue2, 1.5);
    EXPECT_FLOAT_EQ(bars[1].spareValue2, -3); // the later row of the minute
    EXPECT_FLOAT_EQ(bars[2].spareValue2, 7);  // no row: kept
    EXPECT_TRUE(ReadNetFlow("{not json").empty());
}

TEST_F(UnitBars, StockScalesCentreThePricesAndCapTheFunds)
{
    BarSeries bars(3);
    const float highs[3] = { 52, 55, 54 }, lows[3] = { 50, 51, 49 };
    for (int i = 0; i < 3; ++i) {
        bars[i].high = highs[i];
        bars[i].low = lows[i];
        bars[i].volume = 7 + i;
        bars[i].macdSignal = 1;
        bars[i].macdHistogram = -3;
    }
    bars[1].spareValue2 = -250;
    bars[2].spareValue2 = 12;
    bars[2].ma[0] = 60; // a positive average widens the range
    UnitScales scales;
    ASSERT_TRUE(ComputeStockScales(bars, { 0, 3, 100 }, scales));
    // A range of 11 has the limit 20: ten either side of the middle.
    EXPECT_FLOAT_EQ(scales.priceTop, 64.5f);
    EXPECT_FLOAT_EQ(scales.priceBottom, 44.5f);
    EXPECT_EQ(scales.priceLabels[1].text, "59.5");
    EXPECT_EQ(scales.volumeMax, 10);
    EXPECT_FLOAT_EQ(scales.flowMax, 100);
    EXPECT_FLOAT_EQ(scales.flowMin, -100);
    EXPECT_FLOAT_EQ(scales.macdMax, 3) << "the histogram of -3 between a signal of 1 and a DIF of -2";
    ASSERT_EQ(scales.priceLabels.size(), 5u);
    EXPECT_EQ(scales.priceLabels[4].offset, 100);
    EXPECT_EQ(scales.priceFormat, "%.01f");

    // Only the bars in view count.
    ASSERT_TRUE(ComputeStockScales(bars, { 2, 1, 100 }, scales));
    EXPECT_FLOAT_EQ(scales.flowMax, 20);
    EXPECT_FALSE(ComputeStockScales({}, { 0, 0, 100 }, scales));
}

TEST_F(UnitBars, IndexScalesUseWholeStepsOrHundredths)
{
    // A range whose axis limit exceeds 1 and fills more than half of it: whole points in steps of 4.
    BarSeries bars(2);
    bars[0].high = 108;
    bars[0].low = 100;
    bars[1].high = 109;
    bars[1].low = 101;
    bars[1].amount = 12.5;
    UnitScales scales;
    ASSERT_TRUE(ComputeIndexScales(bars, { 0, 2, 80 }, scales));
    // The limit of a range of 9 is 10; raised to 12, the axis spans 6 either side of 104.5, cut.
    EXPECT_FLOAT_EQ(scales.priceTop, 110);
    EXPECT_FLOAT_EQ(scales.priceBottom, 98);
    EXPECT_EQ(scales.priceLabels[1].text, "107");
    EXPECT_EQ(scales.priceFormat, "%.0f");
    EXPECT_EQ(scales.volumeMax, 14);

    // A narrow range: hundredths about the rounded middle.
    bars[0].high = 100.4f;
    bars[0].low = 100.0f;
    bars[1].high = 100.3f;
    bars[1].low = 100.1f;
    ASSERT_TRUE(ComputeIndexScales(bars, { 0, 2, 80 }, scales));
    EXPECT_EQ(scales.priceFormat, "%.2f");
    EXPECT_LT(scales.priceBottom, 100.0f);
    EXPECT_GT(scales.priceTop, 100.4f);
    EXPECT_NEAR(scales.priceTop + scales.priceBottom, 2 * 100.2f, 0.02f);
}

} // namespace
