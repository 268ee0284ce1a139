// The matching and sell/buy clients: one destination for every symbol, ids per symbol, the pause
// a message on the destination ends, the content handed to the hub, and drops.
#include "stream/DravelStockMatchingStomp.h"
#include "stream/DravelStockSellBuyStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/support/StreamClientFixture.h"

using stream_test::Body;
using stream_test::PostedMessage;
using stream_test::TextMessage;
using stream_test::UiMessageLog;

namespace {

// Checks two singleton stream clients: the first and last tests take them through connecting and
// subscribing, while the middle one calls OnMessage directly and needs no connection. The clients
// and the hub outlive a single test, so SetUp empties the hub and TearDown disconnects both
// clients before the base fixture is torn down. Outcomes are read from the events the fixture
// hands out, the messages gathered in log, and the hub's records.
class StockTopicStompTest : public StreamClientFixture {
protected:
    void SetUp() override
    {
        StreamClientFixture::SetUp();
        SubscriptionHub::Instance().Clear();
        // Zero elapsed time moves the connection along without using up the send pause.
        pump = [] { DravelStockMatchingStomp::Instance().Tick(0); };
    }
    void TearDown() override
    {
        DravelStockMatchingStomp::DisconnectInstance();
        DravelStockSellBuyStomp::DisconnectInstance();
        SubscriptionHub::Instance().Clear();
        StreamClientFixture::TearDown();
    }

    UiMessageLog log;
};

} // namespace

TEST_F(StockTopicStompTest, EverySymbolGoesToTheOneDestinationUnderItsOwnId)
{
    DravelStockMatchingStomp& matching = DravelStockMatchingStomp::Instance();
    std::string id = "kept";
    // Subscribe sits inside the condition so that it is retried until the connection is ready. It
    // answers false even in the round that sends the frame, so the busy flag is what shows that it
    // went out.
    ASSERT_TRUE(Until([&] { matching.Tick(0); }, [&] { return !matching.Subscribe("2330", id) && matching.IsSendBusy(); }));
    EXPECT_EQ(id, "kept"); // the first answer carries no id
    // Asked during the pause, 2317 is refused and has to be asked for again once the pause ends.
    EXPECT_FALSE(matching.Subscribe("2317", id));
    EXPECT_EQ(NextEvent(), "open");
    EXPECT_EQ(NextEvent(), "connect market-token");
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/matchDetails");
    // The broker's greeting on the destination ends the pause at once, with no time passing.
    ASSERT_TRUE(Until([&] { matching.Tick(0); }, [&] { return !matching.IsSendBusy(); }));
    EXPECT_FALSE(matching.Subscribe("2317", id));
    EXPECT_EQ(NextEvent(), "subscribe sub-2317 /topic/matchDetails");
    matching.Tick(0.06f);
    EXPECT_TRUE(matching.Subscribe("2330", id));
    EXPECT_EQ(id, "sub-2330");
    // The greeting is no JSON body: nothing reached the hub.
    EXPECT_EQ(SubscriptionHub::Instance().Size(), 0u);
}

TEST_F(StockTopicStompTest, ContentOfTheDestinationReachesTheHub)
{
    struct Case {
        int destinationId;
        TukStompClient& client;
        int event;
    } cases[] = {
        { 4103, DravelStockMatchingStomp::Instance(), EventMatchDetailsPending },
        { 4111, DravelStockSellBuyStomp::Instance(), EventSellBuyStreamReady },
    };
    const std::string content = R"({"symbol":"6488","sell":"3","buy":"4","total":"7","match":[]})";
    for (const Case& c : cases) {
        SubscriptionHub::Instance().Clear();
        // Of these four calls just the first may post: the second has a foreign destination, the
        // third is JSON without a content member, and the last is no JSON.
        c.client.OnMessage("sub-6488", GetString(c.destinationId), Body(content));
        c.client.OnMessage("sub-6488", "/topic/other", Body(content));
        c.client.OnMessage("sub-6488", GetString(c.destinationId), R"({"symbol":"6488"})");
        c.client.OnMessage("sub-6488", GetString(c.destinationId), "not json");
        EXPECT_EQ(log.Take(), (std::vector { TextMessage(c.event, "sub-6488", 0, -1) })) << c.destinationId;
    }
    // The hub is emptied before each case, so this record comes from the last client in the table.
    EXPECT_EQ(SubscriptionHub::Instance().GetOrCreateStock("6488").total, "7");
}

TEST_F(StockTopicStompTest, ADropForgetsTheSymbolsAndPostsTheClientsError)
{
    struct Case {
        TukStompClient& client;
        int event;
    } cases[] = {
        { DravelStockMatchingStomp::Instance(), EventMatchingStreamError },
        { DravelStockSellBuyStomp::Instance(), EventSellBuyStreamError },
    };
    Settings::Instance().Set("stream.tuk.url", server->Secure("/stomp/0,0/drop" + tag));
    for (const Case& c : cases) {
        std::string id;
        ASSERT_TRUE(Until([&] { c.client.Tick(0.06f); }, [&] {
            c.client.Subscribe("2330", id);
            return c.client.IsSubscribed("2330") && c.client.IsSendBusy();
        }));
        // Ticks of zero cannot run the pause down, so the busy flag found false below was reset by
        // the drop.
        std::vector<PostedMessage> posted;
        ASSERT_TRUE(Until([&] { c.client.Tick(0); }, [&] {
            for (const PostedMessage& message : log.Take())
                posted.push_back(message);
            return !posted.empty();
        }));
        EXPECT_EQ(posted, (std::vector { PostedMessage { c.event, {}, 0, 0, -1 } }));
        EXPECT_FALSE(c.client.IsSubscribed("2330"));
        EXPECT_FALSE(c.client.IsSendBusy());
        EXPECT_EQ(c.client.GetState(), TukStompClient::Idle);
    }
}
