// A stock page while its streams are away: every panel shows the newest the client holds, so that
// the page never disagrees with itself. The opened stock's row takes the quote its day of trades
// (a reply) moved on, as the header does; rows made while the topic stream is away show the latest
// message the client holds of their topic.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/support/StreamTestSupport.h"

#include "Plinth/base/cslock.h"
#include "shell/StringPreset.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"

#include <tuple>

namespace {

class PageWithItsStreamAway : public PageFrameFixture {
protected:
    void SetUp() override
    {
        PageFrameFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 40));
    }
    void TearDown() override
    {
        BrixwoldStomp::ClearLatestMessages();
        PageFrameFixture::TearDown();
    }
    // A quote of the stock's stream: its trade text and the reference 585.
    static void StreamQuoteOf(const std::string& symbol, const std::string& match)
    {
        SubscriptionHub::Instance().Dispatch("sub-" + symbol, GetString(4101) + symbol,
            stream_test::Body(R"({"tradingSession":0,"exchange":"TSE","bullBearRefPx":"643.5,526.5,585","match":")" + match
                + R"("})"),
            -1);
    }
    MyStockInfo* RowOf(const std::string& symbol) { return List() ? List()->FindRow(symbol) : nullptr; }
};

// The stream's last quote had 921 lots traded; then the stream went away and the page's own reply of
// the day's trades brought the trades up to 959 lots: the header and the stock's row both say 959.
TEST_F(PageWithItsStreamAway, TheOpenedStocksRowShowsWhatItsHeaderShows)
{
    StreamQuoteOf("2330", "590,5,921,585,20250312103000,587,588");
    OpenFrame();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    ASSERT_NE(RowOf("2330"), nullptr);
    ASSERT_EQ(RowOf("2330")->totalVolume, 921);
    ASSERT_EQ(frame->totalVolume, 921);

    Post(EventStockStreamError);
    Frames(2);
    SubscriptionHub::Instance().Dispatch("sub-2330", GetString(4103),
        R"({"symbol":"2330","match":["588,10,900,585,20250312100000000,587,588,1",)"
        R"("590,21,921,585,20250312103000000,587,588,2","591,38,959,585,20250312103100000,590,591,3"]})",
        -1);
    Frames(2);
    ASSERT_TRUE(frame->ticksLoaded);
    EXPECT_EQ(frame->totalVolume, 959) << "the header takes the day's newest trade";
    EXPECT_EQ(RowOf("2330")->totalVolume, 959) << "and so does the stock's row";
    EXPECT_DOUBLE_EQ(RowOf("2330")->price, 591);
}

// The product whose pages follow each stock's signal topic: the topic's stream is away (no
// connection carries it) when the page opens, and the client holds the topic's latest message from
// before. The page's signal figures and the stock's row show it.
TEST_F(PageWithItsStreamAway, AStockOpenedWhileItsTopicIsAwayShowsTheLatestMessageHeld)
{
    hub().productType = 2;
    BrixwoldStomp::StoreLatestMessage("sub-3", "/topic/cowbear.2330",
        R"({"datetime":"202503121030","attack_m":"2.5","volume_p":"90","star":"2","dollar":"1"})");
    StreamQuoteOf("2330", "590,5,921,585,20250312103000,587,588");
    OpenFrame();
    Frames(3);
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    int stars = 0, gold = 0;
    std::string attack;
    ASSERT_TRUE(frame->GetTavState(stars, gold, attack));
    EXPECT_EQ(std::make_tuple(stars, gold, attack), std::make_tuple(2, 1, std::string("2.5")));
    ASSERT_NE(RowOf("2330"), nullptr);
    EXPECT_EQ(RowOf("2330")->attackText, "2.5");
    EXPECT_EQ(RowOf("2330")->volumeLabel, "90");
}

class ListWithItsTopicsAway : public StockListFixture {
protected:
    void TearDown() override
    {
        BrixwoldStomp::ClearLatestMessages();
        SubscriptionHub::Instance().Clear();
        StockListFixture::TearDown();
    }
};

// Rows made while no connection carries their topics (a group chosen again in the hole): each shows
// the latest message the client holds of its topic, its attack and volume ratio, once; a row whose
// topic never brought one shows none.
TEST_F(ListWithItsTopicsAway, RowsMadeMeanwhileShowTheLatestMessageHeld)
{
    const std::vector<std::string> s = ListedSymbols(2);
    for (const std::string& symbol : s) {
        SubscriptionHub& hub = SubscriptionHub::Instance();
        DravelStock& record = hub.GetOrCreateStock(symbol);
        CS_AutoLock lock(hub.Lock());
        record.bullBearRefPx = "110,90,100";
        record.match = "101,3,1500,100,20250312103000,100.5,101,7";
        record.exchange = "TSE";
        record.tradingSession = 0;
    }
    BrixwoldStomp::StoreLatestMessage(
        "sub-3", "/topic/cowbear." + s[0], R"({"datetime":"202503121030","attack_m":"2.5","volume_p":"90","star":"2"})");
    // The program's own pools, none of them connected: the quotes are the hub's records, the topics
    // have no connection to carry them.
    list->live = true;
    list->SetStockList(s);
    list->SubscribeCowBearTopics();
    Frames(2, 100);
    ASSERT_EQ(Row(s[0]).exchange, "TSE") << "the row took its record's quote";
    EXPECT_TRUE(Row(s[0]).cowBearMessage.empty()) << "no connection carries the topic";
    EXPECT_EQ(Row(s[0]).attackText, "2.5");
    EXPECT_EQ(Row(s[0]).volumeLabel, "90");
    EXPECT_EQ(Row(s[0]).starCount, 2);
    EXPECT_TRUE(Row(s[1]).attackText.empty());
    EXPECT_FALSE(Row(s[1]).cowBearParsed);

    // Once a connection carries the topics again their messages take over as before.
    list->live = false;
    Frames(1, 100);
    ASSERT_FALSE(Row(s[0]).cowBearMessage.empty());
    BrixwoldStomp::StoreLatestMessage(Row(s[0]).cowBearMessage, "/topic/cowbear." + s[0],
        R"({"datetime":"202503121041","attack_m":"3.5","volume_p":"95"})");
    Frames(1, 100);
    EXPECT_EQ(Row(s[0]).attackText, "3.5");
}

} // namespace
