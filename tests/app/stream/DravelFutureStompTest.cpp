// The futures pool: ten clients of thirty destinations, subscribing again with the stored id,
// routing by destination texts, and REST replies applied on the frame thread.
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "tests/support/StreamClientFixture.h"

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
