// The K-line tab's request chain: the stages of each period, the stages skipped for lists the hub
// already holds for the shown stock, the reply events, the expired token and the minute refresh.
#include "tests/app/screens/klinetab/KLineTabFixture.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"

namespace {

class KLineTabRequestsTest : public KLineTabFixture {
protected:
    void Event(int id, int error = 0, int sub = 0)
    {
        UiMessage message { id, error, sub, nullptr, {} };
        bool handled = false;
        tab->OnEvent(message, handled);
    }
};

TEST_F(KLineTabRequestsTest, DayChainRunsStageByStageOnItsReplies)
{
    OpenTab();
    Frames(1);
    auto sent = TabSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-10001a/2330/999"), std::string::npos);
    // Each reply arms the next stage, which sends in the next frame.
    const struct {
        int event, sub;
        const char* next;
    } steps[] = { { EventKLineReady, 1, "BU1-10001a/Y9999/999" }, { EventMarketKLineReady, 1, "BU1-10021a/2330/999" },
        { EventCandleDataReady, 1, "BU1-10002a/2330/999" }, { EventCorporateDataReady, 0, "BU1-12189a/2330/999" },
        { EventIndicatorDataReady, 0, "priceVolumeSum/2330/20250312/" }, { EventDayPriceVolumeReady, 0, "BU1-10036a/2330" },
        { EventCalendarReady, 0, "BU1-10033a/2330" }, { EventStockCalendar10033Ready, 0, "BU1-10034a/2330" } };
    for (const auto& step : steps) {
        Event(step.event, 0, step.sub);
        Frames(1);
        sent = TabSent();
        ASSERT_EQ(sent.size(), 1u) << step.next;
        EXPECT_NE(sent[0].find(step.next), std::string::npos) << sent[0];
    }
    EXPECT_FALSE(tab->rebuildRequested);
    Event(EventStockCalendar10034Ready);
    EXPECT_TRUE(tab->rebuildRequested);
}

TEST_F(KLineTabRequestsTest, HeldDayListsRunTheWholeChainInOneFrameAndRebuildInTheNext)
{
    OpenTab();
    HoldDayLists(40);
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
    Frames(1);
    EXPECT_TRUE(TabSent().empty());
    EXPECT_TRUE(tab->rebuildRequested);
    EXPECT_TRUE(tab->bars.empty());
    Frames(1);
    EXPECT_EQ(tab->bars.size(), 40u);
    EXPECT_FALSE(tab->rebuildRequested);
}

TEST_F(KLineTabRequestsTest, AChainEndingOnListsEmptiedByAStreamResetAsksAgain)
{
    OpenTab();
    HoldDayLists(40);
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
    Frames(1);
    ASSERT_TRUE(tab->rebuildRequested);
    // The page frame's stream reset empties the stock's lists before the rebuild.
    hub().dayKLineList.Clear();
    Frames(1);
    EXPECT_TRUE(tab->bars.empty());
    EXPECT_TRUE(TabSent().empty());
    int asked = 0;
    for (int i = 0; i < 120 && asked == 0; ++i) {
        Frames(1);
        asked = Count(TabSent(), "BU1-10001a/2330/999");
    }
    EXPECT_EQ(asked, 1) << "the day list is asked for again within two seconds";
}

TEST_F(KLineTabRequestsTest, DayListCountsAsHeldFromThirtyOneRecordsOfTheShownStock)
{
    const struct {
        int records;
        const char* key;
        bool requested;
    } cases[] = { { 30, "2330", true }, { 31, "2330", false }, { 40, "2317", true } };
    OpenTab();
    for (const auto& c : cases) {
        HoldDayLists();
        FillDays(c.records, c.key);
        tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
        Frames(1);
        EXPECT_EQ(Count(TabSent(), "BU1-10001a/2330"), c.requested ? 1 : 0) << c.records << " " << c.key;
    }
}

TEST_F(KLineTabRequestsTest, ChipsOfAnotherStockAreFetchedAgain)
{
    OpenTab();
    HoldDayLists();
    SetKey(hub().corporateLists[0], "2317");
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
    Frames(1);
    const auto sent = TabSent();
    EXPECT_EQ(Count(sent, "BU1-10002a/2330"), 1);
    EXPECT_FALSE(tab->rebuildRequested);
}

TEST_F(KLineTabRequestsTest, AStageWithoutAnAnswerIsAskedAgainAfterAWaitAndAnAnsweredOneIsNot)
{
    OpenTab();
    Frames(1);
    ASSERT_EQ(Count(TabSent(), "BU1-10001a/2330/999"), 1);
    // The answer never comes (refused, lost or come while the tab was hidden).
    Frames(1, 9000);
    EXPECT_TRUE(TabSent().empty()) << "not before the wait is over";
    Frames(1, 1500);
    EXPECT_EQ(Count(TabSent(), "BU1-10001a/2330/999"), 1) << "asked again";
    // Answered: the chain goes on and the answered stage stays quiet.
    FillDays(40);
    Event(EventKLineReady, 0, 1);
    Frames(1);
    ASSERT_EQ(Count(TabSent(), "BU1-10001a/Y9999/999"), 1);
    Frames(1, 10500);
    const auto sent = TabSent();
    EXPECT_EQ(Count(sent, "BU1-10001a/2330/"), 0);
    EXPECT_EQ(Count(sent, "BU1-10001a/Y9999/999"), 1) << "the unanswered index stage asks again";
}

TEST_F(KLineTabRequestsTest, TheIndexAnswerOfAnotherScreenThatKeyedTheSharedListForItsSymbolIsNotTakenForTheTabs)
{
    OpenTab();
    Frames(1);
    TabSent();
    Event(EventKLineReady, 0, 1);
    Frames(1);
    ASSERT_EQ(Count(TabSent(), "BU1-10001a/Y9999/999"), 1);
    auto& index = hub().marketKLineLists[0];
    ASSERT_TRUE(KeyIs(index, "Y9999"));
    // The market overview keys the index day list for its own symbol and asks: the tab's answer
    // will be refused, and the overview's comes.
    SetKey(index, "001");
    Event(EventMarketKLineReady, 0, 1);
    Frames(1);
    auto sent = TabSent();
    EXPECT_EQ(Count(sent, "BU1-10001a/Y9999/999"), 1) << "the index is asked for again";
    EXPECT_EQ(Count(sent, "BU1-10021a/"), 0) << "the chain waits for the index";
    EXPECT_TRUE(KeyIs(index, "Y9999"));
    // Its own answer goes on with the chain.
    Event(EventMarketKLineReady, 0, 1);
    Frames(1);
    sent = TabSent();
    EXPECT_EQ(Count(sent, "BU1-10021a/2330/999"), 1);
    EXPECT_EQ(Count(sent, "BU1-10001a/Y9999/"), 0);
}

TEST_F(KLineTabRequestsTest, AnExpiredTokenIsRenewedOnceAndTheChainRestartsWithTheNewOne)
{
    OpenTab();
    Frames(1);
    TabSent();
    // The K-line reply refused: a new token is asked for at once.
    connection.sent.clear();
    Event(EventKLineReady, 401, 1);
    EXPECT_EQ(TakeSent("auth").size(), 1u);
    EXPECT_LE(tab->Countdown(AnalyseKUI::MarketDayKStage), 0.0f);
    // The indicator reply refused meanwhile waits for the same new token.
    Event(EventIndicatorDataReady, 401);
    EXPECT_TRUE(TakeSent("auth").empty());
    EXPECT_LE(tab->Countdown(AnalyseKUI::DayPriceVolumeStage), 0.0f);
    // The new token restarts the chain from its first stage.
    hub().marketDataToken.Set("renewed");
    Event(EventAuthTokenReady, 0);
    Frames(1);
    EXPECT_EQ(Count(TabSent(), "BU1-10001a/2330"), 1);
}

TEST_F(KLineTabRequestsTest, AFailedStageIsShownAndTriedAgainLater)
{
    OpenTab();
    Event(EventCorporateDataReady, 500);
    EXPECT_FLOAT_EQ(tab->Countdown(AnalyseKUI::CorporateStage), RetryPause::kFirst);
    EXPECT_LE(tab->Countdown(AnalyseKUI::IndicatorStage), 0.0f);
    HoldDayLists();
    SetKey(hub().corporateLists[0], "2317");
    connection.sent.clear();
    Frames(400);
    EXPECT_EQ(Count(TabSent(), "BU1-10002a/2330"), 1);
}

TEST_F(KLineTabRequestsTest, MinuteHistoryRefreshesEveryFifteenSecondsOfTheSessionUntil1331)
{
    OpenTab();
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Min5));
    const struct {
        int hour, minute;
        bool refreshed;
    } cases[] = { { 9, 0, true }, { 13, 31, true }, { 13, 32, false }, { 8, 59, true } };
    for (const auto& c : cases) {
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        TabSent();
        tab->MinutePoll(AnalyseKUI::Min5).Start(0.001f);
        Frames(1);
        // Answered, so that the next case's request is not one for bars still on their way.
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            if (request->url.find("mkHistory/5/2330") != std::string::npos)
                connection.Answer(*request, R"({"data":[]})");
        }
        const auto sent = TabSent();
        EXPECT_EQ(Count(sent, "mkHistory/5/2330"), 1) << c.hour << ":" << c.minute;
        // Only the shown period's history is asked for.
        EXPECT_EQ(Count(sent, "mkHistory/1/"), 0);
        EXPECT_EQ(tab->MinutePoll(AnalyseKUI::Min5).Countdown() > 14.0f, c.refreshed) << c.hour << ":" << c.minute;
    }
}

TEST_F(KLineTabRequestsTest, MinuteErrorRetriesTheHistoryAndHiddenTabsIgnoreReplies)
{
    OpenTab();
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Min1));
    for (int k = 0; k < 6; ++k)
        tab->MinutePoll(k).Stop();
    Event(EventMinuteKLineHistoryReady, 9050, 1);
    EXPECT_FLOAT_EQ(tab->MinutePoll(AnalyseKUI::Min1).Countdown(), RetryPause::kFirst) << "asked again after a pause";
    tab->SetVisible(false);
    tab->MinutePoll(AnalyseKUI::Min1).Stop();
    Event(EventMinuteKLineHistoryReady, 0, 1);
    Event(EventMinuteKLineHistoryReady, 9050, 1);
    EXPECT_FALSE(tab->rebuildRequested);
    EXPECT_FLOAT_EQ(tab->MinutePoll(AnalyseKUI::Min1).Countdown(), 0.0f);
}

TEST_F(KLineTabRequestsTest, PriceVolumeDateFallsBackToTodayWithoutATradingDate)
{
    OpenTab();
    HoldDayLists();
    hub().dayPriceVolumeList.Clear();
    frame->matchTime.clear();
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
    Frames(1);
    EXPECT_EQ(Count(TabSent(), "priceVolumeSum/2330/" + GetTaiwanDateString() + "/"), 1);
}

TEST_F(KLineTabRequestsTest, AStageThatKeepsFailingShowsItsErrorOnce)
{
    OpenTab();
    Frames(1);
    ASSERT_EQ(Count(TabSent(), "BU1-10001a/2330/999"), 1);
    // The error box the tab shows its errors in (its own, or the page frame's it was made with).
    const auto boxShown = [&] {
        for (UI* screen : { static_cast<UI*>(tab), static_cast<UI*>(frame) }) {
            auto* box = dynamic_cast<MessageBoxUI*>(screen->GetCreateContext().messageBox);
            if (box && box->IsVisible())
                return true;
        }
        return false;
    };
    Event(EventKLineReady, 9050, 1);
    Frames(2);
    EXPECT_TRUE(boxShown()) << "the first failure is shown";
    Post(3);
    Frames(20);
    ASSERT_FALSE(boxShown());
    // Tried again every 5 s, failing again: no new box each time.
    for (int round = 0; round < 3; ++round) {
        Frames(1, 5100);
        EXPECT_EQ(Count(TabSent(), "BU1-10001a/2330/999"), 1) << round;
        Event(EventKLineReady, 9050, 1);
        Frames(2);
        EXPECT_FALSE(boxShown()) << round;
    }
    // Once it has worked, a later failure is news again.
    Event(EventKLineReady, 0, 1);
    Frames(1);
    TabSent();
    tab->Countdown(AnalyseKUI::DayKStage) = 0.01f;
    Frames(1);
    Event(EventKLineReady, 9050, 1);
    Frames(2);
    EXPECT_TRUE(boxShown());
}

// A period chosen for the open stock: its first request goes on the next frame (a minute period's
// too, not a tenth of a second later), and while the chain's answers are on their way the chart's
// notice says its bars are loading; once the last answer has come without bars it says the stock
// has none, and an answer that failed says so at once.
TEST_F(KLineTabRequestsTest, TheShownPeriodIsAskedAtOnceAndItsChartSaysLoadingUntilItsAnswersCome)
{
    struct Case {
        AnalyseKUI::Period period;
        const char* first;
        std::vector<std::pair<int, int>> answers; // event, sub; each arms the next request
    };
    const Case cases[] = {
        { AnalyseKUI::Day, "BU1-10001a/2330/999",
            { { EventKLineReady, 1 }, { EventMarketKLineReady, 1 }, { EventCandleDataReady, 1 }, { EventCorporateDataReady, 0 },
                { EventIndicatorDataReady, 0 }, { EventDayPriceVolumeReady, 0 }, { EventCalendarReady, 0 },
                { EventStockCalendar10033Ready, 0 }, { EventStockCalendar10034Ready, 0 } } },
        { AnalyseKUI::Week, "BU1-12181a/2330/999", { { EventKLineReady, 2 }, { EventMarketKLineReady, 2 }, { EventCandleDataReady, 2 } } },
        { AnalyseKUI::Min5, "mkHistory/5/2330", { { EventMinuteKLineHistoryReady, 5 } } },
        { AnalyseKUI::Min15, "mkHistory/15/2330", { { EventMinuteKLineHistoryReady, 5 }, { EventMinuteKLineHistoryReady, 15 } } },
    };
    ASSERT_NE(GetString(86), GetString(87)) << "the loading text is a text of its own";
    OpenTab();
    const auto notice = [&] {
        const auto* label = dynamic_cast<const VC_Label*>(tab->Control("NoDataLabel"));
        return label ? label->GetCaption() : std::string("no label");
    };
    // The stock's lists are answered for it, without bars.
    SetKey(hub().dayKLineList, "2330");
    SetKey(hub().weekKLineList, "2330");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        TabSent();
        tab->SelectPeriod(tab->PeriodButton(c.period));
        Frames(1);
        EXPECT_EQ(Count(TabSent(), c.first), 1) << "asked at once";
        EXPECT_EQ(notice(), GetString(86));
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            Event(c.answers[i].first, 0, c.answers[i].second);
            Frames(2);
            TabSent();
            ASSERT_TRUE(tab->bars.empty());
            EXPECT_EQ(notice(), GetString(i + 1 < c.answers.size() ? 86 : 87)) << "after answer " << i;
        }
    }
    // A failed answer ends the wait: the notice says no bars came.
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
    Frames(1);
    EXPECT_EQ(notice(), GetString(86));
    Event(EventKLineReady, 9050, 1);
    EXPECT_EQ(notice(), GetString(87));
    Post(3);
    Frames(20);
    // Without a stock there is nothing to load.
    frame->OpenSymbol({}, {});
    Frames(2);
    EXPECT_EQ(notice(), GetString(88));
}

} // namespace

namespace {

// A stage's request is out: neither a second answer of the stage before (the period pressed again
// while its first request was out) nor the late answers of the period before, and the rebuild they
// end in, send it again.
TEST_F(KLineTabRequestsTest, AStageWhoseRequestIsOutIsNotAskedAgainByOtherAnswers)
{
    OpenTab();
    Frames(1);
    ASSERT_EQ(Count(TabSent(), "BU1-10001a/2330/999"), 1);
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Day));
    Frames(1);
    ASSERT_EQ(Count(TabSent(), "BU1-10001a/2330/999"), 1) << "pressed again: the chain starts again";
    FillDays(40);
    Event(EventKLineReady, 0, 1);
    Frames(1);
    Event(EventKLineReady, 0, 1);
    Frames(1);
    EXPECT_EQ(Count(TabSent(), "BU1-10001a/Y9999/999"), 1) << "the index asked once for both answers";

    // Week pressed while the day chain's index answer is on its way; the week's answer is slow.
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Week));
    Frames(1);
    ASSERT_EQ(Count(TabSent(), "BU1-12181a/2330"), 1);
    int weeks = 0;
    const int dayAnswers[] = { EventMarketKLineReady, EventCandleDataReady, EventCorporateDataReady, EventIndicatorDataReady,
        EventDayPriceVolumeReady, EventCalendarReady, EventStockCalendar10033Ready, EventStockCalendar10034Ready };
    for (int id : dayAnswers) {
        Event(id, 0, 1);
        Frames(2);
        weeks += Count(TabSent(), "BU1-12181a/2330");
    }
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        weeks += Count(TabSent(), "BU1-12181a/2330");
    }
    EXPECT_EQ(weeks, 0) << "the week's own request is still out";
    EXPECT_TRUE(tab->bars.empty());
}

} // namespace
