// The stock page frame's real-time series: minute bars with their averages, the large-trade minutes
// with their gap filling, and a market index's points rounded to the minute.
#include "screens/stock/PageframeSeries.h"

#include "screens/charts/DetailRowCells.h"

#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "stream/StreamText.h"
#include "stream/SubscribedExponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MinKs = std::vector<RefPtr<GameCenter::MinK>>;
using Trades = std::vector<RefPtr<GameCenter::LargeTradingData>>;

const int64_t kBase = TaiwanCalendarSeconds(2025, 3, 12, 9, 0, 0);

RefPtr<GameCenter::MinK> Bar(const std::string& key, float close, float average = 0)
{
    auto bar = RefPtr<GameCenter::MinK>::Adopt(new GameCenter::MinK);
    bar->date = key;
    bar->open = close - 1;
    bar->high = close + 1;
    bar->low = close - 2;
    bar->close = close;
    bar->volume = 10;
    bar->avgPrice = average;
    return bar;
}

std::vector<MinuteBar> Closes(const std::vector<float>& closes)
{
    std::vector<MinuteBar> bars;
    for (float close : closes) {
        MinuteBar bar;
        bar.close = close;
        bars.push_back(bar);
    }
    return bars;
}

TEST(PageframeSeries, AverageCloseNeedsAFullWindow)
{
    const std::vector<MinuteBar> bars = Closes({ 10, 11, 12, 13, 14, 15 });
    struct Case {
        int i, n;
        float expected;
    } cases[] = {
        { 3, 5, 0 },    // fewer than five bars up to index 3
        { 4, 5, 12 },   // 10..14
        { 5, 5, 13 },   // 11..15
        { 0, 1, 10 },
        { 6, 5, 0 },    // past the last bar
        { 2, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AverageClose(bars, c.i, c.n), c.expected) << c.i << "," << c.n;
    EXPECT_FLOAT_EQ(AverageClose({}, 0, 1), 0);
}

TEST(PageframeSeries, MinuteKeysBecomeTimeTexts)
{
    EXPECT_EQ(MinuteBarTimeText("202503120901"), "2025/03/12 09:01");
    EXPECT_EQ(MinuteBarTimeText("20250312"), "2025/03/12 ");
    EXPECT_EQ(MinuteBarTimeText("2025031"), "");
}

TEST(PageframeSeries, MinuteBarsKeepTheDayOfTheQuoteWithSecondsAndAverages)
{
    MinKs records = { Bar("202503110931", 5) }; // yesterday's bar of the reply
    for (int m = 1; m <= 21; ++m) {
        char key[16];
        std::snprintf(key, sizeof key, "2025031209%02d", m);
        records.push_back(Bar(key, static_cast<float>(m), 7.5f));
    }
    std::vector<MinuteBar> bars;
    ASSERT_TRUE(RebuildMinuteBars(records, "2025/03/12 09:21:05", bars));
    ASSERT_EQ(bars.size(), 21u);
    EXPECT_EQ(bars[0].time, "2025/03/12 09:01");
    EXPECT_EQ(bars[0].rawTime, "202503120901");
    EXPECT_EQ(bars[0].seconds, 60);
    EXPECT_EQ(bars[20].seconds, 21 * 60);
    EXPECT_FLOAT_EQ(bars[20].averagePrice, 7.5f);
    EXPECT_FLOAT_EQ(bars[3].ma5, 0);
    EXPECT_FLOAT_EQ(bars[4].ma5, 3);        // 1..5
    EXPECT_FLOAT_EQ(bars[9].ma10, 5.5f);    // 1..10
    EXPECT_FLOAT_EQ(bars[18].ma20, 0);
    EXPECT_FLOAT_EQ(bars[19].ma20, 10.5f);  // 1..20
    EXPECT_FLOAT_EQ(bars[20].ma20, 11.5f);  // 2..21

    // The same last minute again is no new minute: the bars stay as they are.
    bars[0].close = 99;
    EXPECT_FALSE(RebuildMinuteBars(records, "2025/03/12 09:21:30", bars));
    EXPECT_FLOAT_EQ(bars[0].close, 99);
    // The last minute grown since (it was still running): built again with what it holds now.
    records.back()->volume = 25;
    records.back()->close = 21.5f;
    ASSERT_TRUE(RebuildMinuteBars(records, "2025/03/12 09:21:55", bars));
    EXPECT_EQ(bars.size(), 21u);
    EXPECT_EQ(bars[20].volume, 25);
    EXPECT_FLOAT_EQ(bars[20].close, 21.5f);
    EXPECT_FLOAT_EQ(bars[0].close, 1);
    bars[0].close = 99;
    EXPECT_FALSE(RebuildMinuteBars(records, "2025/03/12 09:21:58", bars)) << "as it was built";
    // A new minute rebuilds them whole.
    records.push_back(Bar("202503120922", 22));
    ASSERT_TRUE(RebuildMinuteBars(records, "2025/03/12 09:22:00", bars));
    EXPECT_EQ(bars.size(), 22u);
    EXPECT_FLOAT_EQ(bars[0].close, 1);
}

// The bar of the quote's minute counts the lots the quote's day total leaves after the minutes
// before it: lots a reply counted before the quote brought them are held back, and come back as the
// total grows; the same reply's bars built again are no new bars. Bars of another minute, a bar made
// from the quote and a quote without a total are left as they are.
TEST(PageframeSeries, TheQuoteMinutesBarCountsOnlyTheLotsTheQuoteHas)
{
    MinKs records = { Bar("202503121030", 590), Bar("202503121031", 592) };
    records[0]->volume = 900;
    records[1]->volume = 61;
    const struct {
        const char* what;
        const char* quoteTime;
        int32_t total;
        bool fromQuote;
        int32_t lots;
    } cases[] = {
        { "a reply ahead of the quote", "2025/03/12 10:30:20", 921, false, 21 },
        { "the quote caught up", "2025/03/12 10:30:50", 961, false, 61 },
        { "a quote behind the minutes before", "2025/03/12 10:30:20", 800, false, 0 },
        { "a quote of the minute before", "2025/03/12 10:29:20", 921, false, 61 },
        { "a quote without a total", "2025/03/12 10:30:20", 0, false, 61 },
        { "a bar made from the quote", "2025/03/12 10:30:20", 921, true, 61 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MinuteBar> bars;
        ASSERT_TRUE(RebuildMinuteBars(records, c.quoteTime, bars));
        ASSERT_EQ(bars.size(), 2u);
        bars.back().fromQuote = c.fromQuote;
        KeepQuoteMinuteToTotal(bars, c.quoteTime, c.total);
        EXPECT_EQ(bars.back().volume, c.lots);
        EXPECT_EQ(bars.front().volume, 900);
    }
    // Held back, then given back as the quote's total grows; the reply's bars are the same bars.
    std::vector<MinuteBar> bars;
    ASSERT_TRUE(RebuildMinuteBars(records, "2025/03/12 10:30:20", bars));
    KeepQuoteMinuteToTotal(bars, "2025/03/12 10:30:20", 921);
    EXPECT_EQ(bars.back().volume, 21);
    EXPECT_FALSE(RebuildMinuteBars(records, "2025/03/12 10:30:20", bars)) << "the reply's own bars, held back";
    KeepQuoteMinuteToTotal(bars, "2025/03/12 10:30:40", 941);
    EXPECT_EQ(bars.back().volume, 41);
    KeepQuoteMinuteToTotal(bars, "2025/03/12 10:30:50", 990);
    EXPECT_EQ(bars.back().volume, 61) << "never more than the reply counted";
}

TEST(PageframeSeries, MinuteBarsBuildFromTheFirstBarOfTheDayAndNothingElse)
{
    std::vector<MinuteBar> bars;
    // A first bar stamped 09:00 still builds: there is nothing to compare it with.
    ASSERT_TRUE(RebuildMinuteBars({ Bar("202503120900", 50) }, "2025/03/12 09:00:30", bars));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].seconds, 0);
    // Nothing of the day, no records, an unreadable date.
    EXPECT_TRUE(RebuildMinuteBars({ Bar("202503110930", 50) }, "2025/03/12 09:01:00", bars));
    EXPECT_TRUE(bars.empty());
    EXPECT_FALSE(RebuildMinuteBars({}, "2025/03/12 09:01:00", bars));
    EXPECT_FALSE(RebuildMinuteBars({ Bar("202503120901", 50) }, "", bars));
}

RefPtr<GameCenter::LargeTradingData> Trade(const std::string& date, const std::string& hhmm, std::array<int32_t, 4> net)
{
    auto record = RefPtr<GameCenter::LargeTradingData>::Adopt(new GameCenter::LargeTradingData);
    record->date = date;
    record->time = hhmm;
    record->key = date + hhmm;
    record->net = net;
    return record;
}

TEST(PageframeSeries, LargeTradeGapsAreFilledMinuteByMinute)
{
    const Trades records = { Trade("20250312", "0905", { 1, 2, 3, 4 }), Trade("20250312", "0906", { 10, 20, 30, 40 }),
        Trade("20250312", "0909", { 1, 1, 1, 1 }), Trade("20250312", "1331", { 5, 5, 5, 5 }) };
    const std::vector<LargeTradeMinute> series = BuildLargeTradeSeries(records, kBase, false);
    ASSERT_EQ(series.size(), 9u);
    const int32_t expectedSeconds[] = { 60, 120, 180, 240, 300, 360, 420, 480, 540 };
    for (std::size_t i = 0; i < series.size(); ++i)
        EXPECT_EQ(series[i].seconds, expectedSeconds[i]) << i;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(series[static_cast<std::size_t>(i)].time.empty());
        EXPECT_EQ(series[static_cast<std::size_t>(i)].c, 0);
    }
    // Running sums of the first three nets; the fourth as it is.
    EXPECT_EQ(series[4].time, "202503120905");
    EXPECT_EQ(series[4].a, 1);
    EXPECT_EQ(series[4].b, 2);
    EXPECT_EQ(series[4].c, 3);
    EXPECT_EQ(series[4].d, 4);
    EXPECT_EQ(series[5].a, 11);
    EXPECT_EQ(series[5].b, 22);
    EXPECT_EQ(series[5].c, 33);
    EXPECT_EQ(series[5].d, 40);
    // The fillers before 09:09 repeat 09:06; the record after 13:30 is dropped.
    EXPECT_EQ(series[6].c, 33);
    EXPECT_TRUE(series[7].time.empty());
    EXPECT_EQ(series[8].time, "202503120909");
    EXPECT_EQ(series[8].c, 34);
}

TEST(PageframeSeries, LargeTradesOfProductOneAreNetsWithTheFirstOnesChange)
{
    const Trades records = { Trade("20250312", "0900", { 3, 2, 1, 9 }), Trade("20250312", "0901", { 7, 4, 2, 9 }) };
    const std::vector<LargeTradeMinute> series = BuildLargeTradeSeries(records, kBase, true);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].seconds, 0);
    EXPECT_EQ(series[0].a, 3);
    EXPECT_EQ(series[0].d, 0);
    EXPECT_EQ(series[1].a, 7);
    EXPECT_EQ(series[1].b, 4);
    EXPECT_EQ(series[1].c, 2);
    EXPECT_EQ(series[1].d, 4); // 7 - 3
}

// One day's large trades, as the strategy edition's service sends them (every minute carries the
// day's nets so far) and as every other edition's does (each minute its own nets): the flow panels
// read the same figure under each caption in both, the big, medium and small trades' running nets
// and each one's change in the minute.
TEST(PageframeSeries, LargeTradesReadTheSameInEveryEdition)
{
    const std::array<int32_t, 4> minuteNets[] = { { 50, 10, -3, 0 }, { -20, 4, 7, 2 }, { 0, -6, 1, 0 }, { 90, 0, -2, 5 } };
    const char* minutes[] = { "0901", "0902", "0903", "0905" };
    Trades running;
    Trades perMinute;
    std::array<int32_t, 4> sums {};
    for (std::size_t i = 0; i < std::size(minutes); ++i) {
        for (std::size_t k = 0; k < 4; ++k)
            sums[k] += minuteNets[i][k];
        running.push_back(Trade("20250312", minutes[i], sums));
        perMinute.push_back(Trade("20250312", minutes[i], minuteNets[i]));
    }
    std::vector<DetailRow> one;
    std::vector<DetailRow> other;
    CopyDetailRows(BuildLargeTradeSeries(running, kBase, true), one);
    CopyDetailRows(BuildLargeTradeSeries(perMinute, kBase, false), other);
    ASSERT_EQ(one.size(), other.size());
    for (std::size_t row = 0; row < one.size(); ++row)
        EXPECT_EQ(DetailRowCellValues(one, row), DetailRowCellValues(other, row)) << row;
    // The last minute: big 120 so far, +90 in it; medium 8, 0; small 3, -2.
    EXPECT_EQ(DetailRowCellValues(other, other.size() - 1), (DetailRowCells { 120, 90, 8, 0, 3, -2 }));
}

TEST(PageframeSeries, IndexValuesAreRoundedToTheMinuteAndTheCloseChangesTheLastPoint)
{
    IndexSeries series;
    // After the close with no point yet there is nothing to change.
    PlaceIndexValue(series, "20250312133100", 21000, kBase);
    EXPECT_TRUE(series.points.empty());

    PlaceIndexValue(series, "20250312090030", 21010, kBase); // placed at 09:01
    PlaceIndexValue(series, "20250312090100", 21020, kBase); // the same minute: replaces it
    PlaceIndexValue(series, "20250312133000", 21100, kBase);
    PlaceIndexValue(series, "20250312133100", 21120, kBase); // changes the 13:30 point
    PlaceIndexValue(series, "20250312140000", 30000, kBase); // after the day: dropped
    ASSERT_EQ(series.points.size(), 2u);
    EXPECT_FLOAT_EQ(series.points[0].seconds, 60);
    EXPECT_FLOAT_EQ(series.points[0].value, 21020);
    EXPECT_FLOAT_EQ(series.points[1].seconds, 16200);
    EXPECT_FLOAT_EQ(series.points[1].value, 21120);
    // The rows' values after the close move no range; the values placed do.
    EXPECT_FLOAT_EQ(series.maxValue, 21100);
    EXPECT_FLOAT_EQ(series.minValue, 21010);
}

TEST(PageframeSeries, IndexSeriesComesFromTheRowsAndTheLatestQuote)
{
    SubscribedExponent record;
    record.dataRows = { "20250312090000,21000,0,0,0,1", "20250312090005,21005,0,0,0,2", "bad,1",
        "20250312090100,20990,0,0,0,3" };
    // price, volume, -, amount, time, previous close
    record.data = "21030.5,1200,0,456.7,20250312090230,20900";
    record.open = "21000";
    record.high = "21040";
    record.low = "20980";
    record.previousClose = "20900";
    IndexSeries series;
    // Rebuilt from nothing: no point and no extreme of the day before the page was kept through.
    series.points.push_back({ 1, 1 });
    series.maxValue = 23500;
    series.minValue = 19000;
    RebuildIndexSeries(series, record, kBase);
    ASSERT_EQ(series.points.size(), 3u);
    EXPECT_FLOAT_EQ(series.points[0].seconds, 0);
    EXPECT_FLOAT_EQ(series.points[1].seconds, 60);
    EXPECT_FLOAT_EQ(series.points[1].value, 20990); // 09:00:05 went to 09:01, then 09:01:00 replaced it
    EXPECT_FLOAT_EQ(series.points[2].seconds, 180);
    EXPECT_FLOAT_EQ(series.points[2].value, 21030.5f);
    EXPECT_FLOAT_EQ(series.value, 21030.5f);
    EXPECT_FLOAT_EQ(series.previousClose, 20900);
    EXPECT_FLOAT_EQ(series.chartBase, 20900);
    EXPECT_FLOAT_EQ(series.change, 130.5f);
    EXPECT_NEAR(series.changePercent, 130.5 * 100 / 20900, 1e-4);
    EXPECT_DOUBLE_EQ(series.amount, 456.7);
    EXPECT_FLOAT_EQ(series.open, 21000);
    EXPECT_FLOAT_EQ(series.maxValue, 21030.5f);
    EXPECT_FLOAT_EQ(series.minValue, 20990);
}

// An index record counts its minutes from its own day's 09:00: on the Saturday after a session the
// record holds Friday's, drawn where Friday's minutes of the stock are, not a day to the left.
TEST(PageframeSeries, AnIndexRecordCountsItsMinutesFromItsOwnDay)
{
    const int64_t saturday = TaiwanCalendarSeconds(2025, 3, 15, 9, 0, 0);
    const int64_t friday = TaiwanCalendarSeconds(2025, 3, 14, 9, 0, 0);
    SubscribedExponent rows;
    rows.dataRows = { "bad,1", "20250314090100,21000,0,0,0,1", "20250314133000,21100,0,0,0,2" };
    EXPECT_EQ(IndexSessionStart(rows, saturday), friday);
    IndexSeries series;
    RebuildIndexSeries(series, rows, IndexSessionStart(rows, saturday));
    ASSERT_EQ(series.points.size(), 2u);
    EXPECT_FLOAT_EQ(series.points[0].seconds, 60);
    EXPECT_FLOAT_EQ(series.points[1].seconds, 16200);

    // Without rows its quote names the day; naming none, the day is today's.
    SubscribedExponent quoted;
    quoted.data = "21030.5,1200,0,456.7,20250314133000,20900";
    EXPECT_EQ(IndexSessionStart(quoted, saturday), friday);
    EXPECT_EQ(IndexSessionStart(SubscribedExponent {}, saturday), saturday);
}

} // namespace
