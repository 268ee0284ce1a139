// Every book and price a screen shows of a stock, through an outage of the market-data stream
// against the simulator in session: the order screen (its five levels, its holding's price and the
// value and totals made from it), the watch list, the quote browser (its book, its header, its
// newest point's line and its groups' rows), a dashboard unit and chart tile, the market overview's
// weight row (its change), and the indices the same stream brings: the index bar's, the dashboard's
// index tile, the market overview's index lines and the index big-K's header, opened together on
// 2330 with the demo member logged in and the trading service up. While the stream carries them
// each shows its figures as it does; once the stream's path goes dead (stalled, every new
// connection refused) and stays away longer than a reconnect takes, each book gives way to the
// words that the quotes are away and each price keeps its figure in the grey of an old quote; when
// the stream comes back every one of them shows live again. Heart-beats of two seconds let the
// client notice the dead path within moments. Then the service beats but carries nothing while the
// session trades: the same screens say so once the rule's silence has passed on the market's clock,
// and show live again at the market's next trades. The futures' screens the same way through an
// outage of the futures stream: the futures quote list, the market overview's stock futures and its
// index-future line, the quote browser's stock futures, the dashboard's index-future unit and chart
// tile, the watch-list chart's and the index bar's future, and the index future's big-K header.
#include "tests/app/screens/order/OrderScreenOnTheSimulator.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "screens/bigk/MarketBigKUI.h"
#include "screens/bigk/MarketFutureBigKUI.h"
#include "screens/browse/ViewBrowseUI.h"
#include "screens/browse/ViewExponentUI.h"
#include "screens/dashboard/ViewChartUI.h"
#include "screens/dashboard/ViewExpChartUI.h"
#include "screens/dashboard/ViewTxfChartUI.h"
#include "screens/dashboard/ViewTxfUnitUI.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "screens/market/MarketUI.h"
#include "screens/order/PositionRow.h"
#include "screens/overview/FuturesUI.h"
#include "screens/watchchart/ViewKamaUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "net/StreamSession.h"
#include "Plinth/base/TaiwanClock.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/QuoteAge.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscribedFuture.h"
#include "stream/TukExponentStompClient.h"
#include "ui/StockInfo.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kQuotesAwayText = 1320;
constexpr std::uint32_t kOldGrey = 0x8c8c8cff;

// What one panel of a screen shows of the stock, read from the frame's drawn texts.
struct Panel {
    const char* name;
    const char* screen;   // the class that draws it
    bool book;            // a five-level book, else a price
    // The drawing belongs to the panel (its owner control).
    std::function<bool(const std::string& owner)> owns;
};

void PrintTo(const Panel& panel, std::ostream* out)
{
    *out << panel.name;
}

// A panel with the figure it shows, as the screens write it; empty before it has one.
struct PricedPanel {
    Panel panel;
    std::function<std::string()> price;
    // The figure is a text of its own (a value, a total), not a part of a longer one.
    bool whole { false };
};

// An index's value as the screens write it; empty before its stream brought one.
std::string IndexText(int destinationText)
{
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(GetString(destinationText));
    double price = 0, change = 0, percent = 0, value = 0;
    int count = 0;
    std::string time;
    if (!record || !record->GetQuote(price, change, percent, count, value, time) || !(price > 0))
        return {};
    return StringPrintf("%.2f", price);
}

class QuotesAwayOnTheSimulator : public OrderScreenOnTheSimulator {
protected:
    static void SetUpTestSuite()
    {
        StartSimulator({ "--clock", "2025-03-12 10:30", "--clock-rate", "0", "--heartbeat", "2000,2000" });
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpTrading());
        Settings::Instance().Set("stream.heartbeat_ms", "2000,2000");
        hub().isTradingDay.Set(true);
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
    }
    void TearDown() override
    {
        browser = nullptr;
        unit = nullptr;
        page = nullptr;
        overview = nullptr;
        TearDownTrading();
        TukExponentStompClient::DisconnectInstance(false);
        TukExponentStompClient::ClearInstance();
    }
    void TickStreams() override
    {
        OrderScreenOnTheSimulator::TickStreams();
        TukExponentStompClient::TickInstance(StreamStep());
    }

    void OpenScreens()
    {
        screen = new TransactionUI();
        screen->SetOrderTarget("2330", 0, -1);
        ASSERT_TRUE(screen->Open(true));
        page = new ViewPageframeUI();
        ASSERT_TRUE(ShowInPagePlace(*page));
        browser = new ViewBrowseUI();
        ASSERT_TRUE(browser->Open(true));
        browser->OpenWithList("2330", { "2330" });
        stock.symbol = "2330";
        unit = new ViewUnitUI();
        unit->SetStock(&stock);
        ASSERT_TRUE(unit->Open(true));
        unit->SetSize(470, 460);
        tile = new ViewChartUI();
        tile->SetStock(&stock);
        ASSERT_TRUE(tile->Open(true));
        tile->SetSize(470, 460);
        hub().etf0050Holdings.Set({ "2330" });
        overview = new MarketUI();
        ASSERT_TRUE(ShowInPagePlace(*overview));
        bar = new ViewExponentUI();
        ASSERT_TRUE(bar->Open(false));
        bar->SetVisible(true);
        auto* indexTile = new ViewExpChartUI();
        indexTile->SetIndexKind(3001);
        ASSERT_TRUE(indexTile->Open(true));
        indexTile->SetSize(470, 460);
        auto* indexBigK = new MarketBigKUI(1);
        ASSERT_TRUE(indexBigK->Open(false));
        indexBigK->SetSize(1920, 840);
        indexBigK->MoveTo(0, 184);
        indexBigK->SetVisible(true);
        ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor("2330") && !screen->GetPositionRows().empty(); }, 400))
            << "the order screen's quote and holdings";
        ASSERT_TRUE(RunUntil([&] { return !WeightChange().empty(); })) << "the overview's weight row";
    }

    // The drawn texts of the panel: each with its colour.
    std::vector<std::pair<std::string, std::uint32_t>> Read(const screencheck::Record& record, const Panel& panel) const
    {
        std::vector<std::pair<std::string, std::uint32_t>> texts;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && !drawing.text.empty() && record.ClassOf(drawing.screen) == panel.screen && panel.owns(drawing.owner))
                texts.emplace_back(drawing.text, drawing.colour);
        }
        return texts;
    }
    screencheck::Record Frame()
    {
        return screentest::CheckedFrame(*context, UserFolder() + "quotes-away.txt", [&] { Round(); });
    }
    // The stock's latest price as the screens write it.
    std::string PriceText()
    {
        SubscriptionHub& records = SubscriptionHub::Instance();
        CS_AutoLock lock(records.Lock());
        double price = 0, value4 = 0, bid = 0, ask = 0;
        int volume = 0, total = 0;
        std::string time;
        records.GetOrCreateStock("2330").GetMatch(price, volume, total, value4, time, bid, ask);
        return price > 0 ? StringPrintf("%.2f", price) : std::string();
    }

    // The market value the order screen's holding of the stock shows.
    std::string HoldingValue() const
    {
        for (const PositionRow& row : screen->GetPositionRows()) {
            if (row.symbol == "2330" && row.value > 0) {
                std::string text;
                FormatNumberGroupedUnsigned(row.value, 0, text);
                return text;
            }
        }
        return {};
    }

    // The change the overview's weight row of the stock shows; empty before it has one.
    std::string WeightChange() const
    {
        for (const MarketWeightRow& row : overview->GetWeightRows()) {
            if (row.symbol == "2330" && row.quoted && !row.noQuote)
                return row.changeText;
        }
        return {};
    }

    ViewPageframeUI* page { nullptr };
    ViewBrowseUI* browser { nullptr };
    ViewUnitUI* unit { nullptr };
    MarketUI* overview { nullptr };
    ViewChartUI* tile { nullptr };
    ViewExponentUI* bar { nullptr };
    StockInfo stock;
};

// The ladder's levels, volumes and totals, and the label drawn in their place.
bool LadderOwner(const std::string& owner, const char* noData)
{
    return owner == noData || (owner.ends_with("Label") && (owner.starts_with("Buy") || owner.starts_with("Sell")) && !owner.ends_with("TitleLabel")
        && !owner.ends_with("RateLabel"));
}

const std::vector<Panel>& Panels()
{
    static const std::vector<Panel> panels = {
        { "order_screen_book", "TransactionUI", true, [](const std::string& o) { return LadderOwner(o, "NoDataLabel"); } },
        { "order_screen_holding", "TransactionUI", false, [](const std::string& o) { return o == "StockPanel"; } },
        { "watch_list_row", "ViewStockUI", false, [](const std::string& o) { return o == "StockListPanel"; } },
        { "quote_browser_book", "ViewBrowseUI", true, [](const std::string& o) { return LadderOwner(o, "NoDataLabel2"); } },
        { "quote_browser_header", "ViewBrowseUI", false, [](const std::string& o) { return o == "MainViewer"; } },
        { "quote_browser_rows", "ViewBrowseUI", false, [](const std::string& o) { return o == "ItemLabel"; } },
        { "quote_browser_info_line", "ViewBrowseUI", false, [](const std::string& o) { return o == "Description"; } },
        { "dashboard_unit", "ViewUnitUI", false, [](const std::string& o) { return o == "RealTimeViewer"; } },
        { "dashboard_tile", "ViewChartUI", false, [](const std::string& o) { return o == "NameViewer"; } },
    };
    return panels;
}

// Whether the panel shows the stock as live: a book's levels (no words of quotes away), a price in
// any colour but the old one's.
std::string Judge(const Panel& panel, const std::vector<std::pair<std::string, std::uint32_t>>& texts, const std::string& price,
    bool live, bool whole = false)
{
    if (price.empty())
        return panel.name + std::string(" has no figure yet");
    const std::string away = GetString(kQuotesAwayText);
    std::string why;
    std::string shown;
    bool priceSeen = false;
    bool awaySeen = false;
    for (const auto& [text, colour] : texts) {
        shown += "[" + text + StringPrintf(" %08x", colour) + "]";
        if (text == away)
            awaySeen = true;
        if (whole ? text == price : text.find(price) != std::string::npos) {
            priceSeen = true;
            if (!panel.book && (colour == kOldGrey) == live)
                why += " the price is " + std::string(live ? "grey" : "not grey") + ";";
        }
    }
    if (panel.book) {
        if (awaySeen == live)
            why += live ? " says the quotes are away;" : " does not say the quotes are away;";
        if (!live && priceSeen)
            why += " still shows levels;";
    } else if (!priceSeen) {
        why += " shows no price;";
    }
    return why.empty() ? std::string() : panel.name + why + " drawn " + shown;
}

TEST_F(QuotesAwayOnTheSimulator, EveryBookAndPriceSaysWhenItsStreamIsAwayAndLiveWhenItComesBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreens());
    std::string price = PriceText();
    ASSERT_FALSE(price.empty());
    // The overview's weight row shows the stock's change, not its price; the indices their values.
    const std::function<std::string()> taiex = [] { return IndexText(3003); };
    const std::function<std::string()> tpex = [] { return IndexText(3006); };
    const std::vector<PricedPanel> others = {
        { { "overview_weight_rows", "MarketUI", false, [](const std::string& o) { return o == "WeightScoreLabel"; } },
            [this] { return WeightChange(); } },
        { { "index_bar_taiex", "ViewExponentUI", false, [](const std::string& o) { return o == "TSELabel"; } }, taiex },
        { { "index_bar_tpex", "ViewExponentUI", false, [](const std::string& o) { return o == "TWOLabel"; } }, tpex },
        { { "dashboard_index_tile", "ViewExpChartUI", false, [](const std::string& o) { return o == "NameViewer"; } }, taiex },
        { { "overview_index_line_taiex", "MarketUI", false, [](const std::string& o) { return o == "TSEViewer"; } }, taiex },
        { { "overview_index_line_tpex", "MarketUI", false, [](const std::string& o) { return o == "TWOViewer"; } }, tpex },
        { { "index_big_k_header", "MarketBigKUI", false, [](const std::string& o) { return o == "RDescription0"; } }, taiex },
        // The order screen's holding: its value made from the price, and the totals made from it.
        { { "order_screen_holding_value", "TransactionUI", false, [](const std::string& o) { return o == "StockPanel"; } },
            [this] { return HoldingValue(); }, true },
        { { "order_screen_totals", "TransactionUI", false, [](const std::string& o) { return o == "TotalListBox"; } },
            [this] { return PositionTotals(screen->GetPositionRows()).ValueText(); }, true },
    };
    // The figures each shows in the outage are the last ones its stream brought.
    std::map<std::string, std::string> shownPrices;
    const auto judgeAll = [&](bool live) {
        const screencheck::Record record = Frame();
        std::string wrong;
        for (const Panel& panel : Panels()) {
            const std::string why = Judge(panel, Read(record, panel), price, live);
            if (!why.empty())
                wrong += why + "\n";
        }
        for (const PricedPanel& p : others) {
            std::string figure = p.price();
            if (figure.empty())
                figure = shownPrices[p.panel.name];
            shownPrices[p.panel.name] = figure;
            const std::string why = Judge(p.panel, Read(record, p.panel), figure, live, p.whole);
            if (!why.empty())
                wrong += why + "\n";
        }
        return wrong;
    };
    std::string wrong;
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(true)).empty(); }, 40)) << "while the stream runs:\n" << wrong;
    Save("quotes_live");

    // The path goes dead and stays dead: no new connection is taken either.
    ASSERT_EQ(sim->Control("fault", R"({"stream":"stock","on":"connect","action":"reject"})"), 200);
    ASSERT_EQ(sim->Control("stream", R"({"endpoint":"stock","action":"stall"})"), 200);
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(false)).empty(); })) << "in the outage:\n" << wrong;
    EXPECT_TRUE(quoteage::IsQuoteOld("2330") && quoteage::IsBookOld("2330"));
    Save("quotes_away");

    ASSERT_EQ(sim->Request("DELETE", "/_sim/fault"), 200);
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(true)).empty(); })) << "once the stream is back:\n" << wrong;

    // The service beats but carries nothing while the session trades: every message is swallowed
    // and the connections stay. Once the rule's silence has passed on the market's clock every
    // figure of it is old; the market's next trades show them live again.
    // (The simulator's settings leave the rule out, as its market stands still at a clock rate of 0.)
    Settings::Instance().Set("stream.quiet_service_s", std::to_string(quoteage::kSilentSeconds));
    SetStreamSession({ [this] { return hub().marketDataToken.Get(); }, [] { return 2; }, [this] { return hub().tavToken.Get(); },
        [] { return true; } });
    ASSERT_EQ(sim->Control("fault", R"({"stream":"stock","on":"message","action":"silence"})"), 200);
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(true)).empty(); })) << "the silence's first moments:\n" << wrong;
    TaiwanClock::Advance(quoteage::kSilentSeconds + 1);
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(false)).empty(); })) << "a service that carries nothing:\n" << wrong;
    EXPECT_EQ(DravelStockStomp::AwaySeconds("2330"), 0.0f) << "its connection runs";
    ASSERT_EQ(sim->Request("DELETE", "/_sim/fault"), 200);
    MoveClock(10, 31);
    EXPECT_TRUE(RunUntil([&] {
        price = PriceText();
        return (wrong = judgeAll(true)).empty();
    })) << "once it speaks again:\n" << wrong;
}

class FuturesAwayOnTheSimulator : public ScreenOnTheSimulator<ScreenFixture> {
protected:
    static void SetUpTestSuite()
    {
        StartSimulator({ "--clock", "2025-03-12 10:30", "--clock-rate", "0", "--heartbeat", "2000,2000" });
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        Settings::Instance().Set("stream.heartbeat_ms", "2000,2000");
        DravelFutureStomp::CreatePool();
        TukStockStompClient::CreatePool();
        hub().isTradingDay.Set(true);
    }
    void TearDown() override
    {
        if (sim)
            sim->Request("DELETE", "/_sim/fault");
        TearDownEveryStream();
    }
    void TickStreams() override { TickEveryStream(); }

    // A future's latest price as the screens write it; empty before it traded.
    static std::string PriceOf(const std::string& destination)
    {
        const SubscribedFuture* record = DravelFutureStomp::FindSubscription(destination);
        double price = 0, value4 = 0, bid = 0, ask = 0;
        int volume = 0, total = 0;
        std::string time;
        if (!record || !record->GetMatch(price, volume, total, value4, time, bid, ask) || !(price > 0))
            return {};
        return StringPrintf("%.2f", price);
    }
    // The first row of the futures quote list that shows a price, and of the overview's stock futures.
    std::string ListPrice() const
    {
        for (const FuturesQuoteRow& row : list->Rows()) {
            if (row.price > 0 && !row.subId.empty())
                return row.priceText;
        }
        return {};
    }
    std::string OverviewPrice() const
    {
        const std::vector<MarketFutureRow>& rows = overview->GetFutureRows();
        return !rows.empty() && rows.front().referencePrice > 0 ? PriceOf(rows.front().destination) : std::string();
    }

    // The first stock future of the quote browser's group of them.
    std::string BrowserFuture() const
    {
        for (const auto& group : browser->groups) {
            if (group->kind == QuoteGroup::StockFutures && !group->rows.empty())
                return group->rows.front().futuresDestination;
        }
        return {};
    }

    FuturesUI* list { nullptr };
    MarketUI* overview { nullptr };
    ViewBrowseUI* browser { nullptr };
    ViewTxfUnitUI* unit { nullptr };
    ViewExponentUI* bar { nullptr };
};

// The panels of the futures' screens, each with the price of the future it shows.
struct FuturePanel {
    Panel panel;
    std::function<std::string()> price;
};

TEST_F(FuturesAwayOnTheSimulator, EveryFuturesPriceSaysWhenItsStreamIsAwayAndLiveWhenItComesBack)
{
    ASSERT_NO_FATAL_FAILURE(AwaitMarketDataToken("FuturesUI"));
    const std::string txf = GetString(3009);
    list = new FuturesUI();
    ASSERT_TRUE(ShowInPagePlace(*list));
    overview = new MarketUI();
    ASSERT_TRUE(ShowInPagePlace(*overview));
    unit = new ViewTxfUnitUI();
    unit->SetFuture(100001);
    ASSERT_TRUE(unit->Open(true));
    unit->SetSize(470, 460);
    bar = new ViewExponentUI();
    ASSERT_TRUE(bar->Open(false));
    bar->SetVisible(true);
    browser = new ViewBrowseUI();
    ASSERT_TRUE(browser->Open(true));
    browser->OpenWithList("2330", { "2330" });
    hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
    auto* watchChart = dynamic_cast<ViewKamaUI*>(ViewKamaUI().CreateInstance());
    ASSERT_NE(watchChart, nullptr);
    ASSERT_TRUE(watchChart->Open(true));
    auto* tile = new ViewTxfChartUI();
    tile->SetIndexKind(3007);
    ASSERT_TRUE(tile->Open(true));
    tile->SetSize(470, 460);
    auto* bigK = new MarketFutureBigKUI(100001);
    ASSERT_TRUE(bigK->Open(false));
    bigK->SetSize(1920, 840);
    bigK->MoveTo(0, 184);
    bigK->SetVisible(true);

    const std::function<std::string()> txfPrice = [txf] { return PriceOf(txf); };
    const std::vector<FuturePanel> panels = {
        { { "futures_quote_list", "FuturesUI", false, [](const std::string& o) { return o == "PriceLabel"; } },
            [this] { return ListPrice(); } },
        { { "overview_stock_futures", "MarketUI", false, [](const std::string& o) { return o == "FutureListBox"; } },
            [this] { return OverviewPrice(); } },
        { { "overview_index_future", "MarketUI", false, [](const std::string& o) { return o == "TXFViewer"; } }, txfPrice },
        { { "quote_browser_stock_future", "ViewBrowseUI", false, [](const std::string& o) { return o == "ItemLabel"; } },
            [this] { return PriceOf(BrowserFuture()); } },
        { { "dashboard_index_future", "ViewTxfUnitUI", false, [](const std::string& o) { return o == "RealTimeViewer"; } }, txfPrice },
        { { "dashboard_index_future_tile", "ViewTxfChartUI", false, [](const std::string& o) { return o == "NameViewer"; } }, txfPrice },
        { { "watch_chart_index_future", "ViewKamaUI", false, [](const std::string& o) { return o.starts_with("TXF"); } }, txfPrice },
        { { "index_bar_future", "ViewExponentUI", false, [](const std::string& o) { return o.starts_with("TXF") || o.starts_with("Txf"); } },
            txfPrice },
        { { "future_big_k_header", "MarketFutureBigKUI", false, [](const std::string& o) { return o == "RDescription0"; } }, txfPrice },
    };
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(panels.begin(), panels.end(), [&](const FuturePanel& p) { return !p.price().empty(); });
    })) << "every future's price";

    const auto judgeAll = [&](bool live) {
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "futures-away.txt", [&] { Round(); });
        std::string wrong;
        for (const FuturePanel& p : panels) {
            std::vector<std::pair<std::string, std::uint32_t>> texts;
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (drawing.isText && !drawing.text.empty() && record.ClassOf(drawing.screen) == p.panel.screen
                    && p.panel.owns(drawing.owner))
                    texts.emplace_back(drawing.text, drawing.colour);
            }
            const std::string why = Judge(p.panel, texts, p.price(), live);
            if (!why.empty())
                wrong += why + "\n";
        }
        return wrong;
    };
    std::string wrong;
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(true)).empty(); }, 40)) << "while the stream runs:\n" << wrong;

    // The futures stream's path goes dead and stays dead: no new connection is taken either.
    ASSERT_EQ(sim->Control("fault", R"({"stream":"future","on":"connect","action":"reject"})"), 200);
    ASSERT_EQ(sim->Control("stream", R"({"endpoint":"future","action":"stall"})"), 200);
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(false)).empty(); })) << "in the outage:\n" << wrong;
    EXPECT_TRUE(quoteage::IsFutureOld(txf));

    ASSERT_EQ(sim->Request("DELETE", "/_sim/fault"), 200);
    EXPECT_TRUE(RunUntil([&] { return (wrong = judgeAll(true)).empty(); })) << "once the stream is back:\n" << wrong;
}

} // namespace
