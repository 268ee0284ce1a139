// The order-entry screen on the headless window, its stream pools made and never connected and its
// data hub's requests answered by the test as the trading services answer them: the account holds
// 2,000 shares of 2330 and 1,000 of 2317, and its day's order buys a lot of 2303. The stocks' quote
// records are filled by hand as their stream leaves them.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Edit.h"
#include "screens/order/OrderChecks.h"
#include "screens/order/TransactionUI.h"
#include "shell/Settings.h"
#include "shell/ShellEvents.h"
#include "stream/DravelStock.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "tests/support/TaiwanMoment.h"
#include "tests/support/UnconnectedPools.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

class OrderScreen : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
        Settings::Instance().Set("service.trade.base", "https://state.test/trade/");
        TaiwanClock::Freeze(TaiwanMoment(10, 30, 10));
        hub().memberInfo.Update([](MemberInfo& member) { member.broker_account = "9203-1234567"; });
        hub().tradeStateToken.Set("token");
        screen = new TransactionUI();
        screen->SetOrderTarget("2330", 0, -1);
        ASSERT_TRUE(screen->Open(true));
        Frames(2);
    }
    void TearDown() override
    {
        screen = nullptr;
        Release();
        SubscriptionHub::Instance().Clear();
        pools.reset();
        TaiwanClock::UseSystemClock();
        Settings::Instance().Set("service.palvick.data_trans_url", "");
        Settings::Instance().Set("service.trade.base", "");
        ScreenFixture::TearDown();
    }

    // The route of a request: its transaction code, or the last segment of its path.
    static std::string Route(const HTTPRequest& request)
    {
        std::string code;
        request.FindParam("txid", code);
        return code.empty() ? request.GetUrl().substr(request.GetUrl().rfind('/') + 1) : code;
    }
    // The services' answer to a route as the account stands.
    std::string Answer(const std::string& route) const
    {
        if (route == "auth")
            return R"({"token":"token"})";
        if (route == "account")
            return orders;
        if (route == "ZQV_O_07")
            return R"({"result":"0","poolList":[{"stock_code":"2330","stock_name":"台積電","market_type":"1"},)"
                   R"({"stock_code":"2317","stock_name":"鴻海","market_type":"1"},{"stock_code":"2303","stock_name":"聯電","market_type":"1"}]})";
        if (route == "ZQV_O_08")
            return R"({"result":"0","inventoryList":[{"stock_code":"2330","stock_name":"台積電","amt":"2,000","amt_cost":"1,170,000","price":"585"},)"
                   R"({"stock_code":"2317","stock_name":"鴻海","amt":"1,000","amt_cost":"100,000","price":"101"}]})";
        if (route == "ZQV_O_10")
            return dayRequests;
        return R"({"result":"0"})";
    }
    // Frames with every request answered as it goes, until the account is read or the frames run out.
    bool Serve(int frames = 200)
    {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            while (RefPtr<HTTPRequest> request = connection.Next()) {
                const std::string route = Route(*request);
                connection.Answer(*request, route.starts_with("ZQV_") ? RecordingConnection::Sealed(Answer(route), route) : Answer(route));
            }
            if (screen->AccountShown() && !screen->AccountReading())
                return true;
        }
        return false;
    }
    // The stock's quote as its stream leaves it: the limits and reference, and a trade at the price.
    static void Quote(const char* symbol, const char* bullBearRefPx, double price)
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        CS_AutoLock lock(streams.Lock());
        DravelStock& record = streams.GetOrCreateStock(symbol);
        record.bullBearRefPx = bullBearRefPx;
        char match[96];
        std::snprintf(match, sizeof match, "%.2f,1,1000,100,20250312100000,%.2f,%.2f", price, price, price);
        record.match = match;
    }
    std::string Text(const char* name)
    {
        auto* edit = ControlOf<VC_Edit>(*screen, name);
        return edit ? edit->GetText() : std::string("no field");
    }

    std::string dayRequests = R"({"result":"0","transList":[{"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2303","qty":"1","px":"45.5","ot":"L"}]})";
    std::string orders = R"({"data":[{"oid":"O1","requests":[{"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2303"}]}]})";
    std::unique_ptr<UnconnectedPools> pools;
    TransactionUI* screen { nullptr };
};

// The reset at the turn of the market day empties the stocks' records; the day before's limits are
// no prices of the new day: until the new day's quote comes the shortcuts and the checks have none.
TEST_F(OrderScreen, TheDayBeforesQuoteIsNoPriceOfTheNewDay)
{
    Quote("2330", "638.00,522.00,580.00", 585);
    Frames(2);
    ASSERT_TRUE(screen->GetQuote().IsFor("2330"));
    screen->OnPriceButton(&OrderQuote::limitUp);
    EXPECT_EQ(Text("PriceEdit"), "638.00");

    // The reset: the streams start again from empty records.
    SubscriptionHub::Instance().Clear();
    Post(EventDailyReset);
    Frames(2);
    EXPECT_FALSE(screen->GetQuote().IsFor("2330")) << "the day before's limits stand for the new day";
    screen->OnClearClicked();
    screen->OnPriceButton(&OrderQuote::limitUp);
    EXPECT_EQ(Text("PriceEdit"), "") << "a shortcut took the day before's limit";

    // The new day's quote, against the day before's close.
    Quote("2330", "643.00,527.00,585.00", 590);
    Frames(2);
    ASSERT_TRUE(screen->GetQuote().IsFor("2330"));
    screen->OnPriceButton(&OrderQuote::limitUp);
    EXPECT_EQ(Text("PriceEdit"), "643.00");
}

// A drag in the holdings scrolls them; only a press let go where it went down, without a drag,
// prepares a sale of the holding, and the form keeps what was typed meanwhile.
TEST_F(OrderScreen, OnlyAPressOnAHoldingPreparesItsSale)
{
    ASSERT_TRUE(Serve());
    ASSERT_EQ(screen->GetPositionRows().size(), 2u);
    screen->SelectStock("2303");
    auto* price = ControlOf<VC_Edit>(*screen, "PriceEdit");
    auto* lots = ControlOf<VC_Edit>(*screen, "NumberEdit");
    ASSERT_TRUE(price && lots);
    price->SetText("45.5");
    lots->SetText("7");
    const PositionRow held = screen->GetPositionRows().back();
    VC_Control* panel = ControlOf(*screen, "StockPanel");
    ASSERT_NE(panel, nullptr);
    const int x = panel->GetLeft() + panel->GetWidth() / 2;
    const int y = panel->GetTop() + held.top + held.height / 2;
    context->OnMouseMove(0, x, y);
    context->OnMouseDown(0, x, y);
    for (const int dy : { 6, 12, 18, 12, 6, 0 }) {
        context->OnMouseMove(0, x, y + dy);
        Frames(1);
    }
    context->OnMouseUp(0, x, y);
    Frames(1);
    EXPECT_EQ(screen->GetSymbol(), "2303") << "a drag took the holding for a sale";
    EXPECT_EQ(Text("PriceEdit"), "45.5");
    EXPECT_EQ(Text("NumberEdit"), "7");

    context->OnMouseMove(0, x, y);
    context->OnMouseDown(0, x, y);
    context->OnMouseUp(0, x, y);
    Frames(1);
    EXPECT_EQ(screen->GetSymbol(), held.symbol);
    EXPECT_EQ(Text("NumberEdit"), "1");
}

// A stock only the lists showed is let go once no row shows it (the orders of the day before at the
// turn of the day); one still shown is kept.
TEST_F(OrderScreen, AStockNoRowShowsIsLetGo)
{
    ASSERT_TRUE(Serve());
    ASSERT_EQ(screen->GetOrderRows().size(), 1u);
    Frames(2);
    EXPECT_EQ(DravelStockStomp::HolderCount("2303"), 1);
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 1);
    // The next trading day: its account has no orders yet.
    dayRequests = R"({"result":"0","transList":[]})";
    orders = R"({"data":[]})";
    TaiwanClock::Freeze(TaiwanMoment(10, 30, 10) + 24 * 3600);
    Serve(400);
    EXPECT_TRUE(screen->GetOrderRows().empty());
    EXPECT_EQ(DravelStockStomp::HolderCount("2303"), 0) << "the day before's order's stock is still held";
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 1);
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1);
}

} // namespace
