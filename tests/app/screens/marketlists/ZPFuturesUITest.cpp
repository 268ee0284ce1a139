// The stock-futures spread page: a pair's gaps and lists, the request bodies, and the page inside
// the main frame of product 5 on the headless host: the first requests of a showing, the pairs the
// two replies build, the lists' sorting, the analysis mode kept over the daily reset, and pairs that
// join the lists drawn only in rows of their own, under the screen check at the smallest and largest
// window.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/SilentStreamMoments.h"
#include "tests/support/TaiwanMoment.h"
#include "tests/support/UnconnectedPools.h"

#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "net/HTTPRequest.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketlists/ZPFuturesUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/QuoteAge.h"
#include "ui/ScreenEvents.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

TEST(StockFuturesPairGaps, AGapIsListedOnlyAboveHalfAPercent)
{
    const struct {
        float stockAsk, futureBid, stockBid, futureAsk;
        bool premium, discount;
    } cases[] = {
        { 100, 100.5f, 0, 0, false, false }, // exactly 0.5 %
        { 100, 100.51f, 0, 0, true, false },
        { 0, 0, 101, 100, false, true },
        { 0, 101, 101, 0, false, false }, // each gap needs both its prices
    };
    for (const auto& c : cases) {
        StockFuturesPair pair;
        pair.stockPrice = 100;
        pair.stockAskPrice = c.stockAsk;
        pair.futureBidPrice = c.futureBid;
        pair.stockBidPrice = c.stockBid;
        pair.futureAskPrice = c.futureAsk;
        pair.RecomputeSpreads();
        pair.UpdateMembership();
        EXPECT_EQ(pair.inList[0], c.premium) << c.futureBid;
        EXPECT_EQ(pair.inList[1], c.discount) << c.stockBid;
    }
    StockFuturesPair unpriced;
    unpriced.stockAskPrice = 100;
    unpriced.futureBidPrice = 110;
    unpriced.RecomputeSpreads();
    EXPECT_EQ(unpriced.premiumSpread, 0.0f) << "no stock price, no gap";
    EXPECT_EQ(unpriced.premiumRatio, 0.0f);
}

TEST(StockFuturesPairGaps, RequestBodiesNameTheCodesInOrder)
{
    EXPECT_EQ(ZPFuturesUI::RequestBody("codes", { "B", "A" }), R"({"codes":["A","B"]})");
    EXPECT_EQ(ZPFuturesUI::RequestBody("symbols", { "2330" }), R"({"symbols":["2330"]})");
}

class SpreadPage : public ScreenFixture {
protected:
    virtual std::pair<int, int> WindowSize() const { return { 1920, 1024 }; }
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(WindowSize().first, WindowSize().second);
        hub().SelectProduct(5);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        hub().lecturerLogicToken.Set("lecturer-token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        connection.sent.clear();
        frame->SelectMenuButton(frame->GetMenuButton(25));
        Frames(2);
        page = dynamic_cast<ZPFuturesUI*>(frame->GetCurrentPage());
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        Release();
        pools.reset();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    static std::string Xml(const std::string& json)
    {
        TreeNode element;
        EXPECT_TRUE(JsonDocument(&element).ParseObject(json));
        element.name = "data";
        std::ostringstream xml;
        element.WriteXml(xml, 0);
        return xml.str();
    }
    void AddMatch(LockedRecordList<GameCenter::Match>& list, const std::string& symbol, double price)
    {
        std::ostringstream json;
        json << R"({"symbol":")" << symbol << R"(","match":")" << price << R"(,3,40,100,20250312100000,)" << price
             << "," << price << R"("})";
        auto* match = new GameCenter::Match();
        match->symbol = symbol;
        match->matchText = Xml(json.str());
        list.PushBack(match);
    }
    std::vector<std::string> Bodies(const std::string& path)
    {
        std::vector<std::string> bodies;
        // The page's own: every stock with a future (the main frame asks for quotes of its own).
        for (const auto& request : TakeSent(path)) {
            std::string body(request->body.begin(), request->body.end());
            if (body.find(R"("2317")") != std::string::npos || body.find(R"("GTF")") != std::string::npos)
                bodies.push_back(std::move(body));
        }
        return bodies;
    }
    // Both first replies: every stock with a future becomes a pair.
    void AnswerBoth()
    {
        AddMatch(hub().matchLists[0], "2330", 600);
        AddMatch(hub().stockFuturesMatchList, "MUF", 610);
        Post(EventMatchReady1, 0);
        Frames(1);
        EXPECT_TRUE(page->GetPairs().empty()) << "the pairs wait for both replies";
        Post(EventStockFuturesMatchReady, 0);
        Frames(1);
    }

    std::unique_ptr<UnconnectedPools> pools;
    MainFrameUI* frame { nullptr };
    ZPFuturesUI* page { nullptr };
};

TEST_F(SpreadPage, AShowingAsksForEveryStockAndFutureAndBothRepliesMakeThePairs)
{
    Frames(40, 20);
    const auto stocks = Bodies("api/stock/match");
    const auto futures = Bodies("api/futures/stockFuturesMatch");
    ASSERT_EQ(stocks.size(), 1u);
    ASSERT_EQ(futures.size(), 1u);
    EXPECT_NE(stocks.front().find(R"("2330")"), std::string::npos) << stocks.front();
    EXPECT_NE(futures.front().find(R"({"codes":[)"), std::string::npos) << futures.front();
    EXPECT_NE(futures.front().find(R"("MUF")"), std::string::npos) << futures.front();

    AnswerBoth();
    ASSERT_EQ(page->GetPairs().size(), 8u) << "the shipped table's stocks with a future";
    const StockFuturesPair& first = *page->GetPairs().front();
    EXPECT_EQ(first.stockNo, "2330");
    EXPECT_DOUBLE_EQ(first.stockPrice, 600);
    EXPECT_DOUBLE_EQ(first.futurePrice, 610);
    EXPECT_FALSE(page->InAnalysisMode());
}

// Shown before the lecturer service's token, the page asks for the token and nothing else; the token's
// reply loads both lists at once, a refused one leaves the page waiting for its next showing.
TEST_F(SpreadPage, ShownWithoutTheTokenTheListsLoadWhenItComes)
{
    frame->SelectMenuButton(frame->GetMenuButton(23));
    Frames(2);
    hub().lecturerLogicToken.Set("");
    TakeSent("");
    frame->SelectMenuButton(frame->GetMenuButton(25));
    Frames(40, 20);
    EXPECT_EQ(TakeSent("auth").size(), 1u) << "the token is asked for";
    EXPECT_TRUE(Bodies("api/stock/match").empty());
    Post(EventLecturerTokenReady, 401);
    Frames(40, 20);
    EXPECT_TRUE(Bodies("api/stock/match").empty()) << "a refused token asks for nothing";
    hub().lecturerLogicToken.Set("lecturer-token");
    Post(EventLecturerTokenReady, 0);
    Frames(40, 20);
    EXPECT_EQ(Bodies("api/stock/match").size(), 1u);
    EXPECT_EQ(Bodies("api/futures/stockFuturesMatch").size(), 1u);
    AnswerBoth();
    EXPECT_EQ(page->GetPairs().size(), 8u);
}

// A refused first quote reply leaves no pair, and no pair asks again: the new market-data token asks
// for both lists as the showing did; once the pairs stand a token asks nothing.
TEST_F(SpreadPage, TheNewTokenAsksAgainForARefusedFirstReply)
{
    Frames(40, 20);
    ASSERT_EQ(Bodies("api/stock/match").size(), 1u);
    ASSERT_EQ(Bodies("api/futures/stockFuturesMatch").size(), 1u);
    AddMatch(hub().matchLists[0], "2330", 600);
    Post(EventMatchReady1, 0);
    Post(EventStockFuturesMatchReady, 401);
    Frames(40, 20);
    EXPECT_TRUE(page->GetPairs().empty());
    EXPECT_TRUE(Bodies("api/futures/stockFuturesMatch").empty());
    Post(EventAuthTokenReady, 0);
    Frames(40, 20);
    EXPECT_EQ(Bodies("api/stock/match").size(), 1u) << "asked again with the new token";
    EXPECT_EQ(Bodies("api/futures/stockFuturesMatch").size(), 1u);
    AnswerBoth();
    EXPECT_EQ(page->GetPairs().size(), 8u);
    TakeSent("");
    Post(EventAuthTokenReady, 0);
    Frames(40, 20);
    EXPECT_TRUE(Bodies("api/futures/stockFuturesMatch").empty());
}

// A first quote reply refused otherwise leaves no pair to ask again: the refused list is asked for
// again at the refusal pace (the other list's reply stays), and lists the hub could not ask for
// without its market-data token go once the token is there; neither leaves both lists saying they
// are empty for good.
TEST_F(SpreadPage, ARefusedOrUnsentFirstReplyIsAskedAgain)
{
    Frames(40, 20);
    ASSERT_EQ(Bodies("api/stock/match").size(), 1u);
    ASSERT_EQ(Bodies("api/futures/stockFuturesMatch").size(), 1u);
    AddMatch(hub().matchLists[0], "2330", 600);
    Post(EventMatchReady1, 0);
    Post(EventStockFuturesMatchReady, 500);
    Frames(2);
    EXPECT_TRUE(Bodies("api/futures/stockFuturesMatch").empty());
    Frames(60, 20);
    EXPECT_TRUE(Bodies("api/stock/match").empty()) << "the stocks' reply came";
    EXPECT_EQ(Bodies("api/futures/stockFuturesMatch").size(), 1u) << "asked again at the pace";
    AddMatch(hub().stockFuturesMatchList, "MUF", 610);
    Post(EventStockFuturesMatchReady, 0);
    Frames(2);
    EXPECT_EQ(page->GetPairs().size(), 8u);

    // Shown again without the market-data token: the hub sends nothing; the token asks for both.
    frame->SelectMenuButton(frame->GetMenuButton(23));
    Frames(2);
    hub().marketDataToken.Set("");
    frame->SelectMenuButton(frame->GetMenuButton(25));
    Frames(40, 20);
    TakeSent("");
    ASSERT_TRUE(page->GetPairs().empty());
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(40, 20);
    EXPECT_EQ(Bodies("api/stock/match").size(), 1u);
    EXPECT_EQ(Bodies("api/futures/stockFuturesMatch").size(), 1u);
}

// A pair's best five and its future's depth go through the page's subscription set: held while the
// page shows, given back when another page of the menu takes its place, taken again when it comes
// back.
TEST_F(SpreadPage, ThePairsStreamsGoWithThePage)
{
    AnswerBoth();
    Frames(2);
    ASSERT_FALSE(page->GetPairs().empty());
    const StockFuturesPair& pair = *page->GetPairs().front();
    const std::string stock = pair.stockNo;
    const std::string future = pair.futureDestination;
    const auto held = [&] { return std::pair { TukStockStompClient::HolderCount(stock), DravelFutureStomp::HolderCount(future) }; };
    EXPECT_EQ(held(), (std::pair { 1, 1 })) << "held while the page shows";
    frame->SelectMenuButton(frame->GetMenuButton(23));
    Frames(2);
    EXPECT_EQ(held(), (std::pair { 0, 0 })) << "given back when it hides";
    frame->SelectMenuButton(frame->GetMenuButton(25));
    Frames(2);
    AnswerBoth();
    Frames(2);
    EXPECT_EQ(held(), (std::pair { 1, 1 })) << "taken again when it shows";
}

// A stock the replies bring nothing of and whose book stays silent is given back and taken again
// every 10 s in the session only: outside it the subscription stands through the night.
TEST_F(SpreadPage, ASilentStockIsTakenAgainOnlyInTheSession)
{
    AnswerBoth();
    Frames(2);
    const StockFuturesPair* silent = nullptr;
    for (const auto& pair : page->GetPairs()) {
        if (!pair->hasStockData) {
            silent = pair.get();
            break;
        }
    }
    ASSERT_NE(silent, nullptr);
    const std::string stock = silent->stockNo;
    for (const silent_stream::Moment& c : silent_stream::kMoments) {
        SCOPED_TRACE(c.label);
        silent_stream::MoveTo(c, hub());
        int dropped = 0;
        for (int frame = 0; frame < 601; ++frame) {
            Frames(1, 100);
            dropped += TukStockStompClient::HolderCount(stock) == 0 ? 1 : 0;
        }
        if (c.inSession)
            EXPECT_GE(dropped, 5) << "given back every 10 s";
        else
            EXPECT_EQ(dropped, 0) << "held through the minute";
    }
}

TEST_F(SpreadPage, TheListsSortByTheirColumnsAndTheOtherKeepsTheSharedOrder)
{
    AnswerBoth();
    ASSERT_EQ(page->GetPairs().size(), 8u);
    float price = 10;
    for (const auto& pair : page->GetPairs()) {
        pair->inList = { true, true };
        pair->futurePrice = price;
        pair->premiumSpread = 100 - price;
        price += 10;
    }
    page->SetSortColumn(0, 3);
    EXPECT_DOUBLE_EQ(page->GetPairs().front()->futurePrice, 80) << "descending first";
    page->SetSortColumn(0, 3);
    EXPECT_DOUBLE_EQ(page->GetPairs().front()->futurePrice, 10);
    EXPECT_EQ(page->GetSortDirection(0), 1);
    page->SetSortColumn(0, 3);
    EXPECT_DOUBLE_EQ(page->GetPairs().front()->futurePrice, 80) << "and descending again";

    page->SetSortColumn(0, 7);
    EXPECT_EQ(page->GetSortColumn(1), -1);
    for (const auto& pair : page->GetPairs())
        EXPECT_EQ(pair->listY[0], pair->listY[1]) << "the discount list in the premium list's order";
}

TEST_F(SpreadPage, TheDailyResetKeepsTheAnalysisModeOnItsList)
{
    AnswerBoth();
    page->ShowList(ControlOf(*page, "TypeButton1"));
    Frames(1);
    ASSERT_TRUE(page->InAnalysisMode());
    EXPECT_EQ(page->GetListType(), 1);
    Post(EventDailyReset, 0);
    Frames(1);
    EXPECT_TRUE(page->InAnalysisMode());
    EXPECT_EQ(page->GetListType(), 1);
    EXPECT_FALSE(page->GetPendingStockCodes().empty()) << "the codes are queued again";
    page->ShowOverview();
    EXPECT_FALSE(page->InAnalysisMode());
}

// The analysis tabs belong to the list mode: the stock table refreshed while the overview shows (it
// comes after login on its own time) leaves them hidden under the lists, where they would be drawn
// under the rows and take their presses.
TEST_F(SpreadPage, TheOverviewKeepsTheAnalysisTabsHiddenWhenTheStockTableIsRefreshed)
{
    AnswerBoth();
    const auto tabsShown = [&] {
        int shown = 0;
        for (int i = 0; i <= 11; ++i) {
            VC_Control* tab = ControlOf(*page, "PageButton" + std::to_string(i));
            shown += tab && tab->IsVisible() ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(tabsShown(), 0) << "the overview";
    Post(EventStockPresetsRefreshed, 0);
    Frames(1);
    EXPECT_EQ(tabsShown(), 0) << "the overview after the stock table's refresh";
    page->ShowList(ControlOf(*page, "TypeButton0"));
    Frames(1);
    EXPECT_GT(tabsShown(), 0) << "the list mode";
    Post(EventStockPresetsRefreshed, 0);
    Frames(1);
    EXPECT_GT(tabsShown(), 0) << "the list mode after the refresh";
    page->ShowOverview();
    Frames(1);
    EXPECT_EQ(tabsShown(), 0) << "back to the overview";
}

// The page at the smallest and the largest window.
class SpreadPageAtSize : public SpreadPage, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    std::pair<int, int> WindowSize() const override { return GetParam(); }

    screencheck::Record Checked(const std::string& name)
    {
        return screentest::CheckedFrame(*context, UserFolder() + name + ".txt", [this] { Frames(1); });
    }
    // The tops of the stock names list 0 draws (the test names its stocks "名…"), in drawing order.
    static std::vector<int> NameTops(const screencheck::Record& record)
    {
        std::vector<int> tops;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.owner == "ItemListPanel0" && drawing.text.rfind("名", 0) == 0)
                tops.push_back(drawing.box.top);
        }
        return tops;
    }
};

// The streams give pairs a gap; the futures reply that follows puts them in both lists, which are
// laid out again a moment later. Until then the lists show what their last layout placed (here:
// nothing, with their no-data labels), never the joined pairs drawn over each other at the first
// row; after it every joined pair stands in a row of its own.
TEST_P(SpreadPageAtSize, PairsThatJoinAListWaitForItsLayoutAndThenStandInRowsOfTheirOwn)
{
    AnswerBoth();
    ASSERT_EQ(page->GetPairs().size(), 8u);
    for (const auto& pair : page->GetPairs())
        ASSERT_FALSE(pair->inList[0] || pair->inList[1]) << "no quotes yet, no gaps";
    Frames(2);
    // Four pairs get a premium and a discount from the streams' best prices.
    int joined = 0;
    for (const auto& pair : page->GetPairs()) {
        if (joined == 4)
            break;
        pair->stockName = "名" + std::to_string(joined);
        pair->stockPrice = 100 + joined;
        pair->stockAskPrice = pair->stockBidPrice = static_cast<float>(pair->stockPrice);
        pair->futureBidPrice = static_cast<float>(pair->stockPrice) + 3;
        pair->futureAskPrice = static_cast<float>(pair->stockPrice) - 3;
        pair->RecomputeSpreads();
        AddMatch(hub().stockFuturesMatchList, pair->commodityCode, pair->stockPrice + 1);
        ++joined;
    }
    Post(EventStockFuturesMatchReady, 0);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame) + " after the reply");
        const screencheck::Record record = Checked("joined-" + std::to_string(frame));
        ASSERT_TRUE(record.Shows("ZPFuturesUI"));
        EXPECT_EQ(screentest::FindingsOf(record, "ZPFuturesUI"), "");
        const std::vector<int> tops = NameTops(record);
        EXPECT_EQ(std::set<int>(tops.begin(), tops.end()).size(), tops.size()) << "rows drawn over each other";
        EXPECT_EQ(record.FindControl("ZPFuturesUI", "NoDataLabel0") != nullptr, tops.empty())
            << "the no-data label shows exactly while the list draws no row";
    }
    Frames(10);
    for (const auto& pair : page->GetPairs())
        EXPECT_EQ(pair->inList[0], pair->stockName.rfind("名", 0) == 0) << pair->stockNo;
    const screencheck::Record record = Checked("laid-out");
    EXPECT_EQ(screentest::FindingsOf(record, "ZPFuturesUI"), "");
    const std::vector<int> tops = NameTops(record);
    EXPECT_EQ(tops.size(), 4u);
    EXPECT_EQ(std::set<int>(tops.begin(), tops.end()).size(), 4u) << "a row for each";
    EXPECT_EQ(record.FindControl("ZPFuturesUI", "NoDataLabel0"), nullptr);
    EXPECT_EQ(record.FindControl("ZPFuturesUI", "NoDataLabel1"), nullptr);
    Save("zpfutures_lists_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, SpreadPageAtSize,
    ::testing::Values(std::pair { 1280, 720 }, std::pair { 2560, 1440 }),
    [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
        return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
    });

// A side whose stream has been away longer than a reconnect takes keeps its best bid and ask in the
// grey of an old quote, in both lists, and the gaps taken from them too while either side is away;
// the prices the replies bring and the other side stay as they are. The pools never connect: the
// side is away once its pool has aged past the reconnect time.
struct AwaySides {
    const char* name;
    bool stockAway;
    bool futureAway;
};

void PrintTo(const AwaySides& sides, std::ostream* out)
{
    *out << sides.name;
}

class SpreadPageAway : public SpreadPage, public ::testing::WithParamInterface<AwaySides> { };

TEST_P(SpreadPageAway, ASideWhoseStreamIsAwayGreysItsBidAndAskAndTheGaps)
{
    const AwaySides& sides = GetParam();
    AnswerBoth();
    Frames(2);
    ASSERT_FALSE(page->GetPairs().empty());
    StockFuturesPair& pair = *page->GetPairs().front();
    pair.stockName = "名0";
    pair.stockPrice = 100;
    pair.stockBidPrice = 99;
    pair.stockAskPrice = 98;
    pair.futureBidPrice = 104;
    pair.futureAskPrice = 95;
    pair.RecomputeSpreads();
    AddMatch(hub().stockFuturesMatchList, pair.commodityCode, 101);
    Post(EventStockFuturesMatchReady, 0);
    Frames(10);
    ASSERT_TRUE(pair.inList[0] && pair.inList[1]);
    if (sides.stockAway)
        TukStockStompClient::TickPool(quoteage::kAwaySeconds + 1);
    if (sides.futureAway)
        DravelFutureStomp::TickPool(quoteage::kAwaySeconds + 1);

    // Each figure's first line as the list draws it, and whether it is grey.
    const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "away.txt", [this] { Frames(1); });
    const auto greyOf = [&](const std::string& panel, const std::string& figure) {
        std::string seen;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.owner == panel && drawing.text.substr(0, drawing.text.find('\n')) == figure)
                seen += drawing.colour == 0x8c8c8cff ? "grey;" : "live;";
        }
        return seen;
    };
    const bool either = sides.stockAway || sides.futureAway;
    const struct {
        const char* panel;
        const char* figure;
        bool grey;
    } figures[] = {
        { "ItemListPanel0", "100.00", false }, // the stock's price, from the replies
        { "ItemListPanel0", "101.00", false }, // the future's
        { "ItemListPanel0", "104.00", sides.futureAway }, // the future's bid
        { "ItemListPanel0", "98.00", sides.stockAway }, // the stock's ask
        { "ItemListPanel0", "6.00", either }, // the premium
        { "ItemListPanel1", "99.00", sides.stockAway }, // the stock's bid
        { "ItemListPanel1", "95.00", sides.futureAway }, // the future's ask
        { "ItemListPanel1", "4.00", either }, // the discount
    };
    for (const auto& f : figures)
        EXPECT_EQ(greyOf(f.panel, f.figure), f.grey ? "grey;" : "live;") << f.panel << " " << f.figure;
}

// A list with no pair while a side's stream is away (the page opened in an outage: no depth came)
// says that the quotes are away, not that there is no gap to take; with both sides' streams
// running it says the layout's words of an empty list.
TEST_P(SpreadPageAway, AnEmptyListSaysTheQuotesAreAwayWhileASideIs)
{
    const AwaySides& sides = GetParam();
    VC_Label* empty[] = { dynamic_cast<VC_Label*>(ControlOf(*page, "NoDataLabel0")),
        dynamic_cast<VC_Label*>(ControlOf(*page, "NoDataLabel1")) };
    ASSERT_TRUE(empty[0] && empty[1]);
    const std::string words[] = { empty[0]->GetCaption(), empty[1]->GetCaption() };
    AnswerBoth();
    Frames(2);
    ASSERT_FALSE(page->GetPairs().empty());
    for (const auto& pair : page->GetPairs())
        ASSERT_FALSE(pair->inList[0] || pair->inList[1]) << "no gap without the depths";
    if (sides.stockAway)
        TukStockStompClient::TickPool(quoteage::kAwaySeconds + 1);
    if (sides.futureAway)
        DravelFutureStomp::TickPool(quoteage::kAwaySeconds + 1);
    Frames(2);
    const bool either = sides.stockAway || sides.futureAway;
    for (int l = 0; l < 2; ++l) {
        EXPECT_TRUE(empty[l]->IsVisible()) << l;
        EXPECT_EQ(empty[l]->GetCaption(), either ? GetString(1320) : words[l]) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, SpreadPageAway,
    ::testing::Values(AwaySides { "both_live", false, false }, AwaySides { "stock_away", true, false },
        AwaySides { "future_away", false, true }, AwaySides { "both_away", true, true }),
    [](const ::testing::TestParamInfo<AwaySides>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A list follows a drag that starts on its rows, as every list does, and the drag opens no stock;
// a tap on a row still opens its list in the analysis mode.
TEST_F(SpreadPage, AListFollowsADragAndTheDragOpensNothing)
{
    Frames(40, 20);
    AnswerBoth();
    for (const auto& pair : page->GetPairs())
        pair->inList[0] = true;
    page->SortAndLayout();
    auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar0");
    bar->SetMax(400);
    VC_Control* panel = ControlOf(*page, "ItemListPanel0");
    const StockFuturesPair& first = *page->GetPairs().front();
    const int x = panel->GetWidth() / 2;
    const int y = ControlOf(*page, "TitlePanel")->GetHeight() + first.listY[0] + first.rowHeight / 2;
    page->OnListMouseDown(panel, x, y);
    for (int step = 1; step <= 8; ++step)
        page->GetScrollCtrl().OnPointerMove(x, y - step * 20);
    page->OnListMouseUp(panel, x, y - 160);
    Frames(30);
    EXPECT_GT(bar->GetPosition(), 0) << "the list followed the drag";
    EXPECT_FALSE(page->InAnalysisMode()) << "a drag is no tap";

    bar->SetPosition(0);
    page->OnListMouseDown(panel, x, y);
    page->OnListMouseUp(panel, x, y);
    EXPECT_TRUE(page->InAnalysisMode()) << "a tap opens the row's list";
}

} // namespace
