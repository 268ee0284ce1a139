// The stock induction tab: its request chain against the data hub, the bars, turning points,
// resistance and support built from the hub's lists, the live bar, the switches kept in the
// profile, the view's zoom and hover, and the chart drawn in a window.
#include "tests/app/screens/induction/InductionFixture.h"
#include "tests/app/screens/TokenProbeUI.h"
#include "tests/app/screens/KLineHubRows.h"

#include "shell/Configuration.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "data/FundamentalsRecords.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"

#include <functional>

namespace {

class InductionScreen : public InductionFixture { };

TEST_F(InductionScreen, DrawsTheChartWithTurningPointsLevelsAndTwoSubPanels)
{
    profile->JujiaSwitchs = "11111111";
    FillCandles(120);
    auto& candles = hub().dayKLineList;
    for (int i = 0; i < candles.Count(); ++i)
        AddCorporate(candles.records[static_cast<std::size_t>(i)]->date, (i % 7 - 3) * 150, (i % 5 - 2) * 40);
    Open();
    FillHighLows({ { 'L', candles.records[112]->date }, { 'H', candles.records[98]->date }, { 'L', candles.records[84]->date },
        { 'H', candles.records[70]->date } });
    state->lastPrice = candles.records[119]->close;
    AnswerChain();
    AddSignal("202503111031", "L01", 101.5f, 1.5f, 1.5f);
    AddSignal("202503110905", "S01", 99.0f, -0.5f, -1.25f);
    AddSignal("202503101320", "L02", 100.0f, 0.0f, 0.0f);
    Post(EventOstrelHistoryReady, 0, 0);
    Frames(3);

    ASSERT_EQ(screen->GetBars().size(), 120u);
    EXPECT_EQ(screen->GetTurnPoints().size(), 4u);
    EXPECT_GT(screen->GetResistancePrice(), 0.0f);
    EXPECT_GT(screen->GetSupportPrice(), 0.0f);
    EXPECT_EQ(screen->GetTriggerRows().size(), 3u);
    Save("induction_tab.png");
}

} // namespace

namespace {

class InductionChain : public InductionFixture { };

TEST_F(InductionChain, HeldListsAreSkippedInTheSameFrameAndRepliesArmTheNextStage)
{
    Open();
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10001a/2330/999"), 1) << "the day candles are asked for first";
    EXPECT_EQ(SentTo("BU1-10002a"), 0);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a/2330/999"), 1);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    EXPECT_EQ(SentTo("api/logic/highLow/2330"), 1);

    // Another stock whose candles and institutional rows the hub holds already: the chain runs
    // through to the turning points in one frame.
    state->symbol = "2317";
    FillCandles(40);
    AddCorporate(hub().dayKLineList.records[0]->date, 10, 10);
    connection.sent.clear();
    Post(EventStockOpened);
    Frames(1);
    EXPECT_EQ(SentTo("BU1-10001a"), 0);
    EXPECT_EQ(SentTo("BU1-10002a"), 0);
    EXPECT_EQ(SentTo("api/logic/highLow/2317"), 1);
    EXPECT_EQ(hub().ostrelHighLowList.key, "2317") << "a late reply for the stock before is dropped by its key";

    // With the marks held as well the bars are rebuilt at once.
    FillHighLows({ { 'H', hub().dayKLineList.records[30]->date } });
    Post(EventStockOpened);
    Frames(1);
    EXPECT_EQ(screen->GetBars().size(), 40u);
    EXPECT_EQ(screen->GetTurnPoints().size(), 1u);

    // Candles held for the stock shown before are not this stock's: they are asked for again and
    // never drawn.
    connection.sent.clear();
    state->symbol = "2454";
    Post(EventStockOpened);
    Frames(1);
    EXPECT_EQ(SentTo("BU1-10001a/2454/999"), 1);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    EXPECT_EQ(SentTo("BU1-10002a/2454/999"), 1);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    Post(EventOstrelHighLowReady, 0, 0);
    Frames(2);
    EXPECT_TRUE(screen->GetBars().empty());
}

// What a reply for the stock shown before leaves in the hub after a switch is neither drawn nor taken
// for the shown stock's.
TEST_F(InductionChain, ALateReplyForTheStockBeforeLeavesTheShownStockAsItIs)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        { "indicators of the stock before",
            [&] {
                state->symbol = "2317";
                FillCandles(40);
                AddCorporate(hub().dayKLineList.records[0]->date, 10, 10);
                auto* row = new GameCenter::IndicatorData();
                row->column0 = hub().dayKLineList.records[20]->date;
                row->column6 = 55;
                hub().indicatorList.PushBack(row);
                SetKey(hub().indicatorList, "2330");
                Open();
                AnswerChain();
                ASSERT_EQ(screen->GetBars().size(), 40u);
                for (const InductionBar& bar : screen->GetBars())
                    EXPECT_EQ(bar.screenValue3, 0) << bar.date;
            } },
        { "signals of the stock before, after the shown stock's",
            [&] {
                Open();
                Frames(25);
                const auto before = TakeSent("api/logic/history/2330");
                ASSERT_EQ(before.size(), 1u);
                state->symbol = "2317";
                Post(EventStockOpened);
                Frames(25);
                const auto own = TakeSent("api/logic/history/2317");
                ASSERT_EQ(own.size(), 1u);
                connection.Answer(*own[0], R"({"data":[{"datetime":"202503121000","symbol":"2317","id":"L01","price":"50"}]})");
                Frames(2);
                connection.Answer(*before[0], R"({"data":[{"datetime":"202503120930","symbol":"2330","id":"L01","price":"600"}]})");
                Frames(2);
                ASSERT_EQ(screen->GetTriggerRows().size(), 1u) << "the shown stock's signal stays";
                EXPECT_EQ(screen->GetTriggerRows()[0].timeText.substr(0, 5), "10:00");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        screen->Close();
        Frames(1);
        state->symbol = "2330";
        hub().indicatorList.Clear();
        hub().symbolSignalHistoryList.Clear();
        connection.sent.clear();
    }
}

TEST_F(InductionChain, WithoutTheStrategyTokenTheTabAsksForItOnceAndGoesOnWithIt)
{
    // An edition that signs in to another strategy service at its start holds no token of this one.
    hub().ostrelToken.Set({});
    const std::string auth = GetOstrelApiBaseUrl() + "auth";
    ASSERT_FALSE(GetOstrelApiBaseUrl().empty());
    Open();
    Frames(2);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    Post(EventCorporateDataReady, 0, 0);
    Frames(30);
    EXPECT_EQ(SentTo("api/logic/highLow/"), 0);
    EXPECT_EQ(SentTo("api/logic/history/"), 0);
    EXPECT_EQ(SentTo(auth), 1) << "the token is asked for once, by the turning points and the history together";

    // The token comes (its reply may reach another screen first): both stages run with it.
    hub().ostrelToken.Set("ostrel-token");
    Frames(30);
    EXPECT_EQ(SentTo("api/logic/highLow/2330"), 1);
    EXPECT_EQ(SentTo("api/logic/history/2330"), 1);
    EXPECT_EQ(SentTo(auth), 1);
}

// A refused stage is asked again at the refusals' pace (1 s, then 2 s), the first refusal of a run
// told in its box and none after it; the chain goes on from the good reply. Without this the tab
// stood empty (or without its signals) until the trader opened another stock.
TEST_F(InductionChain, ARefusedStageIsAskedAgainAtTheRefusalsPaceAndTheFirstRefusalIsTold)
{
    struct Case {
        const char* name;
        int before; // replies answered well before the refused one
        int event;
        int sub;
        const char* ask;
        const char* next; // what the good reply after the refusals asks for; empty: nothing to ask
    } cases[] = {
        { "day candles", 0, EventKLineReady, 1, "BU1-10001a/2330", "BU1-10002a/2330" },
        { "institutional rows", 1, EventCorporateDataReady, 0, "BU1-10002a/2330", "api/logic/highLow/2330" },
        { "turning points", 2, EventOstrelHighLowReady, 0, "api/logic/highLow/2330", "" },
        { "strategy history", 0, EventOstrelHistoryReady, 0, "api/logic/history/2330", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.sent.clear();
        Open();
        Frames(25);
        if (c.before >= 1) {
            Post(EventKLineReady, 0, 1);
            Frames(2);
        }
        if (c.before >= 2) {
            Post(EventCorporateDataReady, 0, 0);
            Frames(2);
        }
        ASSERT_EQ(SentTo(c.ask), 1);
        if (auto* shown = screen->GetCreateContext().messageBox)
            shown->SetVisible(false);

        Post(c.event, 500, c.sub);
        Frames(2);
        auto* box = screen->GetCreateContext().messageBox;
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
        box->SetVisible(false);
        Frames(70);
        EXPECT_EQ(SentTo(c.ask), 2) << "asked again a second after the refusal";

        Post(c.event, 500, c.sub);
        Frames(2);
        EXPECT_FALSE(box->IsVisible()) << "a refusal after another is not told again";
        Frames(70);
        EXPECT_EQ(SentTo(c.ask), 2) << "the second pause is twice the first";
        Frames(60);
        EXPECT_EQ(SentTo(c.ask), 3);

        Post(c.event, 0, c.sub);
        Frames(3);
        if (*c.next)
            EXPECT_EQ(SentTo(c.next), 1) << "the good reply goes on with the chain";
        Frames(70);
        EXPECT_EQ(SentTo(c.ask), 3) << "nothing is asked again after a good reply";
        screen->Close();
        Frames(1);
    }
}

// A reply refused for its token gets a new token of its own service, and the same ask goes again
// with it: the day candles' and the institutional rows' the market data's (also when the chart of
// the chain before stands), the turning points' the strategy service's, which leaves the market
// data's token alone.
TEST_F(InductionChain, AReplyRefusedForItsTokenIsAskedAgainWithTheNewTokenOfItsService)
{
    const std::string auth = GetOstrelApiBaseUrl() + "auth";
    Open();
    Frames(2);
    Post(EventKLineReady, 401, 1);
    Frames(2);
    Post(EventAuthTokenReady, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("BU1-10001a"), 2);

    FillCandles(40);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    Post(EventCorporateDataReady, 0, 0);
    Frames(2);
    ASSERT_EQ(SentTo("api/logic/highLow/2330"), 1);
    Post(EventOstrelHighLowReady, 401, 0);
    Frames(2);
    EXPECT_EQ(hub().marketDataToken.Get(), "token") << "the market data's token is not the one refused";
    EXPECT_EQ(SentTo(auth), 1);
    Post(EventOstrelTokenReady, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("api/logic/highLow/2330"), 2);
    Post(EventOstrelHighLowReady, 0, 0);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 40u);

    // The bars stand: a refetch after the reset refused for its token goes on with the new one.
    Post(EventDailyReset);
    Frames(2);
    ASSERT_EQ(SentTo("BU1-10001a"), 3);
    Post(EventKLineReady, 0, 1);
    Frames(2);
    Post(EventCorporateDataReady, 401, 0);
    Frames(2);
    Post(EventAuthTokenReady, 0, 0);
    Frames(3);
    EXPECT_EQ(SentTo("BU1-10002a/2330"), 3) << "the institutional rows are asked again with the new token";
}

// Kept through the daily reset (shown, or hidden and shown again), the tab asks for the candles,
// the institutional rows and the turning points again, as a tab opened then does: the lists the hub
// holds were filled during the day before and lack its close, the rows that came after it and its
// turning points. The reset drops the market data's token before the tab hears of it: the candles
// it could not ask for then go with the new token.
TEST_F(InductionChain, KeptThroughTheDailyResetTheTabAsksForEachListAgain)
{
    for (const Kept kept : { Kept::Shown, Kept::Hidden, Kept::ShownWithoutToken }) {
        SCOPED_TRACE(KeptName(kept));
        connection.sent.clear();
        FillCandles(40);
        AddCorporate(hub().dayKLineList.records[39]->date, 10, 10);
        Open();
        FillHighLows({ { 'H', hub().dayKLineList.records[30]->date } });
        Frames(3);
        ASSERT_EQ(screen->GetBars().size(), 40u) << "the held lists build the chart";
        ASSERT_EQ(SentTo("BU1-10001a"), 0);

        KeepThroughTheReset(*screen, kept, "BU1-10001a");
        ExpectChain({ { "BU1-10001a/2330/999", EventKLineReady, 1 }, { "BU1-10002a/2330/999", EventCorporateDataReady, 0 },
            { "api/logic/highLow/2330", EventOstrelHighLowReady, 0 } });
        EXPECT_EQ(screen->GetBars().size(), 40u);
        ExpectHeldAtTheNextShow(*screen, { "BU1-10001a", "api/logic/highLow/" });
        screen->Close();
        Frames(1);
        hub().corporateLists[0].Clear();
    }
}

TEST_F(InductionChain, TheHistoryIsAskedAgainEveryMinuteWhileTheMarketIsOpen)
{
    struct Case {
        const char* name;
        int64_t utc;
        bool tradingDay;
        bool again;
    } cases[] = {
        { "13:35 on a trading day", 1741757700, true, true },
        { "13:36 on a trading day", 1741757760, true, false },
        { "09:30 on a day without trading", kTradingMorning, false, false },
        { "08:59 on a trading day, counting towards the open", 1741741140, true, true },
    };
    for (const Case& c : cases) {
        TaiwanClock::Freeze(c.utc);
        hub().isTradingDay.Set(c.tradingDay);
        connection.sent.clear();
        Open();
        Frames(25);
        EXPECT_EQ(SentTo("api/logic/history/2330"), 1) << c.name;
        EXPECT_EQ(screen->GetHistoryPoll().Countdown() > 0, c.again) << c.name;
        screen->Close();
        Frames(1);
    }
}

TEST_F(InductionChain, TheSwitchesAreKeptInTheProfile)
{
    profile->JujiaSwitchs = "1010";
    Open();
    std::string ticked;
    for (int i = 0; i < AnalyseInductionUI::kSwitchCount; ++i)
        ticked += screen->IsSwitchOn(i) ? '1' : '0';
    EXPECT_EQ(ticked.substr(0, 4), "1010");

    for (VC_CheckBox* box : screen->checkBoxes)
        box->SetChecked(false);
    screen->checkBoxes[3]->SetChecked(true);
    screen->OnSwitchClicked(screen->checkBoxes[3]);
    EXPECT_EQ(profile->JujiaSwitchs, "00010000");
    screen->checkBoxes[3]->SetChecked(false);
    screen->OnSwitchClicked(screen->checkBoxes[3]);
    EXPECT_EQ(profile->JujiaSwitchs, "00000000");
}

class InductionView : public InductionFixture {
protected:
    void Build(int count)
    {
        FillCandles(count);
        Open();
        FillHighLows({});
        AnswerChain();
    }
};

TEST_F(InductionView, TheWheelZoomsAroundTheRightEdgeAndKeepsTenSlots)
{
    Build(100);
    ASSERT_EQ(screen->GetVisibleBars(), 60);
    EXPECT_EQ(screen->GetFirstVisibleBar(), 40);
    screen->OnWheel(screen->chartPanel, 10, 10, 1.2f);
    EXPECT_EQ(screen->GetVisibleBars(), 58);
    EXPECT_EQ(screen->GetFirstVisibleBar() + screen->GetVisibleBars(), 100);
    screen->OnWheel(screen->chartPanel, 10, 10, -1.2f);
    EXPECT_EQ(screen->GetVisibleBars(), 59);
    EXPECT_EQ(screen->GetFirstVisibleBar() + screen->GetVisibleBars(), 100);
    EXPECT_TRUE(screen->IsViewPinned());

    Build(5);
    EXPECT_EQ(screen->GetVisibleBars(), 5);
    EXPECT_FLOAT_EQ(screen->GetBarWidth(), static_cast<float>(screen->chartPanel->GetWidth()) / 60)
        << "five bars stand at the width they have among the opening 60, not stretched over the chart";
    // Fewer bars than ten: a step in gives ten slots with the bars in the left half, a step out
    // never more slots than bars.
    screen->OnWheel(screen->chartPanel, 10, 10, 1.2f);
    EXPECT_EQ(screen->GetVisibleBars(), 10);
    EXPECT_EQ(screen->GetFirstVisibleBar(), 0);
    screen->OnWheel(screen->chartPanel, 10, 10, -1.2f);
    EXPECT_EQ(screen->GetVisibleBars(), 5);
}

TEST_F(InductionView, AHoveredBarKeepsItsLineWhenTheQuoteMovesAndALiveTradeOpensToday)
{
    Build(30);
    const float width = screen->GetBarWidth();
    screen->OnChartDoubleClick(screen->chartPanel, 0, static_cast<int>(width * 10.5f), 20);
    EXPECT_TRUE(screen->IsCrosshairOn());
    EXPECT_EQ(screen->GetHoverIndex(), 10);

    // A trade of today (the last candle is of 2024): a new bar, and the crosshair stays on bar 10.
    state->hasTrade = true;
    state->trade = { 123.0, 120.0, 124.0, 119.0, 5000, "2025/03/12 09:29:58" };
    Post(EventQuoteRefreshed);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 31u);
    EXPECT_FLOAT_EQ(screen->GetBars().back().close, 123.0f);
    EXPECT_EQ(screen->GetBars().back().date, "20250312");
    EXPECT_EQ(screen->GetHoverIndex(), 10);
    state->trade.price = 121.5;
    state->trade.totalVolume = 6000;
    Post(EventQuoteRefreshed);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 31u) << "later trades of the day change the bar";
    EXPECT_FLOAT_EQ(screen->GetBars().back().close, 121.5f);
    EXPECT_EQ(screen->GetBars().back().volume, 6000);

    // Before the open nothing moves.
    TaiwanClock::Freeze(1741741140);
    state->trade.price = 130;
    Post(EventQuoteRefreshed);
    Frames(2);
    EXPECT_FLOAT_EQ(screen->GetBars().back().close, 121.5f);

    screen->OnChartDoubleClick(screen->chartPanel, 0, 0, 0);
    EXPECT_FALSE(screen->IsCrosshairOn());
    EXPECT_FALSE(screen->IsViewPinned());
}

TEST_F(InductionView, TheChartDrawsCandlesLevelsAndTheExtremeLabelsOnTheRecordingPainter)
{
    profile->JujiaSwitchs = "00011000";
    FillCandles(30);
    Open();
    auto& candles = hub().dayKLineList;
    state->lastPrice = 100;
    FillHighLows({ { 'H', candles.records[25]->date }, { 'L', candles.records[12]->date } });
    AnswerChain();
    RecordingChartPainter painter;
    screen->SetChartPainter(painter);
    screen->DrawMainChart(screen->chartPanel);

    ASSERT_EQ(painter.vertices.size(), 1u) << "every candle in one call";
    EXPECT_EQ(painter.vertices[0].vertices.size(), 30u * 12u) << "a body and a wick per bar";
    // The resistance and support lines are 50 dashes each at their prices' heights.
    int dashes = 0;
    for (const auto& line : painter.lines)
        dashes += line.y1 == line.y2 && line.colour.r > 0.97f && line.colour.g > 0.78f && line.colour.b < 0.12f;
    EXPECT_EQ(dashes, (screen->GetResistancePrice() > 0 ? 50 : 0) + (screen->GetSupportPrice() > 0 ? 50 : 0));
    EXPECT_EQ(painter.StampsOf(screen->supportPanel).size(),
        static_cast<std::size_t>((screen->GetResistancePrice() > 0) + (screen->GetSupportPrice() > 0)));
    // The highest high gets its label framed in red, the lowest low in green.
    const auto labels = painter.StampsOf(screen->markLabel);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_TRUE(painter.StampsOf(screen->highLowButton).empty()) << "the marks are switched off";

    painter.Clear();
    screen->DrawSubPanels(screen->volumePanel);
    EXPECT_FALSE(painter.vertices.empty()) << "the volume bars of the upper half";
}

TEST_F(InductionView, APriceAxisLabelThatALevelsTagWouldCoverIsLeftOut)
{
    profile->JujiaSwitchs = "00011000";
    FillCandles(30);
    Open();
    state->lastPrice = 100;
    AnswerChain();
    RecordingChartPainter painter;
    screen->SetChartPainter(painter);
    const InductionRanges& ranges = screen->GetRanges();
    ASSERT_GT(ranges.priceMax, ranges.priceMin);
    ASSERT_EQ(ranges.axisLabels.size(), 6u);
    // The resistance on the second grid line from the top, no support shown.
    screen->resistancePrice = ranges.priceMax - (ranges.priceMax - ranges.priceMin) / 5;
    screen->supportPrice = 0;
    screen->DrawMainChart(screen->chartPanel);
    const auto tags = painter.StampsOf(screen->supportPanel);
    ASSERT_EQ(tags.size(), 1u);
    const auto labels = painter.StampsOf(screen->numLabel);
    EXPECT_EQ(labels.size(), ranges.axisLabels.size() - 1) << "the second label gives way to the tag";
    for (const auto* tag : tags) {
        for (const auto* label : labels) {
            const bool apart = label->top + screen->numLabel->GetHeight() <= tag->top
                || tag->top + screen->supportPanel->GetHeight() <= label->top;
            EXPECT_TRUE(apart) << label->caption << " under a tag at " << tag->top;
        }
    }
}

// The crosshair's price tag stands on the price axis as a level's does: over whichever bar it stands,
// no label shows from under it, in whole or in part.
TEST_F(InductionView, APriceAxisLabelThatTheCrosshairsTagWouldCoverIsLeftOut)
{
    profile->JujiaSwitchs = "00000000";
    Build(30);
    RecordingChartPainter painter;
    screen->SetChartPainter(painter);
    const float width = screen->GetBarWidth();
    screen->OnChartDoubleClick(screen->chartPanel, 0, static_cast<int>(width / 2), 20);
    ASSERT_TRUE(screen->IsCrosshairOn());
    const std::size_t labelCount = screen->GetRanges().axisLabels.size();
    std::size_t leftOut = 0;
    for (int i = 0; i < 30; ++i) {
        screen->OnChartPointerMove(screen->chartPanel, static_cast<int>(width * (static_cast<float>(i) + 0.5f)), 20);
        ASSERT_EQ(screen->GetHoverIndex(), i);
        painter.Clear();
        screen->DrawMainChart(screen->chartPanel);
        const auto tags = painter.StampsOf(screen->yPanel);
        ASSERT_EQ(tags.size(), 1u);
        const auto labels = painter.StampsOf(screen->numLabel);
        leftOut += labelCount - labels.size();
        for (const auto* label : labels) {
            const bool apart = label->top + screen->numLabel->GetHeight() <= tags[0]->top
                || tags[0]->top + screen->yPanel->GetHeight() <= label->top;
            EXPECT_TRUE(apart) << label->caption << " under the tag of bar " << i << " at " << tags[0]->top;
        }
    }
    EXPECT_GT(leftOut, 0u) << "some bar's close stands near a label";
}

// A turning point's mark of a bar whose high or low is the edge of the price range stands inside
// the chart, moved in over the candle, not over the information line or under the chart.
TEST_F(InductionView, TurningPointMarksAtTheRangesEdgesStayInsideTheChart)
{
    profile->JujiaSwitchs = "01000000";
    FillCandles(30);
    auto& candles = hub().dayKLineList.records;
    std::size_t highest = 0;
    std::size_t lowest = 0;
    for (std::size_t i = 0; i < candles.size(); ++i) {
        if (candles[i]->high > candles[highest]->high)
            highest = i;
        if (candles[i]->low < candles[lowest]->low)
            lowest = i;
    }
    Open();
    FillHighLows({ { 'H', candles[highest]->date }, { 'L', candles[lowest]->date } });
    AnswerChain();
    ASSERT_EQ(screen->GetBars().size(), 30u);
    // The range ends at the extremes, as it does when their span is a round figure already.
    screen->ranges.priceMax = screen->GetBars()[highest].high;
    screen->ranges.priceMin = screen->GetBars()[lowest].low;
    RecordingChartPainter painter;
    screen->SetChartPainter(painter);
    screen->DrawMainChart(screen->chartPanel);
    const auto marks = painter.StampsOf(screen->highLowButton);
    ASSERT_EQ(marks.size(), 2u);
    const VC_Control& panel = *screen->chartPanel;
    for (const auto* mark : marks) {
        EXPECT_GE(mark->left, panel.GetLeft());
        EXPECT_LE(mark->left + screen->highLowButton->GetWidth(), panel.GetLeft() + panel.GetWidth());
        EXPECT_GE(mark->top, panel.GetTop());
        EXPECT_LE(mark->top + screen->highLowButton->GetHeight(), panel.GetTop() + panel.GetHeight()) << mark->top;
    }
}

// The information line and the nine function captions are laid out for the bar under the crosshair
// when another bar comes under it; the pointer moving over the same bar lays out nothing again.
TEST_F(InductionView, ThePointerMovingOverOneBarLaysItsCaptionsOutOnce)
{
    Build(30);
    const float width = screen->GetBarWidth();
    screen->OnChartDoubleClick(screen->chartPanel, 0, static_cast<int>(width * 10.5f), 20);
    Frames(1);
    ASSERT_EQ(screen->GetHoverIndex(), 10);
    // A lay-out writes its text over these.
    const std::vector<std::string> kept { "kept" };
    screen->infoViewer->documentText = kept;
    screen->captionViewer->documentText = kept;
    for (const float at : { 10.2f, 10.7f, 10.5f }) {
        screen->OnChartPointerMove(screen->chartPanel, static_cast<int>(width * at), 60);
        Frames(1);
    }
    EXPECT_EQ(screen->GetHoverIndex(), 10);
    EXPECT_EQ(screen->infoViewer->documentText, kept) << "the information line is laid out again";
    EXPECT_EQ(screen->captionViewer->documentText, kept) << "the captions are laid out again";

    screen->OnChartPointerMove(screen->chartPanel, static_cast<int>(width * 11.5f), 60);
    Frames(1);
    ASSERT_EQ(screen->GetHoverIndex(), 11);
    EXPECT_NE(screen->infoViewer->documentText, kept) << "another bar's line";
    EXPECT_NE(screen->captionViewer->documentText, kept) << "another bar's captions";
}

// The Ostrel token the tab waits for is news for the other screens too (the page frame's list and
// its high-low match): the tab takes note and passes it on.
TEST_F(InductionChain, TheOstrelTokenReachesTheOtherScreensToo)
{
    Open();
    Frames(2);
    auto* other = new TokenProbeUI();
    ASSERT_TRUE(other->Open(false));
    Post(EventOstrelTokenReady, 0, 0);
    Frames(2);
    EXPECT_EQ(other->heard, std::vector<int> { EventOstrelTokenReady });
}

} // namespace

namespace {

class InductionLiveView : public InductionFixture {
protected:
    void Build(int count)
    {
        FillCandles(count);
        Open();
        FillHighLows({});
        AnswerChain();
    }
    void Trade(double price, double high, const std::string& time)
    {
        state->hasTrade = true;
        state->trade = { price, 100.0, high, 95.0, 5000, time };
        Post(EventQuoteRefreshed);
        Frames(2);
    }
};

TEST_F(InductionLiveView, ATradeBeyondTheAxisOrOnANewDayIsShownInsideTheChart)
{
    for (const int count : { 100, 30 }) {
        SCOPED_TRACE(count);
        Build(count);
        // Today's first trade opens a bar past the view the rebuild placed.
        Trade(130.0, 131.0, "2025/03/12 09:00:05");
        ASSERT_EQ(screen->GetBars().size(), static_cast<std::size_t>(count + 1));
        EXPECT_EQ(screen->GetFirstVisibleBar() + screen->GetVisibleBars(), count + 1) << "today's bar is in view";
        EXPECT_GE(screen->GetRanges().priceMax, 131.0f) << "its high is on the price axis";
        // A later trade of the day past the axis again.
        Trade(140.0, 142.0, "2025/03/12 10:00:05");
        ASSERT_EQ(screen->GetBars().size(), static_cast<std::size_t>(count + 1));
        EXPECT_GE(screen->GetRanges().priceMax, 142.0f);
        screen->Close();
        Frames(1);
    }
}

} // namespace

namespace {

class InductionEmergingStock : public InductionFixture { };

// An emerging-board stock's day rows count shares, as its live day does: the volume panel's axis and
// the volume caption give lots for the loaded days and today's alike.
TEST_F(InductionEmergingStock, TheDayRowsCountSharesAsTheLiveDayDoes)
{
    state->inShares = true;
    FillCandles(30);
    Open();
    FillHighLows({});
    AnswerChain();
    ASSERT_EQ(screen->GetBars().size(), 30u);
    for (const InductionBar& bar : screen->GetBars())
        EXPECT_TRUE(bar.volumeInShares) << bar.date;
    // The candles' 2000 to 7000 shares are two to seven lots.
    EXPECT_EQ(screen->GetRanges().volumeAxisMax, 100.0);
    state->hasTrade = true;
    state->trade = { 101.0, 100.0, 102.0, 99.0, 6500, "2025/03/12 09:30:00" };
    Post(EventQuoteRefreshed);
    Frames(2);
    ASSERT_EQ(screen->GetBars().size(), 31u);
    EXPECT_TRUE(screen->GetBars().back().volumeInShares);
    EXPECT_EQ(screen->GetRanges().volumeAxisMax, 100.0);
}

} // namespace

namespace {

class InductionLevels : public InductionFixture { };

// From the daily reset to the day's first trade the page has no price: the nearest resistance and
// support are those around the last close, not the newest high mark whatever its price and no
// support at all.
TEST_F(InductionLevels, BeforeTheDaysFirstTradeTheLevelsStandAroundTheLastClose)
{
    TaiwanClock::Freeze(kTradingMorning - 3600); // 08:30
    FillCandles(30);
    Open();
    auto& candles = hub().dayKLineList;
    FillHighLows({ { 'H', candles.records[14]->date }, { 'L', candles.records[0]->date } });
    state->lastPrice = 0;
    AnswerChain();
    ASSERT_EQ(screen->GetBars().size(), 30u);
    const float lastClose = candles.records[29]->close;
    ASSERT_LT(candles.records[0]->low, lastClose);
    ASSERT_GT(candles.records[14]->high, lastClose);
    EXPECT_FLOAT_EQ(screen->GetResistancePrice(), candles.records[14]->high);
    EXPECT_FLOAT_EQ(screen->GetSupportPrice(), candles.records[0]->low);
}

} // namespace
