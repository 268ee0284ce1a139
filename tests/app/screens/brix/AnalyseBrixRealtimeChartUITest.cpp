// The Brix intraday chart tab against its page frame: the lower panel of the average day and its
// three charts, the average day taken only for the shown stock, the automatic range around the
// quote level, the large-trade view beside the ticks, the signal marks and their stop levels as
// drawn, the narrow variants' check boxes, and the scout tab's list. Pictures of the morning.
#include "tests/app/screens/charts/IntradayChartFixture.h"

#include "data/DataHubEvents.h"
#include "data/SignalEntry.h"
#include "data/WarningRecord.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/brix/AnalyseBrixChartUI.h"
#include "shell/ShellEvents.h"
#include "screens/brix/AnalyseBrixRealtimeChartUI.h"
#include "screens/brix/AnalyseBrixScoutUI.h"
#include "screens/charts/AnalyseChartUI.h"
#include "screens/charts/AnalyseTavChartUI.h"
#include "screens/charts/IntradayDrawing.h"
#include "screens/charts/IntradayValues.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/MatchTick.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/support/ScreenCheckExceptions.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <functional>

namespace {

template <typename Chart>
class BrixProbe : public ChartProbe<Chart> {
public:
    using ChartProbe<Chart>::ChartProbe;
    using AnalyseBrixRealtimeChartUI::b;
    using AnalyseBrixRealtimeChartUI::scoutMarks;
    using AnalyseBrixRealtimeChartUI::soldierMarks;
    using AnalyseBrixRealtimeChartUI::wolfMarks;
    using AnalyseBrixRealtimeChartUI::valueCentre;
    using AnalyseBrixRealtimeChartUI::cumVolumeAxisMax;
    using AnalyseBrixRealtimeChartUI::ratioAxisMax;
    using AnalyseBrixRealtimeChartUI::avgVolumeAxisMax;
    using AnalyseBrixRealtimeChartUI::quoteLevel;
    using AnalyseBrixRealtimeChartUI::minuteStep;
    using AnalyseBrixRealtimeChartUI::PriceChartBox;
};

class ScoutProbe : public BrixProbe<AnalyseBrixScoutUI> {
public:
    using BrixProbe::BrixProbe;
    using AnalyseBrixScoutUI::topics;
    using AnalyseBrixScoutUI::menuButtons;
    using AnalyseBrixScoutUI::noneLabel;
    using AnalyseBrixScoutUI::scrollBar;
    using AnalyseBrixScoutUI::itemListPanel;
    using AnalyseBrixScoutUI::row;
};

using BrixChart = BrixProbe<AnalyseBrixRealtimeChartUI>;

// The day of the fixture's minutes.
constexpr int32_t kMorningDay = 20250312;

bool SameColour(const ColorVertex& v, const ColorF& c)
{
    const ColorVertex expected = RoundedVertex(0, 0, c, 255);
    return v.r == expected.r && v.g == expected.g && v.b == expected.b;
}

class BrixRealtimeChart : public IntradayChartFixture {
protected:
    // The chart opened on 2330 with its quote already in the frame (a shown chart asks for the
    // average day at once).
    // The page frame empties the hub's average day when it opens its stock: the averages given are
    // held after that.
    template <typename Probe = BrixChart>
    Probe* OpenBrix(double matchValue = 100, const std::vector<std::string>& averages = {}, const std::string& heldFor = "2330")
    {
        OpenFrame();
        if (!averages.empty())
            HoldAverages(heldFor, averages);
        Quote(101, 99, 100.5, 0, "10:00:00");
        frame->matchValue = matchValue;
        auto* chart = new Probe(*frame);
        EXPECT_TRUE(OpenAsTab(*chart));
        chart->SetPainter(&painter);
        Frames(1);
        return chart;
    }
    // The average day of the stock as the product's service leaves it in the hub.
    void HoldAverages(const std::string& stock, std::vector<std::string> texts)
    {
        hub().volumeAverageStock.Set(stock);
        hub().volumeAverageSymbols.Set(std::move(texts));
    }
    std::size_t AverageRequests() { return ProbeSent("dataTransNoAes.do").size(); }
    // A morning of minutes from 09:01, the volumes given.
    template <typename Probe>
    void Morning(Probe* chart, const std::vector<int32_t>& volumes, float start = 100)
    {
        std::vector<MinuteBar> bars;
        for (std::size_t i = 0; i < volumes.size(); ++i)
            bars.push_back(Minute(static_cast<int32_t>(60 * (i + 1)), start + 0.1f * static_cast<float>(i % 7), volumes[i]));
        Minutes(chart, bars);
        Frames(1);
    }
    // The day's big and medium trades of the stock as its reply leaves them (the shown one's unless
    // named).
    void AddLargeTrades(int32_t buy0, int32_t sell0, int32_t buy1, int32_t sell1, const std::string& of = "2330")
    {
        auto* record = new GameCenter::LargeTradingData;
        record->buy = { buy0, buy1, 0, 0 };
        record->sell = { sell0, sell1, 0, 0 };
        hub().largeTradingList.PushBack(record);
        CS_AutoLock guard(hub().largeTradingList.lock);
        hub().largeTradingList.key = of;
    }
    // The frame's large-trade minutes for the bars, and the day's big and medium trades.
    void LargeTradesOf(const std::vector<MinuteBar>& bars)
    {
        LargeTradeMinutesOf(bars);
        AddLargeTrades(900, 500, 700, 800);
    }
    // A morning below the quote level (the chart's centre line), all of it a few ticks under it, the
    // big and medium trades, and a wolf's stop level just under the centre figure of the value axis.
    void MorningUnderTheQuoteLevel(BrixChart* chart)
    {
        std::vector<MinuteBar> bars;
        for (int32_t s = 60; s <= 5400; s += 60) {
            const float close = 100.2f + 0.1f * static_cast<float>((s / 60) % 6);
            bars.push_back(Minute(s, close, 20 + (s / 60 * 37) % 90, close + 0.2f, close - 0.2f));
        }
        frame->totalVolume = 6000;
        frame->buyVolume = 3000;
        frame->sellVolume = 2500;
        LargeTradesOf(bars);
        Minutes(chart, bars);
        Post(26);
        Frames(1);
        chart->wolfMarks = { { 1800, "l", 99.5f, static_cast<float>(chart->valueCentre) - 0.05f, kMorningDay } };
        chart->b.wolfButton->Show();
        chart->b.wolfButton->SetDown(true);
    }
    // The window and the tab at the sizes, laid out again.
    void ResizeTo(CustomUI& chart, int windowWidth, int windowHeight, int width, int height)
    {
        context->Resize(windowWidth, windowHeight, false);
        chart.SetSize(width, height);
        Frames(2);
    }
    // The screen check's record of the next frame.
    screencheck::Record CheckedFrame()
    {
        return screentest::CheckedFrame(*context, UserFolder() + "brix_check.txt", [this] { Frames(1); });
    }
    // What the screen check finds in the chart's own screen, with the tab's exceptions under the
    // probe's class name.
    static std::string ChartFindings(const screencheck::Record& record, const CustomUI& chart)
    {
        std::vector<screencheck::Exception> exceptions;
        for (screencheck::Exception exception : screencheck::kExceptions) {
            if (exception.screen == "AnalyseBrixRealtimeChartUI") {
                exception.screen = chart.GetClassName();
                exceptions.push_back(exception);
            }
        }
        return screentest::FindingsOf(record, chart.GetClassName(), exceptions);
    }
};

TEST_F(BrixRealtimeChart, TheAverageDayIsTakenOnlyForTheShownStock)
{
    BrixChart* chart = OpenBrix(100, { "0900_40", "0901_60" }, "2317");
    Frames(2);
    EXPECT_EQ(AverageRequests(), 1u) << "another stock's profile is asked for again";
    EXPECT_TRUE(chart->VolumeAverages().empty());
    // The reply of another stock changes nothing either.
    Post(EventBrixwoldVolumeAvgReady, 0);
    Frames(1);
    EXPECT_TRUE(chart->VolumeAverages().empty());

    HoldAverages("2330", { "0900_40", "0901_60", "0902_500" });
    Post(EventBrixwoldVolumeAvgReady, 0);
    Frames(2);
    ASSERT_EQ(chart->VolumeAverages().size(), 3u);
    EXPECT_EQ(chart->avgVolumeAxisMax, 504);
    // Today's small minutes are drawn on the average day's axis.
    Morning(chart, { 20, 30 });
    EXPECT_EQ(chart->volumeAxisMax, 504);
    EXPECT_EQ(chart->cumVolumeAxisMax, RoundUpToFour(601));
    EXPECT_FLOAT_EQ(chart->ratioAxisMax, 2.0f) << "a day behind the average keeps the 2.00 axis";

    // Held for the stock, a new show takes it without asking.
    chart->SetVisible(false);
    chart->SetVisible(true);
    Frames(2);
    EXPECT_EQ(AverageRequests(), 0u);
    EXPECT_EQ(chart->VolumeAverages().size(), 3u);
}

// The average day is asked for by a tab shown before the stock's first trade, again after the
// daily reset the tab is kept over, and again a little after a refused reply (the member token
// refused), not only for another stock or tab.
TEST_F(BrixRealtimeChart, TheAverageDayIsAskedBeforeTheFirstTradeAfterTheResetAndAfterARefusal)
{
    OpenFrame();
    auto* chart = new BrixChart(*frame);
    ASSERT_TRUE(OpenAsTab(*chart));
    Frames(2);
    EXPECT_EQ(AverageRequests(), 1u) << "shown before the first trade";
    // At the refusals' pace: 1 s, then 2 s.
    Post(EventBrixwoldVolumeAvgReady, 401);
    Frames(2);
    EXPECT_EQ(AverageRequests(), 0u) << "not at once";
    Frames(2, 600);
    EXPECT_EQ(AverageRequests(), 1u) << "asked again a second after the refusal";
    Post(EventBrixwoldVolumeAvgReady, 500);
    Frames(3, 600);
    EXPECT_EQ(AverageRequests(), 0u) << "the second pause is longer";
    Frames(2, 600);
    EXPECT_EQ(AverageRequests(), 1u);
    Post(EventBrixwoldVolumeAvgReady, 0);
    Frames(2);
    Post(EventDailyReset);
    Frames(2);
    EXPECT_EQ(AverageRequests(), 1u) << "after the daily reset";
    Frames(10, 1000);
    EXPECT_EQ(AverageRequests(), 0u) << "once";
}

// From the reset to 09:00 the frame sets the finished session's quote aside (and a stock without a
// trade yet has no quote): a tab shown then still takes the stock's average day, once.
TEST_F(BrixRealtimeChart, TheAverageDayIsAskedByATabShownWhileTheQuoteIsSetAside)
{
    OpenFrame();
    frame->quoteInvalid = true;
    auto* chart = new BrixChart(*frame);
    ASSERT_TRUE(OpenAsTab(*chart));
    Frames(2);
    EXPECT_EQ(AverageRequests(), 1u);
    Frames(10, 1000);
    EXPECT_EQ(AverageRequests(), 0u) << "once";
}

TEST_F(BrixRealtimeChart, TheMinuteStepSpreadsTheDaySoFarOverTheWidthAndNeverFewerThan45Minutes)
{
    BrixChart* chart = OpenBrix();
    const auto width = static_cast<float>(chart->c.realTimePanel->GetWidth());
    // The newest point counts: the live minute of the last trade, else the last minute bar.
    struct Case { std::size_t minutes; const char* trade; float perMinute; } cases[] = {
        { 2, "09:02:30", width / 45 },   // the live minute ends at 09:03: still 45 across the width
        { 44, "09:44:00", width / 45 },  // the 44th minute ends at 44 minutes
        { 44, "10:00:00", width / 61 },  // the live minute at 10:00 stretches the day to 61
        { 100, "10:30:00", width / 101 },
        { 270, "13:30:00", width / 271 },
    };
    for (const Case& c : cases) {
        frame->matchTime = std::string("2025/03/12 ") + c.trade;
        Morning(chart, std::vector<int32_t>(c.minutes, 10));
        EXPECT_FLOAT_EQ(chart->minuteStep, c.perMinute) << c.minutes << " minutes, trade at " << c.trade;
    }
}

TEST_F(BrixRealtimeChart, TheAutomaticRangeCentresOnTheQuoteLevel)
{
    BrixChart* chart = OpenBrix(10.0);
    frame->refPrice = 10.0;
    frame->dayHigh = 10.5;
    frame->dayLow = 9.8;
    frame->limitUpPrice = 11;
    frame->limitDownPrice = 9;
    Post(22);
    Frames(1);
    EXPECT_NEAR(chart->rangeTop, 10.6, 1e-9);
    EXPECT_NEAR(chart->rangeBottom, 9.4, 1e-9);
    // A reference outside the range around the quote level widens it to hold the reference.
    frame->matchValue = 10.0;
    frame->refPrice = 9.0;
    frame->dayHigh = 10.1;
    frame->dayLow = 9.95;
    Post(22);
    Frames(1);
    EXPECT_NEAR(chart->rangeTop, 11.0, 1e-9);
    EXPECT_NEAR(chart->rangeBottom, 9.0, 1e-9);
}

TEST_F(BrixRealtimeChart, ThePriceAxisStaysBlankUntilTheMinutesGiveItARange)
{
    BrixChart* chart = OpenBrix();
    VC_Control& panel = *chart->c.realTimePanel;
    const auto axisTexts = [&] {
        painter.Clear();
        chart->DrawPriceChart(&panel);
        std::vector<std::string> texts;
        for (const auto* stamp : painter.StampsOf(chart->c.numLabel))
            texts.push_back(stamp->caption);
        return texts;
    };
    EXPECT_EQ(axisTexts(), std::vector<std::string> {}) << "no minutes yet: no price reads 0";
    Morning(chart, { 100, 200, 300 });
    const std::vector<std::string> texts = axisTexts();
    ASSERT_EQ(texts.size(), 11u);
    for (const std::string& text : texts)
        EXPECT_GT(std::strtod(text.c_str(), nullptr), 50) << text;
    // The minutes gone again (a stock whose minutes have not come yet): blank again.
    Minutes(chart, {});
    Frames(1);
    EXPECT_EQ(axisTexts(), std::vector<std::string> {});
}

TEST_F(BrixRealtimeChart, TheThirdLowerPanelAndItsChartSwitches)
{
    BrixChart* chart = OpenBrix();
    auto& c = chart->c;
    auto& b = chart->b;
    ASSERT_NE(b.ratioFuncButton, nullptr);
    for (VC_Button* button : b.volFuncButtons)
        EXPECT_FALSE(button->IsVisible());
    EXPECT_TRUE(c.bigPanel->IsVisible());

    Click(b.ratioFuncButton);
    EXPECT_TRUE(b.minRatioPanel->IsVisible());
    EXPECT_FALSE(c.bigPanel->IsVisible());
    EXPECT_FALSE(c.netFundsPanel->IsVisible());
    EXPECT_TRUE(b.ratioFuncButton->IsDown());
    EXPECT_FALSE(c.funcButtons[0]->IsDown());
    for (VC_Button* button : b.volFuncButtons)
        EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(b.volFuncButtons[0]->IsDown()) << "the cumulative chart comes first";
    Click(b.volFuncButtons[2]);
    EXPECT_TRUE(b.volFuncButtons[2]->IsDown());
    EXPECT_FALSE(b.volFuncButtons[0]->IsDown());

    // The full chart hides the panel and its buttons; back from it the panel comes again.
    Click(c.fullButton);
    EXPECT_FALSE(b.minRatioPanel->IsVisible());
    EXPECT_FALSE(b.volFuncButtons[1]->IsVisible());
    Click(c.fullButton);
    EXPECT_TRUE(b.minRatioPanel->IsVisible());
    EXPECT_TRUE(b.volFuncButtons[0]->IsVisible());

    Click(c.funcButtons[1]);
    EXPECT_FALSE(b.minRatioPanel->IsVisible());
    EXPECT_FALSE(b.ratioFuncButton->IsDown());
    EXPECT_TRUE(c.netFundsPanel->IsVisible());
}

// The ratio line from 0.8 to 1.2 between two minutes: green down to the 1.00 line, red above it.
TEST_F(BrixRealtimeChart, TheRatioLineSplitsWhereItCrossesTheAverage)
{
    BrixChart* chart = OpenBrix(100, { "0900_100", "0901_100" });
    Frames(2);
    Morning(chart, { 80, 160 });
    ASSERT_FLOAT_EQ(chart->ratioAxisMax, 2.0f);
    Click(chart->b.ratioFuncButton);
    Click(chart->b.volFuncButtons[1]);
    VC_Control* panel = chart->b.minRatioPanel;
    painter.Clear();
    chart->DrawMinRatioPanel(panel);
    // The ratio's segments are the lines after the three axis lines.
    ASSERT_EQ(painter.lines.size(), 5u);
    std::vector<ColorVertex> v;
    for (std::size_t k = 3; k < 5; ++k) {
        const auto& line = painter.lines[k];
        v.push_back(RoundedVertex(line.x1, line.y1, line.colour));
        v.push_back(RoundedVertex(line.x2, line.y2, line.colour));
    }
    const int margin = chart->c.largeNameLabel->GetHeight();
    const float plot = static_cast<float>(panel->GetHeight() - 2 * margin);
    const float line = static_cast<float>(panel->GetTop() + margin) + plot / 2;
    EXPECT_TRUE(SameColour(v[0], intraday::kDown));
    EXPECT_GT(v[0].y, line);
    EXPECT_FLOAT_EQ(v[1].y, line);
    EXPECT_TRUE(SameColour(v[2], intraday::kUp));
    EXPECT_FLOAT_EQ(v[2].y, line);
    EXPECT_LT(v[3].y, line);
    EXPECT_FLOAT_EQ(v[1].x, (v[0].x + v[3].x) / 2) << "the crossing lies halfway";
    // The labels of the 2.00 axis: top, the 1.00 line and the bottom.
    std::vector<std::string> captions;
    for (const auto* stamp : painter.StampsOf(chart->c.numLabel))
        captions.push_back(stamp->caption);
    EXPECT_EQ(captions, (std::vector<std::string> { "2.00", "1.00", "0.00" }));
}

// The average day's first entry ends at 09:02: the 09:01 minute has no ratio, and the line starts
// at the first minute that has one, not at the left edge on the 1.00 line.
TEST_F(BrixRealtimeChart, TheRatioLineStartsAtTheFirstMinuteWithARatio)
{
    BrixChart* chart = OpenBrix(100, { "0901_100", "0902_100" });
    Frames(2);
    Morning(chart, { 80, 160, 120 });
    Click(chart->b.ratioFuncButton);
    Click(chart->b.volFuncButtons[1]);
    VC_Control* panel = chart->b.minRatioPanel;
    painter.Clear();
    chart->DrawMinRatioPanel(panel);
    // The axis lines are drawn across the panel; the ratio's segments after them.
    ASSERT_GT(painter.lines.size(), 3u);
    const float secondMinute = static_cast<float>(panel->GetLeft()) + (120 + intraday::kMinuteOffset) * static_cast<float>(panel->GetWidth()) / 16200;
    for (std::size_t k = 3; k < painter.lines.size(); ++k)
        EXPECT_GE(painter.lines[k].x1, secondMinute - 0.01f) << "segment " << k << " starts left of the first minute with a ratio";
}

TEST_F(BrixRealtimeChart, TheLargeTradeViewSharesAndSummary)
{
    BrixChart* chart = OpenBrix();
    auto& b = chart->b;
    Click(b.menuButtons[1]);
    EXPECT_FALSE(chart->c.detailListBox->IsVisible());
    EXPECT_TRUE(b.bigRatioPanel->IsVisible());
    EXPECT_TRUE(b.buySellListBox->IsVisible());

    AddLargeTrades(300, 100, 50, 80);
    frame->buyVolume = 1000;
    frame->sellVolume = 0;
    VC_Control* green = chart->c.bookStamps.greenPanel;
    VC_Control* red = chart->c.bookStamps.redPanel;
    const int x0 = green->GetLeft();
    const int w = green->GetWidth();
    painter.Clear();
    chart->DrawBigRatioPanel(b.bigRatioPanel);
    // Sell a quarter from the left, buy three quarters after it; no day's sell volume, no shares of it.
    const auto reds = painter.StampsOf(red);
    ASSERT_EQ(reds.size(), 1u);
    EXPECT_EQ(reds[0]->left, x0 + w / 4);
    ASSERT_EQ(painter.StampsOf(chart->c.bookStamps.buyRateLabel).size(), 1u);
    EXPECT_EQ(painter.StampsOf(chart->c.bookStamps.buyRateLabel)[0]->caption, GetString(9, 75.0) + "%");
    EXPECT_EQ(painter.StampsOf(chart->c.bookStamps.sellRateLabel)[0]->caption, GetString(9, 25.0) + "%");
    // Each rate on its bar's line, beside the bar (sell left of it, buy right of it), as tall as it.
    for (VC_Label* rate : { chart->c.bookStamps.sellRateLabel, chart->c.bookStamps.buyRateLabel }) {
        const auto* stamp = painter.StampsOf(rate)[0];
        EXPECT_EQ(stamp->top, reds[0]->top);
        EXPECT_TRUE(stamp->left + rate->GetWidth() <= x0 || stamp->left >= x0 + w) << stamp->caption << " beside the bar";
        EXPECT_LE(rate->GetHeight(), red->GetHeight());
    }
    EXPECT_EQ(painter.StampsOf(b.bigNameLabel).size(), 4u);
    EXPECT_EQ(green->GetWidth(), w) << "the templates are put back";
    EXPECT_EQ(red->GetLeft(), x0);

    frame->sellVolume = 500;
    painter.Clear();
    chart->DrawBigRatioPanel(b.bigRatioPanel);
    const auto rows = painter.StampsOf(red);
    ASSERT_EQ(rows.size(), 3u);
    // Big trades: buy 300 of 1000 grows from the right end by 0.3 of half the width.
    EXPECT_EQ(rows[1]->left, x0 + w - static_cast<int>(w * 0.3 * 0.5));

    // The summary list: big and medium trades' buy, sell and net.
    frame->largeTradeMinutes.resize(1);
    frame->largeTradeMinutes[0].seconds = 60;
    Post(26);
    Frames(1);
    EXPECT_EQ(Cells(*b.buySellListBox), (std::vector<std::string> { GetString(161), "300", "100", "200", GetString(162), "50", "80", "-30" }));
}

// Kept over the daily reset, the tab shows none of the day gone's large-trade shares and summary,
// nor its volume legends, as a tab shown after the reset shows none.
TEST_F(BrixRealtimeChart, TheDailyResetTakesTheDayGonesLargeTradesAndVolumeLegends)
{
    BrixChart* chart = OpenBrix(100, { "0900_100", "0901_100" });
    auto& b = chart->b;
    Frames(2);
    AddLargeTrades(300, 100, 50, 80);
    frame->buyVolume = 1000;
    frame->sellVolume = 500;
    Morning(chart, { 80, 160 });
    frame->largeTradeMinutes.resize(1);
    frame->largeTradeMinutes[0].seconds = 60;
    Post(26);
    Frames(1);
    Click(b.menuButtons[1]);
    Click(b.ratioFuncButton);
    const auto drawn = [&] {
        painter.Clear();
        chart->DrawBigRatioPanel(b.bigRatioPanel);
        chart->DrawMinRatioPanel(b.minRatioPanel);
        return std::pair { painter.StampsOf(chart->c.bookStamps.redPanel).size(), painter.StampsOf(chart->c.largeNameLabel).size() };
    };
    const auto [sharesBefore, legendsBefore] = drawn();
    ASSERT_EQ(sharesBefore, 3u);
    ASSERT_GE(legendsBefore, 1u);
    ASSERT_FALSE(Cells(*b.buySellListBox).empty());

    Post(EventDailyReset);
    Frames(2);
    const auto [sharesAfter, legendsAfter] = drawn();
    EXPECT_EQ(sharesAfter, 0u) << "the day gone's large-trade shares";
    EXPECT_EQ(legendsAfter, 0u) << "the day gone's volume legend";
    EXPECT_TRUE(Cells(*b.buySellListBox).empty()) << "the day gone's large-trade summary";
}

// The volume legends tell the cursor minute's volume beside the average day's: a stock without
// large-trade minutes (none yet, or their reading refused) has them too (it had none until its
// first large-trade minute).
TEST_F(BrixRealtimeChart, TheVolumeLegendsNeedNoLargeTradeMinutes)
{
    BrixChart* chart = OpenBrix(100, { "0900_100", "0901_100", "0902_120" });
    auto& b = chart->b;
    Frames(2);
    Morning(chart, { 80, 160 });
    ASSERT_TRUE(frame->largeTradeMinutes.empty());
    Post(26);
    Frames(1);
    Click(b.ratioFuncButton);
    for (std::size_t i = 0; i < b.volFuncButtons.size(); ++i) {
        SCOPED_TRACE("volume chart " + std::to_string(i));
        Click(b.volFuncButtons[i]);
        painter.Clear();
        chart->DrawMinRatioPanel(b.minRatioPanel);
        EXPECT_EQ(painter.StampsOf(chart->c.largeNameLabel).size(), 1u);
    }
}

// The page frame's large trades of the stock shown before (a late reply) are neither shared out in
// the panel nor summed up in the list; those of the shown stock are.
TEST_F(BrixRealtimeChart, TheLargeTradesOfTheStockBeforeAreNotShown)
{
    struct Case {
        const char* name;
        std::function<std::size_t(BrixChart&)> drawn; // what of the trades is drawn
        std::size_t shown;
    };
    const Case cases[] = {
        { "the shares panel",
            [&](BrixChart& chart) {
                painter.Clear();
                chart.DrawBigRatioPanel(chart.b.bigRatioPanel);
                return painter.StampsOf(chart.c.bookStamps.redPanel).size();
            },
            3 },
        { "the summary list",
            [&](BrixChart& chart) {
                frame->largeTradeMinutes.resize(1);
                frame->largeTradeMinutes[0].seconds = 60;
                Post(26);
                Frames(1);
                return Cells(*chart.b.buySellListBox).size();
            },
            8 },
    };
    for (const Case& c : cases) {
        for (const std::string of : { "2317", "2330" }) {
            SCOPED_TRACE(std::string(c.name) + " of " + of);
            BrixChart* chart = OpenBrix();
            Click(chart->b.menuButtons[1]);
            hub().largeTradingList.Clear();
            AddLargeTrades(300, 100, 50, 80, of);
            frame->buyVolume = 1000;
            frame->sellVolume = 500;
            EXPECT_EQ(c.drawn(*chart), of == "2330" ? c.shown : 0u);
            chart->Close();
            Frames(1);
        }
    }
}

TEST_F(BrixRealtimeChart, TheLargeTradePanelsKeepTheirAxesWithoutRowsAndTheChangeBandNeedsItsCategory)
{
    BrixChart* chart = OpenBrix();
    auto& c = chart->c;
    VC_Label* notice = c.noDataLabels[2];
    ASSERT_TRUE(notice && c.bigPanel && c.netFundsPanel && c.numLabel);
    chart->detailRows.clear();
    using Draw = void (AnalyseRealtimeChartUI::*)(VC_Control*);
    const struct {
        const char* name;
        VC_Control* panel;
        Draw draw;
        std::size_t scales;
    } cases[] = { { "large trades", c.bigPanel, &AnalyseRealtimeChartUI::DrawBigPanel, 8 },
        { "money flow", c.netFundsPanel, &AnalyseRealtimeChartUI::DrawNetFundsPanel, 4 } };
    for (const auto& k : cases) {
        painter.Clear();
        (chart->*k.draw)(k.panel);
        // The left axis and three lines a band.
        EXPECT_EQ(painter.lines.size(), 1 + 3 * k.scales / 2) << k.name;
        EXPECT_EQ(painter.StampsOf(c.numLabel).size(), k.scales) << k.name;
        EXPECT_EQ(painter.StampsOf(notice).size(), 1u) << k.name << ": and the notice";
        EXPECT_TRUE(painter.vertices.empty() && painter.fills.empty()) << k.name << ": no bars";
    }

    // A minute whose first category is back at 0 draws no change bar, whatever the change.
    LargeTradeMinute first;
    first.time = "202503120901";
    first.seconds = 60;
    first.a = 5;
    first.d = 3;
    LargeTradeMinute second = first;
    second.time = "202503120902";
    second.seconds = 120;
    second.a = 0;
    frame->largeTradeMinutes = { first, second };
    Post(EventLargeTradesRebuilt);
    Frames(1);
    ASSERT_EQ(chart->detailRows.size(), 2u);
    painter.Clear();
    chart->DrawBigPanel(c.bigPanel);
    ASSERT_FALSE(painter.vertices.empty());
    const std::vector<ColorVertex>& bars = painter.vertices.back().vertices;
    const float firstX = bars.empty() ? 0 : bars[0].x;
    for (const ColorVertex& end : bars)
        EXPECT_EQ(end.x, firstX) << "only the first minute has bars";
    EXPECT_EQ(bars.size(), 4u) << "the first minute's category and its change";
}

// A stock left for none (a strategy group whose list is empty) takes its bands' scales along: the
// large-trade and money-flow bands keep their axes but show no figure of the stock shown before.
TEST_F(BrixRealtimeChart, AnEmptyListLeavesNoScaleOfTheStockShownBefore)
{
    BrixChart* chart = OpenBrix();
    auto& c = chart->c;
    LargeTradeMinute minute;
    minute.time = "202503120901";
    minute.seconds = 60;
    minute.a = 456;
    minute.b = 123;
    minute.c = 78;
    minute.d = 345;
    frame->largeTradeMinutes = { minute };
    Post(EventLargeTradesRebuilt);
    Frames(1);
    ASSERT_FALSE(chart->detailRows.empty());
    const auto scales = [&] {
        painter.Clear();
        chart->DrawBigPanel(c.bigPanel);
        std::vector<std::string> captions;
        for (const auto* stamp : painter.StampsOf(c.numLabel))
            captions.push_back(stamp->caption);
        return captions;
    };
    const std::vector<std::string> shown = scales();
    ASSERT_NE(std::count(shown.begin(), shown.end(), "0"), static_cast<std::ptrdiff_t>(shown.size())) << "the stock's own scales";

    frame->OpenSymbol({}, {});
    Frames(2);
    EXPECT_TRUE(chart->detailRows.empty());
    for (const std::string& caption : scales())
        EXPECT_EQ(caption, "0") << "a band's scale of the stock shown before";
}

TEST_F(BrixRealtimeChart, SignalMarksStackTheirBeansAndDrawTheirStopLevels)
{
    BrixChart* chart = OpenBrix();
    Morning(chart, std::vector<int32_t>(30, 10));
    auto& b = chart->b;
    chart->scoutMarks = { { 600, "lll", 100.2f, 0, kMorningDay }, { -3600, "l", 100, 0, kMorningDay } };
    chart->soldierMarks = { { 900, "s", 100.3f, 100.5f, kMorningDay } };
    for (VC_Button* button : { b.scoutButton, b.soldierButton }) {
        button->Show();
        button->SetDown(true);
    }
    VC_Control* panel = chart->c.realTimePanel;
    painter.Clear();
    chart->DrawPriceChart(panel);
    const auto beans = painter.StampsOf(b.beanPanel);
    ASSERT_EQ(beans.size(), 4u) << "three for the scout's third warning, one for the soldier; none for yesterday's";
    EXPECT_EQ(beans[0]->top - beans[1]->top, b.beanPanel->GetHeight());
    EXPECT_EQ(beans[1]->top - beans[2]->top, b.beanPanel->GetHeight());
    EXPECT_FLOAT_EQ(beans[3]->textColor.g, 243 / 255.0f) << "a short soldier's bean";
    // The stop level's label in the mark's colour.
    bool levelLabel = false;
    for (const auto* stamp : painter.StampsOf(chart->c.numLabel))
        levelLabel = levelLabel || stamp->caption == "100.50";
    EXPECT_TRUE(levelLabel);
    // Switched off, the marks are not drawn.
    b.scoutButton->SetDown(false);
    painter.Clear();
    chart->DrawPriceChart(panel);
    EXPECT_EQ(painter.StampsOf(b.beanPanel).size(), 1u);
}

// Until a day's first signal the feeds repeat the day before's: those signals stand on no chart of
// today, neither as a bean at their time of day nor as a stop level worked out from today's minutes.
TEST_F(BrixRealtimeChart, TheDayBeforesSignalsRepeatedByTheirFeedsStandOnNoChartOfToday)
{
    BrixChart* chart = OpenBrix();
    auto& b = chart->b;
    WarningRecord yesterday;
    yesterday.types = { "long15" };
    yesterday.times = { "2025/03/11 09:15:00" };
    yesterday.prices = { 100.3f };
    WarningRecord today = yesterday;
    today.times = { "2025/03/12 09:15:00" };
    const SignalEntry soldierBefore { "2330", "2025/03/11 09:20:00", 100.2f, 0, 0, 0 };
    const SignalEntry soldierToday { "2330", "2025/03/12 09:20:00", 100.2f, 0, 0, 0 };
    for (VC_Button* button : { b.scoutButton, b.soldierButton }) {
        button->Show();
        button->SetDown(true);
    }
    const auto beansAndLevels = [&](const WarningRecord& warnings, const SignalEntry& soldier) {
        chart->scoutMarks = BuildScoutMarks(warnings);
        chart->soldierMarks = BuildEntryMarks(&soldier, nullptr);
        Morning(chart, std::vector<int32_t>(30, 10));
        painter.Clear();
        chart->DrawPriceChart(chart->c.realTimePanel);
        std::size_t levels = 0;
        for (const auto* stamp : painter.StampsOf(chart->c.numLabel))
            levels += stamp->caption == StringPrintf("%.02f", static_cast<double>(chart->soldierMarks.back().level)) ? 1 : 0;
        return std::pair { painter.StampsOf(b.beanPanel).size(), chart->soldierMarks.back().level > 0 ? levels : 0 };
    };
    const auto [beansBefore, levelsBefore] = beansAndLevels(yesterday, soldierBefore);
    EXPECT_EQ(beansBefore, 0u) << "the day before's scout and soldier beans";
    EXPECT_EQ(levelsBefore, 0u) << "a stop level of the day before's soldier";
    const auto [beansToday, levelsToday] = beansAndLevels(today, soldierToday);
    EXPECT_EQ(beansToday, 2u) << "today's scout and soldier beans";
    EXPECT_GE(levelsToday, 1u) << "today's soldier's stop level";
}

// An early long soldier under a quote level above its minute stops 1.5 % under that minute: the
// level lies below the day's prices, and the value axis reaches it, so that its dashes and flag
// stand on the price chart and not over the volume bars under it.
TEST_F(BrixRealtimeChart, AStopLevelBeyondTheDaysPricesIsInsideTheValueAxis)
{
    // A quiet morning of a stock at 500 (whole-unit ticks): the automatic range spans 1 % around
    // the quote level, 495 to 505.
    BrixChart* chart = OpenBrix(500);
    auto& b = chart->b;
    frame->refPrice = 500;
    frame->limitUpPrice = 550;
    frame->limitDownPrice = 450;
    frame->dayHigh = 500;
    frame->dayLow = 499.4;
    frame->lastPrice = 499.9;
    const SignalEntry soldier { "2330", "2025/03/12 09:05:00", 499.8f, 0, 0, 0 };
    chart->soldierMarks = BuildEntryMarks(&soldier, nullptr);
    // The soldier's level switched off: the axis holds the day's prices only, and not the level.
    b.soldierButton->Show();
    b.soldierButton->SetDown(false);
    Morning(chart, std::vector<int32_t>(30, 10), 499.4f);
    const float level = chart->soldierMarks.back().level;
    ASSERT_GT(level, 0);
    ASSERT_GT(chart->valueLow, level) << "the level lies within the day's range: the case shows nothing";
    // Shown, the level is inside the axis.
    b.soldierButton->SetDown(true);
    Morning(chart, std::vector<int32_t>(30, 10), 499.4f);
    EXPECT_LE(chart->valueLow, level);
    EXPECT_GE(chart->valueHigh, level);
    VC_Control* panel = chart->c.realTimePanel;
    const auto box = chart->PriceChartBox(*panel);
    painter.Clear();
    chart->DrawPriceChart(panel);
    bool dashes = false;
    for (const auto& line : painter.lines) {
        if (line.y1 != line.y2 || line.colour.r != 1 || line.colour.g != 1 || line.colour.b != 1)
            continue;
        dashes = true;
        EXPECT_GE(line.y1, box.top) << "a dash above the price chart";
        EXPECT_LE(line.y1, box.top + box.height) << "a dash under the price chart";
    }
    EXPECT_TRUE(dashes);
}

// The narrow variants keep the first three day boxes where their layout puts them at every size;
// the EMA boxes follow the chart's right edge.
TEST_F(BrixRealtimeChart, TheNarrowVariantsPlaceOnlyTheEmaBoxes)
{
    const auto check = [&](auto* chart, const char* name) {
        const auto& c = chart->c;
        for (const auto& [width, height] : { std::pair { 631, 744 }, std::pair { 840, 990 } }) {
            chart->SetSize(width, height);
            Frames(1);
            const double scale = width / 631.0;
            VC_CheckBox* last = c.todayCheckBoxes[4];
            EXPECT_EQ(last->GetLeft() + last->GetTotalWidth(), c.realTimePanel->GetLeft() + c.realTimePanel->GetWidth()) << name;
            VC_CheckBox* third = c.todayCheckBoxes[3];
            EXPECT_EQ(third->GetLeft(), last->GetLeft() - third->GetWidth() - third->GetTotalWidth()) << name;
            EXPECT_NEAR(c.todayCheckBoxes[0]->GetLeft(), 8 * scale, 1.0) << name;
            EXPECT_NEAR(c.todayCheckBoxes[1]->GetLeft(), 70 * scale, 1.0) << name;
            ASSERT_EQ(chart->timeAxisLabels.size(), 6u);
            EXPECT_TRUE(chart->timeAxisLabels[5].text.empty());
            EXPECT_EQ(chart->timeAxisLabels[5].position, c.realTimePanel->GetWidth());
            // The chart starts nearer the tab's edge than half an hour label: 09:00 stays inside.
            painter.Clear();
            chart->DrawPriceChart(c.realTimePanel);
            const auto hours = painter.StampsOf(c.dateLabel);
            ASSERT_EQ(hours.size(), 5u) << name;
            EXPECT_EQ(hours[0]->left, c.bgPanel->GetLeft()) << name;
            EXPECT_EQ(hours[1]->left, c.realTimePanel->GetLeft() + chart->timeAxisLabels[1].position - c.dateLabel->GetWidth() / 2)
                << name;
        }
    };
    check(OpenChart<AnalyseChartUI>(), "AnalyseChartUI");
    check(OpenChart<AnalyseBrixChartUI>(), "AnalyseBrixChartUI");
}

// The narrow tabs' tick lists (three columns in their layouts) leave out the bid, the ask and the
// label: a trade reads its time, price and volume, the cells the full tab shows in those columns.
TEST_F(BrixRealtimeChart, TheNarrowTabsTickListsShowTheTimePriceAndVolume)
{
    const auto rows = [&](auto* chart) {
        Quote(105, 98, 104.5, 30, "09:05:00");
        TickStore& ticks = SubscriptionHub::Instance().GetOrCreateStock(frame->GetCurrentSymbol()).ticks;
        ticks.clear();
        ticks.push_back(MatchTick::FromMatchText("104.5,3,3,100,20250312090100,104,105"));
        ticks.push_back(MatchTick::FromMatchText("110,900,903,100,20250312090200,109.5,110"));
        Post(EventQuoteRefreshed);
        Frames(1);
        return Cells(*chart->c.detailListBox);
    };
    const std::vector<std::string> full = rows(OpenChart<AnalyseBrixRealtimeChartUI>());
    ASSERT_EQ(full.size(), 12u);
    std::vector<std::string> narrow;
    for (std::size_t row = 0; row < 2; ++row) {
        for (const std::size_t column : { 0, 3, 4 })
            narrow.push_back(full[row * 6 + column]);
    }
    EXPECT_EQ(rows(OpenChart<AnalyseChartUI>()), narrow) << "AnalyseChartUI";
    EXPECT_EQ(rows(OpenChart<AnalyseBrixChartUI>()), narrow) << "AnalyseBrixChartUI";
    EXPECT_EQ(rows(OpenChart<AnalyseTavChartUI>()), narrow) << "AnalyseTavChartUI";
}

std::string PoolBody(const std::vector<std::pair<std::string, std::string>>& signals)
{
    std::string text = "{\"stocks\":[";
    for (std::size_t i = 0; i < signals.size(); ++i) {
        text += (i ? "," : "") + std::string("{\"time\":\"") + signals[i].first + "\",\"price\":\"101.5\",\"pxSpread\":\"1.5\","
            + "\"pxSpreadRate\":\"1.5%\",\"type\":\"" + signals[i].second + "\"}";
    }
    return text + "]}";
}

TEST_F(BrixRealtimeChart, TheScoutTabListsTheDaysSignalsUnderTheirDates)
{
    ScoutProbe* tab = OpenBrix<ScoutProbe>();
    EXPECT_EQ(tab->topics[0].destination, "/topic/poolHistoryDaily.2330");
    EXPECT_EQ(tab->topics[1].destination, "/topic/poolEmptyHistoryDaily.2330");
    EXPECT_TRUE(tab->c.detailListBox->IsVisible());
    EXPECT_FALSE(tab->noneLabel->IsVisible()) << "an empty list under the tick view says nothing";
    Click(tab->menuButtons[2]);
    EXPECT_TRUE(tab->itemListPanel->IsVisible());
    EXPECT_TRUE(tab->noneLabel->IsVisible());
    EXPECT_FALSE(tab->c.detailListBox->IsVisible());

    tab->topics[0].body = PoolBody({ { "2025-03-12 09:10:00", "long15" }, { "2025-03-12 09:40:00", "long30" },
        { "2025-03-11 13:00:00", "long60" } });
    tab->topics[1].body = PoolBody({ { "2025-03-12 09:20:00", "short15" } });
    tab->RebuildScoutList();
    EXPECT_FALSE(tab->noneLabel->IsVisible());
    ASSERT_EQ(tab->Items().size(), 4u);
    EXPECT_EQ(tab->scrollBar->GetMax(), 0) << "four rows fit the list";
    painter.Clear();
    tab->DrawItemList(tab->itemListPanel);
    std::vector<std::string> dates;
    for (const auto* stamp : painter.StampsOf(tab->row.triggerLabel))
        dates.push_back(stamp->caption);
    EXPECT_EQ(dates, (std::vector<std::string> { "2025/03/12", "2025/03/11" }));
    std::vector<std::string> states;
    for (const auto* stamp : painter.StampsOf(tab->row.stateLabel))
        states.push_back(stamp->caption);
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0], GetString(6999, 3, GetString(6991)));
    EXPECT_EQ(painter.StampsOf(tab->row.scoutLabel)[0]->caption, "ll");

    // Another stock's topics replace these, and a message on the old subscription is ignored.
    tab->topics[0].id = "sub-7";
    frame->OpenSymbol("2317", {});
    Frames(1);
    EXPECT_EQ(tab->topics[0].destination, "/topic/poolHistoryDaily.2317");
    EXPECT_TRUE(tab->topics[0].id.empty());
    // Until the new stock's own history comes (for good when its topic carries nothing), the list
    // shows none of the stock before's entries.
    EXPECT_TRUE(tab->Items().empty()) << "the scout list of the stock before";
    EXPECT_TRUE(tab->noneLabel->IsVisible());
    painter.Clear();
    tab->DrawItemList(tab->itemListPanel);
    EXPECT_TRUE(painter.StampsOf(tab->row.stateLabel).empty());
}

// A stop level's label stands on the value axis at its level: the axis figures it would cover, and
// the centre figure's box, are left out; the other figures stay.
TEST_F(BrixRealtimeChart, AStopLevelTakesThePlaceOfTheAxisFiguresUnderIt)
{
    BrixChart* chart = OpenBrix(101.5);
    MorningUnderTheQuoteLevel(chart);
    Frames(1);
    const auto& axis = chart->valueAxisLabels;
    ASSERT_EQ(axis.size(), 11u);
    VC_Label* num = chart->c.numLabel;
    const std::string levelText = StringPrintf("%.02f", static_cast<double>(chart->wolfMarks[0].level));
    painter.Clear();
    chart->DrawPriceChart(chart->c.realTimePanel);
    const RecordingChartPainter::DrawnStamp* level = nullptr;
    std::vector<std::string> figures;
    for (const auto* stamp : painter.StampsOf(num)) {
        if (stamp->caption == levelText)
            level = stamp;
        else
            figures.push_back(stamp->caption);
    }
    ASSERT_NE(level, nullptr);
    const int h = num->GetHeight();
    for (const auto* stamp : painter.StampsOf(num)) {
        if (stamp != level) {
            EXPECT_FALSE(stamp->top < level->top + h && level->top < stamp->top + h) << stamp->caption << " under " << levelText;
        }
    }
    EXPECT_EQ(std::count(figures.begin(), figures.end(), axis[5].text), 0) << "the centre figure under the level";
    EXPECT_GE(figures.size(), 9u) << "the figures away from the level stay";
    // The centre figure's box is left out with it: the only box on the axis is the level's own.
    std::size_t boxes = 0;
    for (const auto& fill : painter.fills)
        boxes += static_cast<int>(fill.x) == num->GetLeft() ? 1 : 0;
    EXPECT_EQ(boxes, 1u);
}

// The price fill runs between the centre line and the price line: a high under the centre line has
// its label on the centre line's clear side, its stem reaching the label; a low under the line hangs
// below the low as before.
TEST_F(BrixRealtimeChart, AHighUnderTheCentreLineKeepsItsLabelOffTheFill)
{
    BrixChart* chart = OpenBrix(101.5);
    MorningUnderTheQuoteLevel(chart);
    Frames(1);
    VC_Control* panel = chart->c.realTimePanel;
    VC_Label* mark = chart->c.markLabel;
    painter.Clear();
    chart->DrawPriceChart(panel);
    const auto box = chart->PriceChartBox(*panel);
    const auto yOf = [&](double v) { return box.top + ValueOffset(v, chart->valueHigh, chart->valueLow, box.height); };
    const auto marks = painter.StampsOf(mark);
    ASSERT_EQ(marks.size(), 2u);
    const float centre = yOf(chart->valueCentre);
    const float highest = chart->minutePoints[static_cast<std::size_t>(chart->highestMinute)].high;
    const float lowest = chart->minutePoints[static_cast<std::size_t>(chart->lowestMinute)].low;
    ASSERT_GT(yOf(highest), centre) << "the day's high is under the centre line";
    for (const auto* stamp : marks) {
        if (stamp->caption == StringPrintf("%.02f", static_cast<double>(highest)))
            EXPECT_LE(stamp->top + mark->GetHeight(), static_cast<int>(centre) + 1) << "the high's label above the centre line";
        else
            EXPECT_EQ(stamp->top, static_cast<int>(box.top) + static_cast<int>(std::trunc(yOf(lowest) - box.top))) << "the low's label under it";
    }
}

// The tab as the strategy pages show it: in a 1280 by 720 and a 2560 by 1440 window, at the width the
// layout is drawn for and in the AI page's narrower column, with a stop level on the axis, the high
// under the centre line and the large-trade view's rates beside their bars. The screen check finds
// nothing, and the information line keeps its lines (its first line does not wrap in the narrow column).
TEST_F(BrixRealtimeChart, TheScreenCheckFindsNothingAtTheStrategyPagesSizes)
{
    BrixChart* chart = OpenBrix(101.5);
    chart->SetPainter(nullptr);
    MorningUnderTheQuoteLevel(chart);
    Click(chart->b.menuButtons[1]);
    struct Size {
        int windowWidth, windowHeight, width, height;
        const char* picture;
    } sizes[] = { { 1280, 720, 906, 534, "brix_chart_check_1280" }, { 1280, 720, 763, 534, "brix_chart_check_1280_narrow" },
        { 2560, 1440, 1812, 1068, nullptr }, { 2560, 1440, 1526, 1068, nullptr } };
    for (const Size& size : sizes) {
        ResizeTo(*chart, size.windowWidth, size.windowHeight, size.width, size.height);
        EXPECT_EQ(ChartFindings(CheckedFrame(), *chart), "")
            << size.width << "x" << size.height << " in " << size.windowWidth << "x" << size.windowHeight;
        if (size.picture)
            Save(size.picture);
    }
    // The information line's lines are as many in the narrow column as at the layout's width.
    const auto lines = [&](int windowWidth, int windowHeight, int width, int height) {
        ResizeTo(*chart, windowWidth, windowHeight, width, height);
        return chart->c.description->LineIndexAt(1 << 20) + 1;
    };
    EXPECT_EQ(lines(1280, 720, 763, 534), lines(1280, 720, 906, 534));
    EXPECT_EQ(lines(2560, 1440, 1526, 1068), lines(2560, 1440, 1812, 1068));
    context->Resize(1280, 720, false);
}

// The trade list beside the chart as the strategy pages show it, a stock of three-digit prices with
// its big trades: in every row the drawn texts of neighbouring cells stand at least a space of the
// list's font apart (they touched in the AI page's narrow column of a 1280 by 720 window), and the
// screen check finds no header or cell of the list cut or over another.
TEST_F(BrixRealtimeChart, TheTickListsCellsKeepAGapAtTheStrategyPagesSizes)
{
    BrixChart* chart = OpenBrix(349);
    chart->SetPainter(nullptr);
    Quote(351, 343, 349, 13201, "10:31:00", 381.5, 312.5);
    frame->refPrice = 347;
    TickStore& ticks = SubscriptionHub::Instance().GetOrCreateStock(frame->GetCurrentSymbol()).ticks;
    ticks.clear();
    for (const char* text : { "348.5,276,13000,347,20250312102509,348.5,349", "347,4,13100,347,20250312102626,347,347.5",
             "349,42,13201,347,20250312103000,349,349.5" })
        ticks.push_back(MatchTick::FromMatchText(text));
    Post(EventQuoteRefreshed);
    VC_Listbox& list = *chart->c.detailListBox;
    struct Size {
        int windowWidth, windowHeight, width, height;
    } sizes[] = { { 1280, 720, 763, 534 }, { 1280, 720, 906, 534 }, { 2560, 1440, 1526, 1068 }, { 2560, 1440, 1812, 1068 } };
    for (const Size& size : sizes) {
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " in "
            + std::to_string(size.windowWidth) + "x" + std::to_string(size.windowHeight);
        ResizeTo(*chart, size.windowWidth, size.windowHeight, size.width, size.height);
        const screencheck::Record record = CheckedFrame();
        const std::string findings = ChartFindings(record, *chart);
        EXPECT_EQ(findings.find("DetailListBox"), std::string::npos) << where << ":\n" << findings;
        int space = 0, spaceHeight = 0;
        list.GetCanvas().SetTextStyle(list.GetFont());
        list.GetCanvas().MeasureText(" ", space, spaceHeight);
        ASSERT_GT(space, 0);
        // The cells' texts by row (their cell's top), below the headers.
        std::map<int, std::vector<Rect>> rows;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.owner == "DetailListBox" && drawing.screen >= 0
                && record.ClassOf(drawing.screen) == chart->GetClassName() && !drawing.text.empty()
                && drawing.ownerBox.bottom - drawing.ownerBox.top == list.GetItemHeight())
                rows[drawing.ownerBox.top].push_back(drawing.box);
        }
        EXPECT_GE(rows.size(), 3u) << where;
        for (auto& [top, boxes] : rows) {
            // A trade without a big-trade label draws no text in its last cell.
            EXPECT_GE(boxes.size(), 5u) << where << ": the row at " << top;
            std::sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
            for (std::size_t i = 1; i < boxes.size(); ++i) {
                EXPECT_GE(boxes[i].left - boxes[i - 1].right, space)
                    << where << ": cells " << i - 1 << " and " << i << " of the row at " << top;
            }
        }
    }
    context->Resize(1280, 720, false);
}

TEST_F(BrixRealtimeChart, APictureOfTheBrixMorning)
{
    std::vector<std::string> averages;
    for (int m = 0; m < 270; ++m)
        averages.push_back(std::to_string(900 + (m / 60) * 100 + m % 60) + "_" + std::to_string(40 + (m * 7) % 30));
    BrixChart* chart = OpenBrix(101, averages);
    chart->SetPainter(nullptr);
    Quote(103.5, 98.5, 102, 0, "11:40:10");
    frame->matchValue = 101;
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
    frame->buyVolume = total / 2;
    frame->sellVolume = total / 3;
    LargeTradesOf(bars);
    Minutes(chart, bars);
    Post(26);
    chart->scoutMarks = { { 1800, "l", 100.6f, 0, kMorningDay }, { 4500, "ll", 101.2f, 0, kMorningDay }, { 6000, "s", 100.4f, 0, kMorningDay } };
    chart->soldierMarks = { { 7200, "l", 100.9f, 100.2f, kMorningDay } };
    for (VC_Button* button : { chart->b.scoutButton, chart->b.soldierButton }) {
        button->Show();
        button->SetDown(true);
    }
    Frames(2);
    Save("brix_chart_morning");
    Click(chart->b.ratioFuncButton);
    Click(chart->b.volFuncButtons[1]);
    Click(chart->b.menuButtons[1]);
    Frames(2);
    Save("brix_chart_ratio");
}

TEST_F(BrixRealtimeChart, APictureOfTheScoutList)
{
    ScoutProbe* tab = OpenBrix<ScoutProbe>();
    tab->SetPainter(nullptr);
    tab->topics[0].body = PoolBody({ { "2025-03-12 09:10:00", "long15" }, { "2025-03-12 09:40:00", "long30" },
        { "2025-03-12 10:40:00", "long120" }, { "2025-03-11 13:00:00", "long60" }, { "2025-03-10 09:31:00", "long30" } });
    tab->topics[1].body = PoolBody({ { "2025-03-12 09:20:00", "short15" }, { "2025-03-11 10:20:00", "short60" } });
    tab->RebuildScoutList();
    Click(tab->menuButtons[2]);
    Frames(2);
    Save("brix_scout_list");
}

} // namespace
