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
#include "stream/TukStockStompClient.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <vector>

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

// One page, one last price while the stock's quote stream is away. Three replies may come in any
// order: the minute bars the page asks for every 15 s (they may hold a minute the page has no trade
// of yet: the page then asks for the day's trades and shows those bars with them), the day's trades
// the page asks for, and the stock's quote, taken by its row's own subscription while the page counts
// its stream away. After every single reply, whichever came first, the header, the information line,
// the chart's information line, the tick list, the book and the stock's row (in view or only partly)
// show one last price, the newest the page holds.
enum class Reply { Bars, Trades, Quote };

struct ReplyOrder {
    std::vector<Reply> replies;
    bool rowPartlyInView { false };
};

std::string NameOf(const ReplyOrder& order)
{
    std::string name;
    for (Reply reply : order.replies)
        name += reply == Reply::Bars ? "Bars" : reply == Reply::Trades ? "Trades" : "Quote";
    return name + (order.rowPartlyInView ? "RowPartlyInView" : "RowInView");
}

std::vector<ReplyOrder> EveryReplyOrder()
{
    std::vector<ReplyOrder> orders;
    for (bool partly : { false, true }) {
        std::vector<Reply> replies { Reply::Bars, Reply::Trades, Reply::Quote };
        do {
            orders.push_back({ replies, partly });
        } while (std::next_permutation(replies.begin(), replies.end()));
    }
    return orders;
}

class OnePageOneLastPrice : public PageWithItsStreamAway, public ::testing::WithParamInterface<ReplyOrder> { };

TEST_P(OnePageOneLastPrice, EveryLineShowsOneLastPriceAfterEachReply)
{
    const ReplyOrder& order = GetParam();
    StreamQuoteOf("2330", "590,5,921,585,20250312103000,589,590");
    if (order.rowPartlyInView) {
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
    if (order.rowPartlyInView) {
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
    const auto oneLastPrice = [&](const char* price, const std::string& when) {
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

    // The stream goes away; the replies come in the order of the case. The trade of 10:30:50 is the
    // newest once the trades or the quote brought it; until then the bars wait for the trades.
    Post(EventStockStreamError);
    Frames(2);
    connection.sent.clear();
    bool newest = false;
    std::string came;
    for (Reply reply : order.replies) {
        switch (reply) {
        case Reply::Bars:
            bars({ { "202503121001", 588 }, { "202503121030", 590 }, { "202503121031", 592 } });
            EXPECT_EQ(TakeSent("matchDetailsTag/2330").size(), newest ? 0u : 1u)
                << "only bars ahead of the quote ask for the day's trades";
            came += "the bars ";
            break;
        case Reply::Trades:
            trades(R"("588,10,900,585,20250312100000000,587,588,1","590,21,921,585,20250312103000000,589,590,2",)"
                   R"("592,40,961,585,20250312103050000,591,592,3")");
            newest = true;
            came += "the trades ";
            break;
        case Reply::Quote:
            StreamQuoteOf("2330", "592,40,961,585,20250312103050,591,592,3");
            Frames(2);
            newest = true;
            came += "the quote ";
            break;
        }
        oneLastPrice(newest ? "592.00" : "590.00", "after " + came);
    }

    // Bars of a minute the page's trades hold already are shown at once.
    bars({ { "202503121001", 588 }, { "202503121030", 590 }, { "202503121031", 592 } });
    EXPECT_TRUE(TakeSent("matchDetailsTag/2330").empty());
    oneLastPrice("592.00", "bars no newer than the trades");
}

INSTANTIATE_TEST_SUITE_P(EveryOrderOfReplies, OnePageOneLastPrice, ::testing::ValuesIn(EveryReplyOrder()),
    [](const ::testing::TestParamInfo<ReplyOrder>& info) { return NameOf(info.param); });

// The lots of the quote's minute count the trades the page shows. The quote's trade of 10:30:20 is
// the newest the page holds (921 lots in the day, 21 of them in the minute to 10:31); its stream
// goes away and the next minute bars count a trade of 10:30:50 too (61 lots in that minute). The
// chart's information line and the page's bars give the minute 21 lots, as the header, the tick list
// and the row count them, until the page's own trades bring the newer one.
TEST_F(PageWithItsStreamAway, TheQuoteMinutesLotsCountOnlyTheTradesThePageShows)
{
    StreamQuoteOf("2330", "590,21,921,585,20250312103020,589,590");
    OpenFrame();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    CustomUI* chart = frame->GetTabScreen("AnalyseRealtimeChartUI");
    ASSERT_TRUE(chart && chart->IsVisible());
    const auto trades = [&](const std::string& match) {
        SubscriptionHub::Instance().Dispatch("sub-2330", GetString(4103), R"({"symbol":"2330","match":[)" + match + "]}", -1);
        Frames(2);
    };
    trades(R"("588,900,900,585,20250312100000000,587,588,1","590,21,921,585,20250312103020000,589,590,2")");
    ASSERT_TRUE(frame->ticksLoaded);
    Post(EventStockStreamError);
    Frames(2);
    auto& list = hub().minuteKLineLists[0];
    list.Clear();
    list.PushBack(Minute("202503121001", 588, 900));
    list.PushBack(Minute("202503121031", 592, 61));
    SetKey(list, "2330");
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Frames(3);
    const auto chartLine = [&] {
        std::string line;
        for (const std::string& part : ControlOf<VC_HTMLViewer>(*chart, "Description")->documentText)
            line += part;
        return line;
    };
    const auto minuteLots = [&] {
        const std::string line = chartLine();
        // The figure after the caption: "...量&#xA0;<font color=...>21</font>".
        const std::size_t caption = line.rfind("&#xA0;<font");
        const std::size_t start = caption == std::string::npos ? caption : line.find('>', caption + 6);
        const std::size_t end = start == std::string::npos ? start : line.find('<', start);
        return end == std::string::npos ? std::string("(none in ") + line + ")" : line.substr(start + 1, end - start - 1);
    };
    ASSERT_EQ(frame->totalVolume, 921);
    ASSERT_FALSE(frame->minuteBars.empty());
    EXPECT_EQ(frame->minuteBars.back().volume, 21) << "the page's bars";
    EXPECT_EQ(minuteLots(), "21") << chartLine();
    EXPECT_NE(chartLine().find("590.00 "), std::string::npos) << chartLine();

    // The page's trades bring the trade of 10:30:50: the minute counts it.
    trades(R"("588,900,900,585,20250312100000000,587,588,1","590,21,921,585,20250312103020000,589,590,2",)"
           R"("592,40,961,585,20250312103050000,591,592,3")");
    Frames(2);
    EXPECT_EQ(frame->totalVolume, 961);
    EXPECT_EQ(minuteLots(), "61") << chartLine();
}

// A book's age is its own. 2330's book came at 11:22:07 (92 lots at 581.00, 197 at 582.00, five
// levels a side); then either both its streams go away and its trades come by the page's replies,
// or the book's stream alone falls silent while the quotes stream on. On every page of the stock page
// that shows the book (the intraday chart, the technical tab's five levels, the swing band) no level
// older than the trades beside it stands: the newest trade's bid and ask show, their volumes and
// totals "- -", also when a trade happens to be at the old book's best levels and when the tab takes
// the held book again on its way back to the stream.
TEST_F(PageWithItsStreamAway, NoPageShowsBookLevelsOlderThanTheTradesBesideThem)
{
    struct Outage {
        const char* name;
        bool bothAway;
    };
    const Outage outages[] = { { "both streams away, the trades by replies", true }, { "the book's stream alone silent", false } };
    const char* const tabs[] = { "AnalyseTavRealtimeChartUI", "AnalyseKlineUI", "AnalyseTavWavebandUI" };
    // The trades after the book: price, lots, total, reference, time, bid, ask, number.
    const struct Trade {
        const char* match;
        const char* bid;
        const char* ask;
    } later[] = {
        { "578,3,961,585,20250312112500,578,579,3", "578.00", "579.00" },
        { "581,2,980,585,20250312112510,581,582,4", "581.00", "582.00" },
        { "579,1,990,585,20250312112520,579,580,5", "579.00", "580.00" },
    };
    for (const Outage& outage : outages) {
        for (const char* tabClass : tabs) {
            SCOPED_TRACE(std::string(outage.name) + ", " + tabClass);
            Host(1920, 1024);
            PrepareHub();
            TaiwanClock::Freeze(TaiwanMoment(11, 25));
            hub().productType = 2;
            StreamQuoteOf("2330", "581,5,921,585,20250312112207,581,582,2");
            TukStockStompClient stream;
            stream.OnMessage("sub-2330", "/topic/fivePrice/2330",
                stream_test::Body(R"({"depthBuy":"581,92,580,150,579,160,578,140,577,156",)"
                                  R"("depthSell":"582,197,583,190,584,200,585,180,586,202"})"));
            OpenFrame();
            ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
            CustomUI* tab = nullptr;
            for (const ViewPageframeUI::TabEntry& entry : frame->GetTabEntries()) {
                if (entry.className == tabClass)
                    frame->SelectAnalysisTab(entry.button);
            }
            Frames(2);
            tab = frame->GetTabScreen(tabClass);
            ASSERT_TRUE(tab && tab->IsVisible());
            // The prices and volumes the tab's ladder drew, best level first (the volumes end with
            // the total).
            struct Drawn {
                std::vector<std::string> bids, asks, bidVolumes;
            };
            const auto drawn = [&] {
                Drawn book;
                const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
                for (const screencheck::Drawing& drawing : record.drawings) {
                    if (!drawing.isText || record.ClassOf(drawing.screen) != tabClass)
                        continue;
                    if (drawing.owner == "BuyLabel")
                        book.bids.push_back(drawing.text);
                    else if (drawing.owner == "SellLabel")
                        book.asks.push_back(drawing.text);
                    else if (drawing.owner == "BuyVLabel")
                        book.bidVolumes.push_back(drawing.text);
                }
                return book;
            };
            const Drawn streamed = drawn();
            ASSERT_EQ(streamed.bids.size(), 5u) << "the stream's book";
            EXPECT_EQ(streamed.bids.front(), "581.00");
            EXPECT_EQ(streamed.asks.front(), "582.00");
            // The book's stream says nothing more: the trades come well after its levels (a trade
            // that comes within a moment of them is of their moment).
            SubscribedFivePrice* held = TukStockStompClient::FindSubscription("2330");
            ASSERT_NE(held, nullptr);
            held->stampedAt -= SubscribedFivePrice::kOneMoment + std::chrono::seconds(1);

            if (outage.bothAway) {
                Post(EventStockStreamError);
                Post(EventBestFiveStreamError);
                Frames(2);
            }
            std::string details = R"("581,5,921,585,20250312112207000,581,582,2")";
            for (const Trade& trade : later) {
                SCOPED_TRACE(trade.match);
                if (outage.bothAway) {
                    std::string match = trade.match;
                    // The details' times count milliseconds.
                    match.insert(match.find(",20250312") + 15, "000");
                    details += ",\"" + match + "\"";
                    SubscriptionHub::Instance().Dispatch(
                        "sub-2330", GetString(4103), R"({"symbol":"2330","match":[)" + details + "]}", -1);
                } else {
                    StreamQuoteOf("2330", trade.match);
                }
                // Seconds pass: the tabs take the held book again after the stream's error.
                Frames(3, 1000);
                const Drawn shown = drawn();
                EXPECT_EQ(shown.bids, std::vector<std::string>({ trade.bid }));
                EXPECT_EQ(shown.asks, std::vector<std::string>({ trade.ask }));
                EXPECT_EQ(shown.bidVolumes, std::vector<std::string>({ "- -", "- -" })) << "volumes and total unknown";
            }
            probe = nullptr;
            frame = nullptr;
            Release();
            SubscriptionHub::Instance().Clear();
            TukStockStompClient::DeleteSubscriptions();
        }
    }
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
