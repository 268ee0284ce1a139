// The minute K-bar pool: destinations and ids of stocks and indices, the id set, the bar records.
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/StreamEvents.h"
#include "tests/support/StreamClientFixture.h"

using stream_test::Body;
using stream_test::TextMessage;
using stream_test::UiMessageLog;

namespace {

// Each test starts with a fresh pool on top of the base fixture's setup, and the pool is destroyed
// before the base is torn down. The bar records are reached through static calls and are deleted
// separately, so that bars from one test do not count in the next.
class DravelStockMinuteKBarStompTest : public StreamClientFixture {
protected:
    void SetUp() override
    {
        StreamClientFixture::SetUp();
        DravelStockMinuteKBarStomp::CreatePool();
        pump = [] { DravelStockMinuteKBarStomp::TickPool(0); };
    }
    void TearDown() override
    {
        DravelStockMinuteKBarStomp::DestroyPool();
        DravelStockMinuteKBarStomp::DeleteSubscriptions();
        StreamClientFixture::TearDown();
    }

    UiMessageLog log;
};

} // namespace

TEST(DravelStockMinuteKBarStomp, DestinationsAndIds)
{
    EXPECT_EQ(DravelStockMinuteKBarStomp::DestinationOf("5", "2303"), "/topic/mk5.2303");
    // The id has a dot between mk and the period where the destination has none, so neither text
    // can be made from the other by changing the prefix alone.
    EXPECT_EQ(DravelStockMinuteKBarStomp::SubscriptionIdOf("5", "2303"), "sub-mk.5.2303");
    EXPECT_EQ(DravelStockMinuteKBarStomp::DestinationOf("1", "001"), "/topic/securitiesIndex.mk1.001");
    EXPECT_EQ(DravelStockMinuteKBarStomp::SubscriptionIdOf("1", "101"), "sub-se-in-mk.1.101");
}

TEST_F(DravelStockMinuteKBarStompTest, AnIdHeldAnswersTrueWithoutAFrame)
{
    for (const auto& [period, symbol, destination] :
         { std::tuple { "5", "2303", "/topic/mk5.2303" }, std::tuple { "1", "001", "/topic/securitiesIndex.mk1.001" } }) {
        std::string id;
        // A false answer covers both a refusal and a SUBSCRIBE just sent; only the filled id tells
        // them apart, so the id must start empty for each symbol. Each try lets 0.06 s pass.
        ASSERT_TRUE(Until([] { DravelStockMinuteKBarStomp::TickPool(0.06f); },
                          [&] { return !DravelStockMinuteKBarStomp::SubscribeOnPool(period, symbol, id) && !id.empty(); }));
        std::string event;
        // Frames that come before the subscription, such as the opening of the connection, are
        // skipped. An empty event ends the loop too, so silence fails the comparison below instead
        // of looping forever.
        do
            event = NextEvent();
        while (!event.empty() && !event.starts_with("subscribe"));
        EXPECT_EQ(event, "subscribe " + id + " " + destination);
        DravelStockMinuteKBarStomp::TickPool(0.06f);
        EXPECT_TRUE(DravelStockMinuteKBarStomp::SubscribeOnPool(period, symbol, id));
    }
    std::string id;
    // An empty symbol is refused, and the short wait after it shows that no frame went out.
    EXPECT_FALSE(DravelStockMinuteKBarStomp::SubscribeOnPool("5", "", id));
    EXPECT_EQ(NextEvent(200), "");
    DravelStockMinuteKBarStomp::DisconnectPool();
    EXPECT_EQ(log.Take().size(), 2u); // the two greetings, no disconnect message
}

TEST_F(DravelStockMinuteKBarStompTest, MessagesAddBarsAndGiveThePeriod)
{
    // This client is outside the pool and gets its messages by direct calls, so no connection is
    // needed; its records are still found by the static lookup.
    DravelStockMinuteKBarStomp client;
    const std::string bars = Body(R"({"kbars":[{"date":"20250312","hhmm":"0915","close":"50"}]})");
    // A restored subscription sends the bars again: each minute is held once.
    const std::string more = Body(R"({"kbars":[{"date":"20250312","hhmm":"0915","close":"50"},)"
                                  R"({"date":"20250312","hhmm":"0930","close":"51"}]})");
    client.OnMessage("sub-mk.15.2303", "/topic/ignored", bars);
    client.OnMessage("sub-mk.15.2303", "/topic/ignored", more);
    // The period comes from the id, not the destination: sub-mk.15.2303 gives 15, while an id
    // without one gives 0 and its message is still posted.
    client.OnMessage("sub-odd", "/topic/ignored", bars);
    // 0915 arrives twice and 0930 once, which leaves two bars.
    EXPECT_EQ(DravelStockMinuteKBarStomp::FindSubscription("sub-mk.15.2303")->bars.size(), 2u);
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventMinuteKBarsReady, "sub-mk.15.2303", 15, -1),
                                         TextMessage(EventMinuteKBarsReady, "sub-mk.15.2303", 15, -1),
                                         TextMessage(EventMinuteKBarsReady, "sub-odd", 0, -1) }));
}
