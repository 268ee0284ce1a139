// The big-K screens on the headless host with the data hub's lists and the stream records filled by
// the test: the first show, the arrangements as a table of steps, the events, the request
// countdowns, the buttons of each period, the two sessions of the index future, and the candles.
#include "tests/app/screens/CandleMarkChecks.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/StockListHolds.h"
#include "data/KLineRecords.h"
#include "net/TukStompClient.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/bigk/MarketBigKIndependentUI.h"
#include "screens/bigk/MarketBigKUI.h"
#include "screens/bigk/MarketFutureAfterHoursBigKUI.h"
#include "screens/bigk/MarketFutureBigKUI.h"
#include "screens/kline/MarketDetailUI.h"
#include "screens/market/MarketHostedScreens.h"
#include "shell/AxisScale.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscribedFuture.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StreamTestSupport.h"
#include "tests/support/TaiwanMoment.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/PanelBox.h"
#include "Plinth/html/HtmlItem.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

std::string Day(int i)
{
    // Trading days from 2024-01-01 on, five a week.
    const int week = i / 5, weekday = i % 5;
    const long days = 19723 + week * 7 + weekday; // 2024-01-01 was a Monday
    const time_t t = static_cast<time_t>(days) * 86400;
    std::tm tm {};
    gmtime_r(&t, &tm);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

class BigKScreen : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        // The pools never connect: connect tasks are taken and never run.
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        DravelFutureStomp::CreatePool();
        Host(1920, 1024);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().isTradingDay.Set(true);
    }
    void TearDown() override
    {
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    template <typename Screen>
    Screen* Open(int kind, bool recorded = true)
    {
        auto* screen = new Screen(kind);
        EXPECT_TRUE(screen->Open(false));
        screen->SetSize(1920, 840);
        screen->MoveTo(0, 184);
        if (recorded)
            screen->SetPainter(painter);
        screen->SetVisible(true);
        Frames(2);
        return screen;
    }
    void FillMarketDays(int n, int list = 0, const std::string& key = "001")
    {
        auto& rows = hub().marketKLineLists[static_cast<std::size_t>(list)];
        rows.Clear();
        for (int i = 0; i < n; ++i) {
            auto* row = new GameCenter::MarketChartData;
            row->date = Day(i);
            row->open = 100.0f + static_cast<float>(i % 7);
            row->close = 101.0f + static_cast<float>(i % 5);
            row->high = 110;
            row->low = 95;
            rows.PushBack(row);
        }
        rows.key = key;
    }
    void FillTxf(LockedRecordList<GameCenter::TXFCandleData>& rows, int n, const std::string& key, float close)
    {
        rows.Clear();
        for (int i = 0; i < n; ++i) {
            auto* row = new GameCenter::TXFCandleData;
            row->text1 = row->text2 = Day(i);
            row->value1 = close;
            row->value2 = close + 10;
            row->value3 = close - 10;
            row->value4 = close;
            rows.PushBack(row);
        }
        rows.key = key;
    }
    int Sent(const std::string& inUrl)
    {
        const int count = static_cast<int>(TakeSent(inUrl).size());
        return count;
    }
    static bool Visible(const VC_Control* control) { return control && control->IsVisible(); }

    RecordingChartPainter painter;
};

TEST_F(BigKScreen, TheFirstShowStartsWithMinuteBarsInTheNormalArrangement)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    EXPECT_EQ(screen->symbol, GetString(3002));
    EXPECT_EQ(screen->streamDestination, GetString(3003));
    EXPECT_EQ(screen->visibleBarCount, 60);
    EXPECT_EQ(screen->selectedTypeButton, 0);
    EXPECT_EQ(screen->periodType, 0);
    EXPECT_TRUE(c.TypeButtons[0]->IsDown());
    EXPECT_TRUE(c.FuncButtons[0]->IsDown());
    EXPECT_TRUE(c.MinuteButtons[0]->IsDown());
    EXPECT_EQ(screen->minutePeriod, 60) << "the index family counts seconds";
    for (const VC_Control* shown : { static_cast<const VC_Control*>(c.ChartPanel), static_cast<const VC_Control*>(c.VolumePanel),
             static_cast<const VC_Control*>(c.RealTimePanel),
             static_cast<const VC_Control*>(c.MatchListBox), static_cast<const VC_Control*>(c.ScrollBar),
             static_cast<const VC_Control*>(c.FullKButtons[0]) })
        EXPECT_TRUE(Visible(shown));
    for (const VC_Control* hidden : { static_cast<const VC_Control*>(c.FullChartPanel), static_cast<const VC_Control*>(c.FullRealPanel), static_cast<const VC_Control*>(c.NormalButton),
             static_cast<const VC_Control*>(c.LockButton) })
        EXPECT_FALSE(Visible(hidden));
    EXPECT_FALSE(Visible(c.FuncButtons[5])) << "no investor panels on minute bars";
    Frames(8);
    EXPECT_EQ(Sent("api/stock/mkHistory/1/001"), 1) << "the 1-minute bars are asked for at once";
}

TEST_F(BigKScreen, ArrangementsMoveTheVisibleBarCount)
{
    FillMarketDays(300);
    hub().corporateLists[1].PushBack(new GameCenter::CorporateData);
    auto* screen = Open<MarketBigKUI>(1);
    FillMarketDays(300);
    const auto& c = screen->GetControls();
    screen->SelectPeriod(c.TypeButtons[1]);
    ASSERT_EQ(screen->bars.size(), 300u) << "the hub's day bars are shown without a request";
    EXPECT_EQ(Sent("BU1-10001a"), 0);

    enum Step { FullChart, Normal, FullRealtime, Relayout };
    struct Case {
        Step step;
        int visible;
        const VC_Control* shownPanel;
    };
    const Case steps[] = {
        { FullChart, 120, c.FullChartPanel },
        { Relayout, 120, c.FullChartPanel },
        { Normal, 60, c.ChartPanel },
        { FullChart, 120, c.FullChartPanel },
        { FullRealtime, 60, c.FullRealPanel },
        { Normal, 60, c.ChartPanel },
    };
    const char* names[] = { "full chart", "normal", "full real-time", "relayout" };
    for (const Case& s : steps) {
        switch (s.step) {
        case FullChart: screen->ShowFullChartArrangement(); break;
        case Normal: screen->ShowNormalArrangement(); break;
        case FullRealtime: screen->ShowFullRealtimeArrangement(); break;
        case Relayout: screen->SetSize(1920, 800); break;
        }
        FillMarketDays(300);
        Frames(1);
        EXPECT_EQ(screen->visibleBarCount, s.visible) << names[s.step];
        EXPECT_TRUE(Visible(s.shownPanel)) << names[s.step];
    }
    screen->ShowFullChartArrangement();
    EXPECT_TRUE(c.FullKButtons[1]->IsDown());
    EXPECT_TRUE(Visible(c.NormalButton));
    screen->ShowFullRealtimeArrangement();
    EXPECT_FALSE(Visible(c.ScrollBar)) << "no wheel zoom beside the real-time panel alone";
    EXPECT_FALSE(Visible(c.BottomPanel)) << "no function strip over the full-width tick list";
    EXPECT_TRUE(c.FullRealButtons[1]->IsDown());
    screen->ShowNormalArrangement();
    FillMarketDays(300);
    Frames(1);
    EXPECT_TRUE(Visible(c.BottomPanel)) << "the strip comes back with the chart";
}

TEST_F(BigKScreen, EventsAndWhatTheyChange)
{
    auto* screen = Open<MarketBigKUI>(1);
    FillMarketDays(30);
    const auto& c = screen->GetControls();
    screen->SelectPeriod(c.TypeButtons[1]);
    ASSERT_EQ(screen->bars.size(), 30u);
    const std::string id = screen->streamSubscriptionId;
    ASSERT_EQ(id, TukExponentStompClient::SubscriptionIdOf(GetString(3003)));
    auto record = std::make_unique<SubscribedExponent>();
    record->dataRows = { "20250312090000,20100,1,0,100,1", "20250312090100,20110,1,0,200,2" };
    record->data = "20110,10,0,200,20250312090100,20100";
    TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));

    struct Case {
        const char* name;
        int id;
        intptr_t a, b;
        std::string text;
        std::function<void()> before;
        std::function<bool()> check;
    };
    const std::vector<Case> cases = {
        { "a month reply rebuilds the shown day series", EventMarketKLineReady, 0, 3, {}, [&] { FillMarketDays(40); },
            [&] { return screen->bars.size() == 40u; } },
        { "the index's institutional reply after the day bars gives them their nets", EventCorporateDataReady, 0, 0, {},
            [&] {
                auto& rows = hub().corporateLists[1];
                rows.Clear();
                CS_AutoLock guard(rows.lock);
                rows.key = screen->symbol;
                for (int i = 0; i < 40; ++i) {
                    auto* row = new GameCenter::CorporateData;
                    row->date = Day(i);
                    row->column8 = 1234;
                    row->column15 = -56;
                    row->column22 = 7;
                    rows.PushBack(row);
                }
            },
            [&] {
                return screen->bars.size() >= 40u && screen->bars[0].foreignNet == 1234 && screen->bars[39].investmentNet == -56
                    && screen->bars[39].selfEmployNet == 7;
            } },
        { "another stream's message changes nothing", EventIndexStreamReady, 0, 0, "sub-99", {},
            [&] { return screen->liveBars.empty(); } },
        { "the screen's own stream message builds the live records", EventIndexStreamReady, 0, 0, id, {},
            [&] { return screen->liveBars.size() == 2u && c.MatchListBox->GetItems().size() == 8u; } },
        { "a stream error: dropped, and taken again by the next update", EventIndexStreamError, 0, 0, {},
            [&] { screen->streamSubscriptionId = "stale"; }, [&] { return screen->streamSubscriptionId == id; } },
        { "a failed minute reply is asked again after the first pause", EventMinuteKLineHistoryReady, 912, 1, {}, {},
            [&] { return screen->minutePolls[0].Countdown() == RetryPause::kFirst; } },
        // The application's daily reset has emptied the stream records by then.
        { "the daily reset empties the bars and the tick list", EventDailyReset, 0, 0, {},
            [&] { TukExponentStompClient::Instance().FindSubscription(GetString(3003))->Clear(); },
            [&] { return screen->bars.empty() && screen->liveBars.empty() && c.MatchListBox->GetItems().empty(); } },
        // As on a page opened afresh: the last session's trade (20110 at 09:01) is no quote of the new
        // day, in the header or merged into the bars a reply brings.
        { "after the reset a day reply shows no figure of the last session's quote", EventMarketKLineReady, 0, 1, {},
            [&] { FillMarketDays(30); },
            [&] {
                return screen->bars.size() == 30u && screen->bars.back().close != 20110 && screen->lastPrice == 0
                    && screen->openPrice == 0 && screen->previousClose == 0 && screen->quoteTimeText.empty()
                    && screen->quoteAmount == 0;
            } },
    };
    for (const Case& e : cases) {
        if (e.before)
            e.before();
        Post(e.id, e.a, e.b, e.text);
        Frames(1);
        EXPECT_TRUE(e.check()) << e.name;
    }

    // A minute reply of another length clears a reload asked for in the same frame.
    screen->SelectPeriod(c.TypeButtons[0]);
    screen->barsReloadPending = true;
    EXPECT_FALSE(screen->AcceptMinuteReply(5));
    EXPECT_TRUE(screen->AcceptMinuteReply(1));

    // Hidden, the screen takes no event at all.
    FillMarketDays(10);
    screen->SelectPeriod(c.TypeButtons[1]);
    const std::size_t shown = screen->bars.size();
    ASSERT_GE(shown, 10u) << "the day's quote may add today's bar";
    screen->SetVisible(false);
    Post(EventDailyReset);
    Frames(1);
    EXPECT_EQ(screen->bars.size(), shown);
}

TEST_F(BigKScreen, MinuteCountdownsFollowTheTradingHours)
{
    auto* screen = Open<MarketBigKUI>(1);
    Frames(8);
    EXPECT_EQ(TakeAnswered("mkHistory/1/"), 1u);
    EXPECT_NEAR(screen->minutePolls[0].Countdown(), MarketBigKUI::kTradingRefresh, 0.1) << "re-armed in trading hours";
    Frames(1, 15100);
    EXPECT_EQ(TakeAnswered("mkHistory/1/"), 1u);

    TaiwanClock::Freeze(TaiwanMoment(13, 31));
    Frames(1, 15100);
    EXPECT_EQ(TakeAnswered("mkHistory/1/"), 1u) << "the last request of the day";
    TaiwanClock::Freeze(TaiwanMoment(13, 32));
    Frames(1, 15100);
    EXPECT_LE(screen->minutePolls[0].Countdown(), 0);
    Frames(3, 15100);
    EXPECT_EQ(TakeAnswered("mkHistory/1/"), 0u);

    // Without a token the hub refuses: the request is asked again, not taken as sent.
    hub().marketDataToken.Set("");
    screen->SelectPeriod(screen->GetControls().TypeButtons[0]);
    Frames(8);
    EXPECT_NEAR(screen->minutePolls[0].Countdown(), RetryPause::kFirst, 0.1) << "refused: asked again after the first pause";
    hub().marketDataToken.Set("token");
    Frames(1, 1100);
    EXPECT_EQ(TakeAnswered("mkHistory/1/"), 1u);
}

TEST_F(BigKScreen, FunctionButtonsOfEachPeriod)
{
    struct Case {
        const char* name;
        bool futures;
        int period;
        std::vector<int> shown;
    };
    const Case cases[] = {
        { "index day", false, 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { "index week", false, 2, { 0, 1, 2, 3, 4, 5, 6, 7, 10 } },
        { "index minute", false, 0, { 0, 1, 2, 3, 4, 10 } },
        { "future day", true, 1, { 0, 1, 2, 3, 4, 8, 9, 10 } },
        { "future month", true, 3, { 0, 1, 2, 3, 4, 10 } },
    };
    BigKChartUI* index = Open<MarketBigKUI>(1);
    BigKChartUI* future = Open<MarketFutureBigKUI>(100001);
    for (const Case& c : cases) {
        BigKChartUI* screen = c.futures ? future : index;
        screen->SelectPeriod(screen->GetControls().TypeButtons[static_cast<std::size_t>(c.period)]);
        std::vector<int> shown;
        for (int k = 0; k < 11; ++k) {
            if (Visible(screen->GetControls().FuncButtons[static_cast<std::size_t>(k)]))
                shown.push_back(k);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
    // The right arrow down: the chart takes the column and no function button shows.
    VC_Button* arrow = index->GetControls().ArrawButtons[1];
    arrow->SetDown(true);
    index->OnArrowButton(arrow);
    for (VC_Button* button : index->GetControls().FuncButtons)
        EXPECT_FALSE(Visible(button));
    EXPECT_TRUE(index->GetControls().ArrawButtons[3]->IsDown()) << "the full-screen partner follows";
    arrow->SetDown(false);
    index->OnArrowButton(arrow);
    EXPECT_TRUE(Visible(index->GetControls().FuncButtons[10])) << "the minute period's buttons again";
    EXPECT_FALSE(Visible(index->GetControls().FuncButtons[6]));
}

TEST_F(BigKScreen, TheLeftArrowTwiceRestoresTheColumn)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    const int arrowTop = c.ArrawButtons[0]->GetTop();
    const int volumeTop = c.RealVolumePanel->GetTop();
    c.ArrawButtons[0]->SetDown(true);
    screen->OnArrowButton(c.ArrawButtons[0]);
    EXPECT_TRUE(Visible(c.HalfRealPanel));
    EXPECT_FALSE(Visible(c.MatchListBox));
    EXPECT_TRUE(c.ArrawButtons[2]->IsDown());
    c.ArrawButtons[0]->SetDown(false);
    screen->OnArrowButton(c.ArrawButtons[0]);
    EXPECT_EQ(c.ArrawButtons[0]->GetTop(), arrowTop);
    EXPECT_EQ(c.RealVolumePanel->GetTop(), volumeTop);
    EXPECT_TRUE(Visible(c.MatchListBox));
    EXPECT_FALSE(c.ArrawButtons[2]->IsDown());
}

TEST_F(BigKScreen, MinuteButtonsSetTheBarLength)
{
    auto* index = Open<MarketBigKUI>(1);
    auto* future = Open<MarketFutureBigKUI>(100001);
    index->bars.resize(3);
    index->OnMinuteButton(index->GetControls().MinuteButtons[1]);
    EXPECT_EQ(index->minutePeriod, 300);
    EXPECT_EQ(index->selectedMinuteButton, 1);
    EXPECT_TRUE(index->bars.empty()) << "empty until the new bars arrive";
    EXPECT_TRUE(index->barsReloadPending);
    future->OnMinuteButton(future->GetControls().MinuteButtons[1]);
    EXPECT_EQ(future->minutePeriod, 5);
    future->OnMinuteButton(nullptr);
    EXPECT_EQ(future->minutePeriod, 5) << "another control changes nothing";
}

TEST_F(BigKScreen, APointedBarThatLeftTheSeriesIsDropped)
{
    auto* screen = Open<MarketBigKUI>(1);
    screen->bars.resize(3);
    screen->pointedBar = 7;
    screen->pointedRealtimeBar = 2;
    Frames(1);
    EXPECT_EQ(screen->pointedBar, -1);
    EXPECT_EQ(screen->pointedRealtimeBar, -1);
    EXPECT_EQ(screen->PointedBar(), nullptr);
}

TEST_F(BigKScreen, TheFuturesSessionsKeepTheirOwnLists)
{
    auto* day = Open<MarketFutureBigKUI>(100001);
    EXPECT_EQ(day->symbol, "TXF");
    EXPECT_EQ(hub().txfKLineLists[0].key, "TXF");
    FillTxf(hub().txfKLineLists[0], 20, "TXF", 20000);
    day->SelectPeriod(day->GetControls().TypeButtons[1]);
    ASSERT_EQ(day->bars.size(), 20u);
    EXPECT_FLOAT_EQ(day->bars.back().close, 20000);
    day->SetVisible(false);
    Frames(1);

    auto* night = Open<MarketFutureAfterHoursBigKUI>(100101);
    EXPECT_EQ(night->symbol, "AfterHours");
    EXPECT_EQ(night->GetSessionSeconds(), 50400);
    EXPECT_EQ(hub().txfKLineLists[0].Count(), 20) << "the day session's rows stay";
    night->SelectPeriod(night->GetControls().TypeButtons[1]);
    EXPECT_TRUE(night->bars.empty()) << "never shown as the night's";
    Frames(4);
    EXPECT_EQ(Sent("BU1-10025a/TX/999"), 1) << "the night's own day bars are asked for";
    FillTxf(hub().txfAfterHoursKLineLists[0], 5, "AfterHours", 19000);
    Post(EventTxfDayKLineReady, 0, 1);
    Frames(1);
    ASSERT_EQ(night->bars.size(), 5u);
    EXPECT_FLOAT_EQ(night->bars.back().close, 19000);
    EXPECT_EQ(night->realtimeTimeLabels.size(), 15u);
    EXPECT_EQ(night->realtimeTimeLabels[9].text, "00");
}

TEST_F(BigKScreen, CandlesOfTheVisibleWindow)
{
    FillMarketDays(100);
    auto* screen = Open<MarketBigKUI>(1);
    FillMarketDays(100);
    const auto& c = screen->GetControls();
    screen->SelectPeriod(c.TypeButtons[1]);
    ASSERT_EQ(screen->bars.size(), 100u);
    EXPECT_EQ(c.ScrollBar->GetPosition(), 40) << "the window follows the newest bars";
    painter.Clear();
    screen->PaintPriceChart(*c.ChartPanel);
    ASSERT_FALSE(painter.vertices.empty());
    EXPECT_EQ(painter.vertices[0].vertices.size(), 60u * 12) << "a body and a wick per visible bar, in one list";
    EXPECT_GT(screen->priceAxisTop, 110);
    EXPECT_LT(screen->priceAxisBottom, 95);

    screen->bars.clear();
    painter.Clear();
    screen->PaintPriceChart(*c.ChartPanel);
    EXPECT_TRUE(painter.vertices.empty() && painter.lines.empty() && painter.stamps.empty())
        << "an empty series draws nothing, not even the grid";
}

TEST_F(BigKScreen, TheMarketPageHostsTheFourCharts)
{
    struct Case {
        int kind;
        bool detached;
        const char* className;
    };
    const Case cases[] = {
        { 1, false, "MarketBigKUI" },
        { 101, false, "MarketBigKUI" },
        { 100001, false, "MarketFutureBigKUI" },
        { 100101, false, "MarketFutureAfterHoursBigKUI" },
        { 1, true, "MarketBigKIndependentUI" },
        { 100101, true, "MarketFutureAfterHoursBigKIndependentUI" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<CustomUI> screen(CreateMarketBigKScreen(c.kind, c.detached));
        auto* chart = dynamic_cast<BigKChartUI*>(screen.get());
        ASSERT_NE(chart, nullptr) << c.className;
        EXPECT_EQ(chart->GetClassName(), c.className);
        EXPECT_EQ(chart->IsEmbedded(), !c.detached) << c.className;
        EXPECT_EQ(chart->kind, c.kind);
    }
}

TEST_F(BigKScreen, AFrameOfTheIndexChart)
{
    auto* screen = Open<MarketBigKUI>(1, false);
    // A morning of 1-minute bars and of index ticks.
    auto& rows = hub().minuteKLineLists[0];
    auto record = std::make_unique<SubscribedExponent>();
    float close = 20300;
    double running = 0;
    for (int minute = 1; minute <= 90; ++minute) {
        auto* row = new GameCenter::MinK;
        char date[16];
        std::snprintf(date, sizeof date, "20250312%02d%02d", 9 + minute / 60, minute % 60);
        row->date = date;
        row->open = close;
        close += static_cast<float>((minute * 37) % 11) - 5.0f;
        row->close = close;
        row->high = std::max(row->open, row->close) + 3;
        row->low = std::min(row->open, row->close) - 3;
        row->price = 4e8;
        rows.PushBack(row);
        running += 4e8;
        char tick[96];
        std::snprintf(tick, sizeof tick, "%s00,%.2f,%d,0,%.0f,%d", date, static_cast<double>(close), minute, running, minute);
        record->dataRows.push_back(tick);
    }
    rows.key = "001";
    record->data = "20302,120,0,36000000000,20250312103000,20300";
    record->previousClose = "20300";
    TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Post(EventIndexStreamReady, 0, 0, screen->streamSubscriptionId);
    Frames(3);
    ASSERT_EQ(screen->bars.size(), 90u) << "the quote of 10:30 falls into the last minute";
    Save("bigk_index_minutes");
}

// Half a year of the index's day bars near 22000 with every overlay ticked, at the market page's place
// in the smallest and the largest window: the price legend and each function's info line wrap between
// their items, never a caption from its figure ("中" over "22042.45") nor inside one.
TEST_F(BigKScreen, TheInfoLinesKeepEachCaptionWithItsFigureAtBothWindowSizes)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        hub().marketDataToken.Set("token");
        hub().isTradingDay.Set(true);
        auto* screen = new MarketBigKUI(1);
        ASSERT_TRUE(screen->Open(false));
        ShowAtPagePlace(*screen, width, height);
        Frames(2);
        // The screen asks for its bars as it opens: the hub's list answers.
        auto& rows = hub().marketKLineLists[0];
        rows.Clear();
        for (int i = 0; i < 130; ++i) {
            auto* row = new GameCenter::MarketChartData;
            row->date = Day(i);
            row->close = 22000.0f + 420.0f * std::sin(static_cast<float>(i) / 9.0f) + static_cast<float>(i % 7) * 13.37f;
            row->open = row->close - 35.5f + static_cast<float>(i % 3) * 20.25f;
            row->high = std::max(row->open, row->close) + 61.25f;
            row->low = std::min(row->open, row->close) - 47.75f;
            row->volume = 5000000 + i;
            row->amount = 3120.45 + i;
            rows.PushBack(row);
        }
        rows.key = "001";
        const auto& c = screen->GetControls();
        screen->SelectPeriod(c.TypeButtons[1]);
        Frames(2);
        ASSERT_GT(screen->bars.size(), 100u);
        for (VC_CheckBox* box : { c.ShortCheckBox, c.LongCheckBox, c.EmaCheckBox, c.Boll1CheckBox, c.Boll2CheckBox,
                 c.KeltnerCheckBox, c.SarCheckBox }) {
            if (!box)
                continue;
            box->Show();
            box->SetChecked(true);
            screen->OnCheckBoxClick(box);
        }
        for (int function = 0; function < 11; ++function) {
            VC_Button* button = c.FuncButtons[static_cast<std::size_t>(function)];
            if (!Visible(button))
                continue;
            SCOPED_TRACE("function " + std::to_string(function));
            screen->OnFunctionButton(button);
            Frames(1);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            if (function == 1)
                Save("bigk_index_days_info_" + std::to_string(width));
            // No caption parted from its figure (other findings of the chart are not this test's).
            std::istringstream findings(screentest::FindingsOf(record, "MarketBigKUI"));
            for (std::string finding; std::getline(findings, finding);)
                EXPECT_NE(finding.rfind("split", 0), 0u) << finding;
            ASSERT_NE(c.Description0, nullptr);
            std::string legend;
            for (const std::string& piece : c.Description0->documentText)
                legend += piece;
            EXPECT_NE(legend.find(GetString(128, "#fff", "1", "2", "3").substr(19, 3)), std::string::npos)
                << "the band's line is in the legend: " << legend;
        }
    }
}

// Half a year of day bars near 22000 on each big-K page with every overlay ticked, in the smallest,
// the usual and the largest window: the price legend shows every item it holds (the Keltner channel
// and the SAR last), none past the chart's right edge nor under the price axis's figures, the chart
// starting below it; the high and low marks stay inside the chart and cover no candle.
TEST_F(BigKScreen, EveryTickedOverlaysFigureIsShownAndTheMarksCoverNoCandle)
{
    enum Page { Index, DayFuture, NightFuture };
    const std::pair<int, int> sizes[] = { { 1280, 720 }, { 1920, 1080 }, { 2560, 1440 } };
    const char* names[] = { "index", "day_future", "night_future" };
    const auto fillDays = [](auto& rows, const std::string& key, auto make) {
        rows.Clear();
        for (int i = 0; i < 130; ++i) {
            const float close = 22000.0f + 420.0f * std::sin(static_cast<float>(i) / 9.0f) + static_cast<float>(i % 7) * 13.37f;
            const float open = close - 35.5f + static_cast<float>(i % 3) * 20.25f;
            rows.PushBack(make(Day(i), open, std::max(open, close) + 61.25f, std::min(open, close) - 47.75f, close, i));
        }
        rows.key = key;
    };
    for (const auto& [width, height] : sizes) {
        for (const Page page : { Index, DayFuture, NightFuture }) {
            const std::string name = std::string(names[page]) + "_" + std::to_string(width);
            SCOPED_TRACE(name);
            Host(width, height);
            hub().marketDataToken.Set("token");
            hub().isTradingDay.Set(true);
            BigKChartUI* screen = nullptr;
            if (page == Index)
                screen = new MarketBigKUI(1);
            else if (page == DayFuture)
                screen = new MarketFutureBigKUI(100001);
            else
                screen = new MarketFutureAfterHoursBigKUI(100101);
            ASSERT_TRUE(screen->Open(false));
            ShowAtPagePlace(*screen, width, height);
            Frames(2);
            const auto& c = screen->GetControls();
            if (page == Index) {
                fillDays(hub().marketKLineLists[0], "001", [](const std::string& day, float o, float h, float l, float cl, int i) {
                    auto* row = new GameCenter::MarketChartData;
                    row->date = day;
                    row->open = o;
                    row->high = h;
                    row->low = l;
                    row->close = cl;
                    row->volume = 5000000 + i;
                    row->amount = 3120.45 + i;
                    return row;
                });
            } else {
                const auto txf = [](const std::string& day, float o, float h, float l, float cl, int i) {
                    auto* row = new GameCenter::TXFCandleData;
                    row->text1 = row->text2 = day;
                    row->value1 = o;
                    row->value2 = h;
                    row->value3 = l;
                    row->value4 = cl;
                    row->intValue1 = 50000 + i;
                    return row;
                };
                if (page == DayFuture)
                    fillDays(hub().txfKLineLists[0], "TXF", txf);
                else
                    fillDays(hub().txfAfterHoursKLineLists[0], "AfterHours", txf);
            }
            screen->SelectPeriod(c.TypeButtons[1]);
            if (page == NightFuture)
                Post(EventTxfDayKLineReady, 0, 1);
            Frames(2);
            ASSERT_GT(screen->bars.size(), 100u);
            for (VC_CheckBox* box : { c.ShortCheckBox, c.LongCheckBox, c.EmaCheckBox, c.Boll1CheckBox, c.Boll2CheckBox,
                     c.KeltnerCheckBox, c.SarCheckBox }) {
                ASSERT_NE(box, nullptr);
                box->Show();
                box->SetChecked(true);
                screen->OnCheckBoxClick(box);
            }
            Frames(2);
            Save("bigk_all_overlays_" + name);

            VC_HTMLViewer& legend = *c.Description0;
            const VC_Control& chart = *c.ChartPanel;
            std::string document;
            for (const std::string& piece : legend.documentText)
                document += piece;
            ASSERT_NE(document.find("SAR"), std::string::npos) << document;
            // Every laid-out item within the legend's own box: none cut at its foot or its right.
            ASSERT_FALSE(legend.items.empty());
            for (const HtmlItem* item : legend.items) {
                EXPECT_LE(item->y + item->height + legend.GetClientMargin(), legend.GetHeight()) << "cut at the foot: " << item->text;
                EXPECT_LE(item->x + item->width, legend.GetWidth()) << "cut at the right: " << item->text;
            }
            EXPECT_LE(ControlRight(&legend), ControlRight(&chart)) << "the legend runs past the chart's right edge";
            EXPECT_LE(ControlBottom(&legend), chart.GetTop()) << "the legend stands over the chart";
            EXPECT_EQ(ControlBottom(&chart), ControlBottom(c.DateLabel) - c.DateLabel->GetHeight())
                << "the chart's foot stays on the dates";

            // The recorded price chart: the axis figures clear of the legend, the marks clear of the candles.
            painter.Clear();
            screen->SetPainter(painter);
            screen->PaintPriceChart(*c.ChartPanel);
            screen->SetPainter(DefaultChartPainter());
            const CandleMarkBox legendBox { legend.GetLeft(), legend.GetTop(), legend.GetWidth(), legend.GetHeight() };
            for (const auto* figure : painter.StampsOf(c.NumLabel)) {
                const CandleMarkBox box { figure->left, figure->top, c.NumLabel->GetWidth(), c.NumLabel->GetHeight() };
                EXPECT_FALSE(CandleMarkBoxesOverlap(box, legendBox)) << "the legend runs under the axis figure " << figure->caption;
            }
            ASSERT_FALSE(painter.vertices.empty());
            const std::vector<CandleMarkBox> candles = candlemarks::CandleBoxesOf(painter.vertices[0].vertices);
            const auto marks = painter.StampsOf(c.MarkLabel);
            ASSERT_EQ(marks.size(), 2u);
            for (const auto* mark : marks) {
                const auto ground = std::find_if(painter.fills.begin(), painter.fills.end(), [&](const auto& fill) {
                    return fill.x == static_cast<float>(mark->left) && fill.y == static_cast<float>(mark->top);
                });
                ASSERT_NE(ground, painter.fills.end()) << mark->caption << " on its own ground";
                const CandleMarkBox box { mark->left, mark->top, static_cast<int>(ground->width), static_cast<int>(ground->height) };
                EXPECT_GE(box.top, chart.GetTop()) << mark->caption;
                EXPECT_LE(box.top + box.height, ControlBottom(&chart)) << mark->caption;
                for (const CandleMarkBox& candle : candles)
                    EXPECT_FALSE(CandleMarkBoxesOverlap(box, candle))
                        << mark->caption << " over a candle at " << candle.left << "," << candle.top;
            }
            Release();
        }
    }
}

// A morning of 1-minute bars whose last, 10:30, the running minute, was loaded as it began: flat
// and without an amount. The index's quotes move it; one minutes after it asks for the bars between.
TEST_F(BigKScreen, TheIndexQuoteMovesTheRunningMinuteItFallsInto)
{
    auto* screen = Open<MarketBigKUI>(1, false);
    auto& rows = hub().minuteKLineLists[0];
    for (int minute = 1; minute <= 90; ++minute) {
        auto* row = new GameCenter::MinK;
        char date[16];
        std::snprintf(date, sizeof date, "20250312%02d%02d", 9 + minute / 60, minute % 60);
        row->date = date;
        row->open = row->close = 20300;
        row->high = minute < 90 ? 20305 : 20300;
        row->low = minute < 90 ? 20295 : 20300;
        row->price = minute < 90 ? 4e8 : 0;
        rows.PushBack(row);
    }
    rows.key = "001";
    auto record = std::make_unique<SubscribedExponent>();
    record->data = "20310,120,0,35700000000,20250312102940,20300";
    SubscribedExponent& quote = *record;
    TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Post(EventIndexStreamReady, 0, 0, screen->streamSubscriptionId);
    Frames(3);
    ASSERT_EQ(screen->bars.size(), 90u) << "10:29:40 belongs to the minute that ends at 10:30";
    const KBarRecord& running = screen->bars.back();
    EXPECT_EQ(running.label, "10:30");
    EXPECT_FLOAT_EQ(running.open, 20300);
    EXPECT_FLOAT_EQ(running.close, 20310);
    EXPECT_FLOAT_EQ(running.high, 20310);
    EXPECT_NEAR(running.amount, 1.0, 1e-9) << "in 100 millions: the day's 357 less the 356 before the minute";

    for (SessionPoll& poll : screen->minutePolls)
        poll.Stop();
    quote.data = "20320,130,0,36900000000,20250312103310,20300";
    Post(EventIndexStreamReady, 0, 0, screen->streamSubscriptionId);
    Frames(1);
    EXPECT_EQ(screen->bars.size(), 90u) << "10:31 to 10:33 are missing: no bar holds them";
    EXPECT_GT(screen->minutePolls[0].Countdown(), 0) << "the bars are asked for again";
    EXPECT_LE(screen->minutePolls[0].Countdown(), MarketBigKUI::kGapAsk);
}

TEST_F(BigKScreen, TheRealtimeScaleAroundTheCentrePrice)
{
    auto* screen = Open<MarketBigKUI>(1);
    struct Case {
        const char* name;
        float centre, high, low;
        float top, bottom;
    };
    const Case cases[] = {
        { "a move of 2.3 % gives a half range of 3 %", 10000, 10230, 9900, 10300, 9700 },
        { "equally far up and down: the plain high and low", 10000, 10100, 9900, 10100, 9900 },
        { "no centre price yet: the plain high and low", 0, 10100, 9950, 10100, 9950 },
    };
    for (const Case& c : cases) {
        screen->realtimeBars.assign(3, KBarRecord {});
        screen->realtimeBars[0].high = screen->realtimeBars[0].low = (c.high + c.low) / 2;
        screen->realtimeBars[1].high = c.high;
        screen->realtimeBars[1].low = c.high;
        screen->realtimeBars[2].high = c.low;
        screen->realtimeBars[2].low = c.low;
        screen->realtimeCenterPrice = c.centre;
        screen->ComputeRealtimeScale();
        EXPECT_FLOAT_EQ(screen->realtimeAxisTop, c.top) << c.name;
        EXPECT_FLOAT_EQ(screen->realtimeAxisBottom, c.bottom) << c.name;
        EXPECT_EQ(screen->realtimeHighIndex, 1) << c.name;
        EXPECT_EQ(screen->realtimeLowIndex, 2) << c.name;
    }
    screen->realtimeBars.assign(3, KBarRecord {});
    screen->realtimeBars[1].high = 10230;
    screen->realtimeBars[2].low = 9900;
    screen->realtimeBars[0].high = screen->realtimeBars[0].low = 10000;
    screen->realtimeBars[1].low = 10230;
    screen->realtimeBars[2].high = 9900;
    screen->realtimeCenterPrice = 10000;
    screen->ComputeRealtimeScale();
    ASSERT_EQ(screen->realtimePriceLabels.size(), 5u);
    const int height = screen->GetControls().RealTimePanel->GetHeight();
    const char* texts[] = { "10300.00", "10150.00", "10000.00", "9850.00", "9700.00" };
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(screen->realtimePriceLabels[static_cast<std::size_t>(j)].text, texts[j]);
        EXPECT_EQ(screen->realtimePriceLabels[static_cast<std::size_t>(j)].position, height * j / 4);
    }
    ASSERT_EQ(screen->realtimeTimeLabels.size(), 6u);
    EXPECT_EQ(screen->realtimeTimeLabels[4].text, "13");
    EXPECT_EQ(screen->realtimeTimeLabels[5].position, screen->GetControls().RealTimePanel->GetWidth());

    // With no minute bars the axis keeps what it had.
    screen->realtimeBars.clear();
    screen->realtimeCenterPrice = 1;
    screen->ComputeRealtimeScale();
    EXPECT_FLOAT_EQ(screen->realtimeAxisTop, 10300);
}

// On a day without trading every bar length is asked for once on its choice (the 60-minute bars as
// well: a weekend's chart of them stood empty) and not again.
TEST_F(BigKScreen, FutureMinuteRequestsOnANonTradingDay)
{
    hub().isTradingDay.Set(false);
    auto* screen = Open<MarketFutureBigKUI>(100001);
    Frames(3);
    TakeSent("txfMkHistory");
    for (int k = 0; k < 5; ++k) {
        screen->OnMinuteButton(screen->GetControls().MinuteButtons[static_cast<std::size_t>(k)]);
        screen->StartMinutePolls(MarketFutureBigKUI::kArmed);
        Frames(3);
        Frames(3, 20000);
        const int minutes[] = { 1, 5, 15, 30, 60 };
        EXPECT_EQ(Sent("api/futures/txfMkHistory/" + std::to_string(minutes[k])), 1) << minutes[k] << " minutes: asked once";
    }
}

// A page of the day future kept open from before the open asks for its minute bars again once the
// session's first minute trades, as a page opened in that minute does; the day's reset comes first.
TEST_F(BigKScreen, TheDayFuturesMinuteBarsAreAskedInTheSessionsFirstMinute)
{
    TaiwanClock::Freeze(TaiwanMoment(8, 30));
    hub().isTradingDay.Set(true);
    Open<MarketFutureBigKUI>(100001);
    Frames(8);
    EXPECT_EQ(Sent("api/futures/txfMkHistory/1"), 1) << "asked at the show";
    TaiwanClock::Freeze(TaiwanMoment(8, 45, 20));
    Frames(1, 15100);
    EXPECT_EQ(Sent("api/futures/txfMkHistory/1"), 1) << "asked again in the first minute";
}

// The hub's 1-minute list as a minute reply of the session (a symbol of its own, "TXF" or
// "AfterHours") leaves it: the rows of the given "YYYYMMDDhhmm" times.
void FillMinutes(GameCenter& hub, const std::string& key, const std::vector<std::string>& times)
{
    auto& rows = hub.minuteKLineLists[0];
    rows.Clear();
    CS_AutoLock guard(rows.lock);
    rows.key = key;
    for (const std::string& time : times) {
        auto* row = new GameCenter::MinK;
        row->date = time;
        row->open = row->close = 20000;
        row->high = 20005;
        row->low = 19995;
        row->volume = 10;
        rows.PushBack(row);
    }
}

// Both sessions' pages are open together (the market page hosts them side by side) and share the
// hub's minute lists: every accepted reply reaches both, each page takes its own session's rows and
// keeps its bars through the other's; a reply that took the list before a page read its own is
// asked for again at once (outside its session's hours a page has no refresh to wait for); a reply of the session with no rows (before its open) empties the chart.
TEST_F(BigKScreen, BothFuturesPagesReadTheirOwnMinuteRepliesFromTheSharedList)
{
    auto* day = Open<MarketFutureBigKUI>(100001);
    auto* night = Open<MarketFutureAfterHoursBigKUI>(100101);
    Frames(3);
    TakeSent("txfMk");

    FillMinutes(hub(), "TXF", { "202503120846", "202503120847", "202503120848" });
    Post(EventTxfMinuteKLineReady, 0, 1);
    Frames(1);
    EXPECT_EQ(day->bars.size(), 3u) << "the day session's reply";
    EXPECT_TRUE(night->bars.empty());
    FillMinutes(hub(), "AfterHours", { "202503111501", "202503111502" });
    Post(EventTxfMinuteKLineReady, 0, 1);
    Frames(1);
    EXPECT_EQ(night->bars.size(), 2u) << "the after-hours reply reaches its page as well";
    EXPECT_EQ(day->bars.size(), 3u) << "the day page keeps what it read";

    // The day page asks again; the night's reply comes after its own, before the page read it.
    day->minutePolls[0].Start(MarketFutureBigKUI::kArmed);
    Frames(1);
    ASSERT_EQ(Sent("api/futures/txfMkHistory/1"), 1);
    FillMinutes(hub(), "TXF", { "202503120846", "202503120847", "202503120848", "202503120849" });
    FillMinutes(hub(), "AfterHours", { "202503111501", "202503111502" });
    Post(EventTxfMinuteKLineReady, 0, 1);
    Post(EventTxfMinuteKLineReady, 0, 1);
    Frames(1);
    EXPECT_EQ(day->bars.size(), 3u);
    Frames(1);
    EXPECT_EQ(Sent("api/futures/txfMkHistory/1"), 1) << "asked again at once, not at a retry or the 15 s refresh";
    FillMinutes(hub(), "TXF", { "202503120846", "202503120847", "202503120848", "202503120849" });
    Post(EventTxfMinuteKLineReady, 0, 1);
    Frames(1);
    EXPECT_EQ(day->bars.size(), 4u);
    Frames(1, 5100);
    EXPECT_EQ(Sent("api/futures/txfMkHistory/1"), 0) << "read: asked at the refresh only";

    // The next morning before the open the session's reply holds no bar.
    ASSERT_FALSE(day->GetControls().Description0->documentText.empty());
    FillMinutes(hub(), "TXF", {});
    Post(EventTxfMinuteKLineReady, 0, 1);
    Frames(1);
    EXPECT_TRUE(day->bars.empty());
    EXPECT_TRUE(day->GetControls().Description0->documentText.empty()) << "no legend of a bar that went";
    EXPECT_TRUE(day->GetControls().Description1->documentText.empty());
    EXPECT_EQ(night->bars.size(), 2u);
}

// Each session's minute bars are asked for again every 15 s through its own hours (from the
// morning's reset to a minute past the 13:45 close; from 15:00 of a trading day to a minute past
// the 05:00 close of the next morning, so that the small hours after a weekend's day or a holiday
// ask nothing), and a page kept open from outside its hours asks as they begin.
TEST_F(BigKScreen, EachFuturesSessionIsAskedAgainThroughItsOwnHours)
{
    struct Case {
        const char* name;
        bool night;
        int day, hour, minute; // of March 2025 (the 12th a Wednesday)
        bool refreshed;
        const char* holiday;
    };
    const Case cases[] = {
        { "day session after the reset", false, 12, 8, 26, true, nullptr },
        { "day session in its last minutes", false, 12, 13, 40, true, nullptr },
        { "day session after its close", false, 12, 13, 47, false, nullptr },
        { "day session on a Saturday", false, 15, 10, 0, false, nullptr },
        { "day session on a weekday holiday", false, 12, 10, 0, false, "20250312" },
        { "night session in the evening", true, 12, 15, 10, true, nullptr },
        { "night session after midnight", true, 12, 0, 30, true, nullptr },
        { "Friday's night on Saturday morning", true, 15, 0, 30, true, nullptr },
        { "no night on Sunday morning", true, 16, 0, 30, false, nullptr },
        { "no night on Monday morning", true, 17, 0, 30, false, nullptr },
        { "no night in the morning after a holiday", true, 13, 0, 30, false, "20250312" },
        { "the night before a holiday", true, 12, 0, 30, true, "20250312" },
        { "night session after its close", true, 12, 5, 30, false, nullptr },
        { "night session during the day", true, 12, 10, 0, false, nullptr },
        { "no night session after a day without trading", true, 12, 15, 10, false, "20250312" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, k.day, k.hour, k.minute));
        hub().nonTradingDays.Set(k.holiday ? std::set<std::string> { k.holiday } : std::set<std::string> {});
        // The service's answer for today agrees with the calendar.
        const bool weekend = k.day == 15 || k.day == 16;
        hub().isTradingDay.Set(!weekend && !(k.holiday && std::string(k.holiday) == "202503" + std::to_string(k.day)));
        MarketFutureBigKUI* page = k.night ? Open<MarketFutureAfterHoursBigKUI>(100101) : Open<MarketFutureBigKUI>(100001);
        Frames(3);
        const char* route = k.night ? "txfMkAfterHoursHistory/1" : "txfMkHistory/1";
        EXPECT_EQ(TakeAnswered(route), 1u) << "asked at the show";
        Frames(4, 5000);
        EXPECT_EQ(TakeAnswered(route), k.refreshed ? 1u : 0u) << "asked again in 20 s";
        page->Close();
        Frames(1);
    }
    hub().nonTradingDays.Set({});

    TaiwanClock::Freeze(TaiwanMoment(14, 59));
    hub().isTradingDay.Set(true);
    Open<MarketFutureAfterHoursBigKUI>(100101);
    Frames(3);
    EXPECT_EQ(TakeAnswered("txfMkAfterHoursHistory/1"), 1u);
    Frames(2, 20000);
    EXPECT_EQ(TakeAnswered("txfMkAfterHoursHistory/1"), 0u) << "not again before the night's open";
    TaiwanClock::Freeze(TaiwanMoment(15, 0, 10));
    Frames(2, 8000);
    EXPECT_EQ(TakeAnswered("txfMkAfterHoursHistory/1"), 1u) << "the night's first bars are asked for as it opens";
}

// An after-hours quote older than the newest bar (the service's bars came after it) changes no bar,
// across midnight as well.
TEST_F(BigKScreen, AnAfterHoursQuoteOlderThanTheNewestBarChangesNoBar)
{
    TaiwanClock::Freeze(TaiwanMoment(0, 1));
    auto* night = Open<MarketFutureAfterHoursBigKUI>(100101);
    FillMinutes(hub(), "AfterHours", { "202503122358", "202503122359", "202503130000", "202503130001" });
    Post(EventTxfMinuteKLineReady, 0, 1);
    Frames(1);
    ASSERT_EQ(night->bars.size(), 4u);
    night->lastPrice = 20010;
    night->quoteCount = 40;
    EXPECT_EQ(night->MergeQuoteIntoMinuteBars(1, "2025/03/12", 23, 59, 0), QuoteMerge::Ignored);
    EXPECT_EQ(night->MergeQuoteIntoMinuteBars(1, "2025/03/13", 0, 0, 0), QuoteMerge::Ignored);
    EXPECT_EQ(night->bars.size(), 4u);
    EXPECT_EQ(night->bars.back().dateLabel, "2025/03/13 00:01");
    EXPECT_EQ(night->MergeQuoteIntoMinuteBars(1, "2025/03/13", 0, 1, 30), QuoteMerge::Merged);
    ASSERT_EQ(night->bars.size(), 5u) << "a newer minute's quote opens its bar";
    EXPECT_EQ(night->bars.back().dateLabel, "2025/03/13 00:02");
}

TEST_F(BigKScreen, AFutureQuoteBeforeItsTickHistory)
{
    auto* screen = Open<MarketFutureBigKUI>(100001);
    SubscribedFuture record;
    ASSERT_TRUE(record.awaitingDetails);
    VC_Listbox* list = screen->GetControls().MatchListBox;
    record.match = "20010,2,10,19990,20250312100005,20009,20011";
    record.bullBearRefPx = "21000,19000,20000";
    TakeSent("txf/details");
    screen->ApplyQuote(record);
    screen->ApplyQuote(record);
    Frames(4);
    EXPECT_TRUE(list->GetItems().empty());
    EXPECT_EQ(screen->quoteCount, 10);
    EXPECT_FLOAT_EQ(screen->previousClose, 20000);
    EXPECT_EQ(screen->quoteTimeText.substr(0, 16), "2025/03/12 10:00");
    EXPECT_EQ(Sent("txf/details"), 1) << "the history is asked for once";
    EXPECT_FLOAT_EQ(screen->openPrice, 20010) << "the latest price until the session's trades are in (19990 is the reference)";

    // The history arrives (here handed over directly; BigKOnTheSimulator walks it through the
    // futures pool's event).
    std::vector<FutureTick> ticks(2);
    ticks[0].timeText = "2025/03/12 10:00:01";
    ticks[0].price = 20003;
    ticks[0].totalVolume = 8;
    ticks[1].timeText = "2025/03/12 10:00:05";
    ticks[1].totalVolume = 10;
    record.tickRows = ticks;
    screen->RebuildTickListFrom(&record);
    ASSERT_EQ(list->GetItems().size(), 8u);
    EXPECT_EQ(list->GetItems()[0], "10:00:05");
    EXPECT_TRUE(screen->detailsApplied);
    EXPECT_FALSE(record.awaitingDetails);
    EXPECT_FLOAT_EQ(screen->openPrice, 20003) << "the session's first trade at once, with no quote after it (a session over)";
    EXPECT_EQ(list->GetItems().size(), 8u) << "every trade listed once";

    // From then on each quote puts its new ticks on top, in the session.
    record.tradingSession = 0;
    FutureTick next;
    next.timeText = "2025/03/12 10:00:09";
    record.tickRows.push_back(next);
    screen->ApplyQuote(record);
    ASSERT_EQ(list->GetItems().size(), 12u);
    EXPECT_FLOAT_EQ(screen->openPrice, 20003) << "the session's first trade";
    EXPECT_EQ(list->GetItems()[0], "10:00:09");
    EXPECT_EQ(list->GetItems()[4], "10:00:05");
    EXPECT_EQ(screen->GetControls().FullListBox->GetItems(), list->GetItems());
    record.tradingSession = 1;
    record.tickRows.push_back(next);
    screen->ApplyQuote(record);
    EXPECT_EQ(list->GetItems().size(), 12u) << "outside the session no tick is added";
}

// A day window of the given bars, shown whole.
void ShowBigKWindow(BigKChartUI& screen, BarSeries bars)
{
    screen.periodType = 1;
    screen.visibleBarCount = static_cast<int>(bars.size());
    screen.bars = std::move(bars);
    auto* scroll = screen.GetControls().ScrollBar;
    scroll->SetMax(0);
    scroll->SetPosition(0);
    screen.barSpacing = static_cast<float>(screen.GetControls().ChartPanel->GetWidth()) / static_cast<float>(screen.visibleBarCount);
    screen.ComputeVisibleRanges();
}

BarSeries FlatBigKBars(int n, float high = 110, float low = 90)
{
    BarSeries bars(static_cast<std::size_t>(n));
    for (KBarRecord& bar : bars) {
        bar.open = bar.close = (high + low) / 2;
        bar.high = high;
        bar.low = low;
        bar.amount = 10;
    }
    return bars;
}

TEST_F(BigKScreen, WheelZoomKeepsTheWindowsRightEdge)
{
    struct Case {
        const char* name;
        int bars;
        int position; // -1: at the end
        float steps;
        int visible;
        int expectedPosition;
        int slots; // the slots the bars' width is measured by
    };
    const Case cases[] = {
        { "200 bars, one notch of 3 lines toward the user", 200, -1, -3, 63, 137, 63 },
        { "a window in the middle keeps its last bar", 200, 100, 5, 55, 105, 55 },
        { "never below 10 bars", 200, -1, 80, 10, 190, 10 },
        { "never more than the series", 200, -1, -400, 200, 0, 200 },
        { "5 bars stay 5 whatever the wheel does, at the width of the window's 60", 5, -1, -3, 5, 0, 60 },
        { "5 bars widen by the wheel, down to the width of 10", 5, -1, 80, 5, 0, 10 },
    };
    FillMarketDays(200);
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    for (const Case& k : cases) {
        FillMarketDays(k.bars);
        screen->SelectPeriod(c.TypeButtons[1]);
        ASSERT_EQ(screen->bars.size(), static_cast<std::size_t>(k.bars)) << k.name;
        if (k.position >= 0)
            c.ScrollBar->SetPosition(k.position);
        screen->followLatestOff = false;
        screen->OnWheel(c.ChartPanel, 5, 5, k.steps);
        EXPECT_EQ(screen->visibleBarCount, k.visible) << k.name;
        EXPECT_EQ(c.ScrollBar->GetPosition(), k.expectedPosition) << k.name;
        EXPECT_EQ(c.ScrollBar->GetMax(), k.bars - k.visible) << k.name;
        EXPECT_TRUE(screen->followLatestOff) << k.name;
        EXPECT_FLOAT_EQ(screen->barSpacing, static_cast<float>(c.ChartPanel->GetWidth()) / static_cast<float>(k.slots))
            << k.name;
    }
}

// The future's day session with the quote merge at hand.
class QuotedFuture : public MarketFutureBigKUI {
public:
    using MarketFutureBigKUI::MarketFutureBigKUI;
    void Quote(const std::string& time, float price, int sessionVolume)
    {
        quoteTimeText = time;
        openPrice = lowPrice = 20000;
        highPrice = std::max(20000.0f, price);
        lastPrice = price;
        quoteCount = sessionVolume;
        TakeQuote();
    }
};

// Before the open the future's 1-minute chart holds one bar, then a few: each stands at the width a
// full window gives a bar, not stretched over the chart; a quote that raises the newest bar's
// volume raises the volume axis with it; the window takes in the bars that quotes and reloads add.
TEST_F(BigKScreen, AFewMinuteBarsKeepTheirWidthAndStayUnderTheirAxes)
{
    auto* screen = Open<QuotedFuture>(100001);
    const auto& c = screen->GetControls();
    ASSERT_EQ(screen->periodType, 0);
    ASSERT_EQ(screen->minutePeriod, 1);
    const auto load = [this](int n) {
        auto& rows = hub().minuteKLineLists[0];
        rows.Clear();
        for (int i = 0; i < n; ++i) {
            auto* row = new GameCenter::MinK;
            row->date = "2025031208" + std::to_string(46 + i);
            row->open = row->close = 20000;
            row->high = 20005;
            row->low = 19995;
            row->volume = 228;
            rows.PushBack(row);
        }
        rows.key = "TXF";
        Post(EventTxfMinuteKLineReady, 0);
        Frames(1);
    };
    const float slot = static_cast<float>(c.ChartPanel->GetWidth()) / 60;
    // The candle bodies drawn, each of a full window's width (its count, -1 when one is not), and
    // the volume columns' highest top.
    const auto bodiesOfAFullWindowsWidth = [&] {
        painter.Clear();
        screen->PaintPriceChart(*c.ChartPanel);
        int bodies = 0;
        if (!painter.vertices.empty()) {
            const auto& v = painter.vertices[0].vertices;
            for (std::size_t at = 0; at + 12 <= v.size(); at += 12, ++bodies) {
                if (std::fabs(v[at + 2].x - v[at].x - slot * 0.75f) > 0.01f)
                    return -1;
            }
        }
        return bodies;
    };
    const auto highestColumn = [&] {
        painter.Clear();
        screen->PaintSubPanel(*c.VolumePanel);
        float top = 1e9f;
        for (const auto& list : painter.vertices)
            for (const ColorVertex& v : list.vertices)
                top = std::min(top, v.y);
        return top;
    };

    load(1);
    ASSERT_EQ(screen->bars.size(), 1u);
    EXPECT_FLOAT_EQ(screen->barSpacing, slot) << "one bar is not as wide as the chart";
    EXPECT_EQ(bodiesOfAFullWindowsWidth(), 1);

    screen->Quote("2025/03/12 08:45:30", 20010, 253);
    ASSERT_EQ(screen->bars.size(), 1u) << "08:45:30 lies in the minute that ends at 08:46";
    ASSERT_EQ(screen->bars[0].volume, 253);
    EXPECT_GE(screen->volumeAxisMax, 253) << "the axis tops at or above the bar the quote raised";
    EXPECT_GE(highestColumn(), static_cast<float>(c.VolumePanel->GetTop()));

    screen->Quote("2025/03/12 08:46:05", 20020, 300);
    ASSERT_EQ(screen->bars.size(), 2u) << "a new minute";
    EXPECT_EQ(screen->visibleBarCount, 2) << "the window takes in the bar the quote added";
    EXPECT_EQ(bodiesOfAFullWindowsWidth(), 2);

    load(5);
    EXPECT_EQ(screen->visibleBarCount, 5) << "the window grows with the series up to its 60 slots";
    EXPECT_FLOAT_EQ(screen->barSpacing, slot);
    EXPECT_EQ(bodiesOfAFullWindowsWidth(), 5);
}

// A day bar the index future's quote adds to the day chart (today's, before the day K-lines hold it)
// gets every indicator a full pass gives it, not the 0 of its 23-bar average, trend, ATR, bias,
// bands and stop (drawn as a bias of 0, a white trend box, lines ending a bar early).
TEST_F(BigKScreen, ABarAFutureQuoteAddsHasItsIndicators)
{
    auto* screen = Open<QuotedFuture>(100001);
    const auto& c = screen->GetControls();
    FillTxf(hub().txfKLineLists[0], 40, screen->symbol, 20000);
    for (int i = 0; i < 40; ++i) {
        auto row = hub().txfKLineLists[0].At(static_cast<std::size_t>(i));
        row->value4 = 20000.0f + static_cast<float>((i * 7) % 11) * 5;
    }
    screen->SelectPeriod(c.TypeButtons[1]);
    Frames(2);
    ASSERT_EQ(screen->bars.size(), 40u);
    screen->Quote("2025/03/12 10:00:00", 20150, 5000);
    ASSERT_EQ(screen->bars.size(), 41u) << "today's bar added";
    const KBarRecord added = screen->bars.back();
    screen->ComputeAllIndicators();
    const KBarRecord& full = screen->bars.back();
    EXPECT_GT(added.ema23, 0.0f);
    EXPECT_GT(added.atr14, 0.0f);
    EXPECT_GT(added.bias20, 0.0f);
    EXPECT_EQ(added.ema23, full.ema23);
    EXPECT_EQ(added.bias20, full.bias20);
    EXPECT_EQ(added.atr14, full.atr14);
    EXPECT_EQ(added.trend, full.trend);
    EXPECT_EQ(added.bandMiddle, full.bandMiddle);
    EXPECT_EQ(added.sar, full.sar);
    EXPECT_EQ(added.adx, full.adx);
    screen->SetVisible(false);
}

TEST_F(BigKScreen, RangesOfTheVisibleWindow)
{
    auto* screen = Open<MarketBigKUI>(1);
    BarSeries bars = FlatBigKBars(6);
    bars[1].high = 120; // two equal highs: the earlier bar gets the mark
    bars[4].high = 120;
    bars[3].low = 80;
    const float atr[] = { 150, 300, 200, 250, 180, 160 };
    const float bias[] = { 1.5f, -5.2f, 3, 0, 2, -1 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].atr14 = atr[i];
        bars[i].bias20 = bias[i];
        bars[i].ma[2] = 100; // the 20-bar average the bias is measured against
        bars[i].macdSignal = 0.5f;
        bars[i].macdHistogram = i == 2 ? -2.0f : 0.25f;
        bars[i].foreignNet = i == 5 ? -4000.0 : 1000.0;
    }
    ShowBigKWindow(*screen, bars);
    EXPECT_EQ(screen->highestBarOffset, 1);
    EXPECT_EQ(screen->lowestBarOffset, 3);
    EXPECT_EQ(screen->volumeAxisMax, 12) << "the largest amount plus 1, up to a multiple of 4";
    EXPECT_FLOAT_EQ(screen->priceAxisTop, 100 + NiceAxisLimit(40) / 2);
    EXPECT_FLOAT_EQ(screen->priceAxisBottom, 100 - NiceAxisLimit(40) / 2);
    struct Case {
        int function;
        float top, bottom;
    };
    const Case cases[] = {
        { 1, 110, -10 },
        { 2, 2, -2 },           // the histogram of -2 reaches further than the DIF of -1.5
        { 3, 100, 0 },
        { 4, 0, 0 },            // no directional value in the window
        { 5, 4000, -4000 },
        { 8, 200 + NiceAxisLimit(200) / 2, 200 - NiceAxisLimit(200) / 2 }, // the low end starts at 100
        { 9, 6, -6 },
    };
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(screen->functionRanges[static_cast<std::size_t>(k.function)].top, k.top) << k.function;
        EXPECT_FLOAT_EQ(screen->functionRanges[static_cast<std::size_t>(k.function)].bottom, k.bottom) << k.function;
    }

    // The EMA above every price widens the range only while its box counts.
    auto* ema = screen->GetControls().EmaCheckBox;
    for (KBarRecord& bar : bars)
        bar.ema23 = 150;
    ema->Show();
    ema->SetChecked(true);
    ShowBigKWindow(*screen, bars);
    EXPECT_GT(screen->priceAxisTop, 150);
    ema->SetChecked(false);
    screen->OnCheckBoxClick(ema);
    EXPECT_LT(screen->priceAxisTop, 150);

    // Minute bars of an index: the first visible bar never carries a mark.
    bars = FlatBigKBars(4);
    bars[0].high = 130;
    bars[2].high = 120;
    screen->periodType = 0;
    screen->bars = bars;
    screen->ComputeVisibleRanges();
    EXPECT_EQ(screen->highestBarOffset, 2);
    EXPECT_EQ(screen->volumeAxisMax, 12) << "the whole amount, without the added 1";
    screen->bars[3].amount = 12.5;
    screen->ComputeVisibleRanges();
    EXPECT_EQ(screen->volumeAxisMax, 16) << "a fraction above a multiple of 4 still under the axis";
}

TEST_F(BigKScreen, TheCrossHairHitsASlotStrictlyInsideItsBorders)
{
    auto* screen = Open<MarketBigKUI>(1);
    BarSeries bars = FlatBigKBars(10);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = 95 + static_cast<float>(i);
        bars[i].dateLabel = i == 3 ? "2025/03/12 10:05" : "2025/03/12";
    }
    ShowBigKWindow(*screen, bars);
    screen->barSpacing = 20;
    const auto& c = screen->GetControls();
    struct Case {
        int x;
        int slot; // -1: nothing hit
    };
    for (const Case& k : { Case { 20, -1 }, Case { 40, -1 }, Case { 21, 1 }, Case { 39, 1 }, Case { 0, -1 }, Case { 1, 0 } }) {
        screen->crosshairActive = false;
        screen->pointedBarOffset = -1;
        screen->OnChartDoubleClick(c.ChartPanel, 1, k.x, 10);
        EXPECT_EQ(screen->crosshairActive, k.slot >= 0) << k.x;
        EXPECT_EQ(screen->pointedBarOffset, k.slot) << k.x;
    }
    screen->crosshairActive = false;
    screen->OnChartDoubleClick(c.ChartPanel, 1, 70, 10);
    EXPECT_EQ(screen->pointedBar, 3);
    EXPECT_EQ(screen->crosshairX, 70);
    EXPECT_FLOAT_EQ(screen->crosshairPrice, 98);
    EXPECT_EQ(screen->pointedDateText, "03/12 10:05") << "a minute bar's text loses its year";
    screen->OnChartPointerMove(c.ChartPanel, 90, 10);
    EXPECT_EQ(screen->pointedDateText, "2025/03/12") << "a day's date stays whole";
    const int range = static_cast<int>((screen->priceAxisTop - 99) * static_cast<float>(c.ChartPanel->GetHeight())
        / (screen->priceAxisTop - screen->priceAxisBottom));
    EXPECT_EQ(screen->crosshairY, range) << "at the bar's close, not at the pointer";
    // The next double click ends it and the info texts describe the newest bar again.
    Frames(1);
    screen->OnChartDoubleClick(c.ChartPanel, 1, 90, 10);
    EXPECT_FALSE(screen->crosshairActive);
    EXPECT_EQ(screen->pointedBar, -1);
}

TEST_F(BigKScreen, TheRealtimeCrossHairPicksTheMinuteUnderThePointer)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    c.RealTimePanel->SetWidth(540); // 1/30 pixel a second: a minute is 2 pixels
    screen->realtimeBars.assign(3, KBarRecord {});
    const int keys[] = { 3540, 3600, 3660 };
    for (std::size_t i = 0; i < 3; ++i) {
        screen->realtimeBars[i].timeKey = keys[i];
        screen->realtimeBars[i].close = 100 + static_cast<float>(i);
        screen->realtimeBars[i].label = "10:0" + std::to_string(i);
    }
    screen->realtimeAxisTop = 110;
    screen->realtimeAxisBottom = 90;
    struct Case {
        int x;
        int index;
    };
    for (const Case& k : { Case { 120, 1 }, Case { 121, 1 }, Case { 119, 0 }, Case { 300, 2 }, Case { 10, 0 } }) {
        screen->realtimeCrosshairActive = false;
        screen->OnRealtimeDoubleClick(c.RealTimePanel, 1, k.x, 5);
        EXPECT_TRUE(screen->realtimeCrosshairActive) << k.x;
        EXPECT_EQ(screen->pointedRealtimeIndex, k.index) << k.x;
    }
    screen->realtimeCrosshairActive = false;
    screen->OnRealtimeDoubleClick(c.RealTimePanel, 1, 120, 5);
    EXPECT_EQ(screen->realtimeCrosshairX, 120);
    EXPECT_EQ(screen->pointedRealtimeText, "10:01");
    EXPECT_FLOAT_EQ(screen->realtimeCrosshairPrice, 101);
    // A double click while it is shown ends it.
    screen->OnRealtimeDoubleClick(c.RealTimePanel, 1, 300, 5);
    EXPECT_FALSE(screen->realtimeCrosshairActive);
}

// The daily reset takes the minute the real-time cross-hair pointed at: the next session's panel
// shows no cross-hair with the last session's time and price, until the trader points again.
TEST_F(BigKScreen, TheDailyResetEndsTheRealtimeCrossHair)
{
    for (const int kind : { 1, 100001 }) {
        BigKChartUI* screen = kind == 1 ? static_cast<BigKChartUI*>(Open<MarketBigKUI>(kind))
                                        : static_cast<BigKChartUI*>(Open<MarketFutureBigKUI>(kind));
        const auto& c = screen->GetControls();
        screen->realtimeBars.assign(2, KBarRecord {});
        for (std::size_t i = 0; i < 2; ++i) {
            screen->realtimeBars[i].timeKey = 60 * static_cast<int>(i + 1);
            screen->realtimeBars[i].close = 100 + static_cast<float>(i);
            screen->realtimeBars[i].label = "09:0" + std::to_string(i + 1);
        }
        screen->realtimeAxisTop = 110;
        screen->realtimeAxisBottom = 90;
        screen->OnRealtimeDoubleClick(c.RealTimePanel, 1, 1, 5);
        ASSERT_TRUE(screen->realtimeCrosshairActive) << kind;
        Post(EventDailyReset);
        Frames(1);
        EXPECT_FALSE(screen->realtimeCrosshairActive) << kind;
        EXPECT_EQ(screen->pointedRealtimeIndex, -1) << kind;
        // The first double click of the new session shows it again.
        screen->realtimeBars.assign(1, KBarRecord {});
        screen->realtimeBars[0].timeKey = 60;
        screen->realtimeBars[0].close = 105;
        screen->realtimeBars[0].label = "09:01";
        screen->OnRealtimeDoubleClick(c.RealTimePanel, 1, 1, 5);
        EXPECT_TRUE(screen->realtimeCrosshairActive) << kind;
        EXPECT_FLOAT_EQ(screen->realtimeCrosshairPrice, 105) << kind;
    }
}

TEST_F(BigKScreen, TodaysMinutesFromTheIndexTicks)
{
    auto* screen = Open<MarketBigKUI>(1);
    const char* ticks[] = { "2025/03/12 09:00:00", "2025/03/12 09:00:30", "2025/03/12 09:00:50", "2025/03/12 09:01:10",
        "2025/03/12 13:31:00", "2025/03/12 14:00:00" };
    screen->liveBars.clear();
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
        KBarRecord tick;
        tick.label = ticks[i];
        tick.close = 100 + static_cast<float>(i);
        tick.totalAmount = 100000000.0 * static_cast<double>(i + 2);
        screen->liveBars.push_back(tick);
    }
    screen->BuildRealtimeBars();
    ASSERT_EQ(screen->realtimeBars.size(), 3u) << "the first record gives the date only; 14:00 is dropped";
    const auto& first = screen->realtimeBars[0];
    EXPECT_EQ(first.timeKey, 60);
    EXPECT_EQ(first.label, "09:01");
    EXPECT_FLOAT_EQ(first.open, 101);
    EXPECT_FLOAT_EQ(first.close, 102);
    EXPECT_EQ(first.tickCount, 2);
    EXPECT_EQ(screen->realtimeBars[1].timeKey, 120);
    EXPECT_EQ(screen->realtimeBars[2].timeKey, 16200) << "after 13:29 the last minute";
    EXPECT_DOUBLE_EQ(screen->realtimeBars[1].amount, 1) << "the running amounts' difference in 100 millions";
    EXPECT_FLOAT_EQ(screen->realtimeBars[1].averagePrice, (101 + 102 + 103) / 3.0f);
    ASSERT_FALSE(screen->GetControls().RDescription0->documentText.empty());
    EXPECT_EQ(screen->GetControls().RDescription0->documentText.front(), "<b>");
}

TEST_F(BigKScreen, ThePriceChartsMarksStayInsideThePanel)
{
    auto* screen = Open<MarketBigKUI>(1);
    BarSeries bars = FlatBigKBars(30);
    bars[0].high = 130; // the first slot: the mark starts at the panel's left edge
    bars[29].low = 70;  // the last: it ends at the right edge
    bars[5].open = 0;   // no open: the body runs from the low to the close
    bars[5].close = 105;
    ShowBigKWindow(*screen, bars);
    const auto& c = screen->GetControls();
    painter.Clear();
    screen->PaintPriceChart(*c.ChartPanel);
    const auto marks = painter.StampsOf(c.MarkLabel);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->left, c.ChartPanel->GetLeft());
    EXPECT_EQ(marks[0]->caption, GetString(9, 130.0));
    EXPECT_EQ(marks[1]->left, c.ChartPanel->GetLeft() + c.ChartPanel->GetWidth() - c.MarkLabel->GetWidth());
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& candles = painter.vertices[0].vertices;
    ASSERT_EQ(candles.size(), 30u * 12);
    const float top = static_cast<float>(c.ChartPanel->GetTop());
    const float scale = static_cast<float>(c.ChartPanel->GetHeight()) / (screen->priceAxisTop - screen->priceAxisBottom);
    const auto& body = candles[5 * 12];
    EXPECT_NEAR(body.y, top + (screen->priceAxisTop - 105) * scale, 0.01) << "the body's top at the close";
    EXPECT_NEAR(candles[5 * 12 + 1].y, top + (screen->priceAxisTop - 90) * scale, 0.01) << "its bottom at the low";
    EXPECT_EQ(body.r, 225) << "rising red: the close is above the missing open";
    // Five grid lines with their prices right of the panel.
    EXPECT_EQ(painter.StampsOf(c.NumLabel).size(), 5u);
}

// The series' first bar and a bar the quote has just opened have no SAR: no dot for them, which at
// price 0 would stand far below the chart.
TEST_F(BigKScreen, SarDotsOnlyForBarsThatHaveOne)
{
    auto* screen = Open<MarketBigKUI>(1);
    BarSeries bars = FlatBigKBars(5);
    for (std::size_t i = 1; i < 4; ++i)
        bars[i].sar = 95;
    const auto& c = screen->GetControls();
    ASSERT_NE(c.SarCheckBox, nullptr);
    c.SarCheckBox->Show();
    c.SarCheckBox->SetChecked(true);
    ShowBigKWindow(*screen, bars);
    painter.Clear();
    screen->PaintPriceChart(*c.ChartPanel);
    const auto dots = painter.StampsOf(c.DotPanel);
    EXPECT_EQ(dots.size(), 3u) << "the three bars with a SAR";
    for (const auto* dot : dots) {
        EXPECT_GE(dot->top, c.ChartPanel->GetTop());
        EXPECT_LE(dot->top, c.ChartPanel->GetTop() + c.ChartPanel->GetHeight());
    }
}

// The first bars of a series have no K and D or RSI yet: the lines start at the first bar with a
// value, not at 0, and no oversold shade stands under the bars without one.
TEST_F(BigKScreen, KdAndRsiLinesStartAtTheFirstBarWithAValue)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    BarSeries bars = FlatBigKBars(5);
    for (std::size_t i = 2; i < 5; ++i) {
        bars[i].kValue = 60;
        bars[i].dValue = 55;
        bars[i].rsiShort = { 50, 1, 1 };
        bars[i].rsiLong = { 45, 1, 1 };
    }
    ShowBigKWindow(*screen, bars);
    struct Case {
        const char* name;
        int function;
        std::size_t lines;
    } const cases[] = { { "KD", 1, 3 }, { "RSI", 3, 2 } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        screen->selectedFunction = k.function;
        painter.Clear();
        screen->PaintSubPanel(*c.VolumePanel);
        ASSERT_EQ(painter.strips.size(), k.lines);
        for (const auto& strip : painter.strips)
            EXPECT_EQ(strip.points.size(), 3u) << "the three bars with a value";
        EXPECT_TRUE(painter.vertices.empty()) << "nothing shaded as oversold";
    }
}

// J (3K - 2D) runs past KD's fixed range, here to 115 and -15: the lines are drawn cut at the
// panel's border, and the drawing reaches outside again for what follows.
TEST_F(BigKScreen, TheKdjLinesAreCutAtThePanelsBorder)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    BarSeries bars = FlatBigKBars(3);
    for (std::size_t i = 0; i < 3; ++i) {
        bars[i].kValue = i == 1 ? 5.0f : 95.0f;
        bars[i].dValue = i == 1 ? 15.0f : 85.0f;
    }
    ShowBigKWindow(*screen, bars);
    screen->selectedFunction = 1;
    painter.Clear();
    screen->PaintSubPanel(*c.VolumePanel);
    const PanelBox box = PanelBox::Of(*c.VolumePanel);
    ASSERT_EQ(painter.strips.size(), 3u);
    for (const auto& strip : painter.strips) {
        ASSERT_TRUE(strip.clip.has_value());
        EXPECT_EQ(strip.clip->top, static_cast<int>(box.top));
        EXPECT_EQ(strip.clip->height, static_cast<int>(box.height));
    }
    EXPECT_FALSE(painter.activeClip);
}

TEST_F(BigKScreen, SubPanelGeometry)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    BarSeries bars = FlatBigKBars(3);
    const float closes[] = { 100, 98, 101 };
    const int trends[] = { -1, -1, 1 };
    const float k[] = { 70, 90, 70 };
    for (std::size_t i = 0; i < 3; ++i) {
        bars[i].close = closes[i];
        bars[i].trend = trends[i];
        bars[i].kValue = k[i];
        bars[i].dValue = 50;
    }
    ShowBigKWindow(*screen, bars);
    const PanelBox box = PanelBox::Of(*c.VolumePanel);

    // KD: three grid lines labelled 80, 50, 20; K crossing 80 twice shades one piece C, C, V, L, C', C'.
    screen->selectedFunction = 1;
    painter.Clear();
    screen->PaintSubPanel(*c.VolumePanel);
    const auto labels = painter.StampsOf(c.NumLabel);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->caption, "80.00");
    EXPECT_EQ(labels[1]->caption, "50.00");
    EXPECT_EQ(labels[2]->caption, "20.00");
    ASSERT_FALSE(painter.vertices.empty());
    EXPECT_EQ(painter.vertices[0].mode, 5u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 6u);
    const float y80 = box.top + (110 - 80) * box.height / 120;
    EXPECT_NEAR(painter.vertices[0].vertices[0].y, y80, 0.01);

    // Trend boxes: the first bar of the series has none; the turning bar gets a red close box and,
    // as 101 is above the close two bars back, a green box from 100 to 98 over it.
    screen->selectedFunction = 10;
    painter.Clear();
    screen->PaintSubPanel(*c.VolumePanel);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& boxes = painter.vertices[0].vertices;
    ASSERT_EQ(boxes.size(), 18u);
    EXPECT_EQ(boxes[0].g, 169) << "falling green for trend -1";
    EXPECT_EQ(boxes[6].r, 225) << "the turn is red";
    EXPECT_EQ(boxes[12].g, 169) << "the stretch before it keeps the old trend's green";
    const auto y = [&](float price) {
        return box.top + (screen->priceAxisTop - price) * box.height / (screen->priceAxisTop - screen->priceAxisBottom);
    };
    EXPECT_NEAR(boxes[12].y, y(100), 0.01);
    EXPECT_NEAR(boxes[13].y, y(98), 0.01);

    // Every function of both families draws from the same window; the index-future charts have no
    // institutional nets, so functions 5 to 7 leave their panel empty there.
    auto* future = Open<MarketFutureBigKUI>(100001);
    for (BigKChartUI* chart : { static_cast<BigKChartUI*>(screen), static_cast<BigKChartUI*>(future) }) {
        ShowBigKWindow(*chart, bars);
        for (int function = 0; function < BigKChartUI::kFunctionCount; ++function) {
            chart->selectedFunction = function;
            painter.Clear();
            chart->PaintSubPanel(*chart->GetControls().VolumePanel);
            const bool empty = painter.lines.empty() && painter.vertices.empty();
            EXPECT_EQ(empty, chart == future && function >= 5 && function <= 7) << chart->GetClassName() << " " << function;
        }
    }

    // An empty series draws nothing at all.
    screen->bars.clear();
    painter.Clear();
    screen->PaintSubPanel(*c.VolumePanel);
    EXPECT_TRUE(painter.stamps.empty() && painter.lines.empty());
}

// A real-time panel without a minute yet (its axis without figures): its message stands clear of
// every grid line, and no empty box stands where the reference's figure goes.
TEST_F(BigKScreen, AnEmptyRealtimePanelsMessageCrossesNoLineAndNoEmptyReferenceBoxStands)
{
    auto* screen = Open<MarketFutureBigKUI>(100001);
    const auto& c = screen->GetControls();
    screen->liveBars.clear();
    screen->realtimeBars.clear();
    screen->BuildRealtimeBars();
    painter.Clear();
    screen->PaintRealtimeChart(*c.RealTimePanel);
    const auto messages = painter.StampsOf(c.EmptyLabel);
    ASSERT_EQ(messages.size(), 1u);
    const float top = static_cast<float>(messages[0]->top);
    const float bottom = top + static_cast<float>(c.EmptyLabel->GetHeight());
    int across = 0;
    for (const auto& line : painter.lines) {
        if (line.y1 != line.y2)
            continue;
        ++across;
        EXPECT_FALSE(line.y1 > top && line.y1 < bottom) << "a line through the message at " << line.y1;
    }
    EXPECT_EQ(across, 5) << "the panel's grid";
    EXPECT_TRUE(painter.fills.empty()) << "a box without its figure";
}

TEST_F(BigKScreen, TheRealtimeLineSplitsWhereItCrossesThePreviousClose)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    screen->realtimeBars.assign(2, KBarRecord {});
    screen->realtimeBars[0].timeKey = 60;
    screen->realtimeBars[0].close = screen->realtimeBars[0].high = screen->realtimeBars[0].low = 110;
    screen->realtimeBars[1].timeKey = 120;
    screen->realtimeBars[1].close = screen->realtimeBars[1].high = screen->realtimeBars[1].low = 90;
    screen->realtimeCenterPrice = 100;
    screen->ComputeRealtimeScale();
    painter.Clear();
    screen->PaintRealtimeChart(*c.RealTimePanel);
    const PanelBox box = PanelBox::Of(*c.RealTimePanel);
    const float yc = box.top + (screen->realtimeAxisTop - 100) * box.height / (screen->realtimeAxisTop - screen->realtimeAxisBottom);
    std::vector<RecordingChartPainter::DrawnLine> segments;
    for (const auto& line : painter.lines) {
        if (line.x1 > box.left && line.x1 != line.x2 && line.y1 != line.y2)
            segments.push_back(line);
    }
    ASSERT_GE(segments.size(), 2u);
    EXPECT_NEAR(segments[0].y2, yc, 0.01) << "the first half ends on the centre line";
    EXPECT_FLOAT_EQ(segments[0].colour.r, 225.0f / 255.0f) << "red above";
    EXPECT_FLOAT_EQ(segments[1].colour.g, 169.0f / 255.0f) << "green below";
    ASSERT_FALSE(painter.vertices.empty());
    EXPECT_EQ(painter.vertices[0].vertices.size(), 6u) << "two fill pairs and the pair at the crossing";
    EXPECT_EQ(painter.vertices[0].vertices[2].a, 0);

    // No volume: no columns (the scale would divide by zero).
    screen->realtimeMaxVolume = 0;
    painter.Clear();
    screen->PaintRealtimeVolume(*c.RealVolumePanel);
    EXPECT_TRUE(painter.vertices.empty());
}

// A session whose high and low lie equally far from the centre price: the axis runs from the one to
// the other, so the high stands on the real-time panel's top line. On the index and both futures
// pages its mark stays inside the panel, never up over the info line (均價) above it.
TEST_F(BigKScreen, TheRealtimeHighOnTheAxisTopKeepsItsMarkOffTheInfoLine)
{
    struct Case {
        const char* name;
        int kind;
        float centre;
    };
    const Case cases[] = { { "index", 1, 22000 }, { "day future", 100001, 23750 }, { "night future", 100101, 23750 } };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.name);
        BigKChartUI* screen = e.kind == 1 ? static_cast<BigKChartUI*>(Open<MarketBigKUI>(e.kind))
            : e.kind == 100001          ? static_cast<BigKChartUI*>(Open<MarketFutureBigKUI>(e.kind))
                                        : static_cast<BigKChartUI*>(Open<MarketFutureAfterHoursBigKUI>(e.kind));
        const auto& c = screen->GetControls();
        ASSERT_TRUE(Visible(c.RealTimePanel) && Visible(c.RDescription0));
        const float closes[] = { e.centre + 100, e.centre - 100, e.centre + 20 };
        screen->realtimeBars.assign(3, KBarRecord {});
        for (std::size_t i = 0; i < 3; ++i) {
            KBarRecord& bar = screen->realtimeBars[i];
            bar.timeKey = 60 * static_cast<int>(i + 1);
            bar.open = bar.close = bar.high = bar.low = closes[i];
            bar.averagePrice = e.centre;
            bar.volume = 10;
            bar.amount = 1;
        }
        screen->realtimeCenterPrice = e.centre;
        screen->ComputeRealtimeScale();
        ASSERT_FLOAT_EQ(screen->realtimeAxisTop, e.centre + 100);
        painter.Clear();
        screen->PaintRealtimeChart(*c.RealTimePanel);
        const auto marks = painter.StampsOf(c.MarkLabel);
        ASSERT_EQ(marks.size(), 2u);
        const VC_HTMLViewer& info = *c.RDescription0;
        const CandleMarkBox infoBox { info.GetLeft(), info.GetTop(), info.GetWidth(), info.GetHeight() };
        for (const auto* mark : marks) {
            const CandleMarkBox box { mark->left, mark->top, c.MarkLabel->GetWidth(), c.MarkLabel->GetHeight() };
            EXPECT_GE(box.top, c.RealTimePanel->GetTop()) << mark->caption << " above the panel";
            EXPECT_LE(box.top + box.height, ControlBottom(c.RealTimePanel)) << mark->caption;
            EXPECT_FALSE(CandleMarkBoxesOverlap(box, infoBox)) << mark->caption << " over the info line";
        }
        screen->SetVisible(false);
    }
}

// Minute bars of an index never mark the first visible bar: with the highest high on it, the high
// mark goes to the second bar, beside the first one's taller wick. The mark keeps off that candle
// (and every other), inside the panel.
TEST_F(BigKScreen, TheHighMarkKeepsOffATallerCandleBesideIt)
{
    auto* screen = Open<MarketBigKUI>(1);
    BarSeries bars = FlatBigKBars(30);
    bars[0].high = 130;
    bars[1].high = 125;
    ShowBigKWindow(*screen, bars);
    screen->periodType = 0;
    screen->ComputeVisibleRanges();
    ASSERT_EQ(screen->highestBarOffset, 1);
    const auto& c = screen->GetControls();
    painter.Clear();
    screen->PaintPriceChart(*c.ChartPanel);
    const auto marks = painter.StampsOf(c.MarkLabel);
    ASSERT_FALSE(marks.empty());
    const auto* high = marks[0];
    EXPECT_EQ(high->caption, GetString(9, 125.0));
    const auto ground = std::find_if(painter.fills.begin(), painter.fills.end(), [&](const auto& fill) {
        return fill.x == static_cast<float>(high->left) && fill.y == static_cast<float>(high->top);
    });
    ASSERT_NE(ground, painter.fills.end());
    const CandleMarkBox box { high->left, high->top, static_cast<int>(ground->width), static_cast<int>(ground->height) };
    EXPECT_GE(box.top, c.ChartPanel->GetTop());
    ASSERT_EQ(painter.vertices.size(), 1u);
    for (const CandleMarkBox& candle : candlemarks::CandleBoxesOf(painter.vertices[0].vertices))
        EXPECT_FALSE(CandleMarkBoxesOverlap(box, candle)) << "over the candle at " << candle.left;
}

// An OTC index's morning: minute amounts of 0.27, 1.08 and 0.5 hundred millions, the last at the
// session's end, and the day's low deep in the panel's foot where the minute columns stand. The
// columns keep to their panel (the tallest reaching its top, none past it), the marks stay above the
// columns, and the axis figures stay within the panel's height, the lowest above the hours.
TEST_F(BigKScreen, TheRealtimeChartsFiguresStayClearOfItsColumnsAndHours)
{
    auto* screen = Open<MarketBigKUI>(2);
    const auto& c = screen->GetControls();
    ASSERT_TRUE(Visible(c.RealTimePanel) && Visible(c.RealVolumePanel));
    const int keys[] = { 60, 120, 16200 };
    const float closes[] = { 101, 99, 97 };
    const double amounts[] = { 0.27, 1.08, 0.5 };
    screen->realtimeBars.assign(3, KBarRecord {});
    for (std::size_t i = 0; i < 3; ++i) {
        KBarRecord& bar = screen->realtimeBars[i];
        bar.timeKey = keys[i];
        bar.close = bar.high = bar.low = bar.averagePrice = closes[i];
        bar.amount = amounts[i];
    }
    screen->realtimeCenterPrice = 100;
    screen->ComputeRealtimeScale();

    const PanelBox volume = PanelBox::Of(*c.RealVolumePanel);
    painter.Clear();
    screen->PaintRealtimeVolume(*c.RealVolumePanel);
    ASSERT_EQ(painter.vertices.size(), 1u);
    float highest = volume.top + volume.height;
    for (const auto& vertex : painter.vertices[0].vertices) {
        EXPECT_GE(vertex.y, volume.top - 0.01f) << "a column above its panel";
        EXPECT_GE(vertex.x, volume.left - 0.01f);
        EXPECT_LE(vertex.x, volume.left + volume.width + 0.01f) << "the last minute's column past the right edge";
        highest = std::min(highest, vertex.y);
    }
    EXPECT_NEAR(highest, volume.top, 0.5f) << "the tallest column, 1.08, reaches the top";

    const PanelBox chart = PanelBox::Of(*c.RealTimePanel);
    painter.Clear();
    screen->PaintRealtimeChart(*c.RealTimePanel);
    const auto marks = painter.StampsOf(c.MarkLabel);
    ASSERT_EQ(marks.size(), 2u);
    for (const auto* mark : marks) {
        EXPECT_LE(mark->top + c.MarkLabel->GetHeight(), c.RealVolumePanel->GetTop()) << mark->caption << " over the columns";
        const bool grounded = std::any_of(painter.fills.begin(), painter.fills.end(), [&](const auto& fill) {
            return fill.x == static_cast<float>(mark->left) && fill.y == static_cast<float>(mark->top) && fill.colour.a == 1.0f;
        });
        EXPECT_TRUE(grounded) << mark->caption << " stands on its own ground over the line and its fill";
    }
    const auto figures = painter.StampsOf(c.NumLabel);
    ASSERT_EQ(figures.size(), 5u);
    for (const auto* figure : figures)
        EXPECT_LE(figure->top + c.NumLabel->GetHeight(), static_cast<int>(chart.top + chart.height)) << figure->caption;
    EXPECT_EQ(figures[2]->top, static_cast<int>(chart.top + chart.height / 2) - c.NumLabel->GetHeight() / 2)
        << "the others stay centred on their lines";
}


// Minute bars come before the quote that brings the previous close (a stream whose bars answer
// first, or a quote without its reference): the real-time panel has no centre line to shade
// towards. Its drawing stays inside the panel, boxes no middle price as the reference and colours
// no price as a rise or a fall, on the index and both futures pages.
TEST_F(BigKScreen, TheRealtimePanelBeforeItsReferenceDrawsInsideItAndBoxesNoReference)
{
    for (const int kind : { 1, 100001, 100101 }) {
        SCOPED_TRACE(kind);
        BigKChartUI* screen = kind == 1 ? static_cast<BigKChartUI*>(Open<MarketBigKUI>(kind))
            : kind == 100001          ? static_cast<BigKChartUI*>(Open<MarketFutureBigKUI>(kind))
                                      : static_cast<BigKChartUI*>(Open<MarketFutureAfterHoursBigKUI>(kind));
        const auto& c = screen->GetControls();
        const float closes[] = { 23750, 23800, 23700 };
        screen->realtimeBars.assign(3, KBarRecord {});
        for (std::size_t i = 0; i < 3; ++i) {
            KBarRecord& bar = screen->realtimeBars[i];
            bar.timeKey = 60 * static_cast<int>(i + 1);
            bar.open = bar.close = bar.high = bar.low = bar.averagePrice = closes[i];
            bar.volume = 10;
            bar.amount = 1;
        }
        screen->realtimeCenterPrice = 0;
        screen->ComputeRealtimeScale();
        painter.Clear();
        screen->PaintRealtimeChart(*c.RealTimePanel);
        const PanelBox box = PanelBox::Of(*c.RealTimePanel);
        for (const auto& list : painter.vertices)
            for (const auto& vertex : list.vertices)
                EXPECT_LE(vertex.y, box.top + box.height + 0.5f) << "a fill down past the panel";
        for (const auto& line : painter.lines) {
            EXPECT_GE(std::min(line.y1, line.y2), box.top - 0.5f);
            EXPECT_LE(std::max(line.y1, line.y2), box.top + box.height + 0.5f) << "a line down past the panel";
            const bool rise = line.colour.r == 225.0f / 255.0f && line.colour.g == 59.0f / 255.0f;
            const bool fall = line.colour.r == 49.0f / 255.0f && line.colour.g == 169.0f / 255.0f;
            EXPECT_FALSE(rise || fall) << "a side of no reference";
        }
        const auto labels = painter.StampsOf(c.NumLabel);
        ASSERT_EQ(labels.size(), 5u);
        for (const auto& fill : painter.fills)
            EXPECT_FALSE(fill.x == box.left + box.width && fill.y == static_cast<float>(labels[2]->top))
                << labels[2]->caption << " boxed as the reference";
        screen->SetVisible(false);
    }
}

// A minute of the index future without a trade (all its prices 0) between traded ones: the day's
// low is the lowest traded price, not 0.00, the axis holds every traded price, the average line
// counts only the traded minutes, and the cross-hair points at no minute without a price.
TEST_F(BigKScreen, AMinuteWithoutATradeIsNoPriceOfTheRealtimePanel)
{
    auto* screen = Open<MarketFutureBigKUI>(100001);
    const auto& c = screen->GetControls();
    const float closes[] = { 23750, 0, 24300, 23200 };
    screen->liveBars.assign(4, KBarRecord {});
    for (std::size_t i = 0; i < 4; ++i) {
        KBarRecord& bar = screen->liveBars[i];
        bar.label = "2025/03/12 08:4" + std::to_string(6 + i) + ":00";
        bar.open = bar.close = bar.high = bar.low = closes[i];
        bar.volume = closes[i] > 0 ? 10 : 0;
    }
    screen->realtimeCenterPrice = screen->previousClose = 23750;
    screen->BuildRealtimeBars();
    ASSERT_EQ(screen->realtimeBars.size(), 4u);
    EXPECT_FLOAT_EQ(screen->realtimeBars[1].averagePrice, 23750);
    EXPECT_FLOAT_EQ(screen->realtimeBars[2].averagePrice, (23750.0f + 24300.0f) / 2);
    screen->ComputeRealtimeScale();
    EXPECT_GE(screen->realtimeAxisTop, 24300);
    EXPECT_LE(screen->realtimeAxisBottom, 23200);
    EXPECT_EQ(screen->realtimeLowIndex, 3);
    painter.Clear();
    screen->PaintRealtimeChart(*c.RealTimePanel);
    std::vector<std::string> marks;
    for (const auto* stamp : painter.StampsOf(c.MarkLabel))
        marks.push_back(stamp->caption);
    EXPECT_EQ(marks, (std::vector<std::string> { "24300.00", "23200.00" }));
    const PanelBox box = PanelBox::Of(*c.RealTimePanel);
    for (const auto& line : painter.lines)
        EXPECT_LE(std::max(line.y1, line.y2), box.top + box.height + 0.5f) << "a line down to the price 0";

    const float scale = static_cast<float>(c.RealTimePanel->GetWidth()) / 18000.0f;
    screen->OnRealtimeDoubleClick(c.RealTimePanel, 0, static_cast<int>(std::lround(static_cast<float>(screen->realtimeBars[1].timeKey) * scale)), 10);
    EXPECT_FALSE(screen->realtimeCrosshairActive) << "pointed at the minute without a price";
    screen->OnRealtimeDoubleClick(c.RealTimePanel, 0, static_cast<int>(std::lround(static_cast<float>(screen->realtimeBars[2].timeKey) * scale)), 10);
    EXPECT_TRUE(screen->realtimeCrosshairActive) << "a traded minute";
    EXPECT_FLOAT_EQ(screen->realtimeCrosshairPrice, 24300);
    screen->OnRealtimeDoubleClick(c.RealTimePanel, 0, 0, 10);
    EXPECT_FALSE(screen->realtimeCrosshairActive) << "ended";
}

// The directional lines begin with the period; after it a DI can be 0 (no move its way in the
// period) beside the others' values: the DMI panel's range takes it in and its lines stay inside.
TEST_F(BigKScreen, ADirectionalValueOfZeroStaysInsideTheDmiPanel)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    BarSeries bars = FlatBigKBars(5);
    for (std::size_t i = 1; i < 5; ++i) {
        bars[i].plusDi = i < 3 ? 0.0f : 20.0f;
        bars[i].minusDi = 30.0f + static_cast<float>(i);
        bars[i].adx = 25.0f;
    }
    ShowBigKWindow(*screen, bars);
    EXPECT_FLOAT_EQ(screen->functionRanges[4].bottom, 0);
    EXPECT_FLOAT_EQ(screen->functionRanges[4].top, 34);
    screen->selectedFunction = 4;
    painter.Clear();
    screen->PaintSubPanel(*c.VolumePanel);
    const PanelBox box = PanelBox::Of(*c.VolumePanel);
    ASSERT_EQ(painter.strips.size(), 3u);
    for (const auto& strip : painter.strips) {
        EXPECT_EQ(strip.points.size(), 4u) << "the first bar has no directional values";
        for (const auto& point : strip.points) {
            EXPECT_GE(point.y, box.top - 0.5f);
            EXPECT_LE(point.y, box.top + box.height + 0.5f) << "below the panel";
        }
    }
}


// The series' first bar has no true range and the bars before the 20-bar average have no bias: the
// 0 they hold is no figure. The ATR and bias lines begin at the first bar with one, on both families,
// and the ATR range is measured without the 0 (it would stretch the axis down to it).
TEST_F(BigKScreen, TheAtrAndBiasLinesBeginAtTheFirstBarWithAFigure)
{
    struct Case {
        const char* name;
        int kind;
        int function;
        std::size_t points;
    } const cases[] = {
        { "index ATR", 1, 8, 29 },
        { "index bias", 1, 9, 11 },
        { "future ATR", 100001, 8, 29 },
        { "future bias", 100001, 9, 11 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BigKChartUI* screen = k.kind == 1 ? static_cast<BigKChartUI*>(Open<MarketBigKUI>(k.kind))
                                          : static_cast<BigKChartUI*>(Open<MarketFutureBigKUI>(k.kind));
        const auto& c = screen->GetControls();
        BarSeries bars = FlatBigKBars(30);
        for (std::size_t i = 1; i < bars.size(); ++i)
            bars[i].atr14 = 150.0f + static_cast<float>(i);
        for (std::size_t i = 19; i < bars.size(); ++i) {
            bars[i].ma[2] = 100;
            bars[i].bias20 = i % 2 ? 3.5f : -2.5f;
        }
        ShowBigKWindow(*screen, bars);
        EXPECT_GT(screen->functionRanges[8].bottom, 0.0f) << "the ATR axis reaches no bar's missing figure";
        screen->selectedFunction = k.function;
        painter.Clear();
        screen->PaintSubPanel(*c.VolumePanel);
        const PanelBox box = PanelBox::Of(*c.VolumePanel);
        ASSERT_EQ(painter.strips.size(), 1u);
        EXPECT_EQ(painter.strips[0].points.size(), k.points) << "one point a bar with a figure";
        for (const auto& point : painter.strips[0].points) {
            EXPECT_GE(point.y, box.top - 0.5f);
            EXPECT_LE(point.y, box.top + box.height + 0.5f);
        }
        screen->SetVisible(false);
    }
}

// What the index's day, week or month chart shows is asked for again when a refusal or the daily
// reset took it away: a refused institutional reading (the nets panels would stand empty for good)
// at the refusals' pace, and the series (and the day's nets) the reset emptied from the hub.
TEST_F(BigKScreen, TheIndexChartAsksAgainForWhatARefusalOrTheDailyResetTookAway)
{
    auto* screen = Open<MarketBigKUI>(1);
    const auto& c = screen->GetControls();
    const std::string symbol = screen->symbol;
    // A refused institutional reply: asked again 1 s later, then 2 s after the next refusal.
    FillMarketDays(30, 0, symbol);
    hub().corporateLists[1].Clear();
    screen->SelectPeriod(c.TypeButtons[1]);
    Frames(2);
    ASSERT_EQ(Sent("BU1-10002a"), 1) << "the nets asked for with the day bars";
    Post(EventCorporateDataReady, 500);
    Frames(2);
    EXPECT_EQ(Sent("BU1-10002a"), 0) << "not at once";
    Frames(1, 1100);
    EXPECT_EQ(Sent("BU1-10002a"), 1) << "1 s after the refusal";
    Post(EventCorporateDataReady, 500);
    Frames(2);
    Frames(1, 1100);
    EXPECT_EQ(Sent("BU1-10002a"), 0) << "the second waits longer";
    Frames(1, 1000);
    EXPECT_EQ(Sent("BU1-10002a"), 1) << "2 s after the second refusal";

    struct Case {
        const char* name;
        int period;
        const char* route;
        int nets;
    } const cases[] = {
        { "day", 1, "BU1-10001a", 1 },
        { "week", 2, "BU1-12181a", 0 },
        { "month", 3, "BU1-12179a", 0 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FillMarketDays(30, k.period - 1, symbol);
        screen->SelectPeriod(c.TypeButtons[static_cast<std::size_t>(k.period)]);
        Frames(2);
        ASSERT_FALSE(screen->bars.empty());
        TakeSent("api/");
        // The reset empties the hub's index lists, then tells the pages.
        for (auto& list : hub().marketKLineLists)
            list.Clear();
        hub().corporateLists[1].Clear();
        Post(EventDailyReset);
        Frames(2);
        Frames(1, 200);
        EXPECT_EQ(Sent(k.route), 1) << "the series asked for again";
        EXPECT_EQ(Sent("BU1-10002a"), k.nets) << "the day's nets with it";
    }
}

// A day K-line reply the service refuses (500, a cut body) would leave the chart without its bars
// for good: the index and index-future pages ask again 1 s after the first refusal, 2 s after the
// second, and a good reply brings the bars.
TEST_F(BigKScreen, ARefusedDayKLineIsAskedAgainAtTheRefusalsPace)
{
    struct Case {
        const char* name;
        int kind;
        const char* route;
        int event;
    };
    const Case cases[] = {
        { "index", 1, "BU1-10001a", EventMarketKLineReady },
        { "day future", 100001, "BU25-304988a", EventTxfDayKLineReady },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BigKChartUI* screen = k.kind == 1 ? static_cast<BigKChartUI*>(Open<MarketBigKUI>(k.kind))
                                          : static_cast<BigKChartUI*>(Open<MarketFutureBigKUI>(k.kind));
        const auto& c = screen->GetControls();
        hub().marketKLineLists[0].Clear();
        hub().txfKLineLists[0].Clear();
        screen->SelectPeriod(c.TypeButtons[1]);
        Frames(3);
        ASSERT_EQ(Sent(k.route), 1) << "the day bars asked for";
        Post(k.event, 500, 1);
        Frames(2);
        EXPECT_EQ(Sent(k.route), 0) << "not at once";
        Frames(1, 1100);
        EXPECT_EQ(Sent(k.route), 1) << "1 s after the first refusal";
        Post(k.event, 500, 1);
        Frames(2);
        Frames(1, 1100);
        EXPECT_EQ(Sent(k.route), 0) << "the second waits longer";
        Frames(1, 1000);
        EXPECT_EQ(Sent(k.route), 1) << "2 s after the second refusal";
        if (k.kind == 1)
            FillMarketDays(30, 0, screen->symbol);
        else
            FillTxf(hub().txfKLineLists[0], 30, screen->symbol, 20000);
        Post(k.event, 0, 1);
        Frames(2);
        EXPECT_GE(screen->bars.size(), 30u) << "the good reply's bars";
        Frames(3, 20000);
        EXPECT_EQ(Sent(k.route), 0) << "asked no more";
        screen->SetVisible(false);
    }
}

} // namespace

namespace {

// The minute lists of a window's hub are shared by every screen of it: an index's page (the big-K
// pages of the index and the index future, the index's detail page) opened or shown beside a stock
// page leaves the minute bars of the stock that page holds, and empties those of a stock nobody holds.
TEST_F(BigKScreen, AnIndexPageLeavesTheMinuteBarsOfAStockAnotherPageHolds)
{
    const int stockPage = 0;
    StockListHolds::Hold(&hub(), "2330", &stockPage);
    const auto fill = [&](const std::string& key) {
        for (auto& list : hub().minuteKLineLists) {
            list.Clear();
            list.PushBack(new GameCenter::MinK());
            CS_AutoLock guard(list.lock);
            list.key = key;
        }
    };
    const auto held = [&] {
        std::size_t rows = 0;
        for (auto& list : hub().minuteKLineLists)
            rows += list.Count();
        return rows;
    };
    const auto opened = [](CustomUI* screen) {
        EXPECT_TRUE(screen->Open(false));
        return screen;
    };
    const std::pair<const char*, std::function<CustomUI*()>> pages[] = {
        { "index big-K", [&] { return opened(new MarketBigKUI(1)); } },
        { "index future big-K", [&] { return opened(new MarketFutureBigKUI(100001)); } },
        { "index detail page", [&] {
             auto* detail = new MarketDetailUI();
             opened(detail);
             detail->OpenStock("001", ViewDetailUI::Day);
             return detail;
         } },
    };
    for (const auto& [name, make] : pages) {
        for (const char* key : { "2330", "2317" }) {
            SCOPED_TRACE(std::string(name) + " beside the minute bars of " + key);
            fill(key);
            CustomUI* screen = make();
            ShowAtPagePlace(*screen, 1920, 1024);
            Frames(2);
            EXPECT_EQ(held() > 0, std::string(key) == "2330") << "only the held stock's bars stay";
            screen->Close();
            Frames(1);
        }
    }
    StockListHolds::Release(&hub(), "2330", &stockPage);
}

} // namespace
