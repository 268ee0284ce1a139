// The quote browser on the headless host: the related-quote groups built from the presets and the
// warrant list and sorted by their headers, stepping through the list (with the streams each step
// gives back), the limit and deviation bands of the price axis, the live minute, the first-quote
// watchdog, the rows' subscriptions following what is on screen, the header's limit marker and the
// chart's geometry on a recording painter.
#include "tests/app/screens/KLineHubRows.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"
#include "tests/support/UnconnectedPools.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/IndustryRecords.h"
#include "data/StockPreset.h"
#include "screens/browse/QuoteHeader.h"
#include "screens/browse/ViewBrowseIndependentUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/DravelStock.h"
#include "stream/MatchTick.h"
#include "stream/StreamEvents.h"
#include "ui/ScreenEvents.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <cmath>
#include <cstdlib>

namespace {

// The browser with the stock pool answered by the test: a key taken is carried at once (or never,
// when `carried` is false), and every take and release is logged. The screen's set still takes and
// releases the keys, so the pools' holder counts stay true.
class BrowserProbe : public ViewBrowseUI {
public:
    std::string GetClassName() const override { return "BrowserProbe"; }
    bool carried { true };
    std::vector<std::string> taken;
    std::vector<std::string> released;

    // A message as the window's drain hands it over.
    void Deliver(int id, const std::string& text)
    {
        UiMessage message { id, 0, 0, nullptr, text, {} };
        bool handled = false;
        OnEvent(message, handled);
    }

protected:
    std::string TakeQuote(const std::string& symbol) override
    {
        ViewBrowseUI::TakeQuote(symbol);
        taken.push_back(symbol);
        return carried ? "sub-" + symbol : std::string();
    }
    void ReleaseQuote(const std::string& symbol) override
    {
        released.push_back(symbol);
        ViewBrowseUI::ReleaseQuote(symbol);
    }
};

long Count(const std::vector<std::string>& log, const std::string& key)
{
    return std::count(log.begin(), log.end(), key);
}

class Browser : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        TaiwanClock::Freeze(TaiwanMoment(10, 20));
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().isTradingDay.Set(true);
        browser = new BrowserProbe();
        ASSERT_TRUE(browser->Open(true));
        browser->SetPainter(&painter);
        Frames(1);
    }
    void TearDown() override
    {
        browser = nullptr;
        Release();
        pools.reset();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    // The quote record of a symbol as the stream leaves it: limits 110/90 around 100 unless given.
    static void PutQuote(const std::string& symbol, double price, int total, const std::string& time = "20250312101530",
        const std::string& limits = "110,90,100", const std::string& exchange = "TSE")
    {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock(symbol);
        CS_AutoLock lock(hubs.Lock());
        record.bullBearRefPx = limits;
        char match[128];
        std::snprintf(match, sizeof match, "%.2f,3,%d,100,%s,%.2f,%.2f,7", price, total, time.c_str(), price, price);
        record.match = match;
        record.dayHighLow = "105,95";
        record.exchange = exchange;
    }
    // A warrant of the stock as its reply leaves it (the list labelled with the stock; by default
    // the one the browser shows).
    void AddWarrant(const std::string& code, int32_t type, const std::string& of = {})
    {
        auto* warrant = new GameCenter::WarrantData();
        warrant->coid = code;
        warrant->tsenm_c = "W" + code;
        warrant->warrantType = type;
        hub().warrantList.PushBack(warrant);
        SetKey(hub().warrantList, of.empty() ? browser->stock.symbol : of);
    }
    static BrowseStockInfo Row(const std::string& code, int32_t volume, double price, float change, int32_t order, bool emerging = false)
    {
        BrowseStockInfo row;
        row.code = code;
        row.totalVolume = volume;
        row.price = price;
        row.changePercent = change;
        row.order = order;
        row.isEmerging = emerging;
        return row;
    }
    static std::vector<std::string> Codes(const QuoteGroup& group)
    {
        std::vector<std::string> codes;
        for (const BrowseStockInfo& row : group.rows)
            codes.push_back(row.code);
        return codes;
    }
    // Symbols of the stock table, in table order.
    static std::vector<std::string> Listed(std::size_t count)
    {
        std::vector<std::string> out;
        PresetDB::Cursor cursor;
        for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record && out.size() < count;
             record = GetStockTable().FindNextFrom(cursor)) {
            if (auto* stock = dynamic_cast<StockPreset*>(record))
                out.push_back(stock->StockNo);
        }
        return out;
    }

    std::unique_ptr<UnconnectedPools> pools;
    RecordingChartPainter painter;
    BrowserProbe* browser { nullptr };
};

TEST_F(Browser, TheSixGroupsComeFromThePresetsAndTheWarrantListAndOneMatchRequestPricesThem)
{
    browser->OpenWithList("2330", { "2330", "2317" });
    AddWarrant("051234", GameCenter::WarrantData::kCall);
    AddWarrant("071111", GameCenter::WarrantData::kPut);
    AddWarrant("061234", GameCenter::WarrantData::kCall);
    TakeSent("");
    Post(EventWarrantsReady, 0);
    Frames(1);
    ASSERT_EQ(browser->groups.size(), 6u);
    const auto& g = browser->groups;
    const std::vector<std::string> classification = Codes(*g[0]);
    EXPECT_NE(std::find(classification.begin(), classification.end(), "2330"), classification.end()) << "the stock is among its own";
    EXPECT_EQ(g[0]->caption, "封裝測試") << "the stock's class within its industry";
    EXPECT_EQ(g[1]->caption, "南亞集團");
    EXPECT_EQ(Codes(*g[2]), (std::vector<std::string> { "051234", "061234" }));
    EXPECT_EQ(Codes(*g[3]), (std::vector<std::string> { "071111" }));
    ASSERT_EQ(g[4]->rows.size(), 1u);
    EXPECT_EQ(g[4]->rows[0].futuresDestination, GetString(3111) + "MUF");
    EXPECT_EQ(g[4]->rows[0].futuresKey, "2330");
    EXPECT_EQ(g[2]->kind, QuoteGroup::Warrants);
    for (const auto& group : g) {
        EXPECT_EQ(group->sortColumn, 3);
        EXPECT_EQ(group->sortOrder, 0);
    }
    const auto sent = TakeSent("api/stock/match");
    ASSERT_EQ(sent.size(), 1u);
    const std::string body = browser->GroupMatchBody();
    EXPECT_EQ(body.rfind("{\"symbols\":[\"", 0), 0u);
    EXPECT_NE(body.find("\"071111\""), std::string::npos);
    EXPECT_EQ(body.find("\"MUF\""), std::string::npos) << "stock futures are priced by their stream only";

    // A stock with neither classification, group, warrants nor bonds prices nothing.
    auto* bare = dynamic_cast<StockPreset*>(GetStockTable().FindByKey("2317"));
    ASSERT_NE(bare, nullptr);
    const std::string savedClass = bare->Classification;
    bare->Classification.clear();
    browser->ShowNextStock();
    hub().warrantList.Clear();
    Post(EventWarrantsReady, 0);
    Frames(1);
    bare->Classification = savedClass;
    ASSERT_EQ(browser->groups.size(), 6u) << "empty groups are groups all the same";
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(browser->groups[i]->rows.empty()) << i;
    EXPECT_EQ(browser->GroupMatchBody(), "{\"symbols\":[]}");
    EXPECT_TRUE(TakeSent("api/stock/match").empty());
    EXPECT_EQ(browser->scrollBar[0]->GetMax(), 0);
}

TEST_F(Browser, GroupsSortTradedRowsFirstAndTheEmergingBoardInLots)
{
    QuoteGroup group;
    group.rows = { Row("A", 0, 0, 0, 0), Row("B", 2, 50, 1.5f, 1), Row("C", 1500, 20, -2, 2, true), Row("D", 30, 80, 3, 3) };
    struct Case {
        int column, order;
        std::vector<std::string> codes;
    } cases[] = {
        { 3, 0, { "D", "B", "C", "A" } }, // 1500 shares are 1.5 lots
        { 3, 1, { "C", "B", "D", "A" } },
        { 1, 0, { "D", "B", "C", "A" } },
        { 1, 1, { "C", "B", "D", "A" } },
        { 2, 0, { "D", "B", "C", "A" } },
        { 2, 1, { "C", "B", "D", "A" } },
        { 0, 1, { "D", "C", "B", "A" } }, // by code, untraded or not
        { 0, 2, { "B", "C", "D", "A" } }, // building order, traded first
    };
    for (const Case& c : cases) {
        group.sortColumn = c.column;
        group.sortOrder = c.order;
        group.Sort();
        EXPECT_EQ(Codes(group), c.codes) << "column " << c.column << " order " << c.order;
    }
    group.sortOrder = 0;
    group.sortColumn = 3;
    group.Sort();
    for (std::size_t k = 0; k < group.rows.size(); ++k)
        EXPECT_EQ(group.rows[k].rowPosition, static_cast<int>(k));
}

TEST_F(Browser, HeaderPressesCycleTheSortOfTheirColumnAndTheLastColumnSortsNothing)
{
    browser->OpenWithList("2330", { "2330" });
    Post(EventWarrantsReady, 0);
    Frames(1);
    VC_Listbox* header = browser->groupListBox[0];
    ASSERT_NE(header, nullptr);
    QuoteGroup& group = *browser->groups[0];
    const auto press = [&](int column) {
        int left = 0;
        for (int c = 0; c < column; ++c)
            left += header->GetColumnWidth(c);
        browser->OnGroupHeaderDown(header, 0, left + header->GetColumnWidth(column) / 2, 5);
        return std::make_pair(group.sortColumn, group.sortOrder);
    };
    EXPECT_EQ(press(1), std::make_pair(1, 0));
    EXPECT_EQ(press(1), std::make_pair(1, 1));
    EXPECT_EQ(press(1), std::make_pair(1, 2));
    EXPECT_EQ(press(1), std::make_pair(1, 0));
    EXPECT_EQ(press(4), std::make_pair(1, 0)) << "the reference column is not sortable";
    EXPECT_EQ(press(0), std::make_pair(0, 0));
    // The arrow shows the direction of orders 0 and 1 and nothing for order 2.
    painter.Clear();
    browser->DrawGroupHeaderCell(header, 0, Rect { 0, 0, header->GetColumnWidth(0), 30 });
    EXPECT_EQ(painter.StampsOf(browser->arrawButton).size(), 1u);
    group.sortOrder = 2;
    painter.Clear();
    browser->DrawGroupHeaderCell(header, 0, Rect { 0, 0, header->GetColumnWidth(0), 30 });
    EXPECT_TRUE(painter.StampsOf(browser->arrawButton).empty());
}

TEST_F(Browser, GroupRowsCutOnlyTheNameColumnWithAnEllipsis)
{
    browser->OpenWithList("2330", { "2330" });
    Post(EventWarrantsReady, 0);
    Frames(1);
    ASSERT_FALSE(browser->groups[0]->rows.empty());
    ASSERT_NE(browser->itemLabel, nullptr);
    const int layoutTruncation = browser->itemLabel->GetTruncateType();
    painter.Clear();
    browser->DrawGroupRows(browser->groupListPanel[0]);
    const auto stamps = painter.StampsOf(browser->itemLabel);
    ASSERT_GE(stamps.size(), 5u);
    EXPECT_EQ(stamps[0]->truncation, VC_Label::TruncateEllipsis) << "the name";
    for (std::size_t c = 1; c < 5; ++c)
        EXPECT_EQ(stamps[c]->truncation, layoutTruncation) << "column " << c;
    EXPECT_EQ(browser->itemLabel->GetTruncateType(), layoutTruncation) << "the template as the layout has it";
}

// The reference column of a row shows the row's reference once it has one; before (no match
// reply or stream yet, or a row the service does not price) it shows none, not 0.00.
TEST_F(Browser, AGroupRowWithoutAReferenceShowsNoneInItsColumn)
{
    browser->carried = false;
    browser->OpenWithList("2330", { "2330" });
    Post(EventWarrantsReady, 0);
    Frames(1);
    ASSERT_EQ(browser->groups.size(), 6u);
    QuoteGroup& group = *browser->groups[0];
    ASSERT_GE(group.rows.size(), 2u);
    PutQuote(group.rows[0].code, 101, 1000);
    group.rows[0].UpdateFromStock(&SubscriptionHub::Instance().GetOrCreateStock(group.rows[0].code));
    group.rows[1].referencePrice = 0;
    painter.Clear();
    browser->DrawGroupRows(browser->groupListPanel[0]);
    const auto stamps = painter.StampsOf(browser->itemLabel);
    ASSERT_GE(stamps.size(), 10u);
    EXPECT_EQ(stamps[4]->caption, GetString(9, 100.0)) << "a priced row: its reference";
    EXPECT_EQ(stamps[5 + 4]->caption, "-") << "no reference yet";
    for (const auto* stamp : stamps)
        EXPECT_NE(stamp->caption, "0.00");
}

TEST_F(Browser, SteppingWrapsAndEveryStepGivesThePreviousStocksStreamsBack)
{
    const std::vector<std::string> list = Listed(60);
    ASSERT_EQ(list.size(), 60u);
    browser->OpenWithList(list[0], list);
    browser->ShowPreviousStock();
    EXPECT_EQ(browser->currentSymbol, list.back());
    browser->ShowNextStock();
    EXPECT_EQ(browser->currentSymbol, list[0]);
    browser->OpenStock("not-a-stock");
    EXPECT_TRUE(browser->currentSymbol.empty()) << "a number the table lacks shows no stock";
    browser->ShowNextStock();
    EXPECT_EQ(browser->currentSymbol, list[0]) << "off the list: the first entry";

    // Sixty steps, each with its quote, book and a few rows on screen: the pools end up holding
    // only the last stock's keys.
    for (std::size_t i = 1; i < list.size(); ++i) {
        Key(40);
        EXPECT_EQ(browser->currentSymbol, list[i]);
        Post(EventWarrantsReady, 0);
        Frames(3);
        EXPECT_LE(browser->Subscriptions().Size(), 40u) << "step " << i;
    }
    const auto onScreen = [&](const std::string& code) {
        for (const auto& group : browser->groups) {
            for (const BrowseStockInfo& row : group->rows) {
                if (row.drawn && row.code == code)
                    return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        EXPECT_EQ(DravelStockStomp::HolderCount(list[i]), onScreen(list[i]) ? 1 : 0) << list[i] << ": held only by a row on screen";
        EXPECT_EQ(TukStockStompClient::HolderCount(list[i]), 0) << list[i];
    }
    EXPECT_EQ(TukStockStompClient::HolderCount(list.back()), 1);
    EXPECT_EQ(DravelStockStomp::HolderCount(list.back()), 1);

    ViewBrowseUI empty;
    empty.ShowNextStock();
    EXPECT_TRUE(empty.currentSymbol.empty());
}

TEST_F(Browser, TheFirstQuoteWatchdogTakesTheStreamAgainTenSecondsAfterEachSubscription)
{
    browser->OpenWithList("2330", { "2330" });
    Frames(1);
    EXPECT_EQ(Count(browser->taken, "2330"), 1);
    EXPECT_EQ(browser->stock.streamSymbol, "sub-2330");
    Frames(101, 100);
    EXPECT_EQ(Count(browser->released, "2330"), 1) << "10 s without a quote";
    EXPECT_EQ(Count(browser->taken, "2330"), 2) << "taken again on the next frame";
    Frames(50, 100);
    EXPECT_EQ(Count(browser->taken, "2330"), 2) << "the new subscription has its own 10 s";
    PutQuote("2330", 101, 1000);
    Post(EventStockStreamReady, 0, 1, "sub-2330");
    Frames(200, 100);
    EXPECT_EQ(Count(browser->released, "2330"), 1) << "a quote stops the watchdog";
    EXPECT_EQ(browser->stock.price, 101);
}

// Outside the session a silent stream is a stock with nothing to tell (suspended, not listed yet):
// it is not given back and taken again every 10 s through the night, only once the session runs.
TEST_F(Browser, TheFirstQuoteWatchdogTakesTheStreamAgainOnlyInTheSession)
{
    struct Case {
        const char* label;
        int hour, minute;
        bool tradingDay;
        const char* exchange;
        bool takenAgain;
    } cases[] = {
        { "in the session", 10, 20, true, "TSE", true },
        { "before the open", 8, 40, true, "TSE", false },
        { "after the close", 13, 40, true, "TSE", false },
        { "at night", 22, 30, true, "TSE", false },
        { "a day without trading", 10, 20, false, "TSE", false },
        { "the emerging board's longer session", 14, 30, true, "ES", true },
        { "after the emerging board's session", 15, 10, true, "ES", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        hub().isTradingDay.Set(c.tradingDay);
        browser->OpenWithList("2330", { "2330" });
        browser->taken.clear();
        browser->released.clear();
        Frames(1);
        browser->stock.exchange = c.exchange;
        Frames(601, 100);
        // A minute without a quote.
        if (c.takenAgain) {
            EXPECT_GE(Count(browser->released, "2330"), 5) << "every 10 s";
        } else {
            EXPECT_EQ(Count(browser->released, "2330"), 0);
            EXPECT_EQ(Count(browser->taken, "2330"), 1);
            EXPECT_EQ(browser->stock.streamSymbol, "sub-2330") << "the subscription stands";
        }
    }

    // A stock silent before the open is taken again within 10 s of it.
    TaiwanClock::Freeze(TaiwanMoment(8, 59));
    hub().isTradingDay.Set(true);
    browser->OpenWithList("2330", { "2330" });
    browser->released.clear();
    Frames(301, 100);
    ASSERT_EQ(Count(browser->released, "2330"), 0);
    TaiwanClock::Freeze(TaiwanMoment(9, 0));
    Frames(101, 100);
    EXPECT_EQ(Count(browser->released, "2330"), 1) << "the session runs";
}

// A quote pool whose path went dead: the header keeps the name, code, market and price it showed,
// and a stock stepped to meanwhile, whose quote no connection carries, still asks for its minutes.
TEST_F(Browser, ALostQuotePoolLeavesTheHeaderShownAndHoldsUpNoRequest)
{
    browser->OpenWithList("2330", { "2330", "2317" });
    Frames(1);
    PutQuote("2330", 101, 1000);
    Post(EventStockStreamReady, 0, 1, "sub-2330");
    Frames(2);
    ASSERT_NE(browser->mainViewer, nullptr);
    const std::vector<std::string> header = browser->mainViewer->documentText;
    std::string shown;
    for (const std::string& line : header)
        shown += line;
    ASSERT_NE(shown.find("101.00"), std::string::npos) << shown;
    ASSERT_NE(shown.find("2330"), std::string::npos) << shown;

    Post(EventStockStreamError);
    Frames(20, 500);
    // Built again as any later message builds it: from what the page keeps of the stock.
    browser->BuildHeader();
    EXPECT_EQ(browser->mainViewer->documentText, header) << "what was shown stays shown";
    EXPECT_DOUBLE_EQ(browser->stock.price, 101);
    EXPECT_EQ(browser->stock.streamSymbol, "sub-2330") << "the quote taken again";

    browser->carried = false;
    TakeSent("api/stock/mk/");
    browser->ShowNextStock();
    Frames(10, 20);
    EXPECT_EQ(browser->currentSymbol, "2317");
    EXPECT_EQ(browser->stock.streamSymbol, "");
    EXPECT_EQ(TakeSent("api/stock/mk/2317").size(), 1u) << "the minute bars wait for no stream";
    // Their reply is the page's own: taken, and the tick details follow.
    TakeSent("");
    Post(EventMinuteKBarsReady, 0, 1, "sub-2317");
    Frames(1);
    EXPECT_TRUE(browser->stock.barsRebuilt) << "the minute reply taken without a stream";
    Frames(10);
    EXPECT_EQ(TakeSent("api/stock/matchDetailsTag/2317").size(), 1u);
    browser->Deliver(EventMatchDetailsPending, "sub-2317");
    EXPECT_TRUE(browser->detailsPending) << "the tick details taken without a stream";
}

// Stepping on shows nothing of the stock before while the new one's figures have not come (a
// quote no connection carries yet) or never come (a number the stock table lacks): neither its
// header with name, price and limit box, nor its ticks, chart, book or point line.
TEST_F(Browser, AStockSteppedToShowsNothingOfTheStockBefore)
{
    const auto text = [](const VC_HTMLViewer* viewer) {
        std::string shown;
        for (const std::string& line : viewer->documentText)
            shown += line;
        return shown;
    };
    struct Case {
        const char* name;
        const char* next;
        const char* header; // what the header names instead
    } cases[] = { { "a stock whose quote has not come", "2317", "2317" }, { "a number the table lacks", "0000", "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser->carried = true;
        browser->OpenWithList("2330", { "2330", c.next });
        Frames(1);
        PutQuote("2330", 110, 1000);
        Post(EventStockStreamReady, 0, 1, "sub-2330");
        Frames(2);
        // The stock's ticks as the list shows them.
        browser->detailListBox->SetItems({ "10:15:30", "0n109.5", "1n110.0", "1r110.0", "0r3", "0r" });
        KBarRecord bar;
        bar.label = "10:14";
        bar.close = bar.open = bar.high = bar.low = 109;
        bar.averagePrice = 109;
        bar.volume = 30;
        browser->stock.bars = { bar };
        browser->BuildMinutePoints();
        browser->bidLevels = { { 109.5f, 3 } };
        ASSERT_NE(browser->mainViewer, nullptr);
        ASSERT_NE(browser->detailListBox, nullptr);
        ASSERT_NE(browser->limitPanel, nullptr);
        ASSERT_NE(text(browser->mainViewer).find("110.00"), std::string::npos) << text(browser->mainViewer);
        ASSERT_FALSE(browser->detailListBox->GetItems().empty());
        ASSERT_TRUE(browser->limitPanel->IsVisible()) << "the stock before stands at its limit";
        ASSERT_FALSE(browser->priceAxisLabels.empty());
        if (browser->description) {
            ASSERT_FALSE(browser->description->documentText.empty());
        }

        browser->carried = false;
        browser->ShowNextStock();
        Frames(3);
        const std::string header = text(browser->mainViewer);
        EXPECT_EQ(header.find("110.00"), std::string::npos) << header;
        EXPECT_EQ(header.find("2330"), std::string::npos) << header;
        if (*c.header) {
            EXPECT_NE(header.find(c.header), std::string::npos) << header;
        } else {
            EXPECT_TRUE(header.empty()) << header;
        }
        EXPECT_FALSE(browser->limitPanel->IsVisible());
        EXPECT_TRUE(browser->detailListBox->GetItems().empty());
        EXPECT_TRUE(browser->minutePoints.empty());
        EXPECT_TRUE(browser->bidLevels.empty());
        for (const AxisLabel& label : browser->priceAxisLabels)
            EXPECT_TRUE(label.text.empty()) << label.text;
        if (browser->description) {
            EXPECT_TRUE(browser->description->documentText.empty());
        }
    }
}

// A refused warrants reply (a stock without warrants, an ETF, is not found) still gives the groups
// of the stock table, without warrants and priced; what was refused is asked again with a new token.
TEST_F(Browser, ARefusedWarrantsReplyStillGivesTheGroupsAndTheNewTokenAsksAgain)
{
    for (int error : { 404, 500, 401 }) {
        SCOPED_TRACE(error);
        hub().marketDataToken.Set("token");
        browser->OpenWithList("2330", { "2330" });
        Frames(10);
        ASSERT_EQ(TakeSent("warrant/iss/symbol/2330").size(), 1u);
        TakeSent("api/stock/match");
        Post(EventWarrantsReady, error);
        Frames(60, 100);
        ASSERT_EQ(browser->groups.size(), 6u) << "the groups of the stock table";
        EXPECT_FALSE(browser->groups[0]->rows.empty());
        EXPECT_TRUE(browser->groups[2]->rows.empty());
        EXPECT_TRUE(browser->groups[3]->rows.empty());
        if (error != 401) {
            EXPECT_EQ(TakeSent("api/stock/match").size(), 1u) << "and priced";
        }
        EXPECT_TRUE(TakeSent("warrant/iss/symbol/2330").empty()) << "not asked again by itself";

        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(10);
        EXPECT_EQ(TakeSent("warrant/iss/symbol/2330").size(), 1u) << "the new token asks again";
        AddWarrant("051234", GameCenter::WarrantData::kCall);
        Post(EventWarrantsReady, 0);
        Frames(1);
        ASSERT_EQ(browser->groups.size(), 6u);
        EXPECT_EQ(Codes(*browser->groups[2]), (std::vector<std::string> { "051234" }));
        Post(EventAuthTokenReady, 0);
        Frames(20, 100);
        EXPECT_TRUE(TakeSent("warrant/iss/symbol/2330").empty()) << "a new token asks nothing the page holds";
    }
}

// After the close the minute bars are asked for until a reply has brought them, not again every
// 15 s through the evening; in the session the stream brings them once the first reply has.
TEST_F(Browser, AfterTheCloseTheMinuteBarsAreAskedForUntilTheyHaveCome)
{
    struct Case {
        int hour, minute;
    } cases[] = { { 10, 20 }, { 14, 0 }, { 22, 30 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        browser->OpenWithList("2330", { "2330" });
        PutQuote("2330", 101, 1000);
        Post(EventStockStreamReady, 0, 0, "sub-2330");
        Frames(10);
        EXPECT_EQ(TakeAnswered("api/stock/mk/2330"), 1u) << "the first ask";
        Post(EventMinuteKBarsReady, 0, 1, "sub-2330");
        Frames(610, 100);
        EXPECT_EQ(TakeAnswered("api/stock/mk/2330"), 0u) << "the bars came";
    }
}

// The warrant money flow of a stock opened before the open is asked on opening and again every
// minute once the session runs (the reset at 09:00 does not arm it); after the session it stops
// until the next trading day's session.
TEST_F(Browser, TheWarrantFlowOfAStockOpenedBeforeTheOpenIsAskedThroughTheSession)
{
    TaiwanClock::Freeze(TaiwanMoment(8, 50));
    browser->OpenWithList("2330", { "2330" });
    PutQuote("2330", 101, 1000);
    Frames(10);
    EXPECT_EQ(TakeSent("warrantMoneyFlowAll").size(), 1u) << "on opening";
    Frames(61, 1000);
    EXPECT_TRUE(TakeSent("warrantMoneyFlowAll").empty()) << "the pre-open minutes ask nothing";
    TaiwanClock::Freeze(TaiwanMoment(9, 0));
    Post(EventDailyReset);
    Frames(61, 1000);
    EXPECT_EQ(TakeSent("warrantMoneyFlowAll").size(), 1u) << "a minute into the session";
    Frames(60, 1000);
    EXPECT_EQ(TakeSent("warrantMoneyFlowAll").size(), 1u) << "every minute of it";
    TaiwanClock::Freeze(TaiwanMoment(13, 40));
    Frames(180, 1000);
    EXPECT_TRUE(TakeSent("warrantMoneyFlowAll").empty()) << "after the session";
    // Kept open into the next trading day, the flow is asked for through its session, not left at
    // the day before's figures.
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 8, 50));
    Frames(61, 1000);
    EXPECT_TRUE(TakeSent("warrantMoneyFlowAll").empty()) << "the next morning before the open";
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 9, 0));
    Frames(121, 1000);
    EXPECT_EQ(TakeSent("warrantMoneyFlowAll").size(), 2u) << "two minutes into the next session";
}

// A stock whose quote no connection carries takes the sell/buy reply it asked for: the book's
// share bar shows the day's selling share, not an even one.
TEST_F(Browser, ItsOwnSellBuyReplyIsTakenWithoutAStream)
{
    browser->carried = false;
    PutQuote("2317", 101, 1000);
    browser->OpenWithList("2317", { "2317" });
    Frames(2);
    ASSERT_EQ(browser->stock.streamSymbol, "");
    SubscriptionHub::Instance().Dispatch(
        "sub-2317", GetString(4111), R"({"symbol":"2317","sell":"600","buy":"400","total":"1000"})", -1);
    Frames(1);
    EXPECT_FLOAT_EQ(browser->stock.sellRatio, 60.0f);
}

TEST_F(Browser, RowsHoldTheirStreamsOnlyWhileOnScreen)
{
    // Every stock of the table in 2330's class, so that its group is longer than the list shows.
    struct OneClass {
        std::vector<std::pair<StockPreset*, std::string>> saved;
        OneClass()
        {
            PresetDB::Cursor cursor;
            for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record;
                 record = GetStockTable().FindNextFrom(cursor)) {
                if (auto* stock = dynamic_cast<StockPreset*>(record)) {
                    saved.emplace_back(stock, stock->Classification);
                    stock->Classification = "封裝測試";
                }
            }
        }
        ~OneClass()
        {
            for (auto& [stock, classification] : saved)
                stock->Classification = classification;
        }
    } oneClass;
    browser->OpenWithList("2330", { "2330" });
    Post(EventWarrantsReady, 0);
    Frames(2);
    QuoteGroup& group = *browser->groups[0];
    ASSERT_GT(group.rows.size(), 20u);
    // A row of the top of the list that no other group shows and that is not the stock itself.
    const auto elsewhere = [&](const std::string& code) {
        for (std::size_t g = 1; g < browser->groups.size(); ++g) {
            for (const BrowseStockInfo& row : browser->groups[g]->rows) {
                if (row.code == code)
                    return true;
            }
        }
        return code == "2330";
    };
    std::string first;
    for (const BrowseStockInfo& row : group.rows) {
        if (row.drawn && !elsewhere(row.code)) {
            first = row.code;
            break;
        }
    }
    ASSERT_FALSE(first.empty());
    const std::string last = group.rows.back().code;
    ASSERT_FALSE(elsewhere(last));
    EXPECT_FALSE(group.rows.back().drawn);
    EXPECT_EQ(Count(browser->taken, first), 1);
    EXPECT_EQ(Count(browser->taken, last), 0);
    EXPECT_EQ(DravelStockStomp::HolderCount(first), 1);

    VC_Scrollbar* bar = browser->scrollBar[0];
    // Set straight on the bar, with no input: the window finds the change within its quiet period.
    bar->SetPosition(bar->GetMax());
    Frames(5);
    EXPECT_TRUE(group.rows.back().drawn);
    EXPECT_EQ(Count(browser->taken, last), 1) << "scrolled into view: subscribed";
    EXPECT_EQ(Count(browser->released, first), 1) << "scrolled out: given back";
    EXPECT_EQ(DravelStockStomp::HolderCount(first), 0);
    EXPECT_EQ(Count(browser->released, "2330"), 0) << "the shown stock keeps its stream";
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1);

    bar->SetPosition(0);
    Frames(5);
    EXPECT_EQ(Count(browser->released, last), 1);
    EXPECT_EQ(Count(browser->taken, first), 2) << "and subscribed again when back";
}

// A reply for the stock shown before that comes after Down is neither listed under the new stock nor
// taken for its data: the new stock's own request still goes out.
TEST_F(Browser, ALateReplyForTheStockBeforeIsNeitherListedNorTakenForTheNewStocks)
{
    struct Case {
        const char* name;
        std::function<void()> lateReply; // the hub as the reply for 2330 leaves it
        int event;
        intptr_t period;
        const char* request; // the new stock's own
    };
    const Case cases[] = {
        { "warrants", [&] { AddWarrant("051234", GameCenter::WarrantData::kCall, "2330"); }, EventWarrantsReady, 0,
            "warrant/iss/symbol/2317" },
        { "day bars",
            [&] {
                hub().dayKLineList.PushBack(Candle("20250311", 100, 102, 99, 101, 500));
                SetKey(hub().dayKLineList, "2330");
            },
            EventKLineReady, 1, "BU1-10001a/2317/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser->OpenWithList("2330", { "2330", "2317" });
        PutQuote("2330", 101, 1000);
        Frames(10);
        TakeSent("");
        browser->ShowNextStock();
        c.lateReply();
        Post(c.event, 0, c.period);
        PutQuote("2317", 50, 10);
        Frames(10);
        EXPECT_EQ(TakeSent(c.request).size(), 1u) << "the new stock's own request";
        for (const auto& group : browser->groups) {
            if (group->kind == QuoteGroup::Warrants) {
                EXPECT_TRUE(group->rows.empty()) << "the stock before's warrants";
            }
        }
    }
}

TEST_F(Browser, TheLimitBandOfAStockWithoutLimitsIsTenPercentWidenedByTenths)
{
    browser->OpenWithList("2330", { "2330" });
    browser->stock.referencePrice = 100;
    browser->stock.limitUpPrice = 9999.95;
    browser->stock.limitDownPrice = 0.01;
    browser->stock.dayHigh = 104.2;
    browser->stock.dayLow = 99;
    browser->stock.price = 104;
    browser->stock.totalVolume = 50;
    browser->stock.matchTime = "2025/03/12 10:15:30";
    KBarRecord bar;
    bar.label = "10:14";
    bar.close = bar.open = bar.high = bar.low = 104;
    bar.averagePrice = 102;
    bar.volume = 20;
    browser->stock.bars = { bar };
    browser->BuildMinutePoints();
    EXPECT_NEAR(browser->limitBandTop, 110, 1e-3);
    EXPECT_NEAR(browser->limitBandBottom, 90, 1e-3);
    EXPECT_NEAR(browser->rangeBandTop, 105, 1e-9) << "4.2 % rounds up to 5 %";
    EXPECT_NEAR(browser->rangeBandBottom, 95, 1e-9);
    EXPECT_NEAR(browser->priceAxisTop, 105, 1e-9);
    ASSERT_EQ(browser->priceAxisLabels.size(), 11u);
    EXPECT_EQ(browser->priceAxisLabels[5].text, "100.0");
    EXPECT_EQ(browser->priceAxisLabels[5].position, browser->realTimePanel->GetHeight() / 2);

    browser->modeButton->SetDown(true);
    browser->ToggleAxisMode();
    EXPECT_NEAR(browser->priceAxisTop, 110, 1e-3) << "the limit mode spans the band";
    EXPECT_NEAR(browser->priceAxisBottom, 90, 1e-3);

    browser->stock.dayHigh = 112;
    browser->priceAxisTop = 112;
    browser->BuildMinutePoints();
    EXPECT_NEAR(browser->limitBandTop, 120, 1e-3) << "a day beyond 10 % widens the band to 20 %";
    EXPECT_NEAR(browser->limitBandBottom, 80, 1e-3);

    // Before the first minute (before the open) the grid stands without figures, never 0 on every line.
    const std::vector<KBarRecord> minutes = browser->stock.bars;
    browser->stock.bars.clear();
    browser->BuildMinutePoints();
    ASSERT_EQ(browser->priceAxisLabels.size(), 11u);
    for (const AxisLabel& label : browser->priceAxisLabels)
        EXPECT_EQ(label.text, "");
    browser->stock.bars = minutes;

    // Without a reference price the bands collapse and nothing divides by zero.
    browser->stock.referencePrice = 0;
    browser->BuildMinutePoints();
    EXPECT_GE(browser->rangeBandTop, browser->stock.dayHigh) << "the band stands around the day's own prices";
    EXPECT_GT(browser->rangeBandBottom, 0);
    for (const AxisLabel& label : browser->priceAxisLabels)
        EXPECT_EQ(label.text.find("nan"), std::string::npos);
    // The mode button keeps it there: its labels read the axis's own prices, not a middle of 0.
    for (bool down : { true, false }) {
        SCOPED_TRACE(down ? "limit mode" : "range mode");
        browser->modeButton->SetDown(down);
        browser->ToggleAxisMode();
        EXPECT_GT(browser->axisReference, 0);
        for (const AxisLabel& label : browser->priceAxisLabels) {
            const double value = std::atof(label.text.c_str());
            EXPECT_GE(value, browser->priceAxisBottom - 0.5) << label.text;
            EXPECT_LE(value, browser->priceAxisTop + 0.5) << label.text;
        }
    }
}

// The limit axis of a stock without daily limits stands on the day's range, however many quotes
// come: a band taken from the axis it sets would widen by a tenth on every quote.
TEST_F(Browser, TheLimitAxisOfAStockWithoutLimitsStaysOnTheDaysRangeQuoteAfterQuote)
{
    browser->OpenWithList("2330", { "2330" });
    Frames(1);
    browser->stock.referencePrice = 100;
    browser->stock.limitUpPrice = 9999.95;
    browser->stock.limitDownPrice = 0.01;
    KBarRecord bar;
    bar.label = "10:14";
    bar.close = bar.open = bar.high = bar.low = 101;
    bar.volume = 20;
    browser->stock.bars = { bar };
    browser->modeButton->SetDown(true);
    struct Case {
        const char* label;
        double high, low;
        double top, bottom;
    } cases[] = {
        { "within ten per cent", 104, 99, 110, 90 },
        { "a day twelve per cent up", 112, 99, 120, 80 },
        { "a day eleven per cent down", 101, 89, 120, 80 },
    };
    for (const Case& c : cases) {
        browser->stock.dayHigh = c.high;
        browser->stock.dayLow = c.low;
        browser->stock.price = c.high;
        browser->BuildMinutePoints();
        for (int quote = 0; quote < 12; ++quote) {
            browser->stock.matchTime = "2025/03/12 10:15:" + std::to_string(10 + quote);
            browser->stock.totalVolume = 30 + quote;
            browser->UpdateLivePoint();
            EXPECT_NEAR(browser->priceAxisTop, c.top, 1e-3) << c.label << ", quote " << quote;
            EXPECT_NEAR(browser->priceAxisBottom, c.bottom, 1e-3) << c.label << ", quote " << quote;
        }
    }
}

TEST_F(Browser, TheLiveMinuteFollowsTheQuoteUntilTheNextBar)
{
    browser->OpenWithList("2330", { "2330" });
    Frames(1);
    browser->stock.referencePrice = 100;
    browser->stock.limitUpPrice = 110;
    browser->stock.limitDownPrice = 90;
    KBarRecord bar;
    bar.label = "10:14";
    bar.close = bar.open = bar.high = bar.low = 101;
    bar.volume = 30;
    browser->stock.bars = { bar };
    browser->BuildMinutePoints();
    struct Case {
        const char* time;
        int32_t second;
    } cases[] = { { "2025/03/12 10:15:30", 4500 }, { "2025/03/12 10:14:00", -1 }, { "2025/03/12 10:14:01", 4500 } };
    for (const Case& c : cases) {
        browser->stock.matchTime = c.time;
        browser->stock.price = 102;
        browser->stock.totalVolume = 45;
        browser->UpdateLivePoint();
        EXPECT_EQ(browser->livePoint.second, c.second) << c.time;
        if (c.second >= 0) {
            EXPECT_EQ(browser->livePoint.volume, 15) << "total less the bars' volume";
            EXPECT_EQ(browser->livePoint.timeLabel, "10:15");
            EXPECT_EQ(browser->hoverIndex, -1) << "the info line shows the live minute";
        }
    }
}

TEST_F(Browser, TickCellsCarryTheirLimitFlagAndSideColour)
{
    const auto tick = [](const char* time, double price, double bid, double ask, int volume) {
        MatchTick t;
        t.timeText = time;
        t.price = price;
        t.bidPrice = bid;
        t.askPrice = ask;
        t.volume = volume;
        return t;
    };
    TickCellRules rules;
    rules.reference = 100;
    rules.limitUp = 110;
    rules.limitDown = 90;
    rules.minTimeLength = 11;
    std::vector<std::string> cells;
    BuildTickCells({ tick("2025/03/12 09:00:00", 101, 100.5, 101, 900),
                       tick("2025/03/12 10:00:00", 100.5, 100.5, 101, 3),
                       tick("2025/03/12 10:00:01", 100.75, 100.5, 101, 3),
                       tick("2025/03/12 10:00:02", 99, 0, 0, 3),
                       tick("2025/03/12 10:00:03", 110, 109.5, 110, 3),
                       tick("short", 100, 100, 100, 1) },
        rules, cells);
    ASSERT_EQ(cells.size(), 5u * 6u) << "the short time text is left out";
    // Newest first.
    EXPECT_EQ(cells[0], "10:00:03");
    EXPECT_EQ(cells[3], "1r110.0") << "a trade at the limit-up price is highlighted";
    EXPECT_EQ(cells[4].substr(0, 2), "0r") << "at the ask: red";
    EXPECT_EQ(cells[6 + 4].substr(0, 2), "0g") << "no bid or ask, below the reference: green";
    EXPECT_EQ(cells[12 + 4].substr(0, 2), "0n") << "between bid and ask: neutral";
    EXPECT_EQ(cells[18 + 4].substr(0, 2), "0g") << "at the bid: green";
    EXPECT_EQ(cells[24 + 5], "0r") << "the opening trade gets no big-trade label";
    EXPECT_EQ(cells[6 + 1], "0n" + GetString(147)) << "a bid of 0 is the market price";

    rules.volumesInShares = true;
    BuildTickCells({ tick("2025/03/12 10:00:00", 100, 0, 0, 1500) }, rules, cells);
    EXPECT_EQ(cells[4], "0n1.5") << "1500 shares of the emerging board are 1.5 lots";

    // The emerging board trades in shares: a big trade is judged on its shares' value, not on the
    // whole lots they make.
    struct Big {
        int shares;
        int label;
    } bigs[] = { { 3900, -1 }, { 4900, 161 }, { 8800, 161 }, { 9000, 169 } };
    for (const Big& big : bigs) {
        BuildTickCells({ tick("2025/03/12 10:00:00", 450, 0, 0, 0), tick("2025/03/12 10:05:00", 450, 0, 0, big.shares) },
            rules, cells);
        ASSERT_EQ(cells.size(), 2u * 6u);
        EXPECT_EQ(cells[5].substr(2), big.label > 0 ? GetString(big.label) : std::string()) << big.shares << " shares at 450";
    }
}

TEST_F(Browser, TheHeaderMarksALimitPriceAndEscapesTheName)
{
    StockInfo stock;
    stock.symbol = "2330";
    stock.name = "A&B<x>";
    stock.classifyCode = "1";
    stock.classification = "上市";
    stock.price = 110;
    stock.limitUpPrice = 110;
    stock.limitDownPrice = 90;
    stock.changePercent = 10;
    stock.priceText = "110.00";
    stock.changeText = "+10.00";
    stock.volumeText = "5張";
    QuoteHeader header = BuildQuoteHeader(stock);
    EXPECT_EQ(header.marker, QuoteHeader::Marker::LimitUp);
    ASSERT_EQ(header.lines.size(), 4u);
    EXPECT_NE(header.lines[1].find("A&amp;B&lt;x&gt;"), std::string::npos);
    EXPECT_NE(header.lines[1].find("href=\"1=2330\""), std::string::npos);
    EXPECT_NE(header.lines[1].find("href=\"2=1\""), std::string::npos);
    EXPECT_NE(header.lines[2].find("#ffffff"), std::string::npos) << "white on the limit box";

    stock.price = 90;
    stock.changePercent = -10;
    EXPECT_EQ(BuildQuoteHeader(stock).marker, QuoteHeader::Marker::LimitDown);
    stock.price = 100.5;
    stock.changePercent = 0.5;
    header = BuildQuoteHeader(stock);
    EXPECT_EQ(header.marker, QuoteHeader::Marker::Hide);
    EXPECT_NE(header.lines[2].find("#e13b3b"), std::string::npos);
    stock.price = 0;
    header = BuildQuoteHeader(stock);
    EXPECT_EQ(header.marker, QuoteHeader::Marker::Keep);
    EXPECT_EQ(header.lines[2], "- -");
}

class BrowserChart : public Browser {
protected:
    // Two minutes either side of the reference 100 (axis 95 to 105) and a live point.
    void Series(const std::vector<std::pair<int, float>>& minutes)
    {
        browser->OpenWithList("2330", { "2330" });
        Frames(1);
        browser->minutePoints.clear();
        int32_t cumulative = 0;
        for (const auto& [second, close] : minutes) {
            BrowsePoint point;
            point.second = second;
            point.close = point.high = point.low = point.open = close;
            point.averagePrice = 100;
            point.volume = 10;
            cumulative += 10;
            point.cumulativeVolume = cumulative;
            browser->minutePoints.push_back(point);
        }
        browser->axisReference = browser->referencePrice = 100;
        browser->priceAxisTop = 105;
        browser->priceAxisBottom = 95;
        browser->volumeAxisMax = 10;
        browser->pixelsPerSecond = 0.05f;
        browser->highIndex = browser->lowIndex = -1;
        painter.Clear();
        browser->DrawRealTimeChart(browser->realTimePanel);
    }
    const RecordingChartPainter::DrawnVertices* Fill() const
    {
        return painter.vertices.empty() ? nullptr : &painter.vertices.front();
    }
};

TEST_F(BrowserChart, ALineCrossingTheReferenceSplitsWhereItMeetsIt)
{
    Series({ { 0, 98 }, { 600, 102 } });
    const VC_Control& panel = *browser->realTimePanel;
    const float left = static_cast<float>(panel.GetLeft());
    const float top = static_cast<float>(panel.GetTop());
    const float h = static_cast<float>(panel.GetHeight());
    const float yRef = top + h / 2;
    std::vector<RecordingChartPainter::DrawnLine> price;
    for (const auto& line : painter.lines) {
        if ((line.colour == ColorF { 0.88235295f, 0.23137255f, 0.23137255f, 1 } || line.colour == ColorF { 0.19215687f, 0.6627451f, 0.19215687f, 1 })
            && line.x1 != line.x2)
            price.push_back(line);
    }
    ASSERT_EQ(price.size(), 2u);
    const float xc = left + (0.005f + 300.0f) * 0.05f;
    EXPECT_NEAR(price[0].x2, xc, 0.01f);
    EXPECT_NEAR(price[0].y2, yRef, 0.01f);
    EXPECT_NEAR(price[0].colour.g, 0.6627451f, 1e-6) << "green below the reference";
    EXPECT_NEAR(price[1].x1, xc, 0.01f);
    EXPECT_NEAR(price[1].colour.r, 0.88235295f, 1e-6) << "red above";
    const auto* fill = Fill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->mode, 5u);
    // The crossing's two vertices on the reference line, transparent, in the old and new colours.
    const auto crossing = std::find_if(fill->vertices.begin(), fill->vertices.end(),
        [&](const ColorVertex& v) { return std::fabs(v.x - xc) < 0.01f; });
    ASSERT_NE(crossing, fill->vertices.end());
    EXPECT_EQ(crossing->a, 0);
    EXPECT_EQ(crossing->g, 169);
    EXPECT_EQ((crossing + 1)->r, 225);
    EXPECT_NEAR(crossing->y, yRef, 0.01f);
}

TEST_F(BrowserChart, TheFillFadesFromTheEdgesToTheReferenceAndAPointAtItKeepsItsSide)
{
    Series({ { 0, 105 }, { 60, 100 }, { 120, 95 } });
    const auto* fill = Fill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->vertices[0].a, 127) << "the top edge";
    EXPECT_EQ(fill->vertices[1].a, 0) << "the reference line";
    EXPECT_EQ(fill->vertices.back().a, 0);
    EXPECT_EQ(fill->vertices[fill->vertices.size() - 2].a, 127) << "the bottom edge";
    // The segment into the reference point is red: it comes from above.
    const auto segment = std::find_if(painter.lines.begin(), painter.lines.end(), [&](const auto& line) {
        return std::fabs(line.x2 - (browser->realTimePanel->GetLeft() + 60.005f * 0.05f)) < 0.01f && line.x1 != line.x2;
    });
    ASSERT_NE(segment, painter.lines.end());
    EXPECT_NEAR(segment->colour.r, 0.88235295f, 1e-6);
}

TEST_F(BrowserChart, NoMinutesShowOnlyTheGridsAndTheNoDataText)
{
    Series({});
    EXPECT_EQ(painter.StampsOf(browser->noDataLabel1).size(), 1u);
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(painter.strips.empty());

    // Minutes but no volume scale: grids and labels only.
    Series({ { 0, 101 } });
    browser->volumeAxisMax = 0;
    painter.Clear();
    browser->DrawRealTimeChart(browser->realTimePanel);
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(painter.StampsOf(browser->noDataLabel1).empty());
}

TEST_F(BrowserChart, MarksAndTheCrossHairBoxStayInsideTheChart)
{
    Series({ { 0, 104 }, { 16140, 96 } });
    browser->highIndex = 0;
    browser->lowIndex = 1;
    browser->crosshairOn = true;
    browser->hoverPointX = 0;
    browser->hoverPointY = 10;
    painter.Clear();
    browser->DrawRealTimeChart(browser->realTimePanel);
    const VC_Control& panel = *browser->realTimePanel;
    const auto marks = painter.StampsOf(browser->markLabel);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->left, panel.GetLeft()) << "the high at the left edge";
    EXPECT_EQ(marks[0]->caption, "104.00");
    EXPECT_LE(marks[1]->left + browser->markLabel->GetWidth(), panel.GetLeft() + panel.GetWidth());
    const auto box = painter.StampsOf(browser->xPanel);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]->left, panel.GetLeft()) << "the time box near the left edge stays in the chart";

    // The live minute gets its own volume bar.
    browser->livePoint = browser->minutePoints.back();
    browser->livePoint.second = 16200;
    painter.Clear();
    browser->DrawVolumeBars(browser->realTimeVolumePanel);
    EXPECT_EQ(painter.lines.size(), 3u);
}

// The ends of the limit axis are flagged as limits only for a stock that has limits: the emerging
// board's axis ends are the substitute band's, no limit ("15.13" stood on red). Its info line reads
// the minute's shares in lots, as its ticks and its ladder do.
TEST_F(BrowserChart, OnlyAStockWithLimitsFlagsTheAxisEndsAndTheEmergingBoardReadsLots)
{
    const struct {
        const char* what;
        double limitUp, limitDown;
        bool emerging;
        std::size_t flags;
        const char* volume;
    } cases[] = {
        { "a listed stock", 110, 90, false, 2, ">11<" },
        { "the emerging board", 9999.95, 0.01, true, 0, ">0.011<" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        browser->OpenWithList("2330", { "2330" });
        Frames(1);
        browser->stock.isEmerging = c.emerging;
        browser->stock.referencePrice = 100;
        browser->stock.limitUpPrice = c.limitUp;
        browser->stock.limitDownPrice = c.limitDown;
        browser->stock.dayHigh = 104;
        browser->stock.dayLow = 99;
        KBarRecord bar;
        bar.label = "10:14";
        bar.close = bar.open = bar.high = bar.low = 101;
        bar.averagePrice = 100.5f;
        bar.volume = 11;
        browser->stock.bars = { bar };
        browser->modeButton->SetDown(true);
        browser->BuildMinutePoints();
        browser->ToggleAxisMode();
        std::string info;
        for (const std::string& line : browser->description->documentText)
            info += line;
        EXPECT_NE(info.find(c.volume), std::string::npos) << info;
        painter.Clear();
        browser->DrawRealTimeChart(browser->realTimePanel);
        std::size_t flags = 0;
        for (const auto& fill : painter.fills) {
            const bool atLabel = fill.x == static_cast<float>(browser->numLabel->GetLeft());
            // The limit flags' red and green; the reference's box is blue.
            const bool limitColour = (fill.colour.r > 0.8f && fill.colour.g < 0.3f) || (fill.colour.g > 0.6f && fill.colour.b < 0.3f);
            flags += atLabel && limitColour;
        }
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(Browser, TheLadderDrawsLevelsTotalsAndLimitBoxes)
{
    browser->OpenWithList("2330", { "2330" });
    Frames(1);
    browser->stock.limitUpPrice = 110;
    browser->stock.limitDownPrice = 90;
    browser->referencePrice = 100;
    browser->bidLevels = { { 110, 10.4f }, { 0, 0 } };
    browser->askLevels = { { 110.5f, 10.6f } };
    browser->levelVolumeMax = 11;
    browser->bidVolumeTotal = 10;
    browser->askVolumeTotal = 0;
    painter.Clear();
    browser->DrawFivePrices(browser->fivePricePanel);
    const auto prices = painter.StampsOf(browser->buyLabel);
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0]->caption, "110.00");
    EXPECT_EQ(prices[0]->textColor, (ColorF { 1, 1, 1, 1 })) << "white on the limit-up box";
    EXPECT_EQ(prices[1]->caption, "- -");
    const auto totals = painter.StampsOf(browser->sellVLabel);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals.back()->caption, "0") << "an empty total reads 0";
    // No sell/buy of the stock has come: no split is told.
    EXPECT_TRUE(painter.StampsOf(browser->buyRateLabel).empty()) << "no made-up 50.0 %";
    EXPECT_TRUE(painter.StampsOf(browser->sellRateLabel).empty());
    // The stock's day of sell/buy: 1,000 lots sold of 4,000.
    browser->stock.sellRatio = 25;
    browser->stock.sellRatioKnown = true;
    painter.Clear();
    browser->DrawFivePrices(browser->fivePricePanel);
    const auto rates = painter.StampsOf(browser->buyRateLabel);
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]->caption, "75.0%");

    browser->stock.sellRatioKnown = false;
    browser->bidLevels.clear();
    browser->askLevels.clear();
    painter.Clear();
    browser->DrawFivePrices(browser->fivePricePanel);
    EXPECT_EQ(painter.StampsOf(browser->noDataLabel2).size(), 1u);
    EXPECT_EQ(painter.stamps.size(), 1u);
}

TEST_F(Browser, TheDetachedBrowserHidesThePlusButtonAndIgnoresLinks)
{
    auto* detached = new ViewBrowseIndependentUI();
    ASSERT_TRUE(detached->Open(false));
    detached->OpenWithList("2330", { "2330", "2317" });
    detached->SetVisible(true);
    Frames(2);
    ASSERT_NE(detached->plusButton, nullptr);
    EXPECT_FALSE(detached->plusButton->IsVisible());
    detached->OnLinkClicked("1=2330");
    detached->OpenIndustryPage();
    EXPECT_EQ(detached->currentSymbol, "2330");
    ASSERT_EQ(detached->timeAxisLabels.size(), 6u);
    EXPECT_EQ(detached->timeAxisLabels.back().position, detached->realTimePanel->GetWidth());
}

TEST_F(Browser, EveryShareBarHasItsPercentagesOverTheirParts)
{
    // The bar reads the sell share in green from the left and the buy share in red after it: the
    // sell percentage stands at the bar's left in green, the buy percentage at its right in red.
    for (const char* layout : { "ui/viewbrowseui.xml", "ui/analyseklineui.xml", "ui/analyserealtimechartui.xml",
             "ui/analysetavrealtimechartui.xml", "ui/analysetavwavebandui.xml", "ui/analyseunlistedchartui.xml",
             "ui/analyseunlistedklineui.xml" }) {
        SCOPED_TRACE(layout);
        LayoutProject project(nullptr);
        ASSERT_TRUE(project.LoadXml(layout));
        const auto control = [&](const char* name) {
            LayoutObject* object = project.FindObject(name);
            return object ? object->GetControl() : nullptr;
        };
        const VC_Control* bar = control("GreenPanel");
        const auto* sell = dynamic_cast<const VC_Label*>(control("SellRateLabel"));
        const auto* buy = dynamic_cast<const VC_Label*>(control("BuyRateLabel"));
        ASSERT_TRUE(bar && sell && buy);
        EXPECT_EQ(sell->GetLeft(), bar->GetLeft());
        EXPECT_EQ(buy->GetLeft() + buy->GetWidth(), bar->GetLeft() + bar->GetWidth());
        const ColorF sellColour = sell->GetFont().textColor;
        const ColorF buyColour = buy->GetFont().textColor;
        EXPECT_GT(sellColour.g, sellColour.r) << "green";
        EXPECT_GT(buyColour.r, buyColour.g) << "red";
    }
}

} // namespace

// The two no-data captions: "no data yet" while the stock's quote may still come, "no data" once the
// page knows it has none (an invalid quote, the pre-opening minutes).
TEST_F(Browser, TheNoDataCaptionsSayNoDataYetUntilTheStockHasNone)
{
    struct Step {
        const char* name;
        int64_t moment;
        bool invalidQuote;
        int text;
    };
    const Step steps[] = {
        { "a stock opened in the session", TaiwanMoment(10, 20), false, 87 },
        { "its quote is invalid", TaiwanMoment(10, 20), true, 88 },
        { "a stock opened before the open", TaiwanMoment(8, 40), false, 88 },
        { "a stock opened in the session again", TaiwanMoment(10, 21), false, 87 },
    };
    for (const Step& step : steps) {
        TaiwanClock::Freeze(step.moment);
        if (step.invalidQuote)
            Post(EventQuoteInvalid, 0);
        else
            browser->OpenStock("2330");
        Frames(1);
        ASSERT_TRUE(browser->noDataLabel1 && browser->noDataLabel2);
        EXPECT_EQ(browser->noDataLabel1->GetCaption(), GetString(step.text)) << step.name;
        EXPECT_EQ(browser->noDataLabel2->GetCaption(), GetString(step.text)) << step.name;
    }
}

namespace {

// The browser drawn on the window at the three window sizes: a stock with a day of trades (more
// than its tick list holds, so that the list's scroll bar shows), its minutes to the close on the
// limit axis and a group of call warrants; a listed stock (its limits flagged at the axis's ends)
// and one of the emerging board (a longer day, its last hour at the chart's right end).
class BrowserAtEverySize : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(13, 40));
    }
    void TearDown() override
    {
        Release();
        pools.reset();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    ViewBrowseUI* OpenAt(int width, int height, bool emerging)
    {
        pools.reset();
        Host(width, height);
        pools = std::make_unique<UnconnectedPools>();
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().isTradingDay.Set(true);
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock("2330");
        {
            CS_AutoLock lock(hubs.Lock());
            record.bullBearRefPx = "110,90,100";
            record.match = "101.5,3,900,100,20250312133000,101,101.5,7";
            record.dayHighLow = "105,95";
            record.exchange = "TSE";
            record.ticks.clear();
            for (int i = 0; i < 60; ++i) {
                char text[64];
                std::snprintf(text, sizeof text, "%.1f,%d,%d,100,202503121%03d00,101,101.5", 100.5 + (i % 3) * 0.5, 5 + i, 900 + i,
                    100 + i);
                record.ticks.push_back(MatchTick::FromMatchText(text));
            }
        }
        auto* screen = new ViewBrowseUI();
        if (!screen->Open(true))
            return nullptr;
        ShowAtPagePlace(*screen, width, height);
        screen->OpenWithList("2330", { "2330" });
        for (int i = 0; i < 8; ++i) {
            auto* warrant = new GameCenter::WarrantData();
            warrant->coid = "0" + std::to_string(51230 + i);
            warrant->tsenm_c = "台積元大" + std::to_string(41 + i) + "購0" + std::to_string(i + 1);
            warrant->warrantType = GameCenter::WarrantData::kCall;
            hub().warrantList.PushBack(warrant);
        }
        SetKey(hub().warrantList, "2330");
        Post(EventWarrantsReady, 0);
        Frames(3);
        screen->stock.isEmerging = emerging;
        screen->stock.referencePrice = 100;
        screen->stock.limitUpPrice = emerging ? 9999.95 : 110;
        screen->stock.limitDownPrice = emerging ? 0.01 : 90;
        screen->stock.bars.clear();
        for (int minute = 1; minute <= (emerging ? 360 : 270); ++minute) {
            KBarRecord bar;
            bar.label = StringPrintf("%02d:%02d", 9 + minute / 60, minute % 60);
            bar.close = bar.open = bar.high = bar.low = 100 + static_cast<float>(minute % 7) * 0.5f;
            bar.averagePrice = 101;
            bar.volume = 3;
            screen->stock.bars.push_back(bar);
        }
        screen->timeAxisBuilt = false;
        screen->modeButton->SetDown(true);
        Frames(1);
        screen->BuildMinutePoints();
        screen->ToggleAxisMode();
        screen->BuildTickList();
        Frames(3);
        return screen;
    }
    std::unique_ptr<UnconnectedPools> pools;
};

} // namespace

// Nothing the browser draws stands over another figure at any window size: the tick list's scroll
// bar stays inside the list (outside it, at 1280x720 it covered the first glyph of the warrants'
// names), and the time axis's last label stays inside the chart, clear of the price axis's bottom
// label beside it.
TEST_F(BrowserAtEverySize, NothingDrawnStandsOverAnotherFigure)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1920, 1024 }, std::pair { 2560, 1440 } }) {
        for (bool emerging : { false, true }) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (emerging ? " emerging board" : " listed"));
            ViewBrowseUI* screen = OpenAt(width, height, emerging);
            ASSERT_NE(screen, nullptr);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            std::string findings;
            std::istringstream lines(screentest::FindingsOf(record, "ViewBrowseUI"));
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("over ", 0) == 0 || line.rfind("overlap ", 0) == 0)
                    findings += line + "\n";
            }
            EXPECT_EQ(findings, "");
            Save("browse_at_" + std::to_string(width) + (emerging ? "_emerging" : ""));
        }
    }
}
