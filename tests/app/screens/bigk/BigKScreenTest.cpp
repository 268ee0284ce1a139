// The big-K screens on the headless host with the data hub's lists and the stream records filled by
// the test: the first show, the arrangements as a table of steps, the events, the request
// countdowns, the buttons of each period, the two sessions of the index future, and the candles.
#include "tests/app/screens/ScreenFixture.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/KLineRecords.h"
#include "net/TukStompClient.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/bigk/MarketBigKIndependentUI.h"
#include "screens/bigk/MarketBigKUI.h"
#include "screens/bigk/MarketFutureAfterHoursBigKUI.h"
#include "screens/bigk/MarketFutureBigKUI.h"
#include "screens/market/MarketHostedScreens.h"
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

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::string Day(int i)
{
    // Trading days from 2024-01-01 on, five a week.
    const int week = i / 5, weekday = i % 5;
    const long days = 19723 + week * 7 + weekday; // 2024-01-01 was a Monday
    const time_t t = static_cast<time_t>(days) * 86400;
    std::tm tm {};
    gmtime_r(&t, &tm);
    char text[16];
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
    EXPECT_TRUE(c.FullRealButtons[1]->IsDown());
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
        { "another stream's message changes nothing", EventIndexStreamReady, 0, 0, "sub-99", {},
            [&] { return screen->liveBars.empty(); } },
        { "the screen's own stream message builds the live records", EventIndexStreamReady, 0, 0, id, {},
            [&] { return screen->liveBars.size() == 2u && c.MatchListBox->GetItems().size() == 8u; } },
        { "a stream error: dropped, and taken again by the next update", EventIndexStreamError, 0, 0, {},
            [&] { screen->streamSubscriptionId = "stale"; }, [&] { return screen->streamSubscriptionId == id; } },
        { "a failed minute reply retries in 5 s", EventMinuteKLineHistoryReady, 912, 1, {}, {},
            [&] { return screen->minuteCountdowns[0] == MarketBigKUI::kRetry; } },
        // The application's daily reset has emptied the stream records by then.
        { "the daily reset empties the bars and the tick list", EventDailyReset, 0, 0, {},
            [&] { TukExponentStompClient::Instance().FindSubscription(GetString(3003))->Clear(); },
            [&] { return screen->bars.empty() && screen->liveBars.empty() && c.MatchListBox->GetItems().empty(); } },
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
    EXPECT_EQ(Sent("mkHistory/1/"), 1);
    EXPECT_NEAR(screen->minuteCountdowns[0], MarketBigKUI::kTradingRefresh, 0.1) << "re-armed in trading hours";
    Frames(1, 15100);
    EXPECT_EQ(Sent("mkHistory/1/"), 1);

    TaiwanClock::Freeze(TaiwanMoment(13, 32));
    Frames(1, 15100);
    EXPECT_EQ(Sent("mkHistory/1/"), 1) << "the last request of the day";
    EXPECT_LE(screen->minuteCountdowns[0], 0);
    Frames(3, 15100);
    EXPECT_EQ(Sent("mkHistory/1/"), 0);

    // Without a token the hub refuses: the request is asked again, not taken as sent.
    hub().marketDataToken.Set("");
    screen->SelectPeriod(screen->GetControls().TypeButtons[0]);
    Frames(8);
    EXPECT_NEAR(screen->minuteCountdowns[0], MarketBigKUI::kRetry, 0.1) << "refused: asked again in 5 s";
    hub().marketDataToken.Set("token");
    Frames(1, 5100);
    EXPECT_EQ(Sent("mkHistory/1/"), 1);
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
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 60u * 12) << "a body and a wick per visible bar";
    EXPECT_GT(screen->priceAxisTop, 110);
    EXPECT_LT(screen->priceAxisBottom, 95);

    screen->bars.clear();
    painter.Clear();
    screen->PaintPriceChart(*c.ChartPanel);
    ASSERT_EQ(painter.StampsOf(c.EmptyLabel).size(), 1u) << "an empty chart says so";
    EXPECT_EQ(painter.StampsOf(c.EmptyLabel)[0]->caption, GetString(14501));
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

TEST_F(BigKScreen, FutureMinuteRequestsOnANonTradingDay)
{
    hub().isTradingDay.Set(false);
    auto* screen = Open<MarketFutureBigKUI>(100001);
    Frames(3);
    TakeSent("txfMkHistory");
    for (int k = 0; k < 5; ++k) {
        screen->OnMinuteButton(screen->GetControls().MinuteButtons[static_cast<std::size_t>(k)]);
        screen->minuteCountdowns.fill(MarketFutureBigKUI::kArmed);
        Frames(3);
        Frames(3, 20000);
        const int minutes[] = { 1, 5, 15, 30, 60 };
        EXPECT_EQ(Sent("api/futures/txfMkHistory/" + std::to_string(minutes[k])), k < 4 ? 1 : 0)
            << minutes[k] << " minutes: asked once, or never for 60 minutes";
    }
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

    // The history arrives.
    std::vector<FutureTick> ticks(2);
    ticks[0].timeText = "2025/03/12 10:00:01";
    ticks[0].totalVolume = 8;
    ticks[1].timeText = "2025/03/12 10:00:05";
    ticks[1].totalVolume = 10;
    record.tickRows = ticks;
    screen->RebuildTickListFrom(&record);
    ASSERT_EQ(list->GetItems().size(), 8u);
    EXPECT_EQ(list->GetItems()[0], "10:00:05");
    EXPECT_TRUE(screen->detailsApplied);
    EXPECT_FALSE(record.awaitingDetails);

    // From then on each quote puts its new ticks on top, in the session.
    record.tradingSession = 0;
    FutureTick next;
    next.timeText = "2025/03/12 10:00:09";
    record.tickRows.push_back(next);
    screen->ApplyQuote(record);
    ASSERT_EQ(list->GetItems().size(), 12u);
    EXPECT_EQ(list->GetItems()[0], "10:00:09");
    EXPECT_EQ(list->GetItems()[4], "10:00:05");
    EXPECT_EQ(screen->GetControls().FullListBox->GetItems(), list->GetItems());
    record.tradingSession = 1;
    record.tickRows.push_back(next);
    screen->ApplyQuote(record);
    EXPECT_EQ(list->GetItems().size(), 12u) << "outside the session no tick is added";
}

} // namespace
