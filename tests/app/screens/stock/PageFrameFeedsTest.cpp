// The stock page frame's timed requests for the opened stock: edition 2's strategy-history chain
// in its order, restarted after errors and repeated in session, and the request countdowns of the
// update; the stream subscribed again after a silence, a drop or the daily reset.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "shell/RetryPause.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "shell/ShellEvents.h"
#include "stream/StreamEvents.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenSubscriptions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PageFrameFeeds : public PageFrameFixture {
protected:
    // The frame with 2330 open and its stream carried (the tests' pools carry nothing).
    void OpenCarried(int mode)
    {
        hub().productType = mode;
        PutQuote("2330", Trade("104.5"));
        OpenFrame();
        ASSERT_TRUE(frame->GetOpenedStock());
        frame->GetOpenedStock()->streamSymbol = "sub-2330";
        frame->GetOpenedStock()->updated = true;
    }
    std::size_t Sent(const std::string& inUrl) { return TakeSent(inUrl).size(); }
};

TEST_F(PageFrameFeeds, TheStrategyChainRunsFromJoker907ToLongShortEachStepArmedByTheReplyBefore)
{
    OpenCarried(2);
    Frames(1, 200);
    ASSERT_EQ(Sent("api/strategy/joker/history/2330/907"), 1u);
    // The chain keeps its histories for the opened stock only.
    EXPECT_EQ(hub().symbolSignalHistoryList.key, "2330");
    struct Step {
        int event;
        intptr_t sub;
        const char* next;
    } steps[] = {
        { EventTavJokerHistoryOfReady, 907, "api/strategy/joker/history/2330/908" },
        { EventTavJokerHistoryOfReady, 908, "api/strategy/joker/history/2330/909" },
        { EventTavJokerHistoryOfReady, 909, "api/strategy/joker/history/2330/910" },
        { EventTavJokerHistoryOfReady, 910, "api/strategy/history/2330/901" },
        { EventTavStrategyHistoryReady, 901, "api/strategy/history/2330/902" },
        { EventTavStrategyHistoryReady, 902, "api/cowbear/history/2330" },
        { EventTavCowbearHistoryReady, 0, "api/strategy/strategyLongShort/history/symbol/2330" },
    };
    for (const Step& step : steps) {
        Post(step.event, 0, step.sub);
        Frames(1);
        Frames(1, 200);
        EXPECT_EQ(Sent(step.next), 1u) << step.next;
    }
    Forget();
    Post(EventTavLongShortHistoryBySymbolReady, 0, 0);
    Frames(1);
    EXPECT_EQ(HeardIds(), (std::vector<int> { EventStrategyChainDone }));
}

// The daily reset takes the finished session's strategy signals away: the opened stock's histories
// are emptied, the tabs told at once, and the chain asks for the new day's, as for a stock opened
// then (a page kept open showed 鬼牌空 and 鬼牌回檔 under its waiting chart where a fresh one had none).
TEST_F(PageFrameFeeds, TheDailyResetEmptiesTheStrategyHistoriesAndAsksForThemAgain)
{
    OpenCarried(2);
    Frames(1, 200);
    ASSERT_EQ(Sent("api/strategy/joker/history/2330/907"), 1u);
    auto* signal = new GameCenter::StrategyHistory;
    signal->key = "202503121005";
    signal->id = "907";
    hub().symbolSignalHistoryList.PushBack(signal);
    // Through the rest of the chain, so that no step is left armed.
    for (const auto& [event, sub] : { std::pair { EventTavJokerHistoryOfReady, 907 }, { EventTavJokerHistoryOfReady, 908 },
             { EventTavJokerHistoryOfReady, 909 }, { EventTavJokerHistoryOfReady, 910 }, { EventTavStrategyHistoryReady, 901 },
             { EventTavStrategyHistoryReady, 902 }, { EventTavCowbearHistoryReady, 0 }, { EventTavLongShortHistoryBySymbolReady, 0 } }) {
        Post(event, 0, sub);
        Frames(1);
        Frames(1, 200);
    }
    TakeSent("api/");
    ASSERT_EQ(hub().symbolSignalHistoryList.Count(), 1);
    Forget();
    Post(EventDailyReset);
    Frames(1);
    EXPECT_EQ(hub().symbolSignalHistoryList.Count(), 0);
    const std::vector<int> heard = HeardIds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), EventStrategyChainDone), heard.end()) << "the tabs rebuild their tags";
    Frames(1, 200);
    EXPECT_EQ(Sent("api/strategy/joker/history/2330/907"), 1u);

    // Another edition runs no chain: the reset asks for none.
    hub().productType = 0;
    TakeSent("api/");
    Post(EventDailyReset);
    Frames(2, 200);
    EXPECT_EQ(Sent("joker/history"), 0u);
}

TEST_F(PageFrameFeeds, AFailedStepRestartsTheChainAndAnExpiredTokenIsRenewed)
{
    OpenCarried(2);
    Frames(1, 200);
    TakeSent("api/strategy/joker/history");
    Post(EventTavJokerHistoryOfReady, 500, 907);
    Frames(1);
    EXPECT_FLOAT_EQ(frame->GetStrategyCountdown(ViewPageframeUI::Joker908), 0);
    EXPECT_NEAR(frame->GetStrategyCountdown(ViewPageframeUI::Joker907), RetryPause::kFirst, 0.05f);
    Frames(2, 1000);
    EXPECT_EQ(Sent("api/strategy/joker/history/2330/907"), 1u);
    Post(EventTavJokerHistoryOfReady, 500, 907);
    Frames(1);
    EXPECT_NEAR(frame->GetStrategyCountdown(ViewPageframeUI::Joker907), 2 * RetryPause::kFirst, 0.05f) << "doubled";
    auto* box = frame->GetCreateContext().messageBox;
    EXPECT_TRUE(!box || !box->IsVisible()) << "a background reading raises no box";

    Post(EventTavCowbearHistoryReady, 401, 0);
    Frames(1);
    EXPECT_EQ(Sent("/auth"), 1u) << "a new strategy token";
    Post(EventTavTokenReady, 0, 0);
    Frames(10);
    EXPECT_EQ(Sent("api/strategy/joker/history/2330/907"), 1u) << "the chain starts again with the token";
}

TEST_F(PageFrameFeeds, Joker907IsAskedAgainEveryMinuteOnlyDuringTheSession)
{
    OpenCarried(2);
    Frames(1, 200);
    ASSERT_EQ(Sent("joker/history/2330/907"), 1u);
    EXPECT_NEAR(frame->GetStrategyCountdown(ViewPageframeUI::Joker907), 60.0f, 0.05f);
    Frames(61, 1000);
    EXPECT_EQ(Sent("joker/history/2330/907"), 1u);

    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    frame->OpenSymbol("2317", {});
    frame->GetOpenedStock()->streamSymbol = "sub-2317";
    frame->GetOpenedStock()->updated = true;
    PutQuote("2317", Trade("50"));
    frame->RefreshQuote();
    Frames(1, 200);
    EXPECT_EQ(Sent("joker/history/2317/907"), 1u);
    EXPECT_LE(frame->GetStrategyCountdown(ViewPageframeUI::Joker907), 0) << "idle after the session";
}

TEST_F(PageFrameFeeds, AStockOpenedBeforeTheOpenIsAskedAgainThroughTheSessionAndAfterTheReset)
{
    TaiwanClock::Freeze(TaiwanMoment(8, 50));
    OpenCarried(2);
    Frames(1, 200);
    ASSERT_EQ(Sent("joker/history/2330/907"), 1u) << "on opening";
    Frames(61, 1000);
    EXPECT_EQ(Sent("joker/history/2330/907"), 0u) << "the pre-open minutes ask nothing";
    EXPECT_GT(frame->GetStrategyCountdown(ViewPageframeUI::Joker907), 0) << "the poll waits for the session";

    // The reset at 09:00 starts the stock afresh, its chain with it; the session's minutes follow.
    TaiwanClock::Freeze(TaiwanMoment(9, 0));
    Post(EventDailyReset);
    Frames(1);
    frame->GetOpenedStock()->streamSymbol = "sub-2330";
    frame->GetOpenedStock()->updated = true;
    PutQuote("2330", Trade("104.5", "20250312090001"));
    frame->RefreshQuote();
    Frames(1, 200);
    EXPECT_EQ(Sent("joker/history/2330/907"), 1u) << "after the reset";
    TaiwanClock::Freeze(TaiwanMoment(9, 2));
    Frames(61, 1000);
    EXPECT_EQ(Sent("joker/history/2330/907"), 1u) << "a minute into the session";
}

TEST_F(PageFrameFeeds, TheOpenedStocksRequestsGoOutOnTheirCountdowns)
{
    OpenCarried(0);
    Frames(1, 200);
    // The minute bars, then every 15 s; the estimated volume every minute of the session.
    EXPECT_EQ(TakeAnswered("api/stock/mkHistory/1/2330"), 1u);
    EXPECT_EQ(Sent("api/strategy/estimate/volume"), 1u);
    EXPECT_EQ(Sent("largeTradingPower"), 0u) << "armed by the minute bars";
    Frames(15, 1000);
    EXPECT_EQ(TakeAnswered("api/stock/mkHistory/1/2330"), 1u);

    // Opened from the stock table, a quote message asks for the sell/buy volumes.
    frame->OpenSymbol("2317", {});
    frame->GetOpenedStock()->streamSymbol = "sub-2317";
    PutQuote("2317", Trade("50"));
    frame->RefreshQuote();
    connection.sent.clear();
    Post(EventStockStreamReady, 0, 1, "sub-2317");
    Frames(1, 200);
    EXPECT_EQ(Sent("api/stock/sellBuy/2317"), 1u);
    // Another symbol's message changes nothing.
    Post(EventStockStreamReady, 0, 1, "sub-2330");
    Frames(1, 200);
    EXPECT_EQ(Sent("api/stock/sellBuy"), 0u);
}

// After the session a stock the service has no bars for is not asked again every 15 s all night:
// the next ask is the session's. A refused reply is still asked again after its pause.
TEST_F(PageFrameFeeds, AMinuteReplyWithoutBarsIsAskedAgainOnlyInTheSession)
{
    struct Case {
        const char* symbol;
        int status; // 200: answered without bars
        std::size_t asksAfterTheClose;
    } const cases[] = {
        { "2330", 200, 0u },
        { "2317", 500, 4u },
    };
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    OpenCarried(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        TaiwanClock::Freeze(TaiwanMoment(14, 0));
        if (frame->GetOpenedStock()->symbol != c.symbol) {
            frame->OpenSymbol(c.symbol, {});
            frame->GetOpenedStock()->streamSymbol = std::string("sub-") + c.symbol;
            frame->GetOpenedStock()->updated = true;
        }
        const std::string path = std::string("api/stock/mkHistory/1/") + c.symbol;
        const auto answer = [&] {
            const std::vector<RefPtr<HTTPRequest>> asked = TakeSent(path);
            for (const RefPtr<HTTPRequest>& request : asked)
                connection.Answer(*request, c.status == 200 ? R"({"data":[]})" : "", c.status);
            return asked.size();
        };
        Frames(1, 200);
        ASSERT_EQ(answer(), 1u) << "on opening";
        Frames(1);
        std::size_t asks = 0;
        for (int round = 0; round < 4; ++round) {
            Frames(15, 1000);
            asks += answer();
            Frames(1);
        }
        EXPECT_EQ(asks, c.asksAfterTheClose);
        // The next session asks again.
        TaiwanClock::Freeze(TaiwanMoment(9, 5));
        Frames(16, 1000);
        EXPECT_EQ(answer(), 1u) << "in the session";
    }
}

TEST_F(PageFrameFeeds, TheStreamIsSubscribedAgainAfterSilenceADropOrTheDailyReset)
{
    OpenCarried(0);
    MyStockInfo* stock = frame->GetOpenedStock();
    stock->updated = false;
    Frames(9, 1000);
    EXPECT_EQ(stock->streamSymbol, "sub-2330");
    Frames(2, 1000);
    EXPECT_EQ(stock->streamSymbol, "") << "silent for more than 10 s";

    // A lost quote pool: the stream is taken again, and what the page shows stays as it is.
    stock->streamSymbol = "sub-2330";
    stock->updated = true;
    frame->minuteBars.resize(3);
    frame->minuteBarCountdown = 7.0f;
    const std::vector<std::string> line = ControlOf<VC_HTMLViewer>(*frame, "DescriptionViewer")->documentText;
    ASSERT_GE(line.size(), 3u);
    Post(EventStockStreamError);
    Frames(1);
    EXPECT_EQ(stock->streamSymbol, "");
    EXPECT_DOUBLE_EQ(stock->price, 104.5);
    EXPECT_EQ(ControlOf<VC_HTMLViewer>(*frame, "DescriptionViewer")->documentText, line) << "the quote line stays";
    EXPECT_EQ(frame->minuteBars.size(), 3u);
    EXPECT_GT(frame->minuteBarCountdown, 6.0f) << "the requests go on as they were";

    // The daily reset starts the stock afresh.
    stock->streamSymbol = "sub-2330";
    frame->ticksPending = true;
    Post(EventDailyReset);
    Frames(1);
    EXPECT_EQ(stock->streamSymbol, "");
    EXPECT_FALSE(frame->ticksPending);
    EXPECT_TRUE(frame->minuteBars.empty());
    EXPECT_TRUE(ArmedForTheNextFrame(frame->minuteBarCountdown));
}

TEST_F(PageFrameFeeds, WhileHiddenTheFrameTakesNoMessage)
{
    OpenCarried(0);
    frame->SetVisible(false);
    Post(EventMatchDetailsPending, 0, 0, "sub-2330");
    Post(EventStockGroupsSaved, 0, 0);
    Frames(1);
    EXPECT_FALSE(frame->ticksPending);
    EXPECT_EQ(Shown().tag, "");
    frame->SetVisible(true);
    // Shown again, the frame opens the group's first stock anew.
    Frames(2);
    ASSERT_TRUE(frame->GetOpenedStock());
    frame->GetOpenedStock()->streamSymbol = "sub-2330";
    PutQuote("2330", Trade("104.5"));
    SubscriptionHub::Instance().GetOrCreateStock("2330").SetPendingDetails(R"({"match":"104.5,3,3,100,20250312090000,104,105,1"})");
    Forget();
    Post(EventMatchDetailsPending, 0, 0, "sub-2330");
    Frames(1);
    // Seen and loaded within the frame: the whole day's ticks, and the tabs hear of them.
    EXPECT_FALSE(frame->ticksPending);
    EXPECT_TRUE(frame->ticksLoaded);
    EXPECT_FALSE(frame->quoteInvalid);
    EXPECT_EQ(HeardIds(), (std::vector<int> { EventTicksLoaded }));
}

TEST_F(PageFrameFeeds, OpeningAnotherStockLetsGoOfThePreviousStocksSignalTopic)
{
    OpenCarried(2);
    Frames(2, 200);
    const std::string first = "/topic/cowbear.2330";
    EXPECT_TRUE(frame->Subscriptions().Has(ScreenSubscriptions::Stream::LatestMessage, first));
    for (const char* symbol : { "2317", "2303", "2382" }) {
        PutQuote(symbol, Trade("50.5"));
        frame->OpenSymbol(symbol, {});
        ASSERT_TRUE(frame->GetOpenedStock());
        frame->GetOpenedStock()->streamSymbol = std::string("sub-") + symbol;
        frame->GetOpenedStock()->updated = true;
        Frames(2, 200);
        EXPECT_TRUE(frame->Subscriptions().Has(ScreenSubscriptions::Stream::LatestMessage, std::string("/topic/cowbear.") + symbol))
            << symbol;
    }
    EXPECT_FALSE(frame->Subscriptions().Has(ScreenSubscriptions::Stream::LatestMessage, first));
    EXPECT_FALSE(frame->Subscriptions().Has(ScreenSubscriptions::Stream::LatestMessage, "/topic/cowbear.2303"));
}

} // namespace
