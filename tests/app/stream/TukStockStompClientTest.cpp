// The best-five pool: subscribing until the first message made the record, and the records.
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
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

// The levels and the trades come on connections of their own, and the levels that follow a trade
// may come before it: levels that come a moment before a newer trade take its time as their age, so
// that a page does not take them for a book its stream left behind; a trade that comes later than
// that leaves them as old as they were.
TEST_F(TukStockStompClientTest, LevelsTakeTheTradeOfTheirMomentAsTheirAge)
{
    SubscriptionHub& hub = SubscriptionHub::Instance();
    hub.Clear();
    const std::string quote = GetString(4101) + "2330";
    const auto trade = [&](const char* match) {
        hub.OnStompMessage("sub-2330", quote, Body(std::string(R"({"tradingSession":0,"match":")") + match + "\"}"));
    };
    trade("722,1,10,722,20250313085955,721,722");
    TukStockStompClient client;
    client.OnMessage("sub-2330", "/topic/fivePrice/2330", Body(R"({"depthBuy":"722,10","depthSell":"723,20"})"));
    SubscribedFivePrice* book = TukStockStompClient::FindSubscription("2330");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->tradeTime, "2025/03/13 08:59:55") << "the newest trade held when the levels came";
    log.Take();

    trade("723,5,160,722,20250313090059,722,723");
    EXPECT_EQ(book->tradeTime, "2025/03/13 09:00:59") << "the trade of their moment";
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventBestFiveReady, "sub-2330", 0, -1),
                              TextMessage(EventStockStreamReady, "sub-2330", 1, -1) }))
        << "the book's holders copy it again";
    trade("723,1,161,722,20250313090059,722,723");
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventStockStreamReady, "sub-2330", 1, -1) })) << "no newer trade";

    // Past the moment: a later trade is not the levels'.
    book->stampedAt -= SubscribedFivePrice::kOneMoment + std::chrono::seconds(1);
    trade("724,2,163,722,20250313090130,723,724");
    EXPECT_EQ(book->tradeTime, "2025/03/13 09:00:59");
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventStockStreamReady, "sub-2330", 1, -1) }));
    hub.Clear();
}

// On a slow machine, or when the connections come back one after the other, the trade the levels
// followed can come seconds after them, and the trade held when they came is older: the newer
// trade whose best bid and ask are the levels' best ones is of their moment all the same, however
// late it comes, so the page shows the five levels and not that trade's bid and ask alone. Once a
// trade at other prices came after the levels, they are behind the market, and a later trade that
// happens to stand at their best ones again does not make them new.
TEST_F(TukStockStompClientTest, LevelsTakeTheTradeAtTheirBestBidAndAskAsTheirAgeHoweverLateItComes)
{
    SubscriptionHub& hub = SubscriptionHub::Instance();
    hub.Clear();
    const std::string quote = GetString(4101) + "2330";
    const auto trade = [&](const char* match) {
        hub.OnStompMessage("sub-2330", quote, Body(std::string(R"({"tradingSession":0,"match":")") + match + "\"}"));
    };
    // The quote held from before the connections went: 13:24:20.
    trade("705,2,40000,722,20250313132420,704,705");
    TukStockStompClient client;
    client.OnMessage("sub-2330", "/topic/fivePrice/2330",
        Body(R"({"depthBuy":"706,116,705,99,704,278,703,10,702,258","depthSell":"707,118,708,4,709,128,710,191,711,206"})"));
    SubscribedFivePrice* book = TukStockStompClient::FindSubscription("2330");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->tradeTime, "2025/03/13 13:24:20");
    log.Take();

    // The quote's connection is back seconds later with the trade of 13:24:58, at 706 and 707.
    book->stampedAt -= SubscribedFivePrice::kOneMoment + std::chrono::seconds(3);
    trade("707,6,42697,722,20250313132458,706,707");
    EXPECT_EQ(book->tradeTime, "2025/03/13 13:24:58") << "the trade at the levels' best bid and ask";
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventBestFiveReady, "sub-2330", 0, -1),
                              TextMessage(EventStockStreamReady, "sub-2330", 1, -1) }));

    // A trade at other prices overtakes them; one back at their best prices later does not date them.
    trade("704,1,42698,722,20250313132510,703,704");
    EXPECT_EQ(book->tradeTime, "2025/03/13 13:24:58");
    trade("707,1,42699,722,20250313132520,706,707");
    EXPECT_EQ(book->tradeTime, "2025/03/13 13:24:58") << "levels a differing trade overtook";
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventStockStreamReady, "sub-2330", 1, -1),
                              TextMessage(EventStockStreamReady, "sub-2330", 1, -1) }));

    // New levels start anew.
    client.OnMessage("sub-2330", "/topic/fivePrice/2330", Body(R"({"depthBuy":"707,5","depthSell":"708,7"})"));
    EXPECT_EQ(book->tradeTime, "2025/03/13 13:25:20");
    book->stampedAt -= SubscribedFivePrice::kOneMoment + std::chrono::seconds(3);
    trade("708,1,42700,722,20250313132530,707,708");
    EXPECT_EQ(book->tradeTime, "2025/03/13 13:25:30");
    hub.Clear();
}
