// The index client: ids from destinations, subscribing again until data is there, its records.
#include "stream/StreamEvents.h"
#include "stream/TukExponentStompClient.h"
#include "tests/support/StreamClientFixture.h"

using stream_test::Body;
using stream_test::PostedMessage;
using stream_test::TextMessage;
using stream_test::UiMessageLog;

namespace {

// Runs the index client's shared instance through connecting, subscribing and receiving. Ticks
// move the connection on and deliver what arrived, while direct OnMessage calls fill records
// without waiting for a server. The log gathers the messages posted to the UI, and Take empties
// it, so each check sees only what came since the last one.
class TukExponentStompClientTest : public StreamClientFixture {
protected:
    void SetUp() override
    {
        StreamClientFixture::SetUp();
        // Zero seconds: pumping adds no time to the client's clock.
        pump = [] { TukExponentStompClient::TickInstance(0); };
    }
    void TearDown() override
    {
        // The instance is shared by the tests, so its connection and records must go before the
        // next one starts; false keeps the disconnect from posting an error event.
        TukExponentStompClient::DisconnectInstance(false);
        StreamClientFixture::TearDown();
    }

    UiMessageLog log;
};

} // namespace

TEST(TukExponentStompClient, SubscriptionIdsComeFromTheDestination)
{
    // The number after the dot is read up to the first other character, so "17x" gives 17, and no
    // number gives 0. A destination holding both index names takes the id of taiex, and an unknown
    // one gets an empty id.
    const std::pair<const char*, const char*> cases[] = {
        { "/topic/securitiesIndex.17", "sub-17" }, { "/topic/securitiesIndex.17x", "sub-17" },
        { "/topic/securitiesIndex", "sub-0" },     { "/topic/securitiesIndex.x", "sub-0" },
        { "/topic/taiex", "sub-2" },               { "/topic/tpex", "sub-3" },
        { "/topic/taiex-tpex", "sub-2" },          { "/topic/other", "" },
    };
    for (const auto& [destination, id] : cases)
        EXPECT_EQ(TukExponentStompClient::SubscriptionIdOf(destination), id) << destination;
}

TEST_F(TukExponentStompClientTest, SubscribesAgainUntilTheRecordHoldsData)
{
    std::string id;
    // The call answers false as long as there is no data, so a filled id is what tells that a
    // subscribe went out.
    ASSERT_TRUE(Until([] { TukExponentStompClient::TickInstance(0.06f); },
                      [&] { return !TukExponentStompClient::SubscribeInstance("/topic/taiex", id) && !id.empty(); }));
    EXPECT_EQ(id, "sub-2");
    EXPECT_EQ(NextEvent(), "open");
    EXPECT_EQ(NextEvent(), "connect market-token");
    EXPECT_EQ(NextEvent(), "subscribe sub-2 /topic/taiex");
    // The greeting makes a record, but one without data: the next call subscribes again.
    ASSERT_TRUE(Until([] { TukExponentStompClient::TickInstance(0); },
                      [] { return TukExponentStompClient::Instance().FindSubscription("/topic/taiex") != nullptr; }));
    // The ready event is posted for a record without data too, so a receiver can't take it as
    // proof of rows.
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventIndexStreamReady, "sub-2", 0, -1) }));
    TukExponentStompClient::TickInstance(0.06f);
    // Cleared so that the check below proves this call set the id, not the earlier one.
    id.clear();
    EXPECT_FALSE(TukExponentStompClient::SubscribeInstance("/topic/taiex", id));
    EXPECT_EQ(id, "sub-2");
    EXPECT_EQ(NextEvent(), "subscribe sub-2 /topic/taiex");

    TukExponentStompClient& client = TukExponentStompClient::Instance();
    client.OnMessage("sub-2", "/topic/taiex", Body(R"({"data":"20000,1,2,3,090000,19900"})"));
    TukExponentStompClient::TickInstance(0.06f);
    // One row of data turns the answer to true.
    EXPECT_TRUE(TukExponentStompClient::SubscribeInstance("/topic/taiex", id));
    EXPECT_EQ(client.FindSubscription("/topic/taiex")->dataRows.size(), 1u);

    // Clearing deletes the records and keeps the subscriptions.
    TukExponentStompClient::ClearInstance();
    EXPECT_EQ(client.FindSubscription("/topic/taiex"), nullptr);
    EXPECT_TRUE(client.IsSubscribed("/topic/taiex"));
}

TEST_F(TukExponentStompClientTest, IndexContentDestinationsKeepTheWholeContent)
{
    TukExponentStompClient& client = TukExponentStompClient::Instance();
    // This body has no "data" field: for this destination the content is kept as it came, and that
    // alone makes the record count as filled, with data left empty.
    client.OnMessage("sub-900", GetString(3021), Body(R"({"upList":[{"symbol":"2330"}]})"));
    // A message for a destination nobody subscribed to still makes a record, found by its
    // destination and named after the id.
    client.OnMessage("sub-5", "/topic/never-subscribed", Body(R"({"data":"1,1,1,1,090000,1"})"));
    const SubscribedExponent* contributions = client.FindSubscription(GetString(3021));
    ASSERT_NE(contributions, nullptr);
    EXPECT_EQ(contributions->content, R"({"upList":[{"symbol":"2330"}]})");
    EXPECT_FALSE(contributions->IsEmpty());
    EXPECT_TRUE(contributions->data.empty());
    EXPECT_EQ(client.FindSubscription("/topic/never-subscribed")->name, "sub-5");
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventIndexStreamReady, "sub-900", 0, -1),
                                         TextMessage(EventIndexStreamReady, "sub-5", 0, -1) }));

    // The disconnect deletes the records, so the contributions pointer must not be used from here
    // on.
    TukExponentStompClient::DisconnectInstance(false);
    EXPECT_EQ(client.FindSubscription(GetString(3021)), nullptr);
    EXPECT_TRUE(log.Take().empty());
    TukExponentStompClient::DisconnectInstance(true);
    // With true, exactly one error event is posted, carrying no text.
    EXPECT_EQ(log.Take(), (std::vector { PostedMessage { EventIndexStreamError, {}, 0, 0, -1 } }));
}
