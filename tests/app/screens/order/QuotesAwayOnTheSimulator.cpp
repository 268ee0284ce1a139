// Every book and price a screen shows of a stock, through an outage of the market-data stream
// against the simulator in session: the order screen (its five levels and its holdings' price), the
// watch list, the quote browser (its book and its header) and a dashboard unit, opened together on
// 2330 with the demo member logged in and the trading service up. While the stream carries them each
// shows its figures as it does; once the stream's path goes dead (stalled, every new connection
// refused) and stays away longer than a reconnect takes, each book gives way to the words that the
// quotes are away and each price keeps its figure in the grey of an old quote; when the stream comes
// back every one of them shows live again. Heart-beats of two seconds let the client notice the dead
// path within moments.
#include "tests/app/screens/order/OrderScreenOnTheSimulator.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "screens/browse/ViewBrowseUI.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/QuoteAge.h"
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
        TearDownTrading();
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
        ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor("2330") && !screen->GetPositionRows().empty(); }, 400))
            << "the order screen's quote and holdings";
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

    ViewPageframeUI* page { nullptr };
    ViewBrowseUI* browser { nullptr };
    ViewUnitUI* unit { nullptr };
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
        { "dashboard_unit", "ViewUnitUI", false, [](const std::string& o) { return o == "RealTimeViewer"; } },
    };
    return panels;
}

// Whether the panel shows the stock as live: a book's levels (no words of quotes away), a price in
// any colour but the old one's.
std::string Judge(const Panel& panel, const std::vector<std::pair<std::string, std::uint32_t>>& texts, const std::string& price,
    bool live)
{
    const std::string away = GetString(kQuotesAwayText);
    std::string why;
    std::string shown;
    bool priceSeen = false;
    bool awaySeen = false;
    for (const auto& [text, colour] : texts) {
        shown += "[" + text + StringPrintf(" %08x", colour) + "]";
        if (text == away)
            awaySeen = true;
        if (text.find(price) != std::string::npos) {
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
    const std::string price = PriceText();
    ASSERT_FALSE(price.empty());
    const auto judgeAll = [&](bool live) {
        const screencheck::Record record = Frame();
        std::string wrong;
        for (const Panel& panel : Panels()) {
            const std::string why = Judge(panel, Read(record, panel), price, live);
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
}

} // namespace
