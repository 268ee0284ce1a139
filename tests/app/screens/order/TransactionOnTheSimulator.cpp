// The order-entry screen against the simulator in session, with the demo member logged in for
// real: a buy at a tick price filled into the holdings, a resting order changed and cancelled, a
// holding's row preparing a sale, refusals told in words (a third decimal, a point or fourth digit
// in the lots, a Confirm or a row's change or cancel while an order is out, each in its own words),
// a resting order cancelled and the list following the account's stream while another order of its
// stock is unsettled and the account cannot be read, and the service's
// faults (a second OK, a late reply, a repeated or early fill, another client's order, a refused
// order, a reply lost after the order was taken, a refused account state), each ending with the
// service's orders shown once and the holdings right; a lost reply is told not placed, or could not
// be confirmed with the orders like it named to check, never as placed. What was typed while the
// account loaded stays. The pictures are kept with the test frames.
#include "tests/app/screens/order/OrderScreenOnTheSimulator.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/TradingRecords.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/TransactionDeleteUI.h"
#include "screens/order/TransactionEditUI.h"
#include "screens/order/TransactionOrderUI.h"
#include "screens/order/TransactionUI.h"
#include "shell/PriceHundredths.h"
#include "shell/Settings.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/BrixwoldStomp.h"
#include "stream/TukStockStompClient.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kAccount = "9203-1234567";
constexpr int kHeldAtTheStart = 2000;

class TransactionOnTheSimulator : public OrderScreenOnTheSimulator {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpTrading()); }
    void TearDown() override { TearDownTrading(); }

    // The screen as the host opens it, on 2330, until the account and the quote are in.
    void OpenScreen(int side = 0, double price = -1)
    {
        screen = new TransactionUI();
        screen->SetOrderTarget("2330", side, price);
        ASSERT_TRUE(screen->Open(true));
        // Until the first state has come the screen says that it reads the account, with no sums of
        // an empty one and no "no holdings" or "no orders"; once it has, it says so no more.
        bool saidReading = false;
        int wrong = 0;
        ASSERT_TRUE(RunUntil([&] {
            const bool line = Visible("AccountReadingLabel");
            if (screen->AccountShown())
                wrong += line ? 1 : 0;
            else
                wrong += Visible("EmptyStockLabel") || Visible("EmptyRequestLabel") || !TotalsBlank() ? 1 : 0;
            saidReading = saidReading || line;
            return screen->GetQuote().IsFor("2330") && !screen->GetPositionRows().empty();
        }, 400)) << "the quote and the holdings";
        EXPECT_TRUE(saidReading) << "the reading was not told";
        EXPECT_EQ(wrong, 0) << "frames that told an empty account, or the reading after it";
        ASSERT_TRUE(RunUntil([&] { return Agrees(); }, 200)) << Disagreement();
    }
    bool Visible(const std::string& name)
    {
        VC_Control* control = Control(name);
        return control && control->IsVisible();
    }
    // Whether the holdings' sums stand empty: no figure in the row.
    bool TotalsBlank()
    {
        const auto* totals = dynamic_cast<VC_Listbox*>(Control("TotalListBox"));
        if (!totals)
            return false;
        const std::vector<std::string>& items = totals->GetItems();
        return std::none_of(items.begin(), items.end(), [](const std::string& item) {
            return std::any_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
        });
    }

    // The service's view of the demo account: the day's orders and the net filled shares of 2330.
    struct ServiceView {
        std::vector<std::string> orders;
        int shares2330 { 0 };
    };
    ServiceView Service() const
    {
        std::string body;
        sim->Request("GET", "/_sim/trading", {}, {}, &body);
        TreeNode tree;
        JsonDocument(&tree).ParseObject(body);
        ServiceView view;
        TreeNode* account = tree.FindChild(kAccount);
        if (!account)
            return view;
        // An array is one child per element, each named after it.
        for (TreeNode* id = account->FindChild("order_ids"); id; id = account->FindNext())
            view.orders.push_back(id->value);
        int start = 0;
        if (TreeNode* holdings = account->FindChild("holdings"); holdings && holdings->FindChild("2330")) {
            if (const TreeNode* shares = holdings->FindChild("2330")->FindChild("shares"))
                ExtractInt(shares->value, start);
        }
        int day = 0;
        if (TreeNode* net = account->FindChild("day_shares"); net && net->FindChild("2330"))
            ExtractInt(net->FindChild("2330")->value, day);
        view.shares2330 = start + day;
        return view;
    }
    std::vector<std::string> ScreenOrders() const
    {
        std::vector<std::string> oids;
        for (const OrderRow& row : screen->GetOrderRows())
            oids.push_back(row.oid);
        return oids;
    }
    int ScreenShares(const std::string& symbol) const
    {
        for (const PositionRow& row : screen->GetPositionRows()) {
            if (row.symbol == symbol)
                return row.shares;
        }
        return 0;
    }
    // Every order of the service once, and the holding of 2330 as its fills left it.
    bool Agrees() const
    {
        const ServiceView service = Service();
        std::vector<std::string> shown = ScreenOrders();
        std::vector<std::string> told = service.orders;
        std::sort(shown.begin(), shown.end());
        std::sort(told.begin(), told.end());
        return shown == told && ScreenShares("2330") == service.shares2330 && !screen->OrderInFlight();
    }
    std::string Disagreement() const
    {
        const ServiceView service = Service();
        std::string text = "screen:";
        for (const std::string& oid : ScreenOrders())
            text += " " + oid;
        text += " shares " + std::to_string(ScreenShares("2330")) + "; service:";
        for (const std::string& oid : service.orders)
            text += " " + oid;
        return text + " shares " + std::to_string(service.shares2330);
    }
    // The requests of a route that reached the service.
    int Sent(const std::string& route) const
    {
        std::string body;
        sim->Request("GET", "/_sim/log?kind=http", {}, {}, &body);
        // Each request's entry names its route; a fault it met names the route once more.
        const auto count = [&body](const std::string& text) {
            int found = 0;
            for (size_t at = 0; (at = body.find(text, at)) != std::string::npos; ++at)
                ++found;
            return found;
        };
        return count("\"route\": \"" + route + "\"") - count("\"fault\": {\"route\": \"" + route + "\"");
    }
    int OrdersSent() const { return Sent("ZQV_O_09"); }
    double Ask() const
    {
        std::string body;
        sim->Request("GET", "/_sim/quote/2330", {}, {}, &body);
        TreeNode tree;
        JsonDocument(&tree).ParseObject(body);
        double ask = 0;
        if (const TreeNode* node = tree.FindChild("ask"))
            ExtractDouble(node->value, ask);
        return ask;
    }
    void Fault(const std::string& json) { ASSERT_EQ(sim->Control("fault", json), 200) << json; }
    // Closes what the screen's message box shows (an order's error), as its OK does.
    bool DismissMessage()
    {
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
        if (!box || !box->IsVisible())
            return false;
        Post(EventConfirm);
        Frames(20);
        return true;
    }

    // The text of the screen's message box while it shows one.
    std::string MessageShown()
    {
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
        return box && box->IsVisible() && !box->IsFadingOut() ? box->GetRequest().text : std::string();
    }
    // Two taps in quick succession, as the window reports them: the second is a double click.
    void QuickTaps(const VC_Control* control)
    {
        ASSERT_NO_FATAL_FAILURE(Click(control));
        const int x = control->GetLeft() + control->GetWidth() / 2;
        const int y = control->GetTop() + control->GetHeight() / 2;
        context->OnPrimaryDoubleClick(0, x, y);
        context->OnMouseUp(0, x, y);
        Frames(1);
    }
    void PointerAway()
    {
        context->OnMouseMove(0, 5, 1000);
        Frames(1);
    }
    std::string Text(const std::string& name)
    {
        auto* edit = dynamic_cast<VC_Edit*>(Control(name));
        return edit ? edit->GetText() : std::string();
    }

    // The order form filled and confirmed, and the confirmation's OK.
    void PlaceBuy(double price, int lots)
    {
        TypeInto("PriceEdit", FormatHundredths(HundredthsOf(price)));
        TypeInto("NumberEdit", std::to_string(lots));
        Click(Control("ConfirmButton"));
        TransactionOrderUI* dialog = screen->PeekOrderDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsVisible()) << "the confirmation";
        // Its side marked (red) at every showing, not only the first.
        auto* buy = ControlOf<VC_Button>(*dialog, "TypeButton0");
        ASSERT_NE(buy, nullptr);
        EXPECT_TRUE(buy->IsVisible() && buy->IsDown()) << "the buy mark";
        Click(ControlOf(*dialog, "OkButton"));
    }
    // Another client of the member buys a lot of 2330 at the price while the account cannot be read:
    // the screen lists it from its account-stream message alone.
    void ToldOrderOfAnotherClient(int64_t price)
    {
        ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.account","status":500})"));
        const size_t before = Service().orders.size();
        const std::string order = R"({"account":"demo","fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":"2330","px":")"
            + FormatHundredths(price) + R"(","qty":1,"tif":"R"})";
        ASSERT_EQ(sim->Control("trading/order", order), 200);
        ASSERT_TRUE(RunUntil([&] { return Service().orders.size() == before + 1 && Agrees(); }, 200)) << Disagreement();
        ASSERT_EQ(sim->Request("DELETE", "/_sim/fault"), 200);
    }
    bool NoFaultsLeft() const
    {
        std::string body;
        sim->Request("GET", "/_sim/fault", {}, {}, &body);
        return body.find('{') == std::string::npos;
    }
    // The text the screen tells about an order whose reply was lost, after it told that it checks.
    std::string OutcomeTold()
    {
        if (!RunUntil([&] { return MessageShown() == GetString(1184); }, 400))
            return "no check told: " + MessageShown();
        DismissMessage();
        if (!RunUntil([&] { return !MessageShown().empty(); }))
            return "nothing told after the check";
        return MessageShown();
    }
    // A press on a button drawn in an order row.
    void ClickRowButton(int row, const char* templateName, bool afterCancel)
    {
        PressRowButton(screen->GetOrderRows().at(static_cast<size_t>(row)).top, templateName, afterCancel);
    }
    std::string NewestOrder() const
    {
        const std::vector<std::string> orders = Service().orders;
        return orders.empty() ? std::string() : orders.back();
    }
};

TEST_F(TransactionOnTheSimulator, ABuyAtATickPriceFillsIntoTheHoldings)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    Settle(4);
    Save("transaction_opened");
    const int before = ScreenShares("2330");
    EXPECT_EQ(before, Service().shares2330);
    const double ask = Ask();
    ASSERT_GT(ask, 0);
    ASSERT_EQ(sim->Control("trading/pieces", R"({"symbol":"2330","lots":[1,1]})"), 200);
    const int sent = OrdersSent();
    // A few ticks above the ask, so that a quote that moves on before the order arrives still
    // meets it; the fills take the asks within that limit.
    int64_t limit = HundredthsOf(ask);
    for (int i = 0; i < 3; ++i)
        limit += TickAbove(limit, TickTable::Stock);
    limit = std::min(limit, screen->GetQuote().limitUp);
    PlaceBuy(static_cast<double>(limit) / 100.0, 2);
    ASSERT_TRUE(RunUntil([&] { return ScreenShares("2330") == before + 2000 && Agrees(); }, 200))
        << Disagreement() << "; told: " << MessageShown();
    EXPECT_EQ(OrdersSent(), sent + 1);
    const OrderRow* row = Row(NewestOrder());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->filledLots, 2);
    EXPECT_EQ(row->price, limit);
    EXPECT_GT(row->filledAmount, 0);
    EXPECT_LE(row->filledAmount, 2 * 10 * limit);
    Settle(4);
    Save("transaction_filled");
}

TEST_F(TransactionOnTheSimulator, ARestingOrderIsChangedThenCancelled)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const int64_t low = screen->GetQuote().limitDown;
    PlaceBuy(static_cast<double>(low) / 100.0, 3);
    ASSERT_TRUE(RunUntil([&] { return Agrees() && Row(NewestOrder()); }, 200)) << Disagreement();
    const std::string oid = NewestOrder();
    const auto index = [&] { return static_cast<int>(Row(oid) - screen->GetOrderRows().data()); };
    ASSERT_TRUE(Row(oid)->canChange && Row(oid)->canCancel);

    // One lot taken off through the change dialog.
    ClickRowButton(index(), "EditButton", true);
    TransactionEditUI* edit = screen->PeekEditDialog();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsVisible());
    // Every tap steps once, however fast: two quick taps take off two lots, one more puts one back.
    QuickTaps(ControlOf(*edit, "NumUButton"));
    EXPECT_EQ(edit->Change().NewLots(), 2);
    Click(ControlOf(*edit, "NumDButton"));
    EXPECT_EQ(edit->Change().NewLots(), 1);
    // The chosen one of the three choices stays marked once the pointer has left it.
    for (const int choice : { 1, 0 }) {
        Click(ControlOf(*edit, "TypeButton" + std::to_string(choice)));
        PointerAway();
        for (int i = 0; i < 3; ++i) {
            auto* button = dynamic_cast<VC_Button*>(ControlOf(*edit, "TypeButton" + std::to_string(i)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->IsDown(), i == choice) << "choice " << choice << ", button " << i;
        }
        if (choice == 1) {
            Settle(2);
            Save("transaction_change_price_chosen");
        }
    }
    Click(ControlOf(*edit, "NumUButton"));
    Settle(2);
    Save("transaction_change");
    Click(ControlOf(*edit, "OkButton"));
    ASSERT_TRUE(RunUntil([&] { return Row(oid) && Row(oid)->lots == 2 && Agrees(); }, 200)) << Disagreement();

    // Then the rest cancelled: the row keeps only its mark.
    ClickRowButton(index(), "DelButton", false);
    TransactionDeleteUI* cancel = screen->PeekDeleteDialog();
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->IsVisible());
    Settle(2);
    Save("transaction_cancel");
    Click(ControlOf(*cancel, "OkButton"));
    ASSERT_TRUE(RunUntil([&] { return Row(oid) && Row(oid)->canRemove && Agrees(); }, 200)) << Disagreement();
    EXPECT_FALSE(Row(oid)->canChange);
    EXPECT_FALSE(Row(oid)->canCancel);
    Settle(4);
    Save("transaction_cancelled");
}

TEST_F(TransactionOnTheSimulator, AFieldThatNamesNoStockOrdersNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const int sent = OrdersSent();
    auto* book = dynamic_cast<VC_Label*>(Control("NoDataLabel"));
    ASSERT_NE(book, nullptr);
    const std::string emptyBook = book->GetCaption();
    struct Case {
        const char* typed;
        const char* chosen;
        bool toldUnknown;
    };
    const Case cases[] = {
        { "9999", "", true }, { "", "", false }, { "23", "", false }, { "2330", "2330", false }, { "00", "", false },
        { "0050", "0050", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        TypeInto("StockEdit", c.typed);
        EXPECT_EQ(screen->GetSymbol(), c.chosen);
        if (*c.chosen) {
            ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor(c.chosen); }, 200));
            EXPECT_TRUE(Control("ConfirmButton")->IsEnabled());
            EXPECT_EQ(book->GetCaption(), emptyBook);
            continue;
        }
        // Nothing of the stock chosen before stays: no quote, book or price, and no order.
        Frames(5);
        EXPECT_FALSE(screen->GetQuote().IsFor("2330"));
        EXPECT_FALSE(screen->GetQuote().IsFor("0050"));
        EXPECT_TRUE(screen->GetBook().Empty());
        EXPECT_EQ(Text("PriceEdit"), "");
        EXPECT_FALSE(Control("ConfirmButton")->IsEnabled());
        EXPECT_EQ(book->GetCaption(), c.toldUnknown ? GetString(92) : emptyBook);
        if (c.toldUnknown) {
            Settle(4);
            Save("transaction_unknown_stock");
        }
        // The price shortcuts say why they give nothing.
        Click(Control("BullButton"));
        EXPECT_EQ(MessageShown(), GetString(92));
        EXPECT_TRUE(DismissMessage());
        TypeInto("PriceEdit", "585");
        TypeInto("NumberEdit", "1");
        Click(Control("ConfirmButton"));
        TransactionOrderUI* dialog = screen->PeekOrderDialog();
        EXPECT_FALSE(dialog && dialog->IsVisible()) << "no confirmation";
    }
    EXPECT_EQ(OrdersSent(), sent) << "nothing sent";
}

TEST_F(TransactionOnTheSimulator, AnEtfIsBoughtAtItsOwnPrices)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TypeInto("StockEdit", "0050");
    ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor("0050"); }, 200));
    const OrderQuote quote = screen->GetQuote();
    // The screen's own prices lie on the ETF's 0.05 grid above 50, most of them off a stock's 0.50.
    for (const int64_t price : { quote.limitUp, quote.limitDown, quote.reference })
        EXPECT_TRUE(IsOnTick(price, TickTable::Etf)) << price;
    const size_t before = Service().orders.size();
    Click(Control("BullButton"));
    EXPECT_EQ(Text("PriceEdit"), FormatHundredths(quote.limitUp));
    TypeInto("NumberEdit", "1");
    Click(Control("ConfirmButton"));
    TransactionOrderUI* dialog = screen->PeekOrderDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsVisible()) << MessageShown();
    Click(ControlOf(*dialog, "OkButton"));
    ASSERT_TRUE(RunUntil([&] { return Service().orders.size() == before + 1 && Row(NewestOrder()); }, 200)) << MessageShown();
    EXPECT_EQ(Row(NewestOrder())->symbol, "0050");
    EXPECT_EQ(Row(NewestOrder())->price, quote.limitUp);
    EXPECT_EQ(MessageShown(), "") << "taken";
    Settle(4);
    Save("transaction_etf_bought");
}

TEST_F(TransactionOnTheSimulator, RefusalsSayWhyAndACutReplyEndsInTheOrdersState)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    // A third decimal is refused in words.
    TypeInto("PriceEdit", "700.001");
    EXPECT_EQ(Text("PriceEdit"), "700.00");
    EXPECT_EQ(MessageShown(), GetString(1182));
    EXPECT_TRUE(DismissMessage());
    // The lots take whole numbers of at most three digits: a point or a fourth digit is refused in
    // words, the field left as it was (what follows the refusal goes nowhere).
    struct Lots {
        const char* typed;
        const char* kept;
        int told;
    };
    const Lots lots[] = { { "1.5", "1", 1189 }, { "0.5", "0", 1189 }, { "1000", "100", 1181 }, { "12a", "12", 1189 } };
    for (const Lots& l : lots) {
        TypeInto("NumberEdit", l.typed);
        EXPECT_EQ(Text("NumberEdit"), l.kept) << l.typed;
        EXPECT_EQ(MessageShown(), GetString(l.told)) << l.typed;
        EXPECT_TRUE(DismissMessage());
    }
    // Typing over the market price's caption starts a limit price, as a press in the field does; a
    // refused key keeps the caption.
    auto* market = dynamic_cast<VC_Button*>(Control("MarketButton"));
    ASSERT_NE(market, nullptr);
    Click(market);
    Type("5");
    EXPECT_EQ(Text("PriceEdit"), "5");
    Click(market);
    Type("a");
    EXPECT_EQ(Text("PriceEdit"), market->GetCaption());
    EXPECT_EQ(MessageShown(), GetString(1190));
    EXPECT_TRUE(DismissMessage());
    Click(Control("PriceEdit"));
    EXPECT_EQ(Text("PriceEdit"), "");
    // More lots than the service takes are refused before the confirmation.
    TypeInto("PriceEdit", FormatHundredths(screen->GetQuote().reference));
    TypeInto("NumberEdit", "500");
    Click(Control("ConfirmButton"));
    EXPECT_EQ(MessageShown(), GetString(1181));
    EXPECT_TRUE(DismissMessage());

    // A resting order of two lots, whose row offers its change and cancel.
    const size_t before = Service().orders.size();
    const int sent = OrdersSent();
    PlaceBuy(static_cast<double>(screen->GetQuote().limitDown) / 100.0, 2);
    ASSERT_TRUE(RunUntil([&] { return Service().orders.size() == before + 1 && Agrees(); }, 400)) << Disagreement();
    const std::string resting = NewestOrder();
    ASSERT_TRUE(Row(resting) && Row(resting)->canCancel && Row(resting)->canChange);
    const int restingRow = static_cast<int>(Row(resting) - screen->GetOrderRows().data());

    // Confirm again, or a row's cancel or change, while an order is out: told, nothing more sent.
    ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"ZQV_O_09","delay_ms":4000,"times":1})"));
    PlaceBuy(Ask(), 1);
    ASSERT_TRUE(screen->OrderInFlight());
    Click(Control("ConfirmButton"));
    EXPECT_EQ(MessageShown(), GetString(1183));
    EXPECT_TRUE(DismissMessage());
    // A row's press says so in words of its own: a cancel or a change, never an order to place.
    ClickRowButton(restingRow, "DelButton", false);
    EXPECT_EQ(MessageShown(), GetString(1199)) << "cancel";
    EXPECT_TRUE(DismissMessage());
    ClickRowButton(restingRow, "EditButton", true);
    EXPECT_EQ(MessageShown(), GetString(1200)) << "change";
    EXPECT_TRUE(DismissMessage());
    EXPECT_FALSE(screen->PeekDeleteDialog() && screen->PeekDeleteDialog()->IsVisible());
    EXPECT_FALSE(screen->PeekEditDialog() && screen->PeekEditDialog()->IsVisible());
    ASSERT_TRUE(screen->OrderInFlight()) << "still out";
    ASSERT_TRUE(RunUntil([&] { return Service().orders.size() == before + 2 && Agrees(); }, 400)) << Disagreement();
    EXPECT_EQ(OrdersSent(), sent + 2);

    // A reply cut after the order was taken: its state is looked for, then told unconfirmed, the
    // order like it on the account named to check.
    ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"ZQV_O_09","reset":true,"times":1})"));
    PlaceBuy(Ask(), 1);
    ASSERT_TRUE(RunUntil([&] { return MessageShown() == GetString(1184); }, 400)) << MessageShown();
    Settle(4);
    Save("transaction_cut_reply_checking");
    EXPECT_TRUE(DismissMessage());
    ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }, 400));
    EXPECT_EQ(Service().orders.size(), before + 3);
    EXPECT_EQ(MessageShown(), GetString(1191, NewestOrder()));
    Settle(4);
    Save("transaction_cut_reply_told");
    EXPECT_TRUE(DismissMessage());
    ASSERT_TRUE(RunUntil([&] { return Agrees(); }, 400)) << Disagreement();
    EXPECT_EQ(OrdersSent(), sent + 3) << "each sent once";
}

TEST_F(TransactionOnTheSimulator, ALostReplyIsNeverToldPlacedAndNamesTheOrdersLikeItToCheck)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const int64_t low = screen->GetQuote().limitDown; // a price that rests: no fills
    const double price = static_cast<double>(low) / 100.0;
    // Another client's same order: none, before the ticket (told on the account stream and its
    // reading refused, or its message late), or while the ticket's reply is held.
    enum Other { NoOther, BeforeTold, BeforeLate, During };
    // The orders named to check, in the account's order.
    enum Named { NoneNamed, Ours, Theirs, OursThenTheirs };
    struct Case {
        const char* what;
        bool unconfirmedBefore; // an order of ours could not be confirmed first
        Other other;
        const char* fault;
        int lowSpeedSeconds;    // how long the client waits for a reply that does not come
        int told;               // 1186, 1187 or 1191
        Named named;
    };
    const Case cases[] = {
        { "after an order that could not be confirmed, a refused order answered unreadably", true, NoOther,
            R"({"route":"ZQV_O_09","result":953,"body":"malformed","times":1})", 0, 1186, NoneNamed },
        { "another client's like order, then a refused order answered unreadably", false, BeforeTold,
            R"({"route":"ZQV_O_09","result":953,"body":"malformed","times":1})", 0, 1186, NoneNamed },
        { "another client's like order, then a cut reply", false, BeforeTold, R"({"route":"ZQV_O_09","reset":true,"times":1})",
            0, 1191, Ours },
        { "another client's like order, then a reply held past the wait", false, BeforeTold,
            R"({"route":"ZQV_O_09","delay_ms":9000,"times":1})", 1, 1191, Ours },
        { "another client's like order told late, then a cut reply of an order not taken", false, BeforeLate,
            R"({"route":"ZQV_O_09","result":953,"reset":true,"times":1})", 0, 1191, Theirs },
        { "another client's like order while a held reply of an order not taken is cut", false, During,
            R"({"route":"ZQV_O_09","result":953,"delay_ms":2000,"reset":true,"times":1})", 0, 1191, Theirs },
        { "another client's like order while a held reply of an order taken is cut", false, During,
            R"({"route":"ZQV_O_09","delay_ms":2000,"reset":true,"times":1})", 0, 1191, OursThenTheirs },
    };
    const std::string theirOrder = R"({"account":"demo","fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":"2330","px":")"
        + FormatHundredths(low) + R"(","qty":1,"tif":"R"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(RunUntil([&] { return Agrees() && MessageShown().empty(); }, 200)) << Disagreement();
        const int sent = OrdersSent();
        int tickets = 1;
        if (c.unconfirmedBefore) {
            // Its reply cut and the account's readings after it refused, the first and the next.
            ASSERT_NO_FATAL_FAILURE(Fault(R"([{"route":"ZQV_O_09","reset":true,"times":1},)"
                                          R"({"route":"trade.account","status":500,"times":2,"after":"ZQV_O_09"}])"));
            PlaceBuy(price, 1);
            EXPECT_EQ(OutcomeTold(), GetString(1187));
            // Until a reading tells the account, the same order is refused in words.
            DismissMessage();
            Click(Control("ConfirmButton"));
            EXPECT_EQ(MessageShown(), GetString(1188)) << "a same order while the account is unknown";
            EXPECT_FALSE(screen->PeekOrderDialog() && screen->PeekOrderDialog()->IsVisible());
            // The list shows the account within a few seconds, though nobody asks for it; the
            // readings go on until one tells the account, which lets the same order go again.
            EXPECT_TRUE(RunUntil([&] { return Agrees(); }, 100)) << Disagreement();
            DismissMessage();
            EXPECT_TRUE(RunUntil([&] { return !screen->NewOrderHeld("2330", OrderSide::Buy); }, 200)) << "the account read";
            ++tickets;
        }
        if (c.other == BeforeTold) {
            ASSERT_NO_FATAL_FAILURE(ToldOrderOfAnotherClient(low));
        } else if (c.other == BeforeLate) {
            ASSERT_NO_FATAL_FAILURE(Fault(R"({"account":"delay","fn":"RN","delay_ms":3000,"times":1})"));
            ASSERT_EQ(sim->Control("trading/order", theirOrder), 200);
        }
        const std::vector<std::string> before = Service().orders;
        if (c.lowSpeedSeconds)
            Settings::Instance().Set("http.low_speed_seconds", std::to_string(c.lowSpeedSeconds));
        ASSERT_NO_FATAL_FAILURE(Fault(c.fault));
        PlaceBuy(price, 1);
        std::string theirs = c.other == BeforeLate ? before.back() : std::string();
        if (c.other == During) {
            // Once the service has the ticket, and before its reply comes.
            ASSERT_TRUE(RunUntil([&] { return OrdersSent() == sent + tickets; }, 100));
            ASSERT_TRUE(screen->OrderInFlight());
            ASSERT_EQ(sim->Control("trading/order", theirOrder), 200);
            theirs = NewestOrder();
        }
        const std::string told = OutcomeTold();
        Settings::Instance().Set("http.low_speed_seconds", "30");
        std::string ours;
        for (const std::string& oid : Service().orders) {
            if (std::find(before.begin(), before.end(), oid) == before.end() && oid != theirs)
                ours = oid;
        }
        const std::string named = c.named == Ours ? ours
            : c.named == Theirs                  ? theirs
            : c.named == OursThenTheirs          ? ours + "、" + theirs
                                                 : std::string();
        EXPECT_EQ(told, c.told == 1191 ? GetString(1191, named) : GetString(c.told));
        EXPECT_EQ(told.find("請勿重複下單"), std::string::npos);
        EXPECT_TRUE(RunUntil([&] { return Agrees(); }, 100)) << Disagreement();
        EXPECT_EQ(OrdersSent(), sent + tickets) << "each sent once";
        DismissMessage();
    }
}

TEST_F(TransactionOnTheSimulator, ALostChangeOrCancelReplyIsToldByItsOrdersState)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const int64_t low = screen->GetQuote().limitDown; // a price that rests
    PlaceBuy(static_cast<double>(low) / 100.0, 3);
    ASSERT_TRUE(RunUntil([&] { return Agrees() && Row(NewestOrder()); }, 200)) << Disagreement();
    const std::string oid = NewestOrder();
    const auto index = [&] { return static_cast<int>(Row(oid) - screen->GetOrderRows().data()); };
    struct Case {
        const char* what;
        const char* fault;
        bool cancel;  // else a price change a tick up
        int told;
    };
    const Case cases[] = {
        { "a price change taken, its reply cut", R"({"route":"ZQV_O_09","reset":true,"times":1})", false, 1195 },
        { "a cancel not taken, its reply cut", R"({"route":"ZQV_O_09","result":953,"reset":true,"times":1})", true, 1193 },
        { "a cancel taken, its reply cut", R"({"route":"ZQV_O_09","reset":true,"times":1})", true, 1192 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's buttons answer once the account shows the order as one to change and cancel.
        ASSERT_TRUE(RunUntil([&] {
            const OrderRow* row = Row(oid);
            return Agrees() && MessageShown().empty() && row && row->canChange && row->canCancel;
        }, 200)) << Disagreement();
        const int sent = OrdersSent();
        ASSERT_NO_FATAL_FAILURE(Fault(c.fault));
        if (c.cancel) {
            ClickRowButton(index(), "DelButton", false);
            TransactionDeleteUI* dialog = screen->PeekDeleteDialog();
            ASSERT_TRUE(dialog && dialog->IsVisible());
            Click(ControlOf(*dialog, "OkButton"));
        } else {
            ClickRowButton(index(), "EditButton", true);
            TransactionEditUI* dialog = screen->PeekEditDialog();
            ASSERT_TRUE(dialog && dialog->IsVisible());
            Click(ControlOf(*dialog, "TypeButton1"));
            Click(ControlOf(*dialog, "PriceUButton"));
            Click(ControlOf(*dialog, "OkButton"));
        }
        const std::string told = OutcomeTold();
        EXPECT_EQ(told, GetString(c.told, oid));
        EXPECT_EQ(told.find("請勿重複下單"), std::string::npos);
        EXPECT_TRUE(RunUntil([&] { return Agrees(); }, 100)) << Disagreement();
        EXPECT_EQ(OrdersSent(), sent + 1) << "sent once";
        DismissMessage();
    }
    ASSERT_TRUE(Row(oid));
    EXPECT_EQ(Row(oid)->price, low + TickAbove(low, TickTable::Stock)) << "the change stands";
    EXPECT_TRUE(Row(oid)->canRemove) << "cancelled";
}

TEST_F(TransactionOnTheSimulator, TheListFollowsAndItsOrdersAreCancelledWhileAnOrderIsUnsettled)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const double price = static_cast<double>(screen->GetQuote().limitDown) / 100.0; // a price that rests
    PlaceBuy(price, 2);
    ASSERT_TRUE(RunUntil([&] { return Agrees() && Row(NewestOrder()); }, 200)) << Disagreement();
    const std::string resting = NewestOrder();
    const int sent = OrdersSent();
    // The next buy of the stock is taken, its reply held and cut, and the account answers 500 for a
    // while: the order's state cannot be confirmed.
    ASSERT_NO_FATAL_FAILURE(Fault(R"([{"route":"ZQV_O_09","delay_ms":1500,"reset":true,"times":1},)"
                                  R"({"route":"trade.account","status":500,"times":8,"after":"ZQV_O_09"}])"));
    PlaceBuy(price, 3);
    EXPECT_EQ(OutcomeTold(), GetString(1187));
    DismissMessage();
    // The taken order is on the list from its account-stream message, though its reply never named
    // its request and the account is still unread.
    EXPECT_TRUE(RunUntil([&] { return Agrees(); }, 100)) << Disagreement();
    EXPECT_FALSE(NoFaultsLeft()) << "listed before the account could be read";
    const std::string unsettled = NewestOrder();
    ASSERT_NE(unsettled, resting);
    // Another new order of the stock and side waits for the account; the orders on the list do not.
    Click(Control("ConfirmButton"));
    EXPECT_EQ(MessageShown(), GetString(1188));
    DismissMessage();
    const auto index = [&](const std::string& oid) { return static_cast<int>(Row(oid) - screen->GetOrderRows().data()); };
    ASSERT_TRUE(Row(unsettled));
    ClickRowButton(index(unsettled), "EditButton", true);
    TransactionEditUI* edit = screen->PeekEditDialog();
    ASSERT_TRUE(edit && edit->IsVisible()) << "the change dialog; told: " << MessageShown();
    Click(ControlOf(*edit, "CancelButton"));
    ClickRowButton(index(resting), "DelButton", false);
    TransactionDeleteUI* cancel = screen->PeekDeleteDialog();
    ASSERT_TRUE(cancel && cancel->IsVisible()) << "the cancel dialog; told: " << MessageShown();
    Click(ControlOf(*cancel, "OkButton"));
    ASSERT_TRUE(RunUntil([&] { return Row(resting) && Row(resting)->canRemove && Agrees(); }, 200))
        << Disagreement() << "; told: " << MessageShown();
    EXPECT_FALSE(NoFaultsLeft()) << "all of it while the account could not be read";
    EXPECT_EQ(OrdersSent(), sent + 2) << "each sent once";
    Settle(4);
    Save("transaction_cancelled_while_unsettled");
}

TEST_F(TransactionOnTheSimulator, WhatIsTypedWhileTheAccountLoadsStays)
{
    struct Case {
        const char* what;
        double opened;      // the price the opener asks for, or -1
        const char* price;  // typed before the account came, or nothing
        const char* lots;
        const char* priceShown;
        const char* lotsShown;
    };
    const Case cases[] = {
        { "nothing typed", 590, "", "", "590.00", "1" },
        { "a price and lots typed", 590, "585", "3", "585", "3" },
        { "lots typed", 590, "", "7", "590.00", "7" },
        { "a price typed", -1, "580.5", "", "580.5", "1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!screen) {
            screen = new TransactionUI();
            screen->SetOrderTarget("2330", 0, c.opened);
            ASSERT_TRUE(screen->Open(true));
        } else {
            // Shown again, as the host does for the next order: the account is read anew. The
            // reading that follows the account stream's subscription ends first.
            ASSERT_TRUE(RunUntil([&] {
                return !BrixwoldStomp::HeldId(std::string("/topic/account.") + kAccount).empty() && !screen->AccountReading();
            }, 200));
            screen->SetVisible(false);
            Frames(1);
            screen->SetOrderTarget("2330", 0, c.opened);
            screen->SetVisible(true);
        }
        // Typed in the frames before the account's reading (its three steps) can have ended.
        if (*c.price)
            TypeInto("PriceEdit", c.price);
        if (*c.lots)
            TypeInto("NumberEdit", c.lots);
        ASSERT_FALSE(screen->AccountShown()) << "typed while the account loads";
        if (*c.price) {
            EXPECT_EQ(Text("PriceEdit"), c.price);
        }
        ASSERT_TRUE(RunUntil([&] { return screen->AccountShown() && screen->GetQuote().IsFor("2330") && Agrees(); }, 400))
            << Disagreement();
        Settle(4);
        EXPECT_EQ(Text("PriceEdit"), c.priceShown);
        EXPECT_EQ(Text("NumberEdit"), c.lotsShown);
        EXPECT_TRUE(Control("ConfirmButton")->IsEnabled());
    }
}

// Orders, changes and cancels keep to the trading service's order lane: a cancel and an order
// confirmed while a reply of the book holds the program's worker reach the service at once, long
// before that reply; so do a cancel and an order confirmed while a slow reading of the account is
// out, within the moment of their own transfer, and Confirm never says that they wait.
TEST_F(TransactionOnTheSimulator, OrdersGoAtOnceWhileAMarketReplyOrAReadingIsHeld)
{
    // Far less than the book's reply is held, and more than an order takes on a loaded machine.
    constexpr double kAtOnce = 5.0;
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const double low = static_cast<double>(screen->GetQuote().limitDown) / 100.0; // rests: no fills
    const auto logged = [&](const std::string& text) {
        std::string body;
        sim->Request("GET", "/_sim/log?kind=http", {}, {}, &body);
        int found = 0;
        for (size_t at = 0; (at = body.find(text, at)) != std::string::npos; ++at)
            ++found;
        return found;
    };
    const auto secondsSince = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto rowOf = [&](const std::string& oid) { return static_cast<int>(Row(oid) - screen->GetOrderRows().data()); };
    PlaceBuy(low, 2);
    ASSERT_TRUE(RunUntil([&] { return Agrees() && Row(NewestOrder()); })) << Disagreement();
    const std::string first = NewestOrder();

    // The book's reply held on the program's worker.
    const int books = logged("sellBuy/2330");
    ASSERT_NO_FATAL_FAILURE(Fault(R"({"path":"sellBuy/2330","delay_ms":20000,"times":1})"));
    ASSERT_TRUE(hub().RequestSellBuyDetails("2330", false, {}));
    ASSERT_TRUE(RunUntil([&] { return logged("sellBuy/2330") > books; })) << "the book's request";
    const int sent = OrdersSent();
    ClickRowButton(rowOf(first), "DelButton", false);
    TransactionDeleteUI* cancel = screen->PeekDeleteDialog();
    ASSERT_TRUE(cancel && cancel->IsVisible());
    auto confirmed = std::chrono::steady_clock::now();
    Click(ControlOf(*cancel, "OkButton"));
    ASSERT_TRUE(RunUntil([&] { return OrdersSent() == sent + 1; })) << "the cancel";
    EXPECT_LT(secondsSince(confirmed), kAtOnce) << "the cancel waited for the book's reply";
    ASSERT_TRUE(RunUntil([&] { return Row(first) && Row(first)->canRemove && Agrees(); })) << Disagreement();
    confirmed = std::chrono::steady_clock::now();
    PlaceBuy(low, 1);
    ASSERT_TRUE(RunUntil([&] { return OrdersSent() == sent + 2; })) << "the order";
    EXPECT_LT(secondsSince(confirmed), kAtOnce) << "the order waited for the book's reply";
    ASSERT_TRUE(RunUntil([&] { return Agrees() && Row(NewestOrder()); })) << Disagreement();
    const std::string second = NewestOrder();

    // A reading of the account held for 8 s: a cancel and a new order confirmed while it is out reach
    // the service at once, Confirm never says that they wait, and the reading after each lists it.
    constexpr double kOwnTransfer = 0.5;
    auto* confirm = ControlOf<VC_Button>(*screen, "ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    const std::string caption = confirm->GetCaption();
    const auto holdReading = [&] {
        const int readings = logged("\"route\": \"trade.account\"");
        ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.account","delay_ms":8000,"times":1})"));
        ASSERT_TRUE(hub().RequestAccountState(false, {}));
        ASSERT_TRUE(RunUntil([&] { return logged("\"route\": \"trade.account\"") > readings; })) << "the reading";
    };
    const auto reachedAtOnce = [&](int orders, std::chrono::steady_clock::time_point pressed) {
        bool said = false;
        const bool reached = RunUntil([&] {
            said = said || confirm->GetCaption() == GetString(1210);
            return OrdersSent() == orders;
        });
        EXPECT_TRUE(reached);
        EXPECT_LT(secondsSince(pressed), kOwnTransfer) << "it waited for the reading";
        EXPECT_FALSE(said) << "Confirm said that it waits";
    };
    ASSERT_NO_FATAL_FAILURE(holdReading());
    ClickRowButton(rowOf(second), "DelButton", false);
    cancel = screen->PeekDeleteDialog();
    ASSERT_TRUE(cancel && cancel->IsVisible());
    confirmed = std::chrono::steady_clock::now();
    Click(ControlOf(*cancel, "OkButton"));
    reachedAtOnce(sent + 3, confirmed);
    ASSERT_TRUE(RunUntil([&] { return Row(second) && Row(second)->canRemove && Agrees(); })) << Disagreement();

    ASSERT_NO_FATAL_FAILURE(holdReading());
    TypeInto("PriceEdit", FormatHundredths(HundredthsOf(low)));
    TypeInto("NumberEdit", "1");
    Click(Control("ConfirmButton"));
    TransactionOrderUI* order = screen->PeekOrderDialog();
    ASSERT_TRUE(order && order->IsVisible());
    confirmed = std::chrono::steady_clock::now();
    Click(ControlOf(*order, "OkButton"));
    reachedAtOnce(sent + 4, confirmed);
    Save("transaction_order_beside_reading");
    ASSERT_TRUE(RunUntil([&] { return Agrees() && Row(NewestOrder()) && confirm->GetCaption() == caption; })) << Disagreement();
}

// An order the service took while the first reading of the account is slow is listed at once from
// its own answer (a trader who sees no order enters it again), and once when the reading comes.
TEST_F(TransactionOnTheSimulator, AnOrderTakenWhileTheFirstReadingIsSlowIsListedAtOnceAndOnceAfter)
{
    ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.account","delay_ms":20000,"times":1})"));
    const int states = Sent("trade.account");
    screen = new TransactionUI();
    screen->SetOrderTarget("2330", 0, -1);
    ASSERT_TRUE(screen->Open(true));
    ASSERT_TRUE(RunUntil([&] { return Sent("trade.account") > states && screen->GetQuote().IsFor("2330"); }, 400))
        << "the first reading's state asked, and the quote";
    ASSERT_FALSE(screen->AccountShown());
    const int64_t low = screen->GetQuote().limitDown; // rests: no fills
    const std::size_t before = Service().orders.size();
    const int sent = OrdersSent();
    ASSERT_NO_FATAL_FAILURE(PlaceBuy(static_cast<double>(low) / 100.0, 1));
    const auto taken = [&] {
        return std::count_if(screen->GetOrderRows().begin(), screen->GetOrderRows().end(), [&](const OrderRow& row) {
            return row.oid.empty() && row.symbol == "2330" && !row.isSell && row.lots == 1 && row.price == low;
        });
    };
    ASSERT_TRUE(RunUntil([&] { return OrdersSent() == sent + 1 && !screen->OrderInFlight() && taken() == 1; }, 200))
        << "the order listed from its answer";
    EXPECT_FALSE(screen->AccountShown()) << "listed only once the reading came";
    EXPECT_EQ(Service().orders.size(), before + 1);
    Save("transaction_order_during_first_reading");
    // The reading comes: the order is listed once, by its number.
    ASSERT_TRUE(RunUntil([&] { return screen->AccountShown() && Agrees() && taken() == 0; }, 600)) << Disagreement();
    ASSERT_TRUE(Row(Service().orders.back()));
    EXPECT_EQ(Service().orders.size(), before + 1);
}

// The day's fills join the holdings with a reading's state: while the first reading's state is
// late, shares of a stock bought today (none held at the day's start) are no reason to refuse their
// sale as of a stock not held; the service itself refuses a sale beyond the holdings.
TEST_F(TransactionOnTheSimulator, ASaleOfSharesBoughtTodayIsNotRefusedWhileTheFirstReadingIsSlow)
{
    ASSERT_EQ(sim->Control("trading/order", R"({"account":"demo","fn":"N","bs":"B","ex":"tse","ot":"M","stock_code":"2303","px":"0","qty":1,"tif":"R"})"), 200);
    ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.account","delay_ms":20000,"times":1})"));
    const int states = Sent("trade.account");
    screen = new TransactionUI();
    screen->SetOrderTarget("2303", 1, -1);
    ASSERT_TRUE(screen->Open(true));
    ASSERT_TRUE(RunUntil([&] { return Sent("trade.account") > states && screen->GetQuote().IsFor("2303"); }, 400))
        << "the first reading's state asked, and the quote";
    ASSERT_FALSE(screen->AccountShown());
    Click(Control("TypeButton1"));
    Settle(2);
    EXPECT_TRUE(Control("ConfirmButton")->IsEnabled()) << "the sale refused: " << MessageShown();
    EXPECT_NE(MessageShown(), GetString(998));
}

TEST_F(TransactionOnTheSimulator, AHoldingsRowPreparesASale)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    screen->SelectStock("2317");
    ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor("2317"); }));
    // A copy: the frames the click runs may rebuild the rows from a newer account state.
    const PositionRow held = screen->GetPositionRows().front();
    VC_Control* panel = Control("StockPanel");
    ASSERT_NE(panel, nullptr);
    ClickAt(panel->GetLeft() + panel->GetWidth() / 2, panel->GetTop() + held.top + held.height / 2);
    EXPECT_EQ(screen->GetSymbol(), held.symbol);
    auto* sell = dynamic_cast<VC_Button*>(Control("TypeButton1"));
    ASSERT_NE(sell, nullptr);
    EXPECT_TRUE(sell->IsDown());
    EXPECT_TRUE(Control("ConfirmButton")->IsEnabled());
    EXPECT_EQ(dynamic_cast<VC_Edit*>(Control("PriceEdit"))->GetText(), FormatHundredths(HundredthsOf(held.price)));
    EXPECT_EQ(dynamic_cast<VC_Edit*>(Control("NumberEdit"))->GetText(), "1");
    Settle(4);
    Save("transaction_sell_prepared");
    // The confirmation marks the sale (green) at every showing, not only the first.
    for (int showing = 1; showing <= 2; ++showing) {
        Click(Control("ConfirmButton"));
        TransactionOrderUI* dialog = screen->PeekOrderDialog();
        ASSERT_TRUE(dialog && dialog->IsVisible()) << "the confirmation";
        auto* sellMark = ControlOf<VC_Button>(*dialog, "TypeButton1");
        auto* buyMark = ControlOf<VC_Button>(*dialog, "TypeButton0");
        ASSERT_TRUE(sellMark && buyMark);
        EXPECT_TRUE(sellMark->IsVisible() && sellMark->IsDown()) << "showing " << showing;
        EXPECT_FALSE(buyMark->IsVisible()) << "showing " << showing;
        Click(ControlOf(*dialog, "CancelButton"));
        EXPECT_FALSE(dialog->IsVisible());
    }
    // The side chosen by its button stays marked once the pointer has left it.
    auto* buy = dynamic_cast<VC_Button*>(Control("TypeButton0"));
    ASSERT_NE(buy, nullptr);
    Click(buy);
    PointerAway();
    EXPECT_TRUE(buy->IsDown());
    EXPECT_FALSE(sell->IsDown());
}

TEST_F(TransactionOnTheSimulator, EveryFaultEndsWithTheServicesOrdersOnceAndTheHoldingsRight)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    struct Case {
        const char* what;
        const char* fault;
        bool placed;   // the service takes the order
        bool throughTheScreen;
        bool reshown;  // the screen shown again, which reads the account anew
    };
    const Case cases[] = {
        { "a late reply after its RN", R"({"route":"ZQV_O_09","delay_ms":1500,"times":1})", true, true, false },
        { "a fill told twice", R"({"account":"repeat","fn":"RF","times":1})", true, true, false },
        { "a fill before its RN", R"({"account":"reorder","fn":"RN","times":1})", true, true, false },
        { "a refused order", R"({"route":"ZQV_O_09","result":912,"times":1})", false, true, false },
        { "a reply lost after the order was taken", R"({"route":"ZQV_O_09","reset":true,"times":1})", true, true, false },
        { "a refused account state", R"({"route":"trade.account","status":401,"times":1,"after":"ZQV_O_09"})", true, true, true },
        { "another client's order", "", true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t ordersBefore = Service().orders.size();
        const int sent = OrdersSent();
        ASSERT_EQ(sim->Control("trading/pieces", R"({"symbol":"2330","lots":[1]})"), 200);
        if (*c.fault) {
            ASSERT_NO_FATAL_FAILURE(Fault(c.fault));
        }
        const double ask = Ask();
        if (c.throughTheScreen) {
            PlaceBuy(ask, 1);
            // A second confirmation while the first is out sends nothing (a refusal may have come
            // back already, and then a second confirmation is a new order).
            if (screen->OrderInFlight()) {
                Click(Control("ConfirmButton"));
                if (TransactionOrderUI* dialog = screen->PeekOrderDialog(); dialog && dialog->IsVisible())
                    Click(ControlOf(*dialog, "OkButton"));
            }
        } else {
            const std::string order = R"({"account":"demo","fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":"2330","px":")"
                + FormatHundredths(HundredthsOf(ask)) + R"(","qty":1,"tif":"R"})";
            ASSERT_EQ(sim->Control("trading/order", order), 200);
        }
        if (c.reshown) {
            screen->SetVisible(false);
            Frames(1);
            screen->SetVisible(true);
        }
        ASSERT_TRUE(RunUntil([&] { return Service().orders.size() == ordersBefore + (c.placed ? 1 : 0) && Agrees(); }, 400))
            << Disagreement();
        if (c.throughTheScreen) {
            EXPECT_EQ(OrdersSent(), sent + 1) << "sent once";
        }
        // The service's holdings from its own account, the screen's from its list: the same.
        EXPECT_EQ(ScreenShares("2330"), Service().shares2330);
        // A token renewed after a refusal leaves the screen able to go on; an order whose reply was
        // lost has been looked for; what was told is closed.
        ASSERT_TRUE(RunUntil([&] { return !hub().tradeStateToken.Get().empty() && !screen->OrderChecking(); }, 200));
        while (DismissMessage()) { }
    }
    Settle(4);
    Save("transaction_after_faults");
}

// The screen across market days, and the list against what the account stream told ahead of a
// reading or lost: a suite on a simulator of its own, whose clock it moves.
class TransactionOverTheDays : public TransactionOnTheSimulator {
protected:
    // Both clocks at the hour of the day that lies `day` days after Wednesday 2025-03-12.
    void SetMoment(int day, int hour, int minute)
    {
        TaiwanClock::Freeze(TaiwanMoment(hour, minute) + day * 24 * 3600);
        char time[64];
        std::snprintf(time, sizeof time, R"({"time":"2025-03-%02d %02d:%02d"})", 12 + day, hour, minute);
        ASSERT_EQ(sim->Control("clock", time), 200) << time;
    }
    // Both clocks at the hour of a day of 2025.
    void SetDate(int month, int day, int hour, int minute)
    {
        TaiwanClock::Freeze(TaiwanDateMoment(2025, month, day, hour, minute));
        char time[64];
        std::snprintf(time, sizeof time, R"({"time":"2025-%02d-%02d %02d:%02d"})", month, day, hour, minute);
        ASSERT_EQ(sim->Control("clock", time), 200) << time;
    }
    // The program's daily reset as the streams and the windows meet it.
    void DailyReset()
    {
        DisconnectAllStreams(true);
        ResetAllStreams();
        Post(EventDailyReset);
    }
    // The account states the service was asked for.
    int Readings() const { return Sent("trade.account"); }
    // A buy of the lots that fills at once, through the screen or from another terminal.
    void BuyThatFills(int lots, bool throughTheScreen)
    {
        ASSERT_EQ(sim->Control("trading/pieces", R"({"symbol":"2330","lots":[1,1,1]})"), 200);
        int64_t limit = HundredthsOf(Ask());
        ASSERT_GT(limit, 0);
        for (int i = 0; i < 3; ++i)
            limit += TickAbove(limit, TickTable::Stock);
        limit = std::min(limit, screen->GetQuote().limitUp);
        if (throughTheScreen) {
            PlaceBuy(static_cast<double>(limit) / 100.0, lots);
            return;
        }
        ASSERT_EQ(sim->Control("trading/order", R"({"account":"demo","fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":"2330","px":")"
            + FormatHundredths(limit) + R"(","qty":)" + std::to_string(lots) + R"(,"tif":"R"})"), 200);
    }
    // A change or cancel of the order from another terminal of the member.
    void ChangeElsewhere(const std::string& oid, const std::string& fields)
    {
        ASSERT_EQ(sim->Control("trading/order", R"({"account":"demo","oid":")" + oid + R"(",)" + fields + "}"), 200) << fields;
    }
    // The screen has read the account since the count of readings and shows what it read.
    bool ReadSince(int readings) { return Readings() > readings && !screen->AccountReading() && Agrees(); }
};

TEST_F(TransactionOverTheDays, AMarketDayRollListsTheNewDayOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    struct Case {
        const char* what;
        int tradeDay;              // days after Wednesday 2025-03-12
        std::vector<int> resets;   // the days whose 08:30 reset follows
        bool shown;
    };
    const Case cases[] = {
        { "a weekday, the screen open", 0, { 1 }, true },
        { "a weekday, the screen closed", 1, { 2 }, false },
        { "a weekend, the screen open", 2, { 3, 5 }, true },      // Friday, Saturday, Monday
        { "a weekend, the screen closed", 9, { 10, 12 }, false }, // Friday 03-21, Saturday, Monday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetMoment(c.tradeDay, 10, 30));
        ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor("2330") && !screen->AccountReading() && Agrees(); }))
            << Disagreement();
        int readings = 0;
        const int held = ScreenShares("2330");
        ASSERT_NO_FATAL_FAILURE(BuyThatFills(2, true));
        ASSERT_TRUE(RunUntil([&] { return ScreenShares("2330") == held + 2000 && Agrees(); })) << Disagreement();
        ASSERT_FALSE(ScreenOrders().empty());
        if (!c.shown) {
            screen->SetVisible(false);
            Frames(1);
        }
        for (const int day : c.resets) {
            ASSERT_NO_FATAL_FAILURE(SetMoment(day, 8, 30));
            readings = Readings();
            DailyReset();
            if (c.shown) {
                // A Saturday's reset changes nothing: the account still tells Friday's orders.
                ASSERT_TRUE(RunUntil([&] { return ReadSince(readings); })) << "day " << day << ": " << Disagreement();
            }
        }
        if (!c.shown) {
            readings = Readings();
            screen->SetVisible(true);
            ASSERT_TRUE(RunUntil([&] { return ReadSince(readings) && screen->AccountShown(); })) << Disagreement();
        }
        // The new day lists none of the orders of the day before, and its holdings count their
        // fills once; so it stays.
        EXPECT_TRUE(ScreenOrders().empty()) << Disagreement();
        EXPECT_EQ(ScreenShares("2330"), held + 2000);
        Settle(40);
        EXPECT_TRUE(Agrees()) << Disagreement();
    }
}

TEST_F(TransactionOverTheDays, AReadingNeverUndoesAChangeTheStreamTold)
{
    // A day after those the day rolls walk through.
    ASSERT_NO_FATAL_FAILURE(SetMoment(13, 10, 30));
    // The first reading's state held: until it comes the screen says that it reads the account,
    // with no sums of an empty one and no "no holdings" or "no orders".
    ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.account","delay_ms":5000,"times":1})"));
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const int64_t low = screen->GetQuote().limitDown; // a price that rests
    const int64_t higher = low + TickAbove(low, TickTable::Stock);
    struct Case {
        const char* what;
        std::string change; // from another terminal
        int64_t price;      // the row's afterwards
        int lots;
        bool cancelled;
    };
    const Case cases[] = {
        { "a new price", R"("fn":"R","px":")" + FormatHundredths(higher) + R"(","qty":"3")", higher, 3, false },
        { "a lot taken off", R"("fn":"R","px":"0","qty":"1")", low, 2, false },
        { "a cancel", R"("fn":"C")", low, 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceBuy(static_cast<double>(low) / 100.0, 3);
        ASSERT_TRUE(RunUntil([&] { return Agrees() && Row(NewestOrder()) && !screen->AccountReading(); })) << Disagreement();
        const std::string oid = NewestOrder();
        const auto shows = [&] {
            const OrderRow* row = Row(oid);
            return row && (c.cancelled ? row->canRemove : !row->canRemove && row->price == c.price && row->lots == c.lots);
        };
        // A refused order has the account read; its state is held 5 s, and meanwhile another
        // terminal changes the order after the day's requests were read.
        ASSERT_NO_FATAL_FAILURE(Fault(R"([{"route":"ZQV_O_09","result":951,"times":1},)"
                                      R"({"route":"trade.account","delay_ms":5000,"times":1,"after":"ZQV_O_09"}])"));
        const int readings = Readings();
        PlaceBuy(static_cast<double>(low) / 100.0, 1);
        ASSERT_TRUE(RunUntil([&] { return Readings() > readings; })) << "the account state asked";
        ASSERT_TRUE(screen->AccountReading());
        ASSERT_NO_FATAL_FAILURE(ChangeElsewhere(oid, c.change));
        ASSERT_TRUE(RunUntil(shows)) << "told by the stream";
        ASSERT_TRUE(RunUntil([&] { return NoFaultsLeft() && !screen->AccountReading(); })) << "the held state";
        EXPECT_TRUE(shows()) << "as the reading answers";
        Settle(80);
        EXPECT_TRUE(shows()) << "20 s later";
        EXPECT_TRUE(Agrees()) << Disagreement();
        while (DismissMessage()) { }
    }
}

TEST_F(TransactionOverTheDays, AFillOrCancelTheStreamLostIsMadeGood)
{
    ASSERT_NO_FATAL_FAILURE(SetMoment(14, 10, 30));
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    struct Case {
        const char* what;
        const char* lost;
        bool fill;             // else a cancel from another terminal of a resting order
        bool throughTheScreen;
    };
    const Case cases[] = {
        { "the fill of an order of the screen", "RF", true, true },
        { "the fill of another terminal's order", "RF", true, false },
        { "another terminal's cancel", "RC", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(RunUntil([&] { return Agrees() && !screen->AccountReading(); })) << Disagreement();
        const size_t before = Service().orders.size();
        const int held = ScreenShares("2330");
        if (!c.fill) {
            PlaceBuy(static_cast<double>(screen->GetQuote().limitDown) / 100.0, 2);
            ASSERT_TRUE(RunUntil([&] { return Service().orders.size() == before + 1 && Agrees(); })) << Disagreement();
        }
        ASSERT_NO_FATAL_FAILURE(Fault(std::string(R"({"account":"silence","fn":")") + c.lost + R"(","times":1})"));
        if (c.fill)
            ASSERT_NO_FATAL_FAILURE(BuyThatFills(1, c.throughTheScreen));
        else
            ASSERT_NO_FATAL_FAILURE(ChangeElsewhere(NewestOrder(), R"("fn":"C")"));
        ASSERT_TRUE(RunUntil([&] { return Service().orders.size() == before + 1 && Row(NewestOrder()) && NoFaultsLeft(); }))
            << "the message swallowed";
        const std::string oid = NewestOrder();
        // Made equal to the account within seconds, and no order sent for it.
        ASSERT_TRUE(RunUntil([&] {
            const OrderRow* row = Row(oid);
            return row && (c.fill ? row->filledLots == 1 && ScreenShares("2330") == held + 1000 : row->canRemove) && Agrees();
        })) << Disagreement();
    }

    // In the order hours the account is read once an interval, an order of the screen open or not
    // (another terminal's whose message was lost is listed so).
    for (const bool open : { false, true }) {
        SCOPED_TRACE(open ? "an order open" : "none open");
        if (open) {
            PlaceBuy(static_cast<double>(screen->GetQuote().limitDown) / 100.0, 1);
            ASSERT_TRUE(RunUntil([&] { return Row(NewestOrder()) && Agrees() && !screen->AccountReading(); })) << Disagreement();
        } else {
            std::vector<std::string> working;
            for (const OrderRow& row : screen->GetOrderRows()) {
                if (row.canCancel)
                    working.push_back(row.oid);
            }
            for (const std::string& oid : working)
                ChangeElsewhere(oid, R"("fn":"C")");
            ASSERT_TRUE(RunUntil([&] {
                const auto& rows = screen->GetOrderRows();
                return Agrees() && std::none_of(rows.begin(), rows.end(), [](const OrderRow& row) { return row.canCancel; });
            })) << Disagreement();
        }
        const int readings = Readings();
        Settle(120);
        EXPECT_GE(Readings() - readings, 2);
        EXPECT_LE(Readings() - readings, 4);
    }
    // Outside them (an evening, a Saturday, read once for its market day) only at the long interval.
    // A weekday holiday (the calendar the hub reads names it) is as quiet as a Saturday.
    ASSERT_TRUE(hub().RequestNonTradingDays(false, ""));
    ASSERT_TRUE(RunUntil([&] { return hub().nonTradingDays.Get().contains("20250404"); }, 200)) << "the calendar";
    struct Quiet {
        const char* what;
        int month, day;
        int hour;
    };
    for (const Quiet& quiet : { Quiet { "an evening", 3, 26, 20 }, Quiet { "a Saturday", 3, 29, 10 },
             Quiet { "a weekday holiday", 4, 4, 10 } }) {
        SCOPED_TRACE(quiet.what);
        ASSERT_NO_FATAL_FAILURE(SetDate(quiet.month, quiet.day, quiet.hour, 30));
        // The wait armed in the order hours (10 s at most) may still run out once.
        Settle(48);
        ASSERT_TRUE(RunUntil([&] { return !screen->AccountReading() && Agrees(); })) << Disagreement();
        const int readings = Readings();
        Settle(240);
        EXPECT_EQ(Readings(), readings) << "read within a minute";
    }
}

// The market day is the service's: the screen's clock ahead of the service's at the turn (holdings
// of the day before answered), or behind it, or a reply of the roll's reading failing once, and the
// new day's list and holdings are the account's all the same.
TEST_F(TransactionOverTheDays, TheNewDayIsTheServicesWhateverTheClocksAndAFailedReply)
{
    struct Case {
        const char* what;
        int month, day;   // the trading day; the roll is to the next one
        int screenAhead;  // seconds the screen's clock is ahead of the service's at the turn (< 0 behind)
        const char* fault; // a reply of the roll's reading that fails, or none
    };
    const Case cases[] = {
        { "the screen 1 s ahead", 4, 1, 1, nullptr },
        { "the screen 2 s behind", 4, 7, -2, nullptr },
        { "the pool list 500", 4, 9, 0, R"({"route":"ZQV_O_07","status":500,"times":1})" },
        { "the holdings 500", 4, 14, 0, R"({"route":"ZQV_O_08","status":500,"times":1})" },
        { "the holdings refused", 4, 16, 0, R"({"route":"ZQV_O_08","result":9038,"times":1})" },
        { "the day's requests cut", 4, 21, 0, R"({"route":"ZQV_O_10","reset":true,"times":1,"after":"ZQV_O_08"})" },
        { "the state 500", 4, 23, 0, R"({"route":"trade.account","status":500,"times":1,"after":"ZQV_O_08"})" },
    };
    const auto clocks = [&](int month, int day, int hour, int minute, int second, int screenAhead) {
        TaiwanClock::Freeze(TaiwanDateMoment(2025, month, day, hour, minute, second) + screenAhead);
        char time[80];
        std::snprintf(time, sizeof time, R"({"time":"2025-%02d-%02d %02d:%02d:%02d"})", month, day, hour, minute, second);
        ASSERT_EQ(sim->Control("clock", time), 200) << time;
    };
    bool opened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(clocks(c.month, c.day, 10, 30, 0, 0));
        if (!opened) {
            ASSERT_NO_FATAL_FAILURE(OpenScreen());
            opened = true;
        }
        ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor("2330") && !screen->AccountReading() && Agrees(); }))
            << Disagreement();
        // The day's fills join the new day's holdings.
        const int held = ScreenShares("2330");
        ASSERT_NO_FATAL_FAILURE(BuyThatFills(2, true));
        ASSERT_TRUE(RunUntil([&] { return ScreenShares("2330") == held + 2000 && Agrees(); })) << Disagreement();
        // And one rests, so that the old day, read at the turn, lists an open order.
        PlaceBuy(static_cast<double>(screen->GetQuote().limitDown) / 100.0, 1);
        ASSERT_TRUE(RunUntil([&] { return Row(NewestOrder()) && Agrees() && !screen->AccountReading(); })) << Disagreement();
        // What the orders told before the turn is closed: what comes at it is the roll's.
        while (DismissMessage()) { }
        if (c.fault)
            ASSERT_NO_FATAL_FAILURE(Fault(c.fault));
        // The turn at 08:30 of the next day: the side ahead turns first, the other a little later.
        const int next = c.day + 1;
        if (c.screenAhead > 0) {
            ASSERT_NO_FATAL_FAILURE(clocks(c.month, next, 8, 29, 60 - c.screenAhead, c.screenAhead));
        } else if (c.screenAhead < 0) {
            ASSERT_NO_FATAL_FAILURE(clocks(c.month, next, 8, 30, 0, c.screenAhead));
        } else {
            ASSERT_NO_FATAL_FAILURE(clocks(c.month, next, 8, 30, 0, 0));
        }
        // A failed reply is told by the screen's outage line while the account is unread (the
        // service's old day is no failure), never by a box.
        bool outage = false;
        bool boxed = false;
        const auto watch = [&] {
            outage = outage || OutageShown();
            boxed = boxed || !MessageShown().empty();
        };
        const auto settle = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Settle(1);
                watch();
            }
        };
        DailyReset();
        settle(std::max(4, 4 * (c.screenAhead < 0 ? -c.screenAhead : c.screenAhead)));
        ASSERT_NO_FATAL_FAILURE(clocks(c.month, next, 8, 30, 5, 0));
        settle(4);
        ASSERT_TRUE(RunUntil([&] {
            watch();
            return NoFaultsLeft() && !screen->AccountReading() && Agrees();
        })) << Disagreement();
        EXPECT_EQ(outage, c.fault != nullptr);
        EXPECT_FALSE(boxed) << MessageShown();
        EXPECT_FALSE(OutageShown()) << "the account read, the line goes";
        EXPECT_TRUE(ScreenOrders().empty()) << Disagreement();
        EXPECT_EQ(ScreenShares("2330"), held + 2000);
        // And so it stays, through the readings that follow.
        Settle(60);
        EXPECT_TRUE(Agrees()) << Disagreement();
        EXPECT_EQ(ScreenShares("2330"), held + 2000);
        while (DismissMessage()) { }
    }
}

} // namespace
