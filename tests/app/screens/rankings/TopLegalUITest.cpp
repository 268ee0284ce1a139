// The institutional ranking lists: the ranking table's lists filled at the first reload and the
// table then dropped, the side stored by a hidden list, the main-force type's side change, the
// token asked for after a 401, the day of the figures named and figures loaded again once newer
// ones are out, and the rows: their quotes and limit blocks, one quote reaching the same stock in
// two lists, sorting by the column buttons, a stock without a reference price and a change counted
// in whole hundredths.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StringOverrides.h"
#include "tests/support/TaiwanMoment.h"
#include "tests/support/UnconnectedPools.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/rankings/RankingRow.h"
#include "screens/rankings/TopLegalUI.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/MarketColours.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

namespace {

class RankingLists : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        Host(1920, 1024);
        // A token of today, so that the hub keeps it.
        TaiwanClock::Freeze(TaiwanMoment(10, 30));
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("logic");
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        pools.reset();
        SubscriptionHub::Instance().Clear();
        ScreenFixture::TearDown();
    }
    TopLegalUI* Open(int type, int side = 0)
    {
        auto* screen = new TopLegalUI(type, side);
        EXPECT_TRUE(screen->Open(false));
        screen->SetPainter(painter);
        screen->SetSize(1920, 840);
        return screen;
    }
    void Show(TopLegalUI* screen)
    {
        screen->SetVisible(true);
        Frames(2);
    }
    void LoadTable(std::vector<std::string> foreignBuy1)
    {
        hub().legalRankingTable.Update([&](LegalRankingTable& table) {
            table.updated = "2025/03/12 10:30:00";
            const int cell = LegalRankingTable::CellIndex("q", "B", "1");
            table.cells[static_cast<std::size_t>(cell)].items = foreignBuy1;
            table.cells[static_cast<std::size_t>(LegalRankingTable::CellIndex("f", "B", "1"))].items = { "2330", "10", "2303", "30" };
        });
    }
    // The table's every cell of the day `date` ("2025/03/11"), loaded at the clock's moment.
    void LoadTableOf(const std::string& date)
    {
        hub().legalRankingTable.Update([&](LegalRankingTable& table) {
            table.MarkUpdated();
            for (LegalRankingTable::Cell& cell : table.cells) {
                cell.label = date;
                cell.items = { "2330", "10" };
            }
        });
    }
    void AddNet(LockedRecordList<GameCenter::NetSellBuyInShares>& list, const std::string& symbol, int rank, float c2,
        int c4, const std::string& date = "2025/03/11")
    {
        auto* record = new GameCenter::NetSellBuyInShares;
        record->text2 = date;
        record->text1 = symbol;
        record->intValue3 = rank;
        record->value1 = c2;
        record->intValue1 = c4;
        list.PushBack(record);
    }
    static void PutQuote(const std::string& symbol, double price, const std::string& limits = "110,90,100",
        const char* when = "20250312100000")
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        DravelStock& record = streams.GetOrCreateStock(symbol);
        CS_AutoLock lock(streams.Lock());
        record.bullBearRefPx = limits;
        char match[128];
        std::snprintf(match, sizeof match, "%.2f,3,1500,100,%s,%.2f,%.2f", price, when, price, price);
        record.match = match;
        record.exchange = "TSE";
    }
    static std::vector<std::string> Symbols(const TopLegalUI::Rows& rows)
    {
        std::vector<std::string> out;
        for (const auto& row : rows)
            out.push_back(row->symbol);
        return out;
    }

    std::unique_ptr<UnconnectedPools> pools;
    RecordingChartPainter painter;
};

TEST_F(RankingLists, TheTableFillsTheFirstReloadAndIsThenDroppedSoAPeriodAsksAgain)
{
    // Stocks the table does not know, or that are not listed, give no row; an odd last text is ignored.
    LoadTable({ "2330", "120", "9999", "5", "7332", "40", "2317", "-30", "2303" });
    TopLegalUI* screen = Open(0);
    Show(screen);
    EXPECT_EQ(Symbols(screen->GetRows(TopLegalUI::Foreign)), (std::vector<std::string> { "2330", "2317" }));
    EXPECT_EQ(screen->GetRows(TopLegalUI::Foreign)[1]->rankValue, -30);
    EXPECT_EQ(Symbols(screen->GetRows(TopLegalUI::Trust)), (std::vector<std::string> { "2330", "2303" }));
    EXPECT_TRUE(screen->GetRows(TopLegalUI::Dealer).empty());
    EXPECT_EQ(screen->GetListScrollBar(TopLegalUI::Dealer)->GetMax(), 0);
    EXPECT_TRUE(hub().legalRankingTable.Get().updated.empty());
    EXPECT_TRUE(TakeSent("BU1-10004b").empty());

    screen->SelectDate(4);
    EXPECT_EQ(TakeSent("BU1-10004b").size(), 1u);
    EXPECT_EQ(screen->GetPeriod(), 4);
    EXPECT_TRUE(screen->GetPageButton(0)->IsDown());
}

TEST_F(RankingLists, AHiddenListOnlyStoresTheSideAndTheMainForceTypeRefillsTheNetLists)
{
    AddNet(hub().netSellBuy10025Lists[0], "2330", 3, 1.5f, 100);
    AddNet(hub().netSellBuy10025Lists[1], "2317", 4, -2.5f, -50);
    AddNet(hub().netSellBuy10024Lists[1], "2303", 5, 0.5f, -70);
    hub().productType = 3;
    TopLegalUI* net = Open(1);
    Show(net);
    Frames(20);
    EXPECT_EQ(Symbols(net->GetRows(TopLegalUI::TrustNet)), std::vector<std::string> { "2330" });
    EXPECT_TRUE(net->GetRows(TopLegalUI::ForeignNet).empty());
    EXPECT_EQ(net->GetTitleLabel(4)->GetCaption(), "投信買超排行");

    net->SetVisible(false);
    Frames(1);
    net->SelectFunction(1);
    EXPECT_EQ(net->GetSide(), 1);
    EXPECT_EQ(Symbols(net->GetRows(TopLegalUI::TrustNet)), std::vector<std::string> { "2330" }) << "not refilled while hidden";
    // Shown again, the lists take the side stored meanwhile, captions and rows alike.
    Show(net);
    EXPECT_EQ(Symbols(net->GetRows(TopLegalUI::TrustNet)), std::vector<std::string> { "2317" });
    EXPECT_EQ(net->GetTitleLabel(4)->GetCaption(), "投信賣超排行");
    EXPECT_EQ(net->GetSortButton(0, 1)->GetCaption(), "賣超");
    net->SetVisible(false);
    Frames(1);

    // Type 3: a side change refills the (hidden) net lists and names the second sort columns.
    TopLegalUI* mainForce = Open(3);
    Show(mainForce);
    mainForce->SelectFunction(1);
    EXPECT_EQ(Symbols(mainForce->GetRows(TopLegalUI::TrustNet)), std::vector<std::string> { "2317" });
    EXPECT_EQ(Symbols(mainForce->GetRows(TopLegalUI::ForeignNet)), std::vector<std::string> { "2303" });
    EXPECT_EQ(mainForce->GetSortButton(0, 1)->GetCaption(), "賣超");
    EXPECT_EQ(mainForce->GetSortButton(2, 1)->GetCaption(), "賣超");
    EXPECT_TRUE(mainForce->GetRows(TopLegalUI::MainForceRatio).empty());
}

TEST_F(RankingLists, RepliesFillTheirTypeAndA401AsksForTheRightToken)
{
    hub().productType = 3;
    TopLegalUI* screen = Open(3);
    Show(screen);
    Frames(20);
    EXPECT_EQ(TakeSent("D101").size(), 1u);
    EXPECT_EQ(TakeSent("D102").size(), 1u);
    EXPECT_EQ(TakeSent("TUKS-10024b").size(), 1u) << "a dataset neither of whose sides the hub holds";

    auto* record = new GameCenter::MainforceOverBuyInShares;
    record->symbol = "2330";
    record->value1 = 612;
    record->intValue1 = 800;
    hub().overBuyD101List.PushBack(record);
    Post(EventCbBrokerStrategyD101Ready, 0);
    Frames(1);
    ASSERT_EQ(screen->GetRows(TopLegalUI::MainForceRatio).size(), 1u);
    EXPECT_FLOAT_EQ(screen->GetRows(TopLegalUI::MainForceRatio)[0]->column2Number, 612);

    connection.sent.clear();
    Post(EventCbBrokerStrategyD102Ready, 401);
    Frames(1);
    const auto auth = TakeSent("auth");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0]->tag, "TopLegalUI");

    // The logic token restarts both lists' countdowns.
    hub().overBuyD101List.Clear();
    Post(EventCbLogicTokenReady, 0);
    Frames(20);
    EXPECT_EQ(TakeSent("D101").size(), 1u);
    EXPECT_EQ(TakeSent("D102").size(), 1u);

    // Another edition never asks for the main-force lists.
    hub().productType = 2;
    Post(EventCbLogicTokenReady, 0);
    Frames(20);
    EXPECT_TRUE(TakeSent("D10").empty());
}

// A list the market-data service refused for want of a token is asked for again once the new token
// comes, instead of the type staying empty; another token asks nothing more.
TEST_F(RankingLists, TheNewTokenAsksAgainForARefusedList)
{
    struct Case {
        int type;
        const char* request;
    } const cases[] = {
        { 0, "BU1-10004b" },
        { 1, "TUKS-10024b" },
        { 2, "TUKS-10025b" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        TopLegalUI* screen = Open(c.type);
        Show(screen);
        Frames(20);
        const std::vector<RefPtr<HTTPRequest>> refused = TakeSent(c.request);
        ASSERT_FALSE(refused.empty());
        for (const RefPtr<HTTPRequest>& request : refused)
            connection.Answer(*request, "", 401);
        Frames(20);
        EXPECT_TRUE(TakeSent(c.request).empty());
        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(20);
        const std::vector<RefPtr<HTTPRequest>> again = TakeSent(c.request);
        ASSERT_EQ(again.size(), 1u) << "asked again with the new token";
        connection.Answer(*again[0], "", 500);
        Frames(2);
        Post(EventAuthTokenReady, 0);
        Frames(20);
        EXPECT_TRUE(TakeSent(c.request).empty()) << "once";
        screen->Close();
        Frames(1);
    }
}

TEST_F(RankingLists, RowsDrawTheirQuoteWithTheLimitBlockAndOneQuoteReachesBothLists)
{
    PutQuote("2330", 110);       // limit up
    PutQuote("2317", 95.5);      // down
    AddNet(hub().netSellBuy10025Lists[0], "2330", 3, 1.5f, 100);
    AddNet(hub().netSellBuy10025Lists[0], "2317", 4, 2.5f, -50);
    AddNet(hub().netSellBuy10024Lists[0], "2330", 5, 0.5f, 0);
    TopLegalUI* screen = Open(1);
    Show(screen);
    Frames(20);
    const auto& trust = screen->GetRows(TopLegalUI::TrustNet);
    ASSERT_EQ(trust.size(), 2u);
    EXPECT_EQ(trust[0]->limitState, "5");
    EXPECT_EQ(trust[0]->changeText, "+10.00(+10.00%)▲");
    EXPECT_EQ(trust[1]->limitState, "2");
    EXPECT_EQ(trust[1]->priceText, "95.50 ");

    // A frame long enough that the quiet window draws it.
    painter.Clear();
    Frames(1, 500);
    const VC_Control* block = ControlOf(*screen, "CurrStatePanel");
    int redBlocks = 0;
    for (const auto& fill : painter.fills) {
        if (fill.width == block->GetWidth() && fill.colour.r == kRiseColour.r && fill.colour.g == kRiseColour.g)
            ++redBlocks;
    }
    EXPECT_EQ(redBlocks, 2) << "2330 in both lists";
    for (const auto* stamp : painter.StampsOf(ControlOf(*screen, "DifLabel"))) {
        if (stamp->caption.rfind("110.00", 0) == 0) {
            EXPECT_EQ(stamp->textColor.g, 1.0f) << "white on the limit block";
        }
    }
    const auto names = painter.StampsOf(ControlOf(*screen, "NameLabel"));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0]->caption, "泰光2330");

    // Drawn rows subscribed; one quote message refreshes the symbol in both lists.
    ASSERT_EQ(trust[0]->subscriptionId, "sub-2330");
    PutQuote("2330", 105);
    Post(EventStockStreamReady, 0, 1, "sub-2330");
    Frames(1);
    EXPECT_EQ(trust[0]->priceText, "105.00 ");
    EXPECT_EQ(screen->GetRows(TopLegalUI::ForeignNet)[0]->priceText, "105.00 ");
    EXPECT_EQ(trust[0]->limitState, "4");

    // A stream error drops the ids; the drawn rows take them again.
    Post(EventStockStreamError);
    Frames(1);
    EXPECT_EQ(trust[0]->subscriptionId, "sub-2330");
}

TEST_F(RankingLists, SortColumnsCycleBackToTheDefaultAndTheForeignColumnsResetTheTrustList)
{
    LoadTable({ "2330", "50", "2317", "300", "2303", "100" });
    PutQuote("2330", 104);
    PutQuote("2317", 99);
    PutQuote("2303", 101, "0,0,0"); // no reference: no change, last whichever way
    TopLegalUI* screen = Open(0);
    Show(screen);
    const auto foreign = [&] { return Symbols(screen->GetRows(TopLegalUI::Foreign)); };
    const auto trust = [&] { return Symbols(screen->GetRows(TopLegalUI::Trust)); };
    EXPECT_EQ(foreign(), (std::vector<std::string> { "2330", "2317", "2303" })) << "a fill keeps the table's order";
    EXPECT_EQ(screen->GetRows(TopLegalUI::Foreign)[2]->changeText, "--") << "as the quote header shows it";

    VC_Button* change = screen->GetSortButton(0, 0);
    const std::vector<std::vector<std::string>> expected = {
        { "2330", "2317", "2303" }, // descending change: +4 %, -1 %, none
        { "2317", "2330", "2303" }, // ascending
        { "2317", "2303", "2330" }, // back to the ranked value, descending
    };
    for (int click = 0; click < 3; ++click) {
        Click(change);
        EXPECT_EQ(foreign(), expected[static_cast<std::size_t>(click)]) << click;
        EXPECT_EQ(screen->GetArrow(0)->IsVisible(), click < 2);
    }
    EXPECT_EQ(screen->GetSortState(0), 2);

    // Sorting the trust list, then a foreign column: the trust list's arrows and order are reset.
    Click(screen->GetSortButton(1, 1));
    Click(screen->GetSortButton(1, 1));
    EXPECT_EQ(trust(), (std::vector<std::string> { "2330", "2303" })) << "ascending ranked value";
    Click(screen->GetSortButton(0, 1));
    EXPECT_EQ(screen->GetSortState(3), 2);
    EXPECT_FALSE(screen->GetArrow(3)->IsVisible());
    EXPECT_EQ(trust(), (std::vector<std::string> { "2303", "2330" }));
    EXPECT_EQ(foreign(), (std::vector<std::string> { "2317", "2303", "2330" }));
}

// The sell side ranks the most sold first (its values negative): a sort column clicked round back
// to the list's own order showed the smallest sale at the top and the largest at the bottom.
TEST_F(RankingLists, TheSellSidesOwnOrderIsTheMostSoldFirst)
{
    hub().legalRankingTable.Update([&](LegalRankingTable& table) {
        table.updated = "2025/03/12 10:30:00";
        table.cells[static_cast<std::size_t>(LegalRankingTable::CellIndex("q", "S", "1"))].items
            = { "2330", "-5000", "2317", "-300", "2303", "-100" };
    });
    TopLegalUI* screen = Open(0, 1);
    Show(screen);
    const auto foreign = [&] { return Symbols(screen->GetRows(TopLegalUI::Foreign)); };
    const std::vector<std::string> ranking { "2330", "2317", "2303" };
    ASSERT_EQ(foreign(), ranking);
    for (int click = 0; click < 3; ++click)
        Click(screen->GetSortButton(0, 1));
    EXPECT_FALSE(screen->GetArrow(1)->IsVisible());
    EXPECT_EQ(foreign(), ranking);
}

// A column the trader sorted by stays sorted when the lists fill again (another period's reply, a
// side, a refused list asked again): its arrow stood over the table's order.
TEST_F(RankingLists, AFillAgainKeepsTheColumnTheTraderSortedBy)
{
    LoadTable({ "2317", "300", "2303", "100", "2330", "50" });
    PutQuote("2330", 104);
    PutQuote("2317", 99);
    PutQuote("2303", 101, "0,0,0");
    TopLegalUI* screen = Open(0);
    Show(screen);
    const auto foreign = [&] { return Symbols(screen->GetRows(TopLegalUI::Foreign)); };
    ASSERT_EQ(foreign(), (std::vector<std::string> { "2317", "2303", "2330" }));
    Click(screen->GetSortButton(0, 0));
    const std::vector<std::string> byChange { "2330", "2317", "2303" };
    ASSERT_EQ(foreign(), byChange);

    // Another period: the table is asked for and its reply fills the lists.
    screen->SelectDate(0);
    LoadTable({ "2317", "300", "2303", "100", "2330", "50" });
    Post(EventLegalRankingTableReady, 0);
    Frames(1);
    EXPECT_TRUE(screen->GetArrow(0)->IsVisible());
    EXPECT_EQ(foreign(), byChange) << "the reply's fill";
    const auto& rows = screen->GetRows(TopLegalUI::Foreign);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->y, static_cast<int>(i) * rows[0]->height) << "placed in their order";
    // The trust list, sorted by nothing, keeps the table's order.
    EXPECT_EQ(Symbols(screen->GetRows(TopLegalUI::Trust)), (std::vector<std::string> { "2330", "2303" }));
}

// A ranking row shows one price and one change: once its quote has come, the ranking's change and
// price columns show the quote's (the ranking's were of the moment it was made: a stock fallen
// since read down in one column and up in the next), and those columns sort by what they show. A
// row without a quote yet shows the ranking's.
TEST_F(RankingLists, ARowShowsOnePriceAndOneChange)
{
    PutQuote("2330", 95.5); // -4.50 % since the ranking's +2.50 % at 102.50
    PutQuote("2317", 105);  // +5.00 % since the ranking's -1.00 % at 99.00
    auto& trustList = hub().netSellBuy10025Lists[0];
    AddNet(trustList, "2330", 1, 2.5f, 100);
    AddNet(trustList, "2317", 2, -1.0f, 50);
    AddNet(trustList, "2303", 3, 0.75f, 20); // no quote yet
    {
        CS_AutoLock lock(trustList.lock);
        trustList.records[0]->value2 = 102.5f;
        trustList.records[1]->value2 = 99.0f;
        trustList.records[2]->value2 = 40.3f;
    }
    TopLegalUI* screen = Open(1);
    Show(screen);
    Frames(20);
    const auto& trust = screen->GetRows(TopLegalUI::TrustNet);
    ASSERT_EQ(Symbols(trust), (std::vector<std::string> { "2330", "2317", "2303" }));
    // A frame long enough that the quiet window draws it.
    painter.Clear();
    Frames(1, 500);
    const auto column = [&](const char* label) {
        std::vector<std::string> texts;
        for (const auto* stamp : painter.StampsOf(ControlOf(*screen, label)))
            texts.push_back(stamp->caption);
        return texts;
    };
    const std::vector<std::string> quotes = column("DifLabel");
    ASSERT_GE(quotes.size(), 3u);
    EXPECT_EQ(quotes[0], "95.50 \n-4.50(-4.50%)▼");
    EXPECT_EQ(quotes[1], "105.00 \n+5.00(+5.00%)▲");
    const std::vector<std::string> changes = column("NumLabel0");
    const std::vector<std::string> prices = column("NumLabel1");
    ASSERT_GE(changes.size(), 3u);
    ASSERT_GE(prices.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(changes.begin(), changes.begin() + 3), (std::vector<std::string> { "-4.50", "5.00", "0.75" }));
    EXPECT_EQ(std::vector<std::string>(prices.begin(), prices.begin() + 3), (std::vector<std::string> { "95.50", "105.00", "40.30" }));

    // Descending by the change, then by the price, as both columns show them.
    Click(screen->GetSortButton(0, 2));
    EXPECT_EQ(Symbols(trust), (std::vector<std::string> { "2317", "2303", "2330" }));
    Click(screen->GetSortButton(0, 3));
    EXPECT_EQ(Symbols(trust), (std::vector<std::string> { "2317", "2330", "2303" }));
}

TEST_F(RankingLists, AQuoteChangeCountsWholeHundredths)
{
    // A price equal to its reference is unchanged, however the two are stored: never "-0.00" in green.
    struct Case {
        const char* reference;
        const char* price;
        const char* change;
        int colour;
        const char* limitState;
    };
    for (const Case& c : { Case { "17.10", "17.10", "0.00(0.00%)", 0xffffff, "3" },
             Case { "28.05", "28.05", "0.00(0.00%)", 0xffffff, "3" },
             Case { "100", "100.05", "+0.05(+0.05%)▲", 0x3b3be1, "4" },
             Case { "100", "99.95", "-0.05(-0.05%)▼", 0x31a931, "2" },
             // A change whose percentage is too small to show: "0.00%", never "-0.00%".
             Case { "1000", "999.99", "-0.01(0.00%)▼", 0x31a931, "2" } }) {
        DravelStock stock;
        stock.bullBearRefPx = std::string("999,0.01,") + c.reference;
        stock.match = std::string(c.price) + ",1,1000," + c.reference + ",20250312100000," + c.price + "," + c.price;
        RankingRow row;
        row.RefreshQuote(&stock);
        EXPECT_EQ(row.changeText, c.change) << c.reference << " " << c.price;
        EXPECT_EQ(row.colour, c.colour) << c.reference << " " << c.price;
        EXPECT_EQ(row.limitState, c.limitState) << c.reference << " " << c.price;
    }
}

// A stock at its limit is marked so whatever the limit's last digits: the limits come as text and
// are read as exactly as the price ("57.20" is no 32-bit 57.2000008 above the price).
TEST_F(RankingLists, AStockAtItsLimitIsMarkedAtEveryLimitPrice)
{
    struct Case {
        const char* limits;
        const char* reference;
        const char* price;
        const char* limitState;
    };
    for (const Case& c : { Case { "57.2,46.8,52", "52", "57.2", RankingRow::kLimitUp },
             Case { "57.2,46.8,52", "52", "46.8", RankingRow::kLimitDown },
             Case { "9.35,7.65,8.5", "8.5", "9.35", RankingRow::kLimitUp },
             Case { "57.2,46.8,52", "52", "57.1", "4" } }) {
        DravelStock stock;
        stock.bullBearRefPx = c.limits;
        stock.match = std::string(c.price) + ",1,1000," + c.reference + ",20250312100000," + c.price + "," + c.price;
        RankingRow row;
        row.RefreshQuote(&stock);
        EXPECT_EQ(row.limitState, c.limitState) << c.limits << " " << c.price;
    }
}

// The net and main-force rankings' column headers stand whole, each apart from the next, at the
// smallest and the largest window ("買超券商數連續買超天數" ran together, cut at its ends).
TEST_F(RankingLists, TheNetAndMainForceHeadersStandWholeAndApartAtTheSmallestAndLargestWindow)
{
    for (const auto& [width, height, type] : { std::tuple { 1280, 720, 2 }, std::tuple { 2560, 1440, 2 },
             std::tuple { 1280, 720, 3 }, std::tuple { 2560, 1440, 3 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " type " + std::to_string(type));
        Release();
        Host(width, height);
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("logic");
        auto* screen = new TopLegalUI(type, 0);
        ASSERT_TRUE(screen->Open(false));
        screen->SetSize(1920, 840);
        Show(screen);
        Frames(2);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        std::string headers;
        int shown = 0;
        for (const screencheck::Drawing& drawing : record.drawings)
            shown += drawing.isText && drawing.owner.rfind("CaptionLabel", 0) == 0;
        std::istringstream lines(screentest::FindingsOf(record, "TopLegalUI"));
        for (std::string line; std::getline(lines, line);) {
            if (line.find("CaptionLabel") != std::string::npos)
                headers += line + "\n";
        }
        EXPECT_GE(shown, 8) << "four headers over each of the two lists";
        EXPECT_EQ(headers, "");
    }
}

// Every list type names the day of its figures over its lists, as its data names it; without
// figures it names none.
TEST_F(RankingLists, EveryListNamesTheDayOfItsFigures)
{
    hub().productType = 3;
    LoadTableOf("2025/03/11");
    AddNet(hub().netSellBuy10025Lists[0], "2330", 1, 1.5f, 100);
    AddNet(hub().netSellBuy10024Lists[0], "2317", 1, 1.5f, 100);
    auto* mainForce = new GameCenter::MainforceOverBuyInShares;
    mainForce->symbol = "2330";
    mainForce->datetime = "20250311";
    hub().overBuyD101List.PushBack(mainForce);
    for (int type : { 0, 1, 3 }) {
        SCOPED_TRACE("type " + std::to_string(type));
        TopLegalUI* screen = Open(type);
        Show(screen);
        Frames(20);
        EXPECT_EQ(screen->GetFiguresDay(), "20250311");
        ASSERT_NE(screen->GetMainLabel(), nullptr);
        EXPECT_TRUE(screen->GetMainLabel()->IsVisible());
        EXPECT_EQ(screen->GetMainLabel()->GetCaption(), "資料日期 2025/03/11");
        if (type == 1)
            Save("rankings_lists_figures_day.png");
        screen->SetVisible(false);
        Frames(1);
    }

    // No figures, no day.
    hub().legalRankingTable.Update([](LegalRankingTable& table) { table.Clear(); });
    TopLegalUI* empty = Open(0);
    Show(empty);
    Post(EventLegalRankingTableReady, 0);
    Frames(2);
    EXPECT_EQ(empty->GetFiguresDay(), "");
    EXPECT_FALSE(empty->GetMainLabel()->IsVisible());
}

// Every list type's change column shows the live quote and its ranked column the ranking's day (the
// net and main-force lists put today's price and change beside the day before's 買超 under plain
// headers): when the two days differ, each header names its day, and the headers of one day stay
// plain. So do the number columns of the net and main-force lists (their live price and volume
// beside the ranking's close, volume and counts), the day under the caption. The dated headers
// stand whole and apart at every window size.
TEST_F(RankingLists, EveryListTypesColumnsNameTheirDaysWhenTheyDiffer)
{
    PutQuote("2330", 101); // a trade of 2025/03/12
    const auto fillOf = [&](const std::string& day) {
        LoadTableOf(day);
        for (auto* lists : { &hub().netSellBuy10024Lists, &hub().netSellBuy10025Lists }) {
            for (auto& list : *lists) {
                list.Clear();
                AddNet(list, "2330", 10, 1.5f, 100, day);
            }
        }
        hub().overBuyD101List.Clear();
        hub().overBuyD102List.Clear();
        for (auto* list : { &hub().overBuyD101List, &hub().overBuyD102List }) {
            auto* record = new GameCenter::MainforceOverBuyInShares;
            record->symbol = "2330";
            record->datetime = day.substr(0, 4) + day.substr(5, 2) + day.substr(8, 2);
            record->value1 = 100;
            record->intValue1 = 10;
            list->PushBack(record);
        }
    };
    // Each type's sort families shown and its lists.
    const struct {
        int type;
        std::vector<int> families;
        std::vector<TopLegalUI::List> lists;
    } types[] = {
        { 0, { 0, 1, 2, 3 }, { TopLegalUI::Foreign, TopLegalUI::Trust, TopLegalUI::Dealer, TopLegalUI::Total } },
        { 1, { 0, 2 }, { TopLegalUI::TrustNet, TopLegalUI::ForeignNet } },
        { 2, { 0, 2 }, { TopLegalUI::TrustNet, TopLegalUI::ForeignNet } },
        { 3, { 0, 2 }, { TopLegalUI::MainForceRatio, TopLegalUI::MainForceBuy } },
    };
    const struct {
        const char* figuresDay;
        const char* changeHeader;
        const char* rankedHeader;
        const char* quoteDay;
        const char* rankingDay;
    } cases[] = {
        { "2025/03/11", "漲跌 03/12", "買超 03/11", "\n03/12", "\n03/11" },
        { "2025/03/12", "漲跌", "買超", "", "" },
    };
    // The number columns' captions of each type's lists, and which of them show the live quote.
    const struct {
        int type;
        std::vector<std::pair<std::string, bool>> columns;
    } numberColumns[] = {
        { 1, { { "漲跌幅%", true }, { "成交價", true }, { "買賣超", false }, { "成交量", false } } },
        { 2, { { "漲跌幅%", true }, { "成交價", true }, { "買賣超", false }, { "成交量", false } } },
        { 3, { { "收盤價", false }, { "成交量", true }, { "買超券商", false }, { "連買天數", false } } },
        { 3, { { "買超金額", false }, { "成交量", true }, { "買超券商", false }, { "連買天數", false } } },
    };
    for (const auto& [width, height] : { std::pair { 1920, 1024 }, std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        for (const auto& c : cases) {
            for (const auto& t : types) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + c.figuresDay + " type "
                    + std::to_string(t.type));
                Release();
                Host(width, height);
                hub().marketDataToken.Set("token");
                hub().cbLogicToken.Set("logic");
                hub().productType = 3;
                fillOf(c.figuresDay);
                // Drawn on the window (no recording painter), so that the check sees every text.
                auto* screen = new TopLegalUI(t.type, 0);
                ASSERT_TRUE(screen->Open(false));
                // The page across the window, as the main frame shows it.
                screen->SetSize(width, height * 840 / 1024);
                Show(screen);
                Frames(5);
                for (TopLegalUI::List list : t.lists)
                    ASSERT_FALSE(screen->GetRows(list).empty()) << list;
                for (int family : t.families) {
                    SCOPED_TRACE("family " + std::to_string(family));
                    ASSERT_NE(screen->GetSortButton(family, 0), nullptr);
                    EXPECT_EQ(screen->GetSortButton(family, 0)->GetCaption(), c.changeHeader);
                    EXPECT_EQ(screen->GetSortButton(family, 1)->GetCaption(), c.rankedHeader);
                }
                const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
                // A number column's day stands under its caption on purpose: no caption broken from
                // a figure of its own.
                std::vector<screencheck::Exception> dayUnderCaption;
                for (int i = 0; i < 4; ++i)
                    dayUnderCaption.push_back({ "split", "TopLegalUI", "CaptionLabel" + std::to_string(i), "the day under the caption" });
                std::string findings;
                std::istringstream lines(screentest::FindingsOf(record, "TopLegalUI", dayUnderCaption));
                for (std::string line; std::getline(lines, line);) {
                    // Whole and apart; where the page stands in a small window is the frame's to say.
                    const bool header = line.find("SortButton") != std::string::npos || line.find("CaptionLabel") != std::string::npos;
                    if (header && line.rfind("outside", 0) != 0)
                        findings += line + "\n";
                }
                EXPECT_EQ(findings, "");
                // The number columns' captions as drawn (a line a drawing), each with the day of its
                // figures: "column caption[\nday]".
                std::map<std::pair<std::string, int>, std::map<int, std::string>> captionLines;
                for (const screencheck::Drawing& drawing : record.drawings) {
                    if (drawing.isText && drawing.owner.rfind("CaptionLabel", 0) == 0)
                        captionLines[{ drawing.owner.substr(12), drawing.ownerBox.left }][drawing.box.top] = drawing.text;
                }
                std::set<std::string> drawnCaptions;
                for (const auto& [label, byLine] : captionLines) {
                    std::string text;
                    for (const auto& [top, line] : byLine)
                        text += (text.empty() ? "" : "\n") + line;
                    drawnCaptions.insert(label.first + " " + text);
                }
                for (const auto& list : numberColumns) {
                    if (list.type != t.type)
                        continue;
                    for (std::size_t i = 0; i < list.columns.size(); ++i) {
                        const auto& [caption, live] = list.columns[i];
                        const std::string expected = std::to_string(i) + " " + caption + (live ? c.quoteDay : c.rankingDay);
                        std::string drawn;
                        for (const std::string& one : drawnCaptions)
                            drawn += "[" + one + "] ";
                        EXPECT_TRUE(drawnCaptions.count(expected)) << expected << " among " << drawn;
                    }
                }
                if (t.type == 3 && std::string(c.figuresDay) == "2025/03/11")
                    Save("rankings_main_force_dated_headers_" + std::to_string(width));
            }
        }
    }
}

// The dated headers are worked out when the quotes' day or the figures' reply changes: frames and
// quotes of the same day leave them as they were (a new form of the dated header shows only then).
TEST_F(RankingLists, TheDatedHeadersAreWorkedOutWhenTheQuotesDayOrTheReplyChanges)
{
    PutQuote("2330", 101);
    LoadTableOf("2025/03/11");
    TopLegalUI* screen = Open(0);
    Show(screen);
    Frames(5);
    ASSERT_FALSE(screen->GetRows(TopLegalUI::Foreign).empty());
    const auto headers = [&] {
        return screen->GetSortButton(0, 0)->GetCaption() + " | " + screen->GetSortButton(0, 1)->GetCaption();
    };
    ASSERT_EQ(headers(), "漲跌 03/12 | 買超 03/11");
    OverrideTexts("1290\t%s [%s]");
    const struct {
        const char* what;
        std::function<void()> change;
        const char* shown;
    } steps[] = {
        { "frames and a quote of the same day", [&] {
             PutQuote("2330", 102);
             Post(EventStockStreamReady, 0, 1, "sub-2330");
             Frames(20);
         },
            "漲跌 03/12 | 買超 03/11" },
        { "a quote of the next day", [&] {
             PutQuote("2330", 103, "110,90,100", "20250313090500");
             Post(EventStockStreamReady, 0, 1, "sub-2330");
             Frames(2);
         },
            "漲跌 [03/13] | 買超 [03/11]" },
        { "a reply of another day", [&] {
             LoadTableOf("2025/03/10");
             Post(EventLegalRankingTableReady, 0);
             Frames(3);
         },
            "漲跌 [03/13] | 買超 [03/10]" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(headers(), step.shown);
    }
}

// The day's label stands whole beside the titles at the smallest and the largest window.
TEST_F(RankingLists, TheFiguresDayStandsWholeBesideTheTitles)
{
    for (const auto& [width, height, type] : { std::tuple { 1280, 720, 0 }, std::tuple { 2560, 1440, 0 },
             std::tuple { 1280, 720, 1 }, std::tuple { 2560, 1440, 1 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " type " + std::to_string(type));
        Release();
        Host(width, height);
        hub().marketDataToken.Set("token");
        LoadTableOf("2025/03/11");
        AddNet(hub().netSellBuy10024Lists[0], "2317", 1, 1.5f, 100);
        auto* screen = new TopLegalUI(type, 0);
        ASSERT_TRUE(screen->Open(false));
        screen->SetSize(1920, 840);
        Show(screen);
        Frames(20);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        bool drawn = false;
        for (const screencheck::Drawing& drawing : record.drawings)
            drawn = drawn || (drawing.isText && drawing.owner == "MainLabel" && drawing.text == "資料日期 2025/03/11");
        EXPECT_TRUE(drawn);
        // The layout stands at 1920 wide here, so every control is outside the smallest window.
        std::string findings;
        std::istringstream lines(screentest::FindingsOf(record, "TopLegalUI"));
        for (std::string line; std::getline(lines, line);) {
            if (line.find("MainLabel") != std::string::npos && line.rfind("outside", 0) != 0)
                findings += line + "\n";
        }
        EXPECT_EQ(findings, "");
    }
}

// Figures loaded before the newest after-close figures came out (15:00 of a trading day) are loaded
// again when the lists next show, and none that came after; a weekend keeps the last session's.
TEST_F(RankingLists, FiguresLoadedBeforeNewerCameOutAreLoadedAgain)
{
    constexpr int64_t kDay = 24 * 3600;
    const struct {
        const char* when;
        int64_t filled;
        const char* day;
        int64_t now;
        bool tradingNow;
        bool asks;
    } cases[] = {
        { "in the session, the day before's", TaiwanMoment(10, 0), "2025/03/11", TaiwanMoment(14, 59, 59), true, false },
        { "at 15:00", TaiwanMoment(14, 0), "2025/03/11", TaiwanMoment(15, 0), true, true },
        { "at night", TaiwanMoment(9, 30), "2025/03/11", TaiwanMoment(20, 30), true, true },
        { "the next morning", TaiwanMoment(14, 0), "2025/03/11", TaiwanMoment(8, 45) + kDay, true, true },
        { "out before the night", TaiwanMoment(15, 30), "2025/03/12", TaiwanMoment(20, 30), true, false },
        { "out before midnight", TaiwanMoment(15, 30), "2025/03/12", TaiwanMoment(0, 30) + kDay, true, false },
        { "out before the next open", TaiwanMoment(15, 30), "2025/03/12", TaiwanMoment(10, 0) + kDay, true, false },
        { "on the Saturday", TaiwanMoment(16, 0) + 2 * kDay, "2025/03/14", TaiwanMoment(11, 0) + 3 * kDay, false, false },
        { "on the Monday before the open", TaiwanMoment(16, 0) + 2 * kDay, "2025/03/14", TaiwanMoment(8, 45) + 5 * kDay, true, false },
        { "Friday's missed", TaiwanMoment(14, 0) + 2 * kDay, "2025/03/13", TaiwanMoment(11, 0) + 3 * kDay, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        TaiwanClock::Freeze(c.filled);
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().isTradingDay.Set(true);
        for (auto* lists : { &hub().netSellBuy10024Lists, &hub().netSellBuy10025Lists }) {
            for (auto& list : *lists)
                list.Clear();
        }
        AddNet(hub().netSellBuy10024Lists[0], "2317", 1, 1.5f, 100, c.day);
        AddNet(hub().netSellBuy10025Lists[0], "2330", 1, 1.5f, 100, c.day);
        TopLegalUI* screen = Open(1);
        Show(screen);
        Frames(20);
        EXPECT_EQ(screen->GetRows(TopLegalUI::ForeignNet).size(), 1u);
        screen->SetVisible(false);
        Frames(1);
        connection.sent.clear();

        TaiwanClock::Freeze(c.now);
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().isTradingDay.Set(c.tradingNow);
        Show(screen);
        Frames(20);
        EXPECT_EQ(TakeSent("TUKS-10024b").size(), c.asks ? 1u : 0u);
        screen->SetVisible(false);
        Frames(1);
    }
}

// Today's figures may come later than 15:00: while the lists show an older day's, they ask again every
// five minutes, and no more once today's are in.
TEST_F(RankingLists, ListsOfAnOlderDayAskAgainUntilTodaysComeIn)
{
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    hub().isTradingDay.Set(true);
    AddNet(hub().netSellBuy10024Lists[0], "2317", 1, 1.5f, 100);
    TopLegalUI* screen = Open(1);
    Show(screen);
    Frames(20);
    EXPECT_EQ(screen->GetFiguresDay(), "20250311");
    EXPECT_TRUE(TakeSent("TUKS-10024b").empty());

    TaiwanClock::Freeze(TaiwanMoment(15, 0));
    Frames(20);
    ASSERT_EQ(TakeSent("TUKS-10024b").size(), 1u);
    // The service still answers with the day before's.
    AddNet(hub().netSellBuy10024Lists[0], "2317", 1, 1.5f, 100);
    Post(EventNetSellBuy10024Ready, 0);
    Frames(2);
    EXPECT_EQ(screen->GetFiguresDay(), "20250311");
    Frames(2, 120000);
    EXPECT_TRUE(TakeSent("TUKS-10024b").empty()) << "not before five minutes";
    Frames(2, 60000);
    ASSERT_EQ(TakeSent("TUKS-10024b").size(), 1u);

    AddNet(hub().netSellBuy10024Lists[0], "2303", 1, 2.5f, 200, "2025/03/12");
    Post(EventNetSellBuy10024Ready, 0);
    Frames(2);
    EXPECT_EQ(screen->GetFiguresDay(), "20250312");
    EXPECT_EQ(screen->GetMainLabel()->GetCaption(), "資料日期 2025/03/12");
    Frames(4, 120000);
    EXPECT_TRUE(TakeSent("TUKS-10024b").empty());
}

} // namespace
