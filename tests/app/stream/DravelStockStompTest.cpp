// The quote pools against the scripted broker: the subscribe answers and the frames behind them,
// the sharing out of symbols, resets, drops and the two pools on one hub record.
#include "net/StreamSession.h"
#include "Plinth/base/TaiwanClock.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/QuoteAge.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/support/StreamClientFixture.h"
#include "tests/support/TaiwanMoment.h"

using stream_test::TextMessage;
using stream_test::UiMessageLog;

namespace {

class DravelStockStompTest : public StreamClientFixture {
protected:
    void SetUp() override
    {
        StreamClientFixture::SetUp();
        DravelStockStomp::CreatePool();
        DravelCBStockStomp::CreatePool();
        SubscriptionHub::Instance().Clear();
        pump = [] {
            DravelStockStomp::TickPool(0);
            DravelCBStockStomp::TickPool(0);
        };
    }
    void TearDown() override
    {
        DravelStockStomp::DestroyPool();
        DravelCBStockStomp::DestroyPool();
        SubscriptionHub::Instance().Clear();
        StreamClientFixture::TearDown();
    }
    // A screen's per-frame subscribe until SUBSCRIBE goes out; the frames pass 0.06 s each.
    bool SubscribeUntilSent(const std::string& symbol, std::string& id)
    {
        return Until([] { DravelStockStomp::TickPool(0.06f); },
                     [&] { return !DravelStockStomp::SubscribeOnPool(symbol, id) && !id.empty(); });
    }

    UiMessageLog log;
};

} // namespace

TEST_F(DravelStockStompTest, SubscribesOnceAndThenAnswersFromTheSymbolSet)
{
    std::string id;
    ASSERT_TRUE(SubscribeUntilSent("2330", id));
    EXPECT_EQ(id, "sub-2330");
    EXPECT_EQ(NextEvent(), "open");
    EXPECT_EQ(NextEvent(), "connect market-token");
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/stock/2330");

    // Within the pause: refused, the id left as it was.
    std::string second = "kept";
    EXPECT_FALSE(DravelStockStomp::SubscribeOnPool("2317", second));
    EXPECT_EQ(second, "kept");
    DravelStockStomp::TickPool(0.06f);
    // Later: true with the id, and no frame.
    std::string again;
    EXPECT_TRUE(DravelStockStomp::SubscribeOnPool("2330", again));
    EXPECT_EQ(again, "sub-2330");
    EXPECT_FALSE(DravelStockStomp::SubscribeOnPool("2317", second));
    EXPECT_EQ(second, "sub-2317");
    EXPECT_EQ(NextEvent(), "subscribe sub-2317 /topic/stock/2317");
    EXPECT_FALSE(DravelStockStomp::SubscribeOnPool("", second));

    // The broker's greeting reaches the hub's record of the symbol, named by its id.
    std::size_t greetings = 0;
    ASSERT_TRUE(Until([] { DravelStockStomp::TickPool(0); }, [&] { return (greetings += log.Take().size()) >= 2; }));
    EXPECT_EQ(SubscriptionHub::Instance().GetOrCreateStock("2330").name, "sub-2330");

    // A reset forgets the symbols but keeps the connection: SUBSCRIBE goes out again on it.
    DravelStockStomp::ResetPool();
    DravelStockStomp::TickPool(0.06f);
    EXPECT_FALSE(DravelStockStomp::SubscribeOnPool("2330", id));
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/stock/2330");

    // Unsubscribing sends nothing and frees the place: the next subscribe sends again.
    DravelStockStomp::UnsubscribeSymbol("2330");
    DravelStockStomp::UnsubscribeSymbol("9999");
    DravelStockStomp::UnsubscribeSymbol("");
    DravelStockStomp::TickPool(0.06f);
    EXPECT_FALSE(DravelStockStomp::SubscribeOnPool("2330", id));
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/stock/2330");
}

TEST_F(DravelStockStompTest, TheThirtyFirstSymbolOpensTheSecondConnection)
{
    std::string id;
    for (int i = 0; i < 31; ++i) {
        const std::string symbol = std::to_string(1000 + i);
        id.clear();
        ASSERT_TRUE(SubscribeUntilSent(symbol, id)) << symbol;
    }
    int opens = 0;
    int subscribes = 0;
    for (std::string event; !(event = NextEvent(500)).empty();) {
        opens += event == "open";
        subscribes += event.starts_with("subscribe");
    }
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(subscribes, 31);
}

TEST_F(DravelStockStompTest, PoolDisconnectsAndDrops)
{
    DravelStockStomp::DisconnectPool(true);
    DravelCBStockStomp::DisconnectPool();
    EXPECT_EQ(log.Take(), (std::vector { stream_test::PostedMessage { EventStockStreamError, {}, 0, 0, -1 } }));

    // A dropped connection posts the error; the next tick empties the set, so the symbol is sent
    // again on a new connection.
    Settings::Instance().Set("stream.tuk.url", server->Secure("/stomp/0,0/drop" + tag));
    std::string id;
    ASSERT_TRUE(SubscribeUntilSent("2330", id));
    ASSERT_TRUE(Until([] { DravelStockStomp::TickPool(0.06f); }, [&] {
        for (const auto& message : log.Take())
            if (message.id == EventStockStreamError)
                return true;
        return false;
    }));
    Settings::Instance().Set("stream.tuk.url", server->Secure("/stomp/0,0/normal" + tag));
    DravelStockStomp::TickPool(2.0f); // past the wait before a new connection
    id.clear();
    ASSERT_TRUE(SubscribeUntilSent("2330", id));
}

TEST_F(DravelStockStompTest, BothPoolsFeedTheSameHubRecord)
{
    std::string id;
    ASSERT_TRUE(SubscribeUntilSent("2330", id));
    id.clear();
    ASSERT_TRUE(Until([] { DravelCBStockStomp::TickPool(0.06f); },
                      [&] { return !DravelCBStockStomp::SubscribeOnPool("2330", id) && !id.empty(); }));
    int greetings = 0;
    ASSERT_TRUE(Until(
        [] {
            DravelStockStomp::TickPool(0);
            DravelCBStockStomp::TickPool(0);
        },
        [&] {
            for (const auto& message : log.Take())
                greetings += message == TextMessage(EventStockStreamReady, "sub-2330", 1, -1);
            return greetings == 2;
        }));
    EXPECT_EQ(SubscriptionHub::Instance().Size(), 1u);
}

// A quote is one record whichever pool carries it: a screen's figure of it is old once every pool a
// screen holds it on has had it away longer than a reconnect takes, never while one of them carries it.
TEST_F(DravelStockStompTest, AQuoteIsOldOnceEveryPoolHoldingItHasHadItAway)
{
    DravelStockStomp::HoldSymbol("2330");
    ASSERT_TRUE(Until([] { DravelStockStomp::TickPool(0.06f); }, [] { return !DravelStockStomp::HeldId("2330").empty(); }));
    DravelStockStomp::TickPool(0.06f);

    // The bond pages' connection never comes up.
    Settings::Instance().Set("stream.tuk.url", server->Secure("/stomp/0,0/noconnected" + tag));
    DravelCBStockStomp::HoldSymbol("2330");
    DravelCBStockStomp::HoldSymbol("11281");
    for (int i = 0; i < 2; ++i) {
        DravelStockStomp::TickPool(6.0f);
        DravelCBStockStomp::TickPool(6.0f);
    }
    EXPECT_TRUE(quoteage::IsQuoteOld("11281")) << "held on the bond pool alone, away";
    EXPECT_FALSE(quoteage::IsQuoteOld("2330")) << "the stock quotes' pool carries it";
    DravelStockStomp::ReleaseSymbol("2330");
    EXPECT_TRUE(quoteage::IsQuoteOld("2330")) << "left on the bond pool alone, away";
    DravelCBStockStomp::ReleaseSymbol("2330");
    DravelCBStockStomp::ReleaseSymbol("11281");
    EXPECT_FALSE(quoteage::IsQuoteOld("11281")) << "held by nobody";
}

// A quote service whose connections run but carry nothing while the stock market trades is away
// once no stream of it (any stock's quote or book, any index) has spoken for longer than the rule
// allows on the market's clock: the service is judged, not one quiet stock. A message of any of
// them, or a moment outside the session, ends it.
TEST_F(DravelStockStompTest, AServiceThatCarriesNothingInTheSessionIsAwayHoweverItsConnectionsRun)
{
    bool trading = true;
    SetStreamSession({ [] { return std::string("market-token"); }, [] { return 0; }, [] { return std::string(); },
        [&trading] { return trading; } });
    TaiwanClock::Freeze(TaiwanMoment(10, 30));
    EXPECT_FALSE(quoteage::IsQuoteServiceSilent()) << "the count starts at the first moment judged";
    TaiwanClock::Advance(20);

    // The held symbol is carried, and the broker's greeting is a message of the service.
    DravelStockStomp::HoldSymbol("2330");
    ASSERT_TRUE(Until([] { DravelStockStomp::TickPool(0.06f); }, [&] { return !log.Take().empty(); }));
    EXPECT_FALSE(quoteage::IsQuoteOld("2330"));
    TaiwanClock::Advance(quoteage::kSilentSeconds - 5);
    EXPECT_FALSE(quoteage::IsQuoteOld("2330")) << "counted from the greeting";
    TaiwanClock::Advance(10);
    DravelStockStomp::TickPool(0.06f);
    EXPECT_EQ(DravelStockStomp::AwaySeconds("2330"), 0.0f) << "the connection carries it";
    EXPECT_TRUE(quoteage::IsQuoteOld("2330")) << "nothing carried for longer than the rule allows";

    quoteage::HeardFromQuoteService();
    EXPECT_FALSE(quoteage::IsQuoteOld("2330")) << "another stream of the service spoke";
    TaiwanClock::Advance(quoteage::kSilentSeconds + 1);
    EXPECT_TRUE(quoteage::IsQuoteOld("2330"));
    trading = false;
    EXPECT_FALSE(quoteage::IsQuoteOld("2330")) << "outside the session a quiet service has nothing to tell";
    trading = true;
    TaiwanClock::Advance(quoteage::kSilentSeconds);
    EXPECT_FALSE(quoteage::IsQuoteOld("2330")) << "the session's count starts anew";
    DravelStockStomp::ReleaseSymbol("2330");
    TaiwanClock::Advance(quoteage::kSilentSeconds + 1);
    EXPECT_FALSE(quoteage::IsQuoteOld("2330")) << "held by nobody";
    TaiwanClock::UseSystemClock();
}

TEST_F(DravelStockStompTest, HeldSymbolsAreSubscribedOnceUnsubscribedByTheLastReleaseAndRestoredAfterADrop)
{
    // The pool connects and subscribes by itself as it is ticked: no screen asks again.
    pump = [] { DravelStockStomp::TickPool(0.06f); };
    DravelStockStomp::HoldSymbol("2330");
    DravelStockStomp::HoldSymbol("2330");
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 2);
    EXPECT_EQ(NextEvent(), "open");
    EXPECT_EQ(NextEvent(), "connect market-token");
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/stock/2330");
    DravelStockStomp::HoldSymbol("2317");
    EXPECT_EQ(NextEvent(), "subscribe sub-2317 /topic/stock/2317");

    DravelStockStomp::ReleaseSymbol("2330");
    EXPECT_EQ(NextEvent(300), "") << "a holder is left";
    DravelStockStomp::ReleaseSymbol("2330");
    EXPECT_EQ(NextEvent(), "unsubscribe sub-2330");
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 0);

    // A plain caller's unsubscribe leaves a held symbol to its holders.
    DravelStockStomp::UnsubscribeSymbol("2317");
    std::string id;
    EXPECT_TRUE(Until([] { DravelStockStomp::TickPool(0.06f); }, [&] { return DravelStockStomp::SubscribeOnPool("2317", id); }));
    EXPECT_EQ(id, "sub-2317");

    // The connections go: the held symbol, and only it, is subscribed again on a new connection.
    DravelStockStomp::DisconnectPool(false);
    EXPECT_EQ(NextEvent(), "open");
    EXPECT_EQ(NextEvent(), "connect market-token");
    EXPECT_EQ(NextEvent(), "subscribe sub-2317 /topic/stock/2317");
    EXPECT_EQ(NextEvent(300), "");
    DravelStockStomp::ReleaseSymbol("2317");
    EXPECT_EQ(NextEvent(), "unsubscribe sub-2317");
}
