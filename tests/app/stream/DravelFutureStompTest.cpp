// The futures pool: ten clients of thirty destinations, subscribing again with the stored id,
// routing by destination texts, and REST replies applied on the frame thread.
#include "stream/DravelFutureStomp.h"
#include "net/StreamSession.h"
#include "Plinth/base/TaiwanClock.h"
#include "stream/QuoteAge.h"
#include "stream/StreamEvents.h"
#include "tests/support/StreamClientFixture.h"
#include "tests/support/TaiwanMoment.h"

#include <algorithm>
#include <thread>

using stream_test::Body;
using stream_test::PostedMessage;
using stream_test::TextMessage;
using stream_test::UiMessageLog;

namespace {

class DravelFutureStompTest : public StreamClientFixture {
protected:
    void SetUp() override
    {
        StreamClientFixture::SetUp();
        DravelFutureStomp::CreatePool();
        pump = [] { DravelFutureStomp::TickPool(0); };
    }
    void TearDown() override
    {
        DravelFutureStomp::DestroyPool();
        StreamClientFixture::TearDown();
    }
    bool SubscribeUntilSent(const std::string& key, const std::string& destination, std::string& id)
    {
        id.clear();
        return Until([] { DravelFutureStomp::TickPool(0.06f); }, [&] {
            DravelFutureStomp::SubscribeOnPool(key, destination, id);
            return !id.empty();
        });
    }
    std::string NextSubscribe()
    {
        std::string event;
        do
            event = NextEvent();
        while (!event.empty() && !event.starts_with("subscribe"));
        return event;
    }

    UiMessageLog log;
};

} // namespace

TEST_F(DravelFutureStompTest, ADestinationHeldIsSubscribedAgainWithItsStoredId)
{
    std::string id;
    ASSERT_TRUE(SubscribeUntilSent("100001", "/topic/future/TXF", id));
    EXPECT_EQ(id, "sub-100001");
    EXPECT_EQ(NextSubscribe(), "subscribe sub-100001 /topic/future/TXF");
    for (const char* key : { "100001", "other" }) {
        DravelFutureStomp::TickPool(0.06f);
        id.clear();
        EXPECT_FALSE(DravelFutureStomp::SubscribeOnPool(key, "/topic/future/TXF", id));
        EXPECT_EQ(id, "sub-100001");
        EXPECT_EQ(NextSubscribe(), "subscribe sub-100001 /topic/future/TXF");
    }
    DravelFutureStomp::Unsubscribe("/topic/future/TXF");
    DravelFutureStomp::Unsubscribe("");
    EXPECT_EQ(NextEvent(), "unsubscribe sub-100001");
    DravelFutureStomp::TickPool(0.06f);
    EXPECT_FALSE(DravelFutureStomp::SubscribeOnPool("x", "/topic/future/TXF", id));
    EXPECT_EQ(NextSubscribe(), "subscribe sub-100001 /topic/future/TXF");
    // The greeting is routed to the record of its destination, which screens then find.
    ASSERT_TRUE(Until(pump, [] { return DravelFutureStomp::FindSubscription("/topic/future/TXF") != nullptr; }));
    EXPECT_EQ(DravelFutureStomp::FindSubscription("/topic/future/TXF")->name, "sub-100001");
}

TEST_F(DravelFutureStompTest, TenClientsOfThirtyDestinations)
{
    std::string id;
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(SubscribeUntilSent(std::to_string(i), "/topic/f" + std::to_string(i), id)) << i;
    int opens = 0;
    int subscribes = 0;
    for (std::string event; !(event = NextEvent(500)).empty();) {
        opens += event == "open";
        subscribes += event.starts_with("subscribe");
    }
    EXPECT_EQ(opens, 10);
    EXPECT_EQ(subscribes, 300);
    DravelFutureStomp::TickPool(0.06f);
    id.clear();
    EXPECT_FALSE(DravelFutureStomp::SubscribeOnPool("300", "/topic/f300", id));
    EXPECT_EQ(id, "");
}

TEST_F(DravelFutureStompTest, RoutesByDestinationTexts)
{
    DravelFutureStomp client;
    const std::string quote = Body(R"({"match":"20000,1,1,19990,20250312100000,19999,20001","seq":3,"spread":"5"})");
    const std::string history = R"({"match":["20000,1,1,19990,20250312090000,19999,20001,1"]})";
    struct Case {
        std::string destination;
        std::string body;
        int event;
        intptr_t b;
        bool pendingDetails;
    } cases[] = {
        { GetString(3012), Body(R"([{"date":"20250312","hhmm":"0900","close":"1"}])"), EventFuture3012Ready, 0, false },
        { GetString(3019), quote, EventFuture3012Ready, 0, false },
        { GetString(3112) + "CDF", quote, EventFuture3112Ready, 0, false },
        { GetString(3013) + "5", history, EventFutureHistoryReady, 5, true },
        { GetString(3013) + "x", history, EventFutureHistoryReady, 0, true },
        { GetString(3009), quote, EventFutureMessageReady, 0, false },
    };
    for (const Case& c : cases) {
        client.DispatchOnClient("sub-k", c.destination, c.body, 4);
        const SubscribedFuture* record = client.FindOwnSubscription(c.destination);
        ASSERT_NE(record, nullptr) << c.destination;
        EXPECT_EQ(record->name, "sub-k");
        EXPECT_EQ(!record->pendingDetails.empty(), c.pendingDetails) << c.destination;
        EXPECT_TRUE(record->lastParseResult || c.pendingDetails) << c.destination;
        EXPECT_EQ(log.Take(), (std::vector { TextMessage(c.event, "sub-k", c.b, 4) })) << c.destination;
    }
    // A MESSAGE for a destination no pooled client holds is dropped.
    client.OnMessage("sub-k", "/topic/nobody", quote);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(DravelFutureStompTest, RestRepliesAreAppliedOnTheFrameThread)
{
    std::string id;
    ASSERT_TRUE(SubscribeUntilSent("100001", GetString(3009), id));
    // From the worker: nothing happens until the pool is ticked.
    std::thread worker([] {
        DravelFutureStomp::Dispatch("sub-100001", GetString(3009), R"({"match":["20000,1,1,19990,20250312090000,19999,20001,1"]})", 7);
        DravelFutureStomp::Dispatch("sub-100101", "/topic/elsewhere", Body(R"({"spread":"2"})"), 7);
    });
    worker.join();
    std::vector<PostedMessage> posted;
    for (const PostedMessage& message : log.Take())
        EXPECT_NE(message.windowId, 7);
    DravelFutureStomp::TickPool(0);
    for (const PostedMessage& message : log.Take())
        if (message.windowId == 7)
            posted.push_back(message);
    EXPECT_EQ(posted, (std::vector { TextMessage(EventFutureDetailsReady, "sub-100001", 0, 7),
                                     TextMessage(EventFutureMessageReady, "sub-100101", 0, 7) }));
    SubscribedFuture* details = DravelFutureStomp::FindSubscription(GetString(3009));
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->pendingDetails.empty());
    details->ProcessPending();
    EXPECT_EQ(details->tickRows.size(), 1u);
    // The reply of a destination no client held went to the first client with room, which does not
    // hold it: screens do not find it through the pool.
    EXPECT_EQ(DravelFutureStomp::FindSubscription("/topic/elsewhere"), nullptr);

    DravelFutureStomp::ResetPool();
    EXPECT_EQ(DravelFutureStomp::FindSubscription(GetString(3009)), nullptr);
    DravelFutureStomp::DisconnectPool(true);
    EXPECT_EQ(log.Take(), (std::vector { PostedMessage { EventFutureStreamError, {}, 0, 0, -1 } }));
}

TEST_F(DravelFutureStompTest, AHeldBacklogDestinationSubscribedAgainWaitsForItsRefill)
{
    const std::string ticks = GetString(3009);
    const std::string bars = GetString(3012);
    const std::string quote = "/topic/future/CDF";
    const auto delivered = [&] {
        return DravelFutureStomp::FindSubscription(ticks) && DravelFutureStomp::FindSubscription(bars)
            && DravelFutureStomp::FindSubscription(quote);
    };
    // The clients pause between their frames: the ticks let time pass.
    const auto tick = [] { DravelFutureStomp::TickPool(0.06f); };
    for (const std::string& destination : { ticks, bars, quote })
        DravelFutureStomp::HoldDestination("k" + destination, destination);
    ASSERT_TRUE(Until(tick, delivered));
    EXPECT_FALSE(DravelFutureStomp::HasGap(ticks)) << "a first subscription misses nothing";

    // The connection goes: the records stay shown through the outage, each the same record, and
    // the pool subscribes every held destination again; those whose records keep a backlog (ticks
    // and bars) wait for it; a quote is replaced by its next message.
    const SubscribedFuture* shown[] = { DravelFutureStomp::FindSubscription(ticks), DravelFutureStomp::FindSubscription(bars),
        DravelFutureStomp::FindSubscription(quote) };
    const std::string shownName = shown[0]->name;
    log.Take();
    DravelFutureStomp::DisconnectPool(false);
    EXPECT_EQ(DravelFutureStomp::FindSubscription(ticks), shown[0]);
    EXPECT_EQ(DravelFutureStomp::FindSubscription(bars), shown[1]);
    EXPECT_EQ(DravelFutureStomp::FindSubscription(quote), shown[2]);
    EXPECT_EQ(DravelFutureStomp::FindSubscription(ticks)->name, shownName);
    ASSERT_TRUE(Until(tick, [&] { return DravelFutureStomp::HasGap(ticks) && DravelFutureStomp::HasGap(bars); }));
    EXPECT_FALSE(DravelFutureStomp::HasGap(quote));

    // Once the restored streams deliver, the refills are due, each handed out once, and again
    // when left unanswered; the records the screens showed take the new messages.
    std::size_t redelivered = 0;
    ASSERT_TRUE(Until(tick, [&] {
        for (const PostedMessage& message : log.Take())
            redelivered += message.id == EventFutureMessageReady || message.id == EventFuture3012Ready;
        return redelivered >= 3;
    }));
    EXPECT_EQ(DravelFutureStomp::FindSubscription(ticks), shown[0]);
    EXPECT_EQ(DravelFutureStomp::FindSubscription(bars), shown[1]);
    EXPECT_EQ(DravelFutureStomp::TakeDueRefills(0), (std::vector<std::string> { ticks, bars }));
    EXPECT_TRUE(DravelFutureStomp::TakeDueRefills(1).empty());
    EXPECT_EQ(DravelFutureStomp::TakeDueRefills(DravelFutureStomp::RefillRetry), (std::vector<std::string> { ticks, bars }));

    // The backlogs end the gaps: the bars as a bare array, each minute once, under the record's name.
    const std::string name = DravelFutureStomp::FindSubscription(bars)->name;
    DravelFutureStomp::Dispatch({}, bars,
        R"([{"date":"20250312","hhmm":"0901","close":"2"},{"date":"20250312","hhmm":"0902","close":"3"},{"date":"20250312","hhmm":"0902","close":"4"}])",
        -1);
    DravelFutureStomp::Dispatch("sub-100001", ticks, R"({"match":["20000,1,1,19990,20250312090000,19999,20001,1"]})", -1);
    log.Take();
    DravelFutureStomp::TickPool(0);
    EXPECT_FALSE(DravelFutureStomp::HasGap(ticks));
    EXPECT_FALSE(DravelFutureStomp::HasGap(bars));
    const SubscribedFuture* barRecord = DravelFutureStomp::FindSubscription(bars);
    ASSERT_NE(barRecord, nullptr);
    EXPECT_EQ(barRecord->name, name);
    EXPECT_EQ(std::count_if(barRecord->kbarRows.begin(), barRecord->kbarRows.end(), [](const FutureKBar& bar) { return bar.hhmm == "0902"; }), 1);
    EXPECT_FALSE(DravelFutureStomp::FindSubscription(ticks)->pendingDetails.empty());
    const std::vector<PostedMessage> posted = log.Take();
    EXPECT_NE(std::find(posted.begin(), posted.end(), TextMessage(EventFuture3012Ready, name, 0, -1)), posted.end());
    EXPECT_NE(std::find(posted.begin(), posted.end(), TextMessage(EventFutureDetailsReady, "sub-100001", 0, -1)), posted.end());

    // A stream that stays silent: the refill is due after the wait all the same.
    DravelFutureStomp::MarkGap(ticks);
    DravelFutureStomp::MarkGap(quote);
    EXPECT_FALSE(DravelFutureStomp::HasGap(quote));
    EXPECT_TRUE(DravelFutureStomp::TakeDueRefills(1).empty());
    EXPECT_EQ(DravelFutureStomp::TakeDueRefills(DravelFutureStomp::RefillWait), std::vector<std::string> { ticks });

    // A gap whose destination nobody holds any longer is forgotten.
    DravelFutureStomp::ReleaseDestination(ticks);
    EXPECT_TRUE(DravelFutureStomp::TakeDueRefills(DravelFutureStomp::RefillRetry).empty());
    EXPECT_FALSE(DravelFutureStomp::HasGap(ticks));
}

// A record kept from one session into the next (the night page across 15:00) begins anew at the
// new session's first trade or bar, and the trades and bars of the new session sent before it are
// asked for as after a reconnect; the session's own next trade asks for nothing.
TEST_F(DravelFutureStompTest, ANewSessionInAKeptRecordAsksForTheSessionsBacklog)
{
    const std::string ticks = GetString(3016);
    const std::string bars = GetString(3019);
    const auto quote = [](const char* time, int seq) {
        return Body(std::string(R"({"tradingSession":2,"seq":)") + std::to_string(seq) + R"(,"match":"22000,1,1,22000,)"
            + time + R"(,21999,22001"})");
    };
    const auto bar = [](const char* date, const char* hhmm) {
        return Body(std::string(R"([{"date":")") + date + R"(","hhmm":")" + hhmm + R"(","close":"22000"}])");
    };
    DravelFutureStomp client;
    TaiwanClock::Freeze(stream_test::TradingMorningUtc + 4 * 3600 + 29 * 60); // 14:59
    client.DispatchOnClient("sub-n", ticks, quote("20250312050000", 900), -1);
    SubscribedFuture* record = client.FindOwnSubscription(ticks);
    ASSERT_NE(record, nullptr);
    record->ProcessPending();
    client.DispatchOnClient("sub-n", ticks, quote("20250312050000", 901), -1);
    client.DispatchOnClient("sub-b", bars, bar("20250312", "0500"), -1);
    ASSERT_EQ(record->tickRows.size(), 1u);
    EXPECT_FALSE(DravelFutureStomp::HasGap(ticks));
    EXPECT_FALSE(DravelFutureStomp::HasGap(bars));

    TaiwanClock::Freeze(stream_test::TradingMorningUtc + 4 * 3600 + 31 * 60); // 15:01
    client.DispatchOnClient("sub-n", ticks, quote("20250312150000", 1), -1);
    client.DispatchOnClient("sub-b", bars, bar("20250312", "1500"), -1);
    TaiwanClock::UseSystemClock();
    ASSERT_EQ(record->tickRows.size(), 1u);
    EXPECT_EQ(record->tickRows[0].timeText, "2025/03/12 15:00:00");
    ASSERT_EQ(client.FindOwnSubscription(bars)->kbarRows.size(), 1u);
    EXPECT_EQ(client.FindOwnSubscription(bars)->kbarRows[0].hhmm, "1500");
    EXPECT_TRUE(DravelFutureStomp::HasGap(ticks));
    EXPECT_TRUE(DravelFutureStomp::HasGap(bars));
}

// Two screens hold one destination under their own keys: it is subscribed once, under the first
// one's id, and its messages are of it for either screen, by that id only.
TEST_F(DravelFutureStompTest, AMessageIsOfItsDestinationUnderTheIdItWasFirstTakenWith)
{
    const std::string quote = "/topic/future/CDF";
    DravelFutureStomp::HoldDestination("first", quote);
    DravelFutureStomp::HoldDestination("second", quote);
    ASSERT_TRUE(Until([] { DravelFutureStomp::TickPool(0.06f); },
        [&] { return DravelFutureStomp::FindSubscription(quote) != nullptr; }));
    EXPECT_TRUE(DravelFutureStomp::IsMessageOf(quote, "sub-first"));
    EXPECT_FALSE(DravelFutureStomp::IsMessageOf(quote, "sub-second")) << "no message carries the later key's id";
    EXPECT_FALSE(DravelFutureStomp::IsMessageOf("/topic/future/GTF", "sub-first")) << "another destination";
    EXPECT_FALSE(DravelFutureStomp::IsMessageOf(quote, ""));
    DravelFutureStomp::ReleaseDestination(quote);
    DravelFutureStomp::ReleaseDestination(quote);
}

// A futures service whose connections run but carry nothing while the index future trades is away
// once no destination of it has spoken for longer than the rule allows on the market's clock: the
// connection is judged by the index future, which speaks every few seconds of its sessions, not by
// a quiet stock future. A message of any destination, or a moment outside the sessions, ends it.
TEST_F(DravelFutureStompTest, AServiceThatCarriesNothingInTheSessionIsAwayHoweverItsConnectionsRun)
{
    bool trading = true;
    StreamSession session;
    session.marketDataToken = [] { return std::string("market-token"); };
    session.futuresSessionTrades = [&trading] { return trading; };
    SetStreamSession(std::move(session));
    TaiwanClock::Freeze(TaiwanMoment(10, 30));
    const std::string txf = "/topic/future/TXF", stockFuture = "/topic/future/CDF";

    DravelFutureStomp::HoldDestination("200001", stockFuture);
    ASSERT_TRUE(Until([] { DravelFutureStomp::TickPool(0.06f); },
        [&] { return DravelFutureStomp::FindSubscription(stockFuture) != nullptr; }));
    TaiwanClock::Advance(quoteage::kSilentSeconds * 3);
    EXPECT_FALSE(quoteage::IsFutureOld(stockFuture)) << "a quiet stock future alone is not the service's silence";

    DravelFutureStomp::HoldDestination("100001", txf);
    ASSERT_TRUE(Until([] { DravelFutureStomp::TickPool(0.06f); },
        [&] { return DravelFutureStomp::FindSubscription(txf) != nullptr; }));
    EXPECT_FALSE(quoteage::IsFutureOld(txf)) << "counted from the index future's greeting";
    TaiwanClock::Advance(quoteage::kSilentSeconds - 5);
    EXPECT_FALSE(quoteage::IsFutureOld(txf));
    TaiwanClock::Advance(10);
    DravelFutureStomp::TickPool(0.06f);
    EXPECT_EQ(DravelFutureStomp::AwaySeconds(txf), 0.0f) << "the connection carries it";
    EXPECT_TRUE(quoteage::IsFutureOld(txf)) << "nothing carried for longer than the rule allows";
    EXPECT_TRUE(quoteage::IsFutureOld(stockFuture)) << "every future of the service is away with it";

    quoteage::HeardFromFuturesService();
    EXPECT_FALSE(quoteage::IsFutureOld(stockFuture)) << "another destination of the service spoke";
    TaiwanClock::Advance(quoteage::kSilentSeconds + 1);
    EXPECT_TRUE(quoteage::IsFutureOld(txf));
    trading = false;
    EXPECT_FALSE(quoteage::IsFutureOld(txf)) << "outside the sessions a quiet service has nothing to tell";
    trading = true;
    TaiwanClock::Advance(quoteage::kSilentSeconds);
    EXPECT_FALSE(quoteage::IsFutureOld(txf)) << "the session's count starts anew";
    DravelFutureStomp::ReleaseDestination(txf);
    TaiwanClock::Advance(quoteage::kSilentSeconds + 1);
    EXPECT_FALSE(quoteage::IsFutureOld(stockFuture)) << "the index future held by nobody";
    DravelFutureStomp::ReleaseDestination(stockFuture);
    TaiwanClock::UseSystemClock();
}
