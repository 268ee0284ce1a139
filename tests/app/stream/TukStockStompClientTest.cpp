// The best-five pool: subscribing until the first message made the record, and the records.
#include "stream/StreamEvents.h"
#include "stream/TukStockStompClient.h"
#include "tests/support/StreamClientFixture.h"

using stream_test::Body;
using stream_test::PostedMessage;
using stream_test::TextMessage;
using stream_test::UiMessageLog;

namespace {

class TukStockStompClientTest : public StreamClientFixture {
protected:
    void SetUp() override
    {
        StreamClientFixture::SetUp();
        TukStockStompClient::CreatePool();
        TukStockStompClient::DeleteSubscriptions();
        pump = [] { TukStockStompClient::TickPool(0); };
    }
    void TearDown() override
    {
        TukStockStompClient::DestroyPool();
        TukStockStompClient::DeleteSubscriptions();
        StreamClientFixture::TearDown();
    }

    UiMessageLog log;
};

} // namespace

TEST_F(TukStockStompClientTest, SubscribesUntilTheFirstMessageMadeTheRecord)
{
    std::string id;
    EXPECT_FALSE(TukStockStompClient::SubscribeOnPool("", id));
    ASSERT_TRUE(Until([] { TukStockStompClient::TickPool(0.06f); },
                      [&] { return !TukStockStompClient::SubscribeOnPool("2330", id) && !id.empty(); }));
    EXPECT_EQ(id, "sub-2330");
    EXPECT_EQ(NextEvent(), "open");
    EXPECT_EQ(NextEvent(), "connect market-token");
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/fivePrice/2330");
    // The greeting makes the record; from then on the answer is true.
    ASSERT_TRUE(Until(pump, [] { return TukStockStompClient::FindSubscription("2330") != nullptr; }));
    EXPECT_EQ(TukStockStompClient::FindSubscription("2330")->name, "sub-2330");
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventBestFiveReady, "sub-2330", 0, -1) }));
    TukStockStompClient::TickPool(0.06f);
    EXPECT_TRUE(TukStockStompClient::SubscribeOnPool("2330", id));

    // Without a record (deleted by a stream reset) the same call subscribes again.
    TukStockStompClient::DeleteSubscriptions();
    EXPECT_EQ(TukStockStompClient::FindSubscription("2330"), nullptr);
    EXPECT_FALSE(TukStockStompClient::SubscribeOnPool("2330", id));
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/fivePrice/2330");
    // And after the clients forgot their symbols, while connected, as well.
    TukStockStompClient::ClearPoolDestinations();
    TukStockStompClient::TickPool(0.06f);
    EXPECT_FALSE(TukStockStompClient::SubscribeOnPool("2330", id));
    EXPECT_EQ(NextEvent(), "subscribe sub-2330 /topic/fivePrice/2330");
}

TEST_F(TukStockStompClientTest, MessagesFillTheRecordOfTheirIdsSymbol)
{
    TukStockStompClient client;
    client.OnMessage("sub-2317", "/topic/anything", Body(R"({"depthBuy":"100,1","depthSell":"101,2"})"));
    const SubscribedFivePrice* record = TukStockStompClient::FindSubscription("2317");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->depthSell, "101,2");
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventBestFiveReady, "sub-2317", 0, -1) }));

    TukStockStompClient::DisconnectPool(false);
    EXPECT_NE(TukStockStompClient::FindSubscription("2317"), nullptr); // records outlive a disconnect
    EXPECT_TRUE(log.Take().empty());
    TukStockStompClient::DisconnectPool(true);
    EXPECT_EQ(log.Take(), (std::vector { PostedMessage { EventBestFiveStreamError, {}, 0, 0, -1 } }));
}
