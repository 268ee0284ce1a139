// The intraday chart tab against its page frame: the live minute and the price levels from the
// quote, the value and volume axes, the requests each minute rebuild arms, the CDP levels of the
// previous day, the cursor's scan, the information line and the chart's geometry as drawn.
#include "tests/app/screens/charts/IntradayChartFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "screens/charts/AnalyseRealtimeChartMiniUI.h"
#include "ui/ChartGeometry.h"

#include "data/DataHubEvents.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/MatchTick.h"
#include "stream/SubscriptionHub.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenSubscriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using ListedChart = ChartProbe<AnalyseRealtimeChartUI>;

int Bottom(const VC_Control* control)
{
    return control->GetTop() + control->GetHeight();
}

class IntradayChart : public IntradayChartFixture {
protected:
    std::string InfoLine(ListedChart* chart)
    {
        std::string text;
        for (const std::string& line : chart->c.description->documentText)
            text += line;
        return text;
    }
};

TEST_F(IntradayChart, TheQuoteMakesTheLiveMinuteAtItsMinuteMark)
{
    struct Case {
        const char* time;
        int32_t lastMinute;
        int32_t liveSeconds; // -1: none
    };
    const Case cases[] = {
        { "09:05:01", 300, 360 },    // a second into a minute belongs to the minute's end
        { "09:05:00", 300, -1 },     // not later than the last minute
        { "09:06:00", 300, 360 },
        { "13:30:00", 16200, -1 },   // the day is over
    };
    ListedChart* chart = OpenChart();
    for (const Case& c : cases) {
        Quote(101, 99, 100.5, 1500, c.time);
        Minutes(chart, { Minute(c.lastMinute - 60, 100, 400), Minute(c.lastMinute, 101, 600) });
        EXPECT_EQ(chart->livePoint.seconds, c.liveSeconds) << c.time;
        if (c.liveSeconds < 0) {
            // The quote's own minute is the last one: it closes at the quote's price, and the
            // information line shows the price the header shows.
            EXPECT_FLOAT_EQ(chart->minutePoints.back().close, 100.5f) << c.time;
            EXPECT_FLOAT_EQ(chart->minutePoints.back().low, 100.5f) << c.time;
            EXPECT_FLOAT_EQ(chart->minutePoints.back().high, 101.0f) << c.time;
            EXPECT_NE(InfoLine(chart).find("100.50"), std::string::npos) << c.time << "\n" << InfoLine(chart);
            continue;
        }
        EXPECT_EQ(chart->livePoint.volume, 1500 - 1000) << c.time;
        EXPECT_EQ(chart->livePoint.totalVolume, 1500);
        for (float price : { chart->livePoint.open, chart->livePoint.close, chart->livePoint.high, chart->livePoint.low })
            EXPECT_FLOAT_EQ(price, 100.5f);
        EXPECT_EQ(chart->livePoint.timeText, "2025/03/12 09:06");
    }
}

TEST_F(IntradayChart, PriceLevelsOfStocksWithAndWithoutLimits)
{
    struct Case {
        double limitUp, high, low;
        double up, down, top, bottom;
    };
    const double up11 = static_cast<double>(1.1f) * 100;
    const double down09 = static_cast<double>(0.9f) * 100;
    const Case cases[] = {
        { 110, 103.5, 99, 110, 90, 104, 96 },      // the exchange's limits; ±4 % around 3.5 %
        { 9999, 112, 99, 120, 80, 110, 90 },       // 12 % up without limits: ±20 %, the range capped at 10 %
        { 9999, 105, 97, up11, down09, 106, 94 },  // inside the plain band
        { 9999, 100, 100, up11, down09, 101, 99 }, // a flat day: ±1 %
    };
    ListedChart* chart = OpenChart();
    for (const Case& c : cases) {
        Quote(c.high, c.low, 100, 10, "10:00:00", c.limitUp, c.limitUp >= 9990 ? 9999 : 90);
        Post(EventQuoteRefreshed);
        Frames(1);
        EXPECT_NEAR(chart->limitUp, c.up, 1e-9) << c.limitUp << " " << c.high;
        EXPECT_NEAR(chart->limitDown, c.down, 1e-9) << c.limitUp << " " << c.high;
        EXPECT_NEAR(chart->rangeTop, c.top, 1e-9) << c.high;
        EXPECT_NEAR(chart->rangeBottom, c.bottom, 1e-9) << c.high;
    }
}

TEST_F(IntradayChart, ValueAndVolumeAxesFollowTheMinutes)
{
    ListedChart* chart = OpenChart();
    Quote(102, 99, 101, 200, "09:02:00");
    // Two minutes share the day's high: the earlier one carries the mark.
    Minutes(chart, { Minute(60, 101, 123, 102, 100), Minute(120, 100, 50, 102, 99) });
    EXPECT_EQ(chart->volumeAxisMax, 130);
    EXPECT_EQ(chart->highestMinute, 0);
    EXPECT_EQ(chart->lowestMinute, 1);
    ASSERT_EQ(chart->valueAxisLabels.size(), 11u);
    // ±3 % around the reference of 100, five steps each side widened to whole ticks of 0.5 (a step
    // of 1.0), in the decimals of the price's ticks.
    EXPECT_EQ(chart->valueAxisLabels[0].text, "105.0");
    EXPECT_EQ(chart->valueAxisLabels[1].text, "104.0");
    EXPECT_EQ(chart->valueAxisLabels[5].text, "100.0");
    EXPECT_EQ(chart->valueAxisLabels[10].text, "95.0");

    // In limit mode the axis stays at the limits whatever the data.
    chart->c.modeButton->SetDown(true);
    chart->ApplyRangeMode();
    EXPECT_DOUBLE_EQ(chart->valueHigh, 110);
    EXPECT_DOUBLE_EQ(chart->valueLow, 90);

    // Without minutes the price axis is blank (no row reads 0) and there is no volume axis.
    Minutes(chart, {});
    EXPECT_EQ(chart->volumeAxisMax, 0);
    EXPECT_TRUE(chart->valueAxisLabels.empty());

    // With no stock open the previous stock's axis goes with its minutes.
    Minutes(chart, { Minute(60, 101, 123, 102, 100) });
    ASSERT_FALSE(chart->valueAxisLabels.empty());
    frame->OpenSymbol({}, {});
    Post(EventStockOpened);
    Frames(1);
    ASSERT_TRUE(frame->GetCurrentSymbol().empty());
    EXPECT_TRUE(chart->valueAxisLabels.empty());
    EXPECT_EQ(chart->volumeAxisMax, 0);
}

TEST_F(IntradayChart, EachMinuteRebuildArmsTheHistoriesAtTheirMarksAndTheMoneyFlowOnceAMinuteBehindItsPanel)
{
    ListedChart* chart = OpenChart();
    // The probe alone asks: the frame's own chart, asking the same bars, would have the hub wait for
    // its requests instead; those sent so far are answered.
    if (CustomUI* own = frame->GetTabScreen("AnalyseRealtimeChartUI"))
        own->SetVisible(false);
    Quote(101, 99, 100, 10, "09:10:00");
    TakeAnswered("api/stock/mkHistory/");
    ProbeSent("");
    struct Case {
        int32_t last;
        int five, thirty, flow;
        bool flowPanel;
    };
    // The first rebuild asks for both; then each at its own marks only, once a mark: the minute
    // that ends at a mark is built again at every update of it. Behind the big-trade panel the money
    // flow is asked once a minute; with its own panel chosen (which asks it at once), again at each
    // update of the running minute.
    const Case cases[] = { { 330, 1, 1, 1, false }, { 600, 1, 0, 1, false }, { 600, 0, 0, 0, false },
        { 1800, 1, 1, 1, false }, { 1800, 0, 0, 0, false }, { 1830, 0, 0, 1, false }, { 1830, 0, 0, 1, true },
        { 1830, 0, 0, 1, true }, { 1860, 0, 0, 1, true } };
    for (const Case& c : cases) {
        if (c.flowPanel && !chart->c.funcButtons[1]->IsDown()) {
            Click(chart->c.funcButtons[1]);
            Frames(2);
            EXPECT_EQ(ProbeSent("sellBuyMinutes").size(), 1u) << "the panel chosen";
        }
        frame->minuteBars = { Minute(c.last, 100, 10) };
        Post(EventMinuteBarsRebuilt, c.last, 1);
        Frames(3);
        // Each answered: the bars are asked again only once their request on its way has come back.
        const auto fives = ProbeSent("api/stock/mkHistory/5/2330");
        const auto thirties = ProbeSent("api/stock/mkHistory/30/2330");
        for (const auto* asked : { &fives, &thirties }) {
            for (const RefPtr<HTTPRequest>& request : *asked)
                connection.Answer(*request, R"({"data":[]})");
        }
        const int five = static_cast<int>(fives.size());
        const int thirty = static_cast<int>(thirties.size());
        EXPECT_EQ(five, c.five) << c.last;
        EXPECT_EQ(thirty, c.thirty) << c.last;
        EXPECT_EQ(static_cast<int>(ProbeSent("sellBuyMinutes").size()), c.flow) << c.last;
    }
}

// A history or the sell-buy minutes refused for want of a token are asked for again once the new
// token comes, instead of the lines and the lower panel staying empty until the next mark; another
// token asks nothing more.
TEST_F(IntradayChart, TheNewTokenAsksAgainForWhatWasRefused)
{
    ListedChart* chart = OpenChart();
    if (CustomUI* own = frame->GetTabScreen("AnalyseRealtimeChartUI"))
        own->SetVisible(false);
    Quote(101, 99, 100, 10, "09:10:00");
    TakeAnswered("api/stock/mkHistory/");
    frame->minuteBars = { Minute(330, 100, 10) };
    Post(EventMinuteBarsRebuilt, 330, 1);
    Frames(3);
    for (const RefPtr<HTTPRequest>& request : ProbeSent(""))
        connection.Answer(*request, R"({"data":[]})");
    struct Case {
        const char* request;
        int event;
        int period;
    } const cases[] = {
        { "api/stock/mkHistory/5/2330", EventMinuteKLineHistoryReady, 5 },
        { "api/stock/mkHistory/30/2330", EventMinuteKLineHistoryReady, 30 },
        { "sellBuyMinutes", EventSellBuyMinutesReady, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        Post(c.event, 401, c.period);
        Frames(3);
        EXPECT_TRUE(ProbeSent(c.request).empty());
        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(3);
        const auto again = ProbeSent(c.request);
        ASSERT_EQ(again.size(), 1u) << "asked again with the new token";
        connection.Answer(*again[0], R"({"data":[]})");
        Post(EventAuthTokenReady, 0);
        Frames(3);
        EXPECT_TRUE(ProbeSent(c.request).empty()) << "once";
    }
    (void)chart;
}

TEST_F(IntradayChart, CdpLevelsComeFromTheDayBeforeToday)
{
    ListedChart* chart = OpenChart();
    Quote(101, 99, 100, 10, "10:00:00");
    Minutes(chart, { Minute(60, 100, 10) });
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250310", 120, 90, 100);
    AddCandle("20250311", 110, 100, 105);
    AddCandle("20250312", 130, 80, 90); // today's own candle is not yesterday
    chart->ComputeCdpLevels();
    EXPECT_FLOAT_EQ(chart->cdpCDP, 105);
    EXPECT_FLOAT_EQ(chart->cdpAH, 115);
    EXPECT_FLOAT_EQ(chart->cdpNH, 110);
    EXPECT_FLOAT_EQ(chart->cdpNL, 100);
    EXPECT_FLOAT_EQ(chart->cdpAL, 95);

    // Candles of another stock change none of the shown stock's levels; only today's leave them at 0.
    hub().dayKLineList.key = "2317";
    chart->ComputeCdpLevels();
    EXPECT_FLOAT_EQ(chart->cdpCDP, 105);
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250312", 130, 80, 90);
    chart->ComputeCdpLevels();
    EXPECT_FLOAT_EQ(chart->cdpAH, 0);
}

// The tab hidden while another tab opens a second stock hears no notice of it: shown again, it
// draws no CDP level of the stock before, in its information line or on the price axis, while the
// new stock's day candles are asked, nor after they are refused.
TEST_F(IntradayChart, ShownAgainOnAnotherStockTheTabKeepsNoCdpLevelOfTheOneBefore)
{
    ListedChart* chart = OpenChart();
    chart->c.cdpButton->SetDown(true);
    Quote(101, 99, 100, 10, "10:00:00");
    Minutes(chart, { Minute(60, 100, 10) });
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250311", 110, 100, 105);
    chart->ComputeCdpLevels();
    ASSERT_FLOAT_EQ(chart->cdpAH, 115);

    chart->SetVisible(false);
    frame->OpenSymbol("2317", "");
    Post(EventStockOpened);
    Frames(2);
    chart->SetVisible(true);
    Quote(101, 99, 100, 10, "10:00:00");
    Minutes(chart, { Minute(60, 100, 10) });
    Frames(2);
    const auto noLevelOfTheOneBefore = [&](const char* moment) {
        EXPECT_FLOAT_EQ(chart->cdpAH, 0) << moment;
        EXPECT_FLOAT_EQ(chart->cdpAL, 0) << moment;
        chart->BuildInfoLine();
        EXPECT_EQ(InfoLine(chart).find("AH:"), std::string::npos) << moment << ": " << InfoLine(chart);
        // The axis stands around the new stock's own prices, not out to the old AH of 115.
        EXPECT_LT(chart->valueHigh, 110) << moment;
    };
    noLevelOfTheOneBefore("asked");
    Post(EventKLineReady, 500, 1);
    Frames(2);
    noLevelOfTheOneBefore("refused");
}

// The hub's day candles are the last reply's, whoever asked: the reply for the stock shown before,
// come after the shown stock's own, or another screen's reply for its stock, leaves the shown
// stock's levels on the chart and in its information line (they went, for good, until the next
// stock or day).
TEST_F(IntradayChart, AReplyOfAnotherStocksCandlesKeepsTheShownStocksLevels)
{
    ListedChart* chart = OpenChart();
    chart->c.cdpButton->SetDown(true);
    Quote(101, 99, 100, 10, "10:00:00");
    Minutes(chart, { Minute(60, 100, 10) });
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250311", 110, 100, 105);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    ASSERT_FLOAT_EQ(chart->cdpAH, 115);

    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2317";
    AddCandle("20250311", 60, 50, 55);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(chart->cdpAH, 115);
    EXPECT_FLOAT_EQ(chart->cdpCDP, 105);
    chart->BuildInfoLine();
    EXPECT_NE(InfoLine(chart).find("AH:&#xA0;115.00"), std::string::npos) << InfoLine(chart);
    EXPECT_GE(chart->valueHigh, 114.99) << "the axis still holds AH";
}

// A tab kept open through the night takes, at the new day's first trade, the levels of the day that
// has just closed, as a tab opened then does: the candles the hub holds from that day's session end
// with that day as it stood then, so both ask for them again; and neither shows a level of a day
// before while the quote has no day (the reset to the first trade). The EMA lines of the day before
// go too, and the new day's first minutes ask for the day's own.
TEST_F(IntradayChart, KeptThroughTheNightTheTabTakesTheLevelsAndLinesOfTheNewDayAsAFreshOneDoes)
{
    ListedChart* kept = OpenChart();
    kept->c.cdpButton->SetDown(true);
    Quote(101, 99, 100, 10, "10:00:00");
    // The candles as a reply of the morning of 03-12 leaves them: 03-12 still trading.
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250311", 110, 100, 105);
    AddCandle("20250312", 101, 99, 100);
    Minutes(kept, { Minute(3600, 100, 10) });
    Frames(2);
    ASSERT_FLOAT_EQ(kept->cdpCDP, 105) << "the levels of 03-11 for the session of 03-12";
    // The day's histories answered (the hub asks the same bars again only after their answer).
    TakeAnswered("mkHistory");
    Frames(2);
    kept->ema5Points = { { 0, 99 }, { 3600, 100 } };
    kept->ema30Points = { { 0, 99 }, { 1800, 100 } };
    TakeSent("");

    // The reset (the tab's part of it; the page lets the stock's lists go and asks its own again):
    // the quote has no day until the first trade of 03-13.
    bool handled = false;
    kept->OnEvent(UiMessage { EventDailyReset, 0, 0 }, handled);
    frame->matchTime.clear();
    Post(EventQuoteRefreshed);
    Frames(2);
    EXPECT_FLOAT_EQ(kept->cdpCDP, 0) << "no level of a day while the quote has none";
    EXPECT_TRUE(ProbeSent("BU1-10001a").empty()) << "nothing to ask for a quote of no day";
    hub().dayKLineList.Clear();

    frame->matchTime = "2025/03/13 09:00:05";
    Post(EventQuoteRefreshed);
    Frames(2);
    EXPECT_TRUE(kept->ema5Points.empty()) << "no EMA line of 03-12 on the chart of 03-13";
    EXPECT_TRUE(kept->ema30Points.empty());
    Minutes(kept, { Minute(60, 91, 10) });
    // The day's first minutes ask its lines (the page's own intraday tab asks them too: the hub sends
    // the same bars once).
    EXPECT_EQ(TakeSent("mkHistory/5/2330").size(), 1u) << "the day's first minutes ask its lines";
    EXPECT_EQ(TakeSent("mkHistory/30/2330").size(), 1u);
    // A tab opened afresh beside it, on the same page.
    auto* fresh = new ListedChart(*frame);
    ASSERT_TRUE(fresh->Open(true));
    fresh->SetPainter(&painter);
    fresh->c.cdpButton->SetDown(true);
    Frames(2);
    // Both ask once, however many quotes come meanwhile.
    for (int i = 0; i < 3; ++i) {
        Post(EventQuoteRefreshed);
        Frames(1);
    }
    EXPECT_EQ(ProbeSent("BU1-10001a").size(), 2u) << "the kept tab and the fresh one each ask once";
    EXPECT_NE(kept->cdpCDP, 105) << "no level of 03-11 beside the session of 03-13";

    // The reply: 03-12 as it closed, and 03-13's first trade.
    hub().dayKLineList.Clear();
    hub().dayKLineList.key = "2330";
    AddCandle("20250311", 110, 100, 105);
    AddCandle("20250312", 130, 80, 90);
    AddCandle("20250313", 91, 91, 91);
    // Each tab hears the reply (the first one to take it ends its delivery).
    for (ListedChart* chart : { kept, fresh }) {
        handled = false;
        chart->OnEvent(UiMessage { EventKLineReady, 0, 1 }, handled);
    }
    Frames(2);
    for (ListedChart* chart : { kept, fresh }) {
        SCOPED_TRACE(chart == kept ? "kept" : "fresh");
        EXPECT_FLOAT_EQ(chart->cdpCDP, 97.5f);
        EXPECT_FLOAT_EQ(chart->cdpAH, 147.5f);
        EXPECT_FLOAT_EQ(chart->cdpAL, 47.5f);
    }
    // The levels stand for the day: the quotes of the day ask nothing more.
    for (int i = 0; i < 3; ++i) {
        Post(EventQuoteRefreshed);
        Frames(1);
    }
    EXPECT_TRUE(ProbeSent("BU1-10001a").empty());
}

// A stock listed a few days ago has fewer five-minute bars than the EMA's seed before today: the
// line starts at its first seeded bar, inside the chart, and the minutes before it name no EMA
// (not a line from a price of 0 under the chart, nor "5EMA: 0.00").
TEST_F(IntradayChart, AnEmaWithoutItsSeedYetDrawsAndNamesNothingBeforeIt)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 31));
    ListedChart* chart = OpenChart();
    chart->c.todayCheckBoxes[3]->SetChecked(true);
    Quote(101, 99, 100, 300, "10:30:00");
    std::vector<MinuteBar> bars;
    for (int32_t seconds = 60; seconds <= 5400; seconds += 60)
        bars.push_back(Minute(seconds, 100, 10, 101, 99));
    Minutes(chart, bars);
    // Ten bars of the stock's first day, then today's from 09:05 to 10:30 (18 bars).
    auto& list = hub().minuteKLineLists[2];
    list.Clear();
    list.key = "2330";
    const auto bar = [&](const char* date, float close) {
        auto* row = new GameCenter::MinK;
        row->date = date;
        row->open = row->high = row->low = row->close = close;
        list.PushBack(row);
    };
    for (int i = 0; i < 10; ++i)
        bar(StringPrintf("202503111%d%02d", i / 6, i % 6 * 10).c_str(), 100);
    for (int i = 1; i <= 18; ++i)
        bar(StringPrintf("20250312%02d%02d", 9 + i * 5 / 60, i * 5 % 60).c_str(), 100);
    Post(EventMinuteKLineHistoryReady, 0, 5);
    Frames(2);
    ASSERT_FALSE(chart->ema5Points.empty()) << "the seed is reached at 10:05";
    for (const EmaPoint& point : chart->ema5Points)
        EXPECT_GT(point.value, 0) << "a point of no value at " << point.seconds;
    EXPECT_EQ(chart->ema5Points.front().seconds, 3900);

    painter.Clear();
    chart->DrawPriceChart(chart->c.realTimePanel);
    const auto box = chart->PriceChartBox(*chart->c.realTimePanel);
    bool drawn = false;
    for (const auto& strip : painter.strips) {
        for (const PointF& point : strip.points) {
            EXPECT_GE(point.y, box.top - 0.5f);
            EXPECT_LE(point.y, box.top + box.height + 0.5f) << "a line under the chart at x " << point.x;
        }
        drawn = drawn || !strip.points.empty();
    }
    EXPECT_TRUE(drawn) << "the seeded part of the line is drawn";

    // The cursor on 09:30, before the seed, and on 10:10, after it.
    chart->cursorOn = true;
    chart->cursorMinute = 29;
    chart->BuildInfoLine();
    EXPECT_EQ(InfoLine(chart).find("5EMA"), std::string::npos) << InfoLine(chart);
    chart->cursorMinute = 69;
    chart->BuildInfoLine();
    EXPECT_NE(InfoLine(chart).find("5EMA:&#xA0;100.00"), std::string::npos) << InfoLine(chart);
    TaiwanClock::UseSystemClock();
}

// On the limit axis, which does not widen to the lines, an EMA line that lags beyond a limit (the
// 30-minute line after a run of limit-up days) is cut at the chart's border instead of running down
// over the volume bars.
TEST_F(IntradayChart, AnEmaLineBeyondTheLimitAxisIsCutAtTheChartsBorder)
{
    ListedChart* chart = OpenChart();
    chart->c.todayCheckBoxes[4]->SetChecked(true);
    chart->c.modeButton->SetDown(true);
    Quote(104, 100, 103, 300, "10:30:00");
    Minutes(chart, { Minute(3600, 103, 10, 104, 100), Minute(5400, 103, 10) });
    chart->ema30Points = { { 0, 84 }, { 1800, 85 }, { 3600, 86 } };
    ASSERT_DOUBLE_EQ(chart->valueLow, 90);
    painter.Clear();
    chart->DrawPriceChart(chart->c.realTimePanel);
    const VC_Control& panel = *chart->c.realTimePanel;
    const auto box = chart->PriceChartBox(panel);
    const auto line = std::find_if(painter.strips.begin(), painter.strips.end(),
        [&](const auto& strip) { return strip.points.size() == 3 && strip.points.front().y > box.top + box.height; });
    ASSERT_NE(line, painter.strips.end()) << "the EMA line below the axis";
    ASSERT_TRUE(line->clip.has_value()) << "drawn uncut under the chart";
    EXPECT_EQ(line->clip->left, panel.GetLeft());
    EXPECT_EQ(line->clip->top, static_cast<int>(box.top));
    EXPECT_EQ(line->clip->height, static_cast<int>(box.height));
}

TEST_F(IntradayChart, TheCursorScanPicksTheMinuteUnderThePointer)
{
    ListedChart* chart = OpenChart();
    Quote(101, 99, 100, 30, "09:03:00");
    Minutes(chart, { Minute(60, 100, 10), Minute(120, 101, 10), Minute(180, 99, 10) });
    const float width = static_cast<float>(chart->c.realTimePanel->GetWidth());
    const auto xOf = [&](int seconds) { return static_cast<int>((seconds + 0.005f) * width / 16200); };
    struct Case {
        int x;
        int minute;
    };
    const Case cases[] = {
        { xOf(120), 1 },
        { xOf(180) + 1, 2 },
        { static_cast<int>(width) - 5, 2 }, // right of the last minute
        { 0, 0 },                           // left of the first
    };
    chart->OnChartDoubleClick(nullptr, 0, 0, 10);
    ASSERT_TRUE(chart->cursorOn);
    for (const Case& c : cases) {
        chart->OnChartPointerMove(nullptr, c.x, 10);
        EXPECT_EQ(chart->cursorMinute, c.minute) << c.x;
    }
    // The time and price labels follow the cursor's minute.
    chart->OnChartPointerMove(nullptr, xOf(120), 10);
    EXPECT_EQ(chart->c.xLabel->GetCaption(), "09:02");
    EXPECT_EQ(chart->c.yLabel->GetCaption(), "101.00");
    // A second double-click lets the cursor go back to the newest minute.
    chart->OnChartDoubleClick(nullptr, 0, 0, 10);
    EXPECT_FALSE(chart->cursorOn);
    EXPECT_EQ(chart->cursorMinute, 2);
    // So does the lock button, information line and all (they kept the cursor's minute).
    chart->OnChartDoubleClick(nullptr, 0, xOf(120), 10);
    ASSERT_EQ(chart->cursorMinute, 1);
    ASSERT_TRUE(chart->c.lockButton->IsVisible());
    Click(chart->c.lockButton);
    EXPECT_FALSE(chart->cursorOn);
    EXPECT_FALSE(chart->c.lockButton->IsVisible());
    EXPECT_EQ(chart->cursorMinute, 2);
    EXPECT_EQ(chart->c.xLabel->GetCaption(), "09:03");
}

TEST_F(IntradayChart, TheInformationLineColoursThePriceByItsSide)
{
    ListedChart* chart = OpenChart();
    struct Case {
        float close;
        const char* item;
    };
    const Case cases[] = {
        { 101.25f, "<font color=\"#e13b3b\">101.25 +1.25(+1.25%)\xe2\x96\xb2</font> " },
        { 100, "<font color=\"#ffffff\">100.00 0.00(0.00%)</font> " },
        { 98.5f, "<font color=\"#31a931\">98.50 -1.50(-1.50%)\xe2\x96\xbc</font> " },
    };
    for (const Case& c : cases) {
        // The last trade, of the last minute's own, at that minute's close.
        Quote(101.5, 98, c.close, 30, "09:03:00");
        Minutes(chart, { Minute(60, 100, 10), Minute(180, c.close, 10) });
        EXPECT_NE(InfoLine(chart).find(c.item), std::string::npos) << InfoLine(chart);
    }
}

// At any width of the tab, no caption of the information line (成交, 均價, 單量, the CDP levels, the
// EMA values) stays at a line's end with its figure on the next line.
TEST_F(IntradayChart, TheInformationLineKeepsEachCaptionOnTheLineOfItsValue)
{
    ListedChart* chart = OpenChart();
    Quote(101.5, 98, 101.25, 30, "09:03:00");
    Minutes(chart, { Minute(60, 100, 10), Minute(180, 101.25f, 10) });
    chart->c.cdpButton->SetDown(true);
    chart->cdpAH = 104.5f;
    chart->cdpNH = 103.25f;
    chart->cdpCDP = 101.75f;
    chart->cdpNL = 99.5f;
    chart->cdpAL = 97.25f;
    chart->BuildInfoLine();
    VC_HTMLViewer* viewer = chart->c.description;
    ASSERT_NE(InfoLine(chart).find("AH:"), std::string::npos) << InfoLine(chart);
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    // From a width that holds the widest caption with its figure (成交 and the price with its change).
    for (int width = 120; width <= 720; width += 7) {
        viewer->SetWidth(width);
        viewer->ApplyDocument(false, 0);
        for (const auto& line : viewer->GetDocument()->lines) {
            std::string text;
            for (const HtmlItem& item : line->items)
                text += item.text;
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            EXPECT_FALSE(endsWith(text, "\u00A0") || endsWith(text, "\u2060") || endsWith(text, ":"))
                << "width " << width << ": \"" << text << "\" parts from its value";
        }
    }
}

// A stock quoted without a reference price (nor limits) is shown as the quote header shows it: the
// information line tells no change and no percentage ("--"), nothing on the chart rises or falls, and
// the value axis stands around the day's own prices, in either range mode, never around 0.
TEST_F(IntradayChart, AStockWithoutAReferenceShowsNoChangeAndAnAxisOfItsOwnPrices)
{
    ListedChart* chart = OpenChart();
    Quote(19.1, 18.6, 18.85, 30, "09:03:00", 0, 0);
    frame->refPrice = 0;
    Minutes(chart, { Minute(60, 18.7f, 10, 18.8f, 18.6f), Minute(180, 18.85f, 10, 19.1f, 18.8f) });
    const std::string line = InfoLine(chart);
    EXPECT_NE(line.find("<font color=\"#ffffff\">18.85 --</font>"), std::string::npos) << line;
    EXPECT_EQ(line.find("+18.85"), std::string::npos) << line;
    for (bool limits : { false, true }) {
        chart->c.modeButton->SetDown(limits);
        chart->ApplyRangeMode();
        ASSERT_EQ(chart->valueAxisLabels.size(), 11u) << limits;
        const double middle = std::atof(chart->valueAxisLabels[5].text.c_str());
        EXPECT_NEAR(middle, 18.85, 0.06) << "the middle of the day's range, limits " << limits;
        EXPECT_GT(chart->valueLow, 17.0) << limits;
        EXPECT_LT(chart->valueHigh, 21.0) << limits;
        EXPECT_LE(chart->valueLow, 18.6) << limits;
        EXPECT_GE(chart->valueHigh, 19.1) << limits;
    }
    EXPECT_EQ(chart->SideOfCentre(19.1), 0);
    EXPECT_EQ(chart->SideOfCentre(18.6), 0);

    // The axis's middle is no reference: every value label is white and none stands on a box, in
    // either range mode.
    const auto isWhite = [](const ColorF& colour) { return colour.r > 0.99f && colour.g > 0.99f && colour.b > 0.99f; };
    for (bool limits : { false, true }) {
        chart->c.modeButton->SetDown(limits);
        chart->ApplyRangeMode();
        painter.Clear();
        chart->DrawPriceChart(chart->c.realTimePanel);
        const auto labels = painter.StampsOf(chart->c.numLabel);
        ASSERT_FALSE(labels.empty()) << limits;
        for (const auto* label : labels)
            EXPECT_TRUE(label->coloured && isWhite(label->textColor)) << label->caption << " limits " << limits;
        for (const auto& fill : painter.fills)
            EXPECT_NE(fill.width, static_cast<float>(chart->c.numLabel->GetWidth())) << "a label box at y " << fill.y;
        // Nor is the price line (its slanted segments; the marks' frames are upright) red above the
        // middle and green below it.
        int slanted = 0;
        for (const auto& line : painter.lines) {
            if (line.x1 == line.x2 || line.y1 == line.y2)
                continue;
            ++slanted;
            const bool red = line.colour.r > 0.8f && line.colour.g < 0.3f;
            const bool green = line.colour.g > 0.6f && line.colour.r < 0.3f;
            EXPECT_FALSE(red || green) << "a line from " << line.x1 << "," << line.y1 << " limits " << limits;
        }
        EXPECT_GT(slanted, 0) << limits;
    }
}

TEST_F(IntradayChart, GeometryOfThePriceAndVolumeCharts)
{
    ListedChart* chart = OpenChart();
    VC_Control& panel = *chart->c.realTimePanel;
    panel.SetWidth(900);
    chart->timeAxisLabels = BuildTimeAxis(900, 16200);
    Quote(102, 98, 99, 300, "09:03:00");
    // Up from 100 to 102, then down through the centre to 98.
    Minutes(chart, { Minute(60, 102, 100), Minute(120, 98, 200) });
    painter.Clear();
    chart->DrawPriceChart(&panel);

    // Time labels at every hour of 200 pixels; no label is stamped for 13:30.
    const auto dates = painter.StampsOf(chart->c.dateLabel);
    ASSERT_EQ(dates.size(), 5u);
    const int dateLeft = panel.GetLeft() - chart->c.dateLabel->GetWidth() / 2;
    for (std::size_t k = 0; k < dates.size(); ++k)
        EXPECT_EQ(dates[k]->left, dateLeft + static_cast<int>(200 * k)) << k;

    // The segment from the red side to the green one changes colour at the centre line.
    const auto isRed = [](const ColorF& colour) { return colour.r > 0.8f && colour.g < 0.3f; };
    const auto isGreen = [](const ColorF& colour) { return colour.g > 0.6f && colour.r < 0.3f; };
    std::vector<const RecordingChartPainter::DrawnLine*> price;
    const float scale = 900.0f / 16200;
    const float x0 = static_cast<float>(panel.GetLeft()) + 60.005f * scale;
    const float x1 = static_cast<float>(panel.GetLeft()) + 120.005f * scale;
    for (const auto& line : painter.lines) {
        if (line.x1 >= x0 - 0.01f && line.x2 <= x1 + 0.01f && line.x1 < line.x2 && line.y1 != line.y2)
            price.push_back(&line);
    }
    ASSERT_EQ(price.size(), 2u);
    EXPECT_TRUE(isRed(price[0]->colour));
    EXPECT_TRUE(isGreen(price[1]->colour));
    EXPECT_FLOAT_EQ(price[0]->x2, price[1]->x1);
    EXPECT_NEAR(price[0]->x2, (x0 + x1) / 2, 0.01f); // symmetric about the centre: the crossing is half way
    // One fill strip over the line.
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].mode, 5u);

    // The high and the low each carry a mark label.
    const auto marks = painter.StampsOf(chart->c.markLabel);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->caption, "102.00");
    EXPECT_EQ(marks[1]->caption, "98.00");

    // The volume chart: one line per minute and the live one, from the axis height to the bottom.
    VC_Control& volumes = *chart->c.realTimeVolumePanel;
    painter.Clear();
    chart->DrawVolumeChart(&volumes);
    ASSERT_EQ(chart->volumeAxisMax, 200);
    ASSERT_EQ(painter.lines.size(), 3u); // the live minute of 09:03 has no volume of its own yet
    const float bottom = static_cast<float>(volumes.GetTop() + volumes.GetHeight());
    EXPECT_FLOAT_EQ(painter.lines[0].y2, bottom);
    EXPECT_FLOAT_EQ(painter.lines[0].y1, static_cast<float>(volumes.GetTop() + (200 - 100) * volumes.GetHeight() / 200));
    EXPECT_FLOAT_EQ(painter.lines[1].y1, static_cast<float>(volumes.GetTop()));
    EXPECT_FLOAT_EQ(painter.lines[2].y1, bottom);
}

TEST_F(IntradayChart, AMinuteWithBothExtremesShowsOnlyTheHighMark)
{
    ListedChart* chart = OpenChart();
    Quote(103, 97, 100, 10, "09:01:00");
    Minutes(chart, { Minute(60, 100, 10, 103, 97) });
    painter.Clear();
    chart->DrawPriceChart(chart->c.realTimePanel);
    const auto marks = painter.StampsOf(chart->c.markLabel);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->caption, "103.00");
}

// The newest minute at the day's high carries the pulse on its close: the high's mark stands
// clear of the pulse's disc, above or beside it, never over it.
TEST_F(IntradayChart, TheNewestMinutesHighMarkStandsClearOfThePulse)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 1));
    ListedChart* chart = OpenChart();
    Quote(103, 97, 103, 60, "10:00:30");
    Minutes(chart, { Minute(60, 98, 10, 100, 97), Minute(1800, 100, 20, 101, 99), Minute(3600, 103, 30, 103, 101) });
    painter.Clear();
    chart->DrawPriceChart(chart->c.realTimePanel);
    TaiwanClock::UseSystemClock();
    const auto marks = painter.StampsOf(chart->c.markLabel);
    const auto pulses = painter.StampsOf(chart->c.shinePanel);
    ASSERT_EQ(pulses.size(), 1u) << "the pulse on the newest minute";
    const auto high = std::find_if(marks.begin(), marks.end(), [](const auto* mark) { return mark->caption == "103.00"; });
    ASSERT_NE(high, marks.end()) << "the high's mark";
    const VC_Label& mark = *chart->c.markLabel;
    const VC_Control& pulse = *chart->c.shinePanel;
    const bool apart = (*high)->left + mark.GetWidth() <= pulses[0]->left || pulses[0]->left + pulse.GetWidth() <= (*high)->left
        || (*high)->top + mark.GetHeight() <= pulses[0]->top || pulses[0]->top + pulse.GetHeight() <= (*high)->top;
    EXPECT_TRUE(apart) << "the high's mark at " << (*high)->left << "," << (*high)->top << " over the pulse at " << pulses[0]->left
                       << "," << pulses[0]->top;
}

// The pulse tells that the newest point is trading now: it beats in the continuous session of the
// day the quote names, not at 10:00 of a Saturday or a weekday holiday beside Wednesday's minutes,
// nor on a trading day the stock has not traded on.
TEST_F(IntradayChart, ThePulseBeatsOnlyInTheSessionOfTheQuotesDay)
{
    struct Case {
        const char* name;
        int64_t now;
        bool pulse;
    };
    const Case cases[] = {
        { "Wednesday 10:01, Wednesday's quote", TaiwanMoment(10, 1), true },
        { "Wednesday 13:25", TaiwanMoment(13, 25), false },
        { "Saturday 10:01", TaiwanDateMoment(2025, 3, 15, 10, 1), false },
        { "Thursday 10:01, no trade of Thursday yet", TaiwanDateMoment(2025, 3, 13, 10, 1), false },
        { "a weekday holiday 10:01", TaiwanDateMoment(2025, 4, 4, 10, 1), false },
    };
    ListedChart* chart = OpenChart();
    Quote(103, 97, 101, 60, "10:00:30");
    Minutes(chart, { Minute(60, 98, 10, 100, 97), Minute(1800, 100, 20, 101, 99), Minute(3600, 101, 30, 101, 100) });
    for (const Case& c : cases) {
        TaiwanClock::Freeze(c.now);
        painter.Clear();
        chart->DrawPriceChart(chart->c.realTimePanel);
        EXPECT_EQ(painter.StampsOf(chart->c.shinePanel).size(), c.pulse ? 1u : 0u) << c.name;
    }
    TaiwanClock::UseSystemClock();
}

// A day from limit to limit on the limit axis: the high at the chart's top and the low at its
// bottom keep their labels inside the chart, off the time axis under it.
TEST_F(IntradayChart, MarksAtTheChartsEdgesStayInsideIt)
{
    ListedChart* chart = OpenChart();
    Quote(110, 90, 95, 20, "09:02:00");
    Minutes(chart, { Minute(60, 109, 10, 110, 108), Minute(120, 95, 10, 96, 90) });
    chart->c.modeButton->SetDown(true);
    chart->ApplyRangeMode();
    VC_Control& panel = *chart->c.realTimePanel;
    painter.Clear();
    chart->DrawPriceChart(&panel);
    const auto marks = painter.StampsOf(chart->c.markLabel);
    ASSERT_EQ(marks.size(), 2u);
    const int height = chart->c.markLabel->GetHeight();
    for (const auto* mark : marks) {
        EXPECT_GE(mark->top, panel.GetTop()) << mark->caption;
        EXPECT_LE(mark->top + height, panel.GetTop() + panel.GetHeight()) << mark->caption;
    }
    EXPECT_EQ(marks[0]->caption, "110.00");
    EXPECT_EQ(marks[1]->caption, "90.00");
    EXPECT_EQ(marks[1]->top + height, panel.GetTop() + panel.GetHeight()) << "the low's label on the chart's bottom";
}

// Where the day's high and low marks stand against the price line and its fill, which lies
// between the line and the centre line: each mark stays inside the chart and off the fill; above
// the high and under the low where there is room (above or under the centre line when the extreme
// lies on its side), else beside the extreme at the chart's edge, on the side the line leaves free.
TEST_F(IntradayChart, TheHighAndLowMarksStandOffThePriceLineAndItsFill)
{
    enum class Place { OnExtreme, OnCentre, Right, Left };
    struct Run {
        int count;
        float close;
    };
    const struct Case {
        const char* day;
        std::vector<Run> runs;
        Place high, low;
        bool limitAxis { false };
    } cases[] = {
        { "a day under the reference: the high's mark above the centre line", { { 3, 99.8f }, { 20, 98 }, { 20, 97 } }, Place::OnCentre,
            Place::OnExtreme },
        { "a day over the reference: the low's mark under the centre line", { { 3, 100.2f }, { 20, 102 }, { 20, 103 } },
            Place::OnExtreme, Place::OnCentre },
        { "the newest minute at the limit axis' top: its mark right of it", { { 20, 105 }, { 10, 107 }, { 1, 110 } }, Place::Right,
            Place::OnCentre, true },
        { "a high at the limit axis' top the line stays near afterwards: its mark left of it",
            { { 20, 103 }, { 1, 110 }, { 20, 109.5f } }, Place::Left, Place::OnCentre, true },
    };
    for (const Case& day : cases) {
        SCOPED_TRACE(day.day);
        ListedChart* chart = OpenChart();
        VC_Control& panel = *chart->c.realTimePanel;
        std::vector<MinuteBar> bars;
        float high = 0, low = 1000;
        for (const Run& run : day.runs) {
            for (int k = 0; k < run.count; ++k)
                bars.push_back(Minute(60 * static_cast<int>(bars.size() + 1), run.close, 10));
            high = std::max(high, run.close);
            low = std::min(low, run.close);
        }
        const int seconds = 60 * static_cast<int>(bars.size() + 1);
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:00", 9 + seconds / 3600, seconds / 60 % 60);
        Quote(high, low, bars.back().close, 10 * static_cast<int32_t>(bars.size()), time);
        Minutes(chart, bars);
        if (day.limitAxis) {
            chart->c.modeButton->SetDown(true);
            chart->ApplyRangeMode();
        }
        painter.Clear();
        chart->DrawPriceChart(&panel);
        const auto box = chart->PriceChartBox(panel);
        const float span = static_cast<float>(chart->valueHigh - chart->valueLow);
        const auto yOf = [&](double v) { return box.top + static_cast<float>(chart->valueHigh - v) * box.height / span; };

        // The fill: a pair of vertices a column, from the line to the centre line.
        ASSERT_EQ(painter.vertices.size(), 1u);
        const std::vector<ColorVertex>& strip = painter.vertices[0].vertices;
        struct Column {
            float x, from, to;
        };
        std::vector<Column> columns;
        for (std::size_t i = 0; i + 1 < strip.size(); i += 2)
            columns.push_back({ strip[i].x, std::min(strip[i].y, strip[i + 1].y), std::max(strip[i].y, strip[i + 1].y) });
        const auto xOfClose = [&](float close) {
            for (const Column& column : columns) {
                if (std::fabs(column.from - yOf(close)) < 0.5f || std::fabs(column.to - yOf(close)) < 0.5f)
                    return column.x;
            }
            return -1.0f;
        };

        const auto marks = painter.StampsOf(chart->c.markLabel);
        ASSERT_EQ(marks.size(), 2u);
        const int w = chart->c.markLabel->GetWidth();
        const int h = chart->c.markLabel->GetHeight();
        for (const auto* mark : marks) {
            const bool isHigh = mark->caption == StringPrintf("%.02f", static_cast<double>(high));
            SCOPED_TRACE(mark->caption);
            const float left = static_cast<float>(mark->left), right = left + static_cast<float>(w);
            const float top = static_cast<float>(mark->top), bottom = top + static_cast<float>(h);
            EXPECT_GE(top, std::floor(box.top));
            EXPECT_LE(bottom, box.top + box.height + 0.5f);
            EXPECT_GE(left, static_cast<float>(panel.GetLeft()));
            EXPECT_LE(right, static_cast<float>(panel.GetLeft() + panel.GetWidth()));
            // Off the fill, between every two columns under the mark too.
            float deepest = 0, deepestAt = 0;
            for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
                const Column& a = columns[i];
                const Column& b = columns[i + 1];
                if (b.x < left || a.x > right)
                    continue;
                const float depth = std::min(std::max(a.to, b.to), bottom) - std::max(std::min(a.from, b.from), top);
                if (depth > deepest) {
                    deepest = depth;
                    deepestAt = a.x;
                }
            }
            EXPECT_LE(deepest, 1.0f) << "over the fill at x " << deepestAt;
            const float extreme = isHigh ? high : low;
            const float x = xOfClose(extreme);
            ASSERT_GE(x, 0.0f);
            switch (isHigh ? day.high : day.low) {
            case Place::OnExtreme:
                EXPECT_NEAR(isHigh ? bottom : top, yOf(extreme), 1.0f);
                EXPECT_TRUE(left <= x && x <= right);
                break;
            case Place::OnCentre:
                EXPECT_NEAR(isHigh ? bottom : top, yOf(100), 1.0f);
                EXPECT_TRUE(left <= x && x <= right);
                break;
            case Place::Right:
                EXPECT_GT(left, x);
                EXPECT_NEAR(top, box.top, 1.0f);
                break;
            case Place::Left:
                EXPECT_LT(right, x);
                EXPECT_NEAR(top, box.top, 1.0f);
                break;
            }
        }
        chart->Close();
        Frames(1);
    }
}

TEST_F(IntradayChart, TheFullChartAndBackKeepTheLowerPanelChosen)
{
    ListedChart* chart = OpenChart();
    auto& c = chart->c;
    Click(c.funcButtons[1]);
    EXPECT_TRUE(c.netFundsPanel->IsVisible());
    EXPECT_FALSE(c.bigPanel->IsVisible());
    // The chosen button stays down when it is clicked again.
    Click(c.funcButtons[1]);
    EXPECT_TRUE(c.funcButtons[1]->IsDown());
    EXPECT_FALSE(c.funcButtons[0]->IsDown());
    const int rowTop = c.todayCheckBoxes[0]->GetTop();
    EXPECT_EQ(rowTop, c.tseCheckBox->GetTop()) << "a wide chart has its boxes on one row";

    Click(c.fullButton);
    for (VC_Control* hidden : { c.realTimePanel, c.realTimeVolumePanel, c.bigPanel, c.netFundsPanel })
        EXPECT_FALSE(hidden->IsVisible());
    EXPECT_TRUE(c.fullRealPanel->IsVisible());
    EXPECT_EQ(c.fullVolumePanel->GetHeight(), c.fullRealPanel->GetHeight() / 4);
    EXPECT_EQ(c.fullVolumePanel->GetTop() + c.fullVolumePanel->GetHeight(), c.fullRealPanel->GetTop() + c.fullRealPanel->GetHeight());
    EXPECT_GT(c.todayCheckBoxes[0]->GetTop(), rowTop) << "the check boxes go under the taller chart";

    Click(c.fullButton);
    EXPECT_FALSE(c.fullRealPanel->IsVisible());
    EXPECT_TRUE(c.realTimePanel->IsVisible());
    EXPECT_TRUE(c.netFundsPanel->IsVisible());
    EXPECT_FALSE(c.bigPanel->IsVisible());
    EXPECT_EQ(c.todayCheckBoxes[0]->GetTop(), rowTop);
}

// The compact tab of a narrow column: chart and volume over its width, the book and the trades side by
// side below them, the day's check boxes on a row of their own under the index boxes, nothing
// outside the tab.
TEST_F(IntradayChart, TheCompactTabStacksItsPartsInANarrowColumn)
{
    const auto boxes = [](const auto& c) {
        std::vector<Rect> found;
        for (VC_CheckBox* box : { c.tseCheckBox, c.otcCheckBox, c.todayCheckBoxes[0], c.todayCheckBoxes[1],
                 c.todayCheckBoxes[2], c.todayCheckBoxes[3], c.todayCheckBoxes[4] }) {
            if (box && box->IsVisible())
                found.push_back({ box->GetLeft(), box->GetTop(), box->GetLeft() + box->GetTotalWidth(),
                    box->GetTop() + box->GetHeight() });
        }
        return found;
    };
    auto* chart = OpenChart<AnalyseRealtimeChartMiniUI>();
    chart->SetSize(631, 744);
    Frames(1);
    const auto& c = chart->c;
    EXPECT_EQ(c.bigPanel, nullptr);
    EXPECT_EQ(c.funcButtons[0], nullptr);
    const std::vector<Rect> placed = boxes(c);
    ASSERT_EQ(placed.size(), 7u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].right, c.realTimePanel->GetLeft() + c.realTimePanel->GetWidth() + 1) << i;
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(RectsIntersect(placed[i], placed[j])) << i << " and " << j;
    }
    EXPECT_GT(c.todayCheckBoxes[0]->GetTop(), c.tseCheckBox->GetTop());
    EXPECT_GE(c.realTimeVolumePanel->GetTop(), c.todayCheckBoxes[0]->GetTop() + c.todayCheckBoxes[0]->GetHeight());
    EXPECT_GE(c.fivePricePanel->GetTop(), c.realTimeVolumePanel->GetTop() + c.realTimeVolumePanel->GetHeight());
    EXPECT_GE(c.detailListBox->GetLeft(), c.fivePricePanel->GetLeft() + c.fivePricePanel->GetWidth());
    EXPECT_EQ(c.detailListBox->GetTop() + c.detailListBox->GetHeight(), c.bgPanel->GetTop() + c.bgPanel->GetHeight());
    EXPECT_EQ(c.detailListBox->GetLeft() + c.detailListBox->GetWidth(), c.bgPanel->GetLeft() + c.bgPanel->GetWidth());
}

// A host lower than the tab's design proportions (the market calendar's stock column under its
// strips, the detached stock window) takes the shortfall from the price chart: every part stays
// inside the tab, the rows under the chart keep their heights and their distance from it, and
// the columns keep their widths.
TEST_F(IntradayChart, ALowHostShortensThePriceChartAlone)
{
    ListedChart* chart = OpenChart();
    const auto& c = chart->c;
    ASSERT_TRUE(c.bgPanel && c.detailListBox && c.realTimePanel && c.bigPanel && c.fullButton && c.funcButtons[0]);
    chart->SetSize(1359, 744);
    Frames(1);
    const int chartHeight = c.realTimePanel->GetHeight();
    const int listWidth = c.detailListBox->GetWidth();
    const int lanes = c.bigPanel->GetHeight();
    const int buttonRow = c.fullButton->GetTop() - Bottom(c.realTimePanel);
    const int funcGap = c.funcButtons[0]->GetTop() - Bottom(c.realTimePanel);
    struct Host {
        const char* name;
        int height;
        int shortfall;
    };
    for (const Host& host : { Host { "the design's height", 744, 0 }, Host { "a taller one", 800, 0 },
             Host { "the calendar's column", 639, 105 }, Host { "a lower one", 560, 184 } }) {
        SCOPED_TRACE(host.name);
        chart->SetSize(1359, host.height);
        Frames(1);
        EXPECT_EQ(c.bgPanel->GetHeight(), host.height);
        const int bottom = Bottom(c.bgPanel);
        LayoutProject& layout = chart->GetLayout();
        for (int i = 0; i < layout.GetCount(); ++i) {
            const VC_Control* control = layout.GetObject(i)->GetControl();
            if (control && control->IsVisible()) {
                EXPECT_LE(Bottom(control), bottom) << layout.GetObject(i)->GetName();
            }
        }
        EXPECT_EQ(c.realTimePanel->GetHeight(), chartHeight - host.shortfall);
        EXPECT_EQ(c.fullButton->GetTop() - Bottom(c.realTimePanel), buttonRow) << "the check boxes' row under the time labels";
        EXPECT_EQ(c.funcButtons[0]->GetTop() - Bottom(c.realTimePanel), funcGap);
        EXPECT_EQ(c.bigPanel->GetHeight(), lanes + std::max(0, host.height - 744)) << "the large-trade lanes keep their height";
        EXPECT_EQ(Bottom(c.bigPanel), bottom);
        EXPECT_EQ(c.detailListBox->GetWidth(), listWidth) << "the tick list keeps its six columns' width";
        EXPECT_EQ(Bottom(c.detailListBox), bottom);
    }
}

TEST_F(IntradayChart, TheMoneyFlowOfTheShownStockJoinsItsMinutes)
{
    ListedChart* chart = OpenChart();
    const auto minute = [](const std::string& hhmm, int32_t seconds) {
        LargeTradeMinute row;
        row.time = "20250312" + hhmm;
        row.seconds = seconds;
        row.a = 5;
        return row;
    };
    // The second minute has no flow of its own; the filler minute has no key.
    frame->largeTradeMinutes = { minute("0901", 60), minute("0902", 120), minute("", 180), minute("0904", 240) };
    const auto flow = [](const std::string& key, double amount, float rate) {
        auto* record = new GameCenter::FundsNetFlowData;
        record->key = key;
        record->value1 = amount;
        record->value2 = rate;
        return record;
    };
    struct Case {
        const char* listKey;
        std::vector<double> sums;
    };
    const Case cases[] = {
        { "2330", { 1.5, 1.5, 1.5, -0.5 } },
        { "2317", { 0, 0, 0, 0 } }, // a late reply for another stock
    };
    for (const Case& c : cases) {
        hub().sellBuyMinuteList.Clear();
        hub().sellBuyMinuteList.key = c.listKey;
        hub().sellBuyMinuteList.PushBack(flow("202503120901", 1.5, 2.5f));
        hub().sellBuyMinuteList.PushBack(flow("202503120904", -2, -1));
        Post(EventLargeTradesRebuilt);
        Frames(1);
        ASSERT_EQ(chart->detailRows.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(chart->detailRows[i].flowAmountSum, c.sums[i]) << c.listKey << " " << i;
    }
    EXPECT_FLOAT_EQ(chart->detailRows[0].flowRate, 0);
}

// A lower panel without detail rows draws no bands, scales or titles, only its notice in its middle,
// also when the host leaves it little height; with rows the bands come back without the notice.
TEST_F(IntradayChart, ALowerPanelWithoutRowsShowsOnlyItsNoticeInItsMiddle)
{
    ListedChart* chart = OpenChart();
    auto& c = chart->c;
    VC_Label* notice = c.noDataLabels[2];
    ASSERT_TRUE(notice && c.bigPanel && c.netFundsPanel && c.numLabel);
    using Draw = void (AnalyseRealtimeChartUI::*)(VC_Control*);
    struct Case {
        const char* name;
        VC_Control* panel;
        Draw draw;
        int height;
    };
    const Case cases[] = {
        { "large trades", c.bigPanel, &AnalyseRealtimeChartUI::DrawBigPanel, 200 },
        { "large trades, short", c.bigPanel, &AnalyseRealtimeChartUI::DrawBigPanel, 96 },
        { "money flow", c.netFundsPanel, &AnalyseRealtimeChartUI::DrawNetFundsPanel, 200 },
        { "money flow, short", c.netFundsPanel, &AnalyseRealtimeChartUI::DrawNetFundsPanel, 60 },
    };
    for (const Case& k : cases) {
        k.panel->SetHeight(k.height);
        chart->detailRows.clear();
        painter.Clear();
        (chart->*k.draw)(k.panel);
        EXPECT_TRUE(painter.lines.empty()) << k.name;
        EXPECT_TRUE(painter.strips.empty() && painter.fills.empty() && painter.vertices.empty()) << k.name;
        EXPECT_TRUE(painter.StampsOf(c.numLabel).empty()) << k.name << ": no scales";
        ASSERT_EQ(painter.stamps.size(), 1u) << k.name;
        const auto& stamp = painter.stamps[0];
        EXPECT_EQ(stamp.control, notice) << k.name;
        EXPECT_FALSE(stamp.captioned) << k.name << ": the label's own text";
        EXPECT_NEAR(stamp.left + notice->GetWidth() / 2.0, k.panel->GetLeft() + k.panel->GetWidth() / 2.0, 1) << k.name;
        EXPECT_NEAR(stamp.top + notice->GetHeight() / 2.0, k.panel->GetTop() + k.height / 2.0, 1) << k.name;
    }

    LargeTradeMinute row;
    row.time = "202503120901";
    row.seconds = 60;
    row.a = 5;
    frame->largeTradeMinutes = { row };
    Post(EventLargeTradesRebuilt);
    Frames(1);
    ASSERT_EQ(chart->detailRows.size(), 1u);
    for (const Case& k : cases) {
        k.panel->SetHeight(k.height);
        painter.Clear();
        (chart->*k.draw)(k.panel);
        EXPECT_FALSE(painter.lines.empty()) << k.name << ": the band grids";
        const auto scales = painter.StampsOf(c.numLabel);
        EXPECT_FALSE(scales.empty()) << k.name << ": the scales";
        EXPECT_TRUE(painter.StampsOf(notice).empty()) << k.name;
        // However short the panel, no scale is drawn over another.
        for (std::size_t i = 0; i < scales.size(); ++i) {
            for (std::size_t j = i + 1; j < scales.size(); ++j)
                EXPECT_GE(std::abs(scales[i]->top - scales[j]->top), c.numLabel->GetHeight()) << k.name << ": scales " << i << " and " << j;
        }
    }
}

// The large-trade lanes at the layout's size: a title strip of 28 in a band of 45 would leave the
// bars 17 pixels, flat lines; the strip gives way so that a band's largest bar reaches half its band
// height from the zero line, and each band's title stays inside its band.
TEST_F(IntradayChart, TheLargeTradeBarsKeepHalfTheirBand)
{
    ListedChart* chart = OpenChart();
    auto& c = chart->c;
    ASSERT_TRUE(c.bigPanel && c.numLabel && c.largeNameLabel);
    LargeTradeMinute row;
    row.time = "202503120901";
    row.seconds = 60;
    row.a = 5;
    row.b = -3;
    row.c = 2;
    row.d = 4;
    frame->largeTradeMinutes = { row };
    Post(EventLargeTradesRebuilt);
    Frames(1);
    ASSERT_EQ(chart->detailRows.size(), 1u);
    for (int height : { 200, 160 }) {
        SCOPED_TRACE(height);
        c.bigPanel->SetHeight(height);
        painter.Clear();
        chart->DrawBigPanel(c.bigPanel);
        const float band = static_cast<float>(height - c.numLabel->GetHeight()) / 4;
        ASSERT_FALSE(painter.vertices.empty());
        const std::vector<ColorVertex>& bars = painter.vertices.back().vertices;
        ASSERT_GE(bars.size(), 2u);
        for (std::size_t i = 0; i + 1 < bars.size(); i += 2)
            EXPECT_GE(std::fabs(bars[i + 1].y - bars[i].y), band / 4 - 0.5f) << "bar " << i / 2;
        const auto titles = painter.StampsOf(c.largeNameLabel);
        for (std::size_t k = 0; k < titles.size(); ++k)
            EXPECT_NEAR(titles[k]->top, c.bigPanel->GetTop() + static_cast<float>(k) * band, 1) << "title " << k;
    }
}

// The no-data texts: "no data yet" while the stock's data may still come, "no data" for a panel
// that has none (no minutes, no valid quote).
TEST_F(IntradayChart, TheNoDataTextsFollowWhatThePageFrameReports)
{
    ListedChart* chart = OpenChart();
    const auto& labels = chart->c.noDataLabels;
    const std::string waiting = GetString(87);
    const std::string noTrades = GetString(88);
    struct Step {
        const char* name;
        int event;
        intptr_t a, b;
        // The price chart's, the book's and the lower panels' texts afterwards.
        std::string chart, book, lower;
    };
    const Step steps[] = {
        { "stock opened", EventStockOpened, 0, 0, waiting, waiting, waiting },
        { "no minutes", EventMinuteBarsRebuilt, 0, 0, noTrades, waiting, noTrades },
        { "opened again", EventStockOpened, 0, 0, waiting, waiting, waiting },
        { "no valid quote", EventQuoteInvalid, 0, 0, noTrades, noTrades, noTrades },
    };
    for (const Step& step : steps) {
        Post(step.event, step.a, step.b);
        Frames(1);
        ASSERT_TRUE(labels[0] && labels[1] && labels[2]);
        EXPECT_EQ(labels[0]->GetCaption(), step.chart) << step.name;
        EXPECT_EQ(labels[1]->GetCaption(), step.book) << step.name;
        EXPECT_EQ(labels[2]->GetCaption(), step.lower) << step.name;
    }
}

// The daily reset with no stock open (a list page whose list came empty): nothing is on its way, and
// every panel says so as a chart shown then does.
TEST_F(IntradayChart, TheDailyResetWithNoStockOpenSaysThereIsNoData)
{
    ListedChart* chart = OpenChart();
    frame->OpenSymbol({}, {});
    Frames(2);
    Post(EventStockOpened);
    Frames(1);
    Post(EventDailyReset);
    Frames(1);
    const auto& labels = chart->c.noDataLabels;
    for (VC_Label* label : { labels[0], labels[1], labels[2] }) {
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetCaption(), GetString(88));
    }
}

TEST_F(IntradayChart, AnotherStockLetsThePreviousBookGo)
{
    ListedChart* chart = OpenChart();
    Frames(2);
    EXPECT_EQ(chart->bookSymbol, "2330");
    EXPECT_TRUE(chart->Subscriptions().Has(ScreenSubscriptions::Stream::BestFive, "2330"));
    frame->OpenSymbol("2317", "");
    Frames(2);
    Post(EventStockOpened);
    Frames(2);
    EXPECT_EQ(chart->bookSymbol, "2317");
    EXPECT_FALSE(chart->Subscriptions().Has(ScreenSubscriptions::Stream::BestFive, "2330"));
    EXPECT_TRUE(chart->Subscriptions().Has(ScreenSubscriptions::Stream::BestFive, "2317"));
}

TEST_F(IntradayChart, TheTickListFollowsTheTradesAndTheStockThroughEveryQuote)
{
    ListedChart* chart = OpenChart();
    ASSERT_TRUE(chart->c.detailListBox);
    Quote(105, 98, 104.5, 30, "09:05:00");
    TickStore& ticks = SubscriptionHub::Instance().GetOrCreateStock(frame->GetCurrentSymbol()).ticks;
    ticks.clear();
    ticks.push_back(MatchTick::FromMatchText("104.5,3,3,100,20250312090100,104,105"));
    ticks.push_back(MatchTick::FromMatchText("104,2,5,100,20250312090200,104,104.5"));
    const auto quoted = [&] {
        Post(EventQuoteRefreshed);
        Frames(1);
        return Cells(*chart->c.detailListBox);
    };
    const std::vector<std::string> two = quoted();
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(quoted(), two); // a quote without a new trade
    ticks.push_back(MatchTick::FromMatchText("105,1,6,100,20250312090300,104.5,105"));
    const std::vector<std::string> three = quoted();
    EXPECT_GT(three.size(), two.size());
    // The stock opened again empties the list; the same trades fill it again.
    Post(EventStockOpened);
    Frames(2);
    EXPECT_EQ(quoted(), three);
    frame->refPrice = 104; // the same trades against another reference change their colours
    EXPECT_NE(quoted(), three);
}

// From the reset to the open the page sets the finished session aside: the chart drops the minutes
// it drew with their axes and the large trades' rows, and says that it waits for the open, as a
// chart opened then does.
TEST_F(IntradayChart, TheResetTakesTheFinishedSessionsMinutesAndLargeTradesAway)
{
    ListedChart* chart = OpenChart();
    PutQuote(frame->GetCurrentSymbol(), Trade("101", "20250312133000", 200), 1);
    frame->RefreshQuote();
    const std::vector<MinuteBar> bars { Minute(60, 101, 123, 102, 100), Minute(120, 100, 50, 102, 99) };
    LargeTradeMinutesOf(bars);
    Minutes(chart, bars);
    Post(EventLargeTradesRebuilt);
    Frames(1);
    ASSERT_FALSE(chart->minutePoints.empty());
    ASSERT_FALSE(chart->valueAxisLabels.empty());
    ASSERT_FALSE(chart->detailRows.empty());

    TaiwanClock::Freeze(TaiwanMoment(8, 26));
    frame->RefreshQuote();
    Frames(1);
    ASSERT_TRUE(frame->quoteInvalid);
    EXPECT_TRUE(frame->minuteBars.empty());
    EXPECT_TRUE(frame->largeTradeMinutes.empty());
    EXPECT_TRUE(chart->minutePoints.empty());
    EXPECT_TRUE(chart->valueAxisLabels.empty());
    EXPECT_EQ(chart->volumeAxisMax, 0);
    EXPECT_TRUE(chart->detailRows.empty());
    for (std::size_t label : { 0u, 2u })
        EXPECT_EQ(chart->c.noDataLabels[label]->GetCaption(), GetString(1265)) << "label " << label + 1;
}

} // namespace

namespace {

// The chart as the window shows it, with a morning of minutes, the book and both lower panels' data.
TEST_F(IntradayChart, APictureOfTheMorning)
{
    ListedChart* chart = OpenChart();
    chart->SetPainter(nullptr);
    Quote(103.5, 98.5, 102, 0, "11:40:10");
    std::vector<MinuteBar> bars;
    float price = 100;
    int32_t total = 0;
    for (int32_t s = 60; s <= 9600; s += 60) {
        price += (s % 420 < 210 ? 0.1f : -0.07f) * ((s / 60) % 3);
        const int32_t volume = 20 + (s / 60 * 37) % 90;
        bars.push_back(Minute(s, price, volume, price + 0.2f, price - 0.2f));
        total += volume;
    }
    frame->totalVolume = total + 40;
    LargeTradeMinutesOf(bars);
    // The two exchange indices of the morning, one up and one down.
    for (IndexSeries* index : { &frame->marketIndex1, &frame->marketIndex2 }) {
        const float sign = index == &frame->marketIndex1 ? 1.0f : -1.0f;
        index->chartBase = 100;
        index->points.clear();
        for (int32_t s = 0; s <= 9600; s += 60)
            index->points.push_back({ 100 + sign * 0.8f * static_cast<float>(s % 2400) / 2400 + sign * 0.2f, static_cast<float>(s) });
        index->maxValue = 101;
        index->minValue = 99;
    }
    chart->c.tseCheckBox->SetChecked(true);
    chart->c.otcCheckBox->SetChecked(true);
    Minutes(chart, bars);
    Post(26);
    Frames(2);
    Save("intraday_chart_listed");
    Click(chart->c.funcButtons[1]);
    Frames(2);
    Save("intraday_chart_listed_flow");
    // In the market calendar's lower column the large-trade lanes keep their height.
    Click(chart->c.funcButtons[0]);
    chart->SetSize(chart->c.bgPanel->GetWidth(), 639);
    Frames(2);
    Save("intraday_chart_listed_low");
}

} // namespace

namespace {

// A morning of minutes before the large-trade series came, in a host that leaves the lower panels
// little height (the market calendar's): the panel shows its notice alone.
TEST_F(IntradayChart, APictureOfAMorningWithoutLargeTrades)
{
    ListedChart* chart = OpenChart();
    chart->SetPainter(nullptr);
    ASSERT_TRUE(chart->c.bgPanel);
    chart->SetSize(chart->c.bgPanel->GetWidth(), chart->c.bgPanel->GetHeight() - 100);
    Quote(101, 99, 100.5, 0, "10:30:00");
    std::vector<MinuteBar> bars;
    for (int32_t s = 60; s <= 5400; s += 60)
        bars.push_back(Minute(s, 100 + static_cast<float>((s / 60) % 9) * 0.1f - 0.4f, 10 + (s / 60 * 17) % 40));
    frame->totalVolume = 3000;
    Minutes(chart, bars);
    Frames(2);
    ASSERT_TRUE(chart->detailRows.empty());
    Save("intraday_chart_no_large_trades");
}

} // namespace
