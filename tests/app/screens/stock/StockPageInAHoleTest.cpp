// A stock page while its streams are away: every panel shows the newest the client holds, so that
// the page never disagrees with itself. The opened stock's row takes the quote its day of trades
// (a reply) moved on, as the header does; rows made while the topic stream is away show the latest
// message the client holds of their topic.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/app/screens/KLineHubRows.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/support/StreamTestSupport.h"

#include "Plinth/base/cslock.h"
#include "data/DataHubEvents.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "shell/StringPreset.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"

#include <map>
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

// One page, one last price while the stock's quote stream is away: the minute bars the page asks for
// every 15 s may hold trades it has not seen yet (a minute later than its quote). The page then asks
// for the day's trades and shows those bars with them, so that after each reply its header, its
// information line, the chart's information line, the tick list, the book and the stock's row (in
// view or only partly) show one last price, the newest the page holds.
class OnePageOneLastPrice : public PageWithItsStreamAway, public ::testing::WithParamInterface<bool> { };

TEST_P(OnePageOneLastPrice, EveryLineShowsOneLastPriceAfterEachReply)
{
    StreamQuoteOf("2330", "590,5,921,585,20250312103000,589,590");
    if (GetParam()) {
        // A group longer than the list: its first stock's row can stand half out of the list's top.
        std::string stocks = R"({"stock_no":"2330"})";
        int more = 40;
        PresetDB& table = GetStockTable();
        for (BasePreset* record = table.FindFirst(); record && more > 0; record = table.FindNext()) {
            const auto* stock = dynamic_cast<const StockPreset*>(record);
            if (stock && stock->IsListed >= 1 && stock->IsListed <= 2 && stock->StockNo != "2330") {
                stocks += R"(,{"stock_no":")" + stock->StockNo + R"("})";
                --more;
            }
        }
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[)" + stocks + R"(],"sort":"1"}]})");
    }
    OpenFrame();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    if (GetParam()) {
        ASSERT_NE(RowOf("2330"), nullptr);
        List()->SetScrollOffset(RowOf("2330")->top + RowOf("2330")->height / 2);
        Frames(2);
        ASSERT_GT(List()->GetScrollOffset(), RowOf("2330")->top) << "the row only partly in view";
    }
    CustomUI* chart = frame->GetTabScreen("AnalyseRealtimeChartUI");
    ASSERT_TRUE(chart && chart->IsVisible());
    const auto bars = [&](std::vector<std::pair<const char*, float>> minutes) {
        auto& list = hub().minuteKLineLists[0];
        list.Clear();
        for (const auto& [key, close] : minutes)
            list.PushBack(Minute(key, close, 10));
        SetKey(list, "2330");
        Post(EventMinuteKLineHistoryReady, 0, 1);
        Frames(2);
    };
    const auto trades = [&](const std::string& match) {
        SubscriptionHub::Instance().Dispatch("sub-2330", GetString(4103), R"({"symbol":"2330","match":[)" + match + "]}", -1);
        Frames(2);
    };
    // The texts the page shows for the stock's last price: the header, the chart's information line,
    // the tick list's newest trade, the book's best ask and the stock's row.
    struct Lines {
        double header { 0 };
        std::string quoteLine;
        std::string chartLine;
        double newestTick { 0 };
        std::string bestAsk;
        double row { 0 };
    };
    const auto lines = [&] {
        Lines shown;
        shown.header = frame->lastPrice;
        for (const std::string& part : ControlOf<VC_HTMLViewer>(*frame, "DescriptionViewer")->documentText)
            shown.quoteLine += part;
        for (const std::string& part : ControlOf<VC_HTMLViewer>(*chart, "Description")->documentText)
            shown.chartLine += part;
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        // The tick list's rows, newest first under its header: time, bid, ask, price, lots, kind.
        std::map<int, std::vector<std::string>> tickRows;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (!drawing.isText || record.ClassOf(drawing.screen) != "AnalyseRealtimeChartUI")
                continue;
            if (drawing.owner == "DetailListBox")
                tickRows[drawing.box.top].push_back(drawing.text);
            if (drawing.owner == "SellLabel" && shown.bestAsk.empty())
                shown.bestAsk = drawing.text;
        }
        if (tickRows.size() >= 2 && std::next(tickRows.begin())->second.size() >= 4)
            shown.newestTick = std::stod(std::next(tickRows.begin())->second[3]);
        if (const MyStockInfo* row = RowOf("2330"))
            shown.row = row->price;
        return shown;
    };
    const auto oneLastPrice = [&](const char* price, const char* when) {
        const Lines shown = lines();
        SCOPED_TRACE(when);
        EXPECT_DOUBLE_EQ(shown.header, std::stod(price));
        EXPECT_NE(shown.quoteLine.find(std::string(price) + " "), std::string::npos) << shown.quoteLine;
        EXPECT_NE(shown.chartLine.find(std::string(price) + " "), std::string::npos) << shown.chartLine;
        EXPECT_DOUBLE_EQ(shown.newestTick, std::stod(price));
        EXPECT_EQ(shown.bestAsk, price);
        EXPECT_DOUBLE_EQ(shown.row, std::stod(price));
    };
    trades(R"("588,10,900,585,20250312100000000,587,588,1","590,21,921,585,20250312103000000,589,590,2")");
    bars({ { "202503121001", 588 }, { "202503121030", 590 } });
    ASSERT_TRUE(frame->ticksLoaded);
    oneLastPrice("590.00", "a stream quote, its trades and its bars");

    // The stream goes away; the next bars hold a minute the page has no trade of.
    Post(EventStockStreamError);
    Frames(2);
    connection.sent.clear();
    bars({ { "202503121001", 588 }, { "202503121030", 590 }, { "202503121031", 592 } });
    EXPECT_EQ(TakeSent("matchDetailsTag/2330").size(), 1u) << "the bars ahead of the quote ask for the day's trades";
    oneLastPrice("590.00", "bars ahead of the trades");

    // The trades come: every line shows the newest, the bars' minute with them.
    trades(R"("588,10,900,585,20250312100000000,587,588,1","590,21,921,585,20250312103000000,589,590,2",)"
           R"("592,40,961,585,20250312103050000,591,592,3")");
    oneLastPrice("592.00", "the trades after the bars");

    // Bars of a minute the trades hold already are shown at once.
    bars({ { "202503121001", 588 }, { "202503121030", 590 }, { "202503121031", 592 } });
    EXPECT_TRUE(TakeSent("matchDetailsTag/2330").empty());
    oneLastPrice("592.00", "bars no newer than the trades");
}

INSTANTIATE_TEST_SUITE_P(RowInViewOrPartly, OnePageOneLastPrice, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "RowPartlyInView" : "RowInView"; });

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
