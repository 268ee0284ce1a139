// The order-entry screen end to end on a virtual display, against the simulator in session: the
// host's embedding harness starts and logs in as the client does, then shows the screen in a
// window of its own and drives it only through the host's operations, with real X input. A buy of
// 2330 at its limit-up price (a tick price the asks meet) fills into the holdings; a second order
// at the limit-down price rests, has a lot taken off in the change dialog and the rest cancelled;
// an unknown symbol typed in the stock field is told and orders nothing; the ETF 0050 is bought at
// its own limit-up price (on its 0.05 grid); an order whose reply is cut is looked for and its state
// told; every code of the member's pool typed digit by digit names its stock; a cut reply whose
// account reading fails is told "could not be confirmed", and so is an order the service did not take
// whose held reply is cut while another client places the same order, naming that order to check
// and never claiming it, the list following the account within seconds of each, that order's row
// showing the named number in its cancel dialog; a cut reply while the account cannot be read leaves
// a second like buy waiting but the order is listed from the account stream and another order of the
// stock is cancelled meanwhile; a filled row's number is looked up with a press; a holding's row
// prepares a sale; the window is then walked at 1280x720 and 2560x1440. Every stage is kept with the
// test frames.
#include "tests/support/ClientRoad.h"
#include "tests/support/ReadText.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using clienttest::XdoTool;

constexpr const char* kAccount = "9203-1234567";

// Design places of the screen (1920 by 1024).
struct Spot {
    int x;
    int y;
};
constexpr Spot kStockEdit { 308, 85 };
constexpr Spot kBullButton { 348, 562 };
constexpr Spot kBearButton { 416, 562 };
constexpr Spot kTwoLots { 164, 676 };
constexpr Spot kThreeLots { 260, 676 };
constexpr Spot kConfirm { 402, 804 };
constexpr Spot kDialogOk { 992, 698 };
constexpr int kOrderRowTop = 568;
constexpr int kRowHeight = 36;
constexpr int kDelButtonX = 740;
constexpr int kEditButtonX = 824;
constexpr int kNameColumnX = 1050;
constexpr int kPositionRowTop = 100;

class ClientOrderHostRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        clientProgram = QUORVEX_ORDER_HOST_HARNESS_PATH;
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        // The harness's screen records never name the order window's size after a resize.
        layoutRecordsFollowWindow = false;
        ClientRoad::SetUp();
    }

    // The simulator's view of the demo account: its day's orders and requests, and the shares the
    // day's fills of 2330 added.
    struct Account {
        int orders { 0 };
        int requests { 0 };
        int boughtToday { 0 };
    };
    static Account Service(const SimulatorProcess& sim)
    {
        std::string body;
        sim.Request("GET", "/_sim/trading", {}, {}, &body);
        TreeNode tree;
        JsonDocument(&tree).ParseObject(body);
        Account account;
        TreeNode* node = tree.FindChild(kAccount);
        if (!node)
            return account;
        if (const TreeNode* orders = node->FindChild("orders"))
            ExtractInt(orders->value, account.orders);
        if (const TreeNode* requests = node->FindChild("requests"))
            ExtractInt(requests->value, account.requests);
        if (TreeNode* day = node->FindChild("day_shares"); day && day->FindChild("2330"))
            ExtractInt(day->FindChild("2330")->value, account.boughtToday);
        return account;
    }
    static bool WaitForService(const SimulatorProcess& sim, const std::function<bool(const Account&)>& done)
    {
        return PollUntil([&] { return done(Service(sim)); });
    }
    void Press(Spot spot) { Click(spot.x, spot.y); }
    // The order requests the simulator received (a fault it met names the route once more), and
    // those of them that carried the text.
    static int OrdersSent(const SimulatorProcess& sim, const std::string& carrying = {})
    {
        std::string body;
        sim.Request("GET", "/_sim/log?kind=http", {}, {}, &body);
        const std::string route = "\"route\": \"ZQV_O_09\"";
        const std::string fault = "\"fault\": {";
        int sent = 0;
        for (size_t at = 0; (at = body.find(route, at)) != std::string::npos; ++at) {
            if (at >= fault.size() && body.compare(at - fault.size(), fault.size(), fault) == 0)
                continue;
            // The entry's members up to its number: the request's body among them.
            const size_t end = body.find("\"seq\"", at);
            if (body.substr(at, end == std::string::npos ? std::string::npos : end - at).find(carrying) != std::string::npos)
                ++sent;
        }
        return sent;
    }
    // The readings of the account's state the simulator answered (one that met a fault names its
    // route once more).
    static int AccountReadings(const SimulatorProcess& sim)
    {
        std::string body;
        sim.Request("GET", "/_sim/log?kind=http", {}, {}, &body);
        const auto count = [&body](const std::string& text) {
            int found = 0;
            for (size_t at = 0; (at = body.find(text, at)) != std::string::npos; ++at)
                ++found;
            return found;
        };
        return count("\"route\": \"trade.account\"") - 2 * count("\"fault\": {\"route\": \"trade.account\"");
    }
    // The day's limit-up (0) or limit-down (1) price of the symbol.
    static double Limit(const SimulatorProcess& sim, const std::string& symbol, int which)
    {
        std::string body;
        sim.Request("GET", "/_sim/quote/" + symbol, {}, {}, &body);
        TreeNode tree;
        JsonDocument(&tree).ParseObject(body);
        TreeNode* limit = tree.FindChild("limits");
        for (int i = 0; limit && i < which; ++i)
            limit = tree.FindNext();
        double price = 0;
        if (limit)
            ExtractDouble(limit->value, price);
        return price;
    }
    // The member's pool of stocks and the newest order of the day, as the simulator has them.
    static std::vector<std::string> Pool(const SimulatorProcess& sim)
    {
        return AccountList(sim, "pool");
    }
    static std::string NewestOrder(const SimulatorProcess& sim)
    {
        const std::vector<std::string> orders = AccountList(sim, "order_ids");
        return orders.empty() ? std::string() : orders.back();
    }
    static std::vector<std::string> AccountList(const SimulatorProcess& sim, const char* name)
    {
        std::string body;
        sim.Request("GET", "/_sim/trading", {}, {}, &body);
        TreeNode tree;
        JsonDocument(&tree).ParseObject(body);
        std::vector<std::string> items;
        if (TreeNode* node = tree.FindChild(kAccount)) {
            // An array is one child per element, each named after it.
            for (TreeNode* item = node->FindChild(name); item; item = node->FindNext())
                items.push_back(item->value);
        }
        return items;
    }
    static bool NoFaultsLeft(const SimulatorProcess& sim)
    {
        std::string body;
        sim.Request("GET", "/_sim/fault", {}, {}, &body);
        return body.find('{') == std::string::npos;
    }
    // Whether a control of a window shows the part in its texts (a message wraps over several, the
    // screen check's record of the next frame telling each; on one of its lines when asked), within
    // the seconds.
    bool Shows(const std::string& part, int seconds = kDrawnWait, bool oneLine = false)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            for (const screencheck::Record& record : ReadScreens("texts")) {
                std::map<std::pair<int, std::string>, std::string> shown;
                for (const screencheck::Drawing& drawing : record.drawings) {
                    if (!drawing.isText)
                        continue;
                    if (oneLine && AsRead(drawing.text).find(part) != std::string::npos)
                        return true;
                    shown[{ drawing.screen, drawing.owner }] += AsRead(drawing.text);
                }
                for (const auto& [owner, text] : shown) {
                    if (!oneLine && text.find(part) != std::string::npos)
                        return true;
                }
            }
            Pause(300);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    // Whether a shown dialog of the class draws the text, within kAnswerWait.
    bool DialogShows(const std::string& className, const std::string& text)
    {
        return PollUntil([&] {
            for (const screencheck::Record& record : ReadScreens("dialog")) {
                for (const screencheck::Drawing& drawing : record.drawings) {
                    if (drawing.isText && drawing.text.find(text) != std::string::npos && record.ClassOf(drawing.screen) == className)
                        return true;
                }
            }
            return false;
        });
    }
    // The text the stock field shows.
    std::string StockFieldText()
    {
        for (const screencheck::Record& record : ReadScreens("stock field")) {
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (drawing.isText && drawing.owner == "StockEdit" && record.ClassOf(drawing.screen) == "TransactionUI")
                    return drawing.text;
            }
        }
        return {};
    }
    // The order rows drawn, from the top of the list.
    int OrderRowsShown(const SavedPicture& picture) const
    {
        int rows = 0;
        while (rows < 12 && OrderRowText(picture, rows) > 300)
            ++rows;
        return rows;
    }
    // A message box or dialog in the middle of the window.
    bool BoxShown(const SavedPicture& p) const { return Count(p, X(700), Y(300), X(1220), Y(660), Bright) > 800; }
    // A dialog of an order row, over the order form beside the list: the rest of the window dimmed
    // (the holdings no longer bright), nothing in the middle.
    bool RowDialogShown(const SavedPicture& p) const
    {
        return Count(p, X(24), Y(300), X(600), Y(660), Bright) > 800 && Count(p, X(700), Y(300), X(1220), Y(660), Bright) < 100
            && Count(p, X(624), Y(100), X(1900), Y(172), Bright) < 100;
    }
    // The stock field emptied by a press, then the text typed.
    void TypeStock(const std::string& text)
    {
        Press(kStockEdit);
        Type(text);
    }
    // Bright text in a row of the order list.
    int OrderRowText(const SavedPicture& picture, int row) const
    {
        const int top = kOrderRowTop + row * kRowHeight;
        return Count(picture, X(624), Y(top), X(1900), Y(top + kRowHeight), Bright);
    }
    // The order form: the price of a shortcut, the lots of a quick button, the confirmation and its OK.
    void PlaceOrder(Spot priceButton, Spot lotsButton, const std::string& name)
    {
        Press(priceButton);
        Press(lotsButton);
        Press(kConfirm);
        ShotWhen(name, [&](const SavedPicture& p) { return Count(p, X(700), Y(300), X(1220), Y(660), Bright) > 800; });
        Press(kDialogOk);
    }
};

TEST_F(ClientOrderHostRoad, ABuyFillsAnOrderIsChangedAndCancelledAndAHoldingPreparesASale)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("order host: opened", 60)) << client->Text();
    ASSERT_TRUE(FollowNewWindow());
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1024);

    // 2330's book and the two holdings of the demo account, from the simulator.
    ShotWhen("orderhost_opened", [&](const SavedPicture& p) {
        return Count(p, X(24), Y(170), X(592), Y(420), Red) > 300 && Count(p, X(624), Y(100), X(1900), Y(172), Bright) > 400;
    });
    const Account start = Service(sim);
    EXPECT_EQ(start.orders, 0);

    // A buy of two lots at the limit-up price: the asks fill it.
    ASSERT_NO_FATAL_FAILURE(PlaceOrder(kBullButton, kTwoLots, "orderhost_buy_confirmation"));
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.orders == 1 && a.boughtToday == 2000; }))
        << "the buy filled";
    ShotWhen("orderhost_bought", [&](const SavedPicture& p) { return OrderRowText(p, 0) > 300; });

    // A second buy of three lots at the limit-down price rests.
    ASSERT_NO_FATAL_FAILURE(PlaceOrder(kBearButton, kThreeLots, "orderhost_rest_confirmation"));
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.orders == 2; }));
    ShotWhen("orderhost_resting", [&](const SavedPicture& p) { return OrderRowText(p, 1) > 300; });

    // One lot taken off in the change dialog.
    Click(kEditButtonX, kOrderRowTop + kRowHeight + kRowHeight / 2);
    ShotWhen("orderhost_change", [&](const SavedPicture& p) { return RowDialogShown(p); });
    ASSERT_TRUE(ClickControl("TransactionEditUI", "NumUButton"));
    ASSERT_TRUE(ClickControl("TransactionEditUI", "OkButton"));
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.requests == 3; })) << "the change";

    // The rest cancelled.
    Pause(1000);
    Click(kDelButtonX, kOrderRowTop + kRowHeight + kRowHeight / 2);
    ShotWhen("orderhost_cancel", [&](const SavedPicture& p) { return RowDialogShown(p); });
    ASSERT_TRUE(ClickControl("TransactionDeleteUI", "OkButton"));
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.requests == 4; })) << "the cancel";
    Pause(1500);
    Shot("orderhost_cancelled");
    EXPECT_EQ(Service(sim).boughtToday, 2000) << "the cancelled order bought nothing";

    // An unknown symbol: told where the book stood, Confirm gives nothing, the price buttons say why.
    const int sentBefore = OrdersSent(sim);
    TypeStock("9999");
    // No book any more, and the grey line that says why in its place.
    ShotWhen("orderhost_unknown_stock", [&](const SavedPicture& p) {
        const auto grey = [](Rgb c) { return c[0] > 130 && c[1] > 130 && c[2] > 130; };
        return Count(p, X(24), Y(120), X(592), Y(450), Red) < 50 && Count(p, X(24), Y(120), X(592), Y(450), Green) < 50
            && Count(p, X(24), Y(250), X(592), Y(320), grey) > 100;
    });
    Press(kConfirm);
    Press(kBullButton);
    ShotWhen("orderhost_unknown_stock_told", [&](const SavedPicture& p) { return BoxShown(p); });
    Keys({ "Return" });
    Pause(1000);
    EXPECT_EQ(OrdersSent(sim), sentBefore) << "nothing sent for an unknown symbol";

    // The ETF 0050 bought at its limit-up price, on its own 0.05 grid.
    TypeStock("0050");
    ShotWhen("orderhost_etf_chosen", [&](const SavedPicture& p) { return Count(p, X(24), Y(170), X(592), Y(420), Red) > 300; });
    const double etfLimitUp = Limit(sim, "0050", 0);
    ASSERT_GT(etfLimitUp, 50.0);
    char limitText[32];
    std::snprintf(limitText, sizeof limitText, "\"px\": \"%.2f\"", etfLimitUp);
    ASSERT_NO_FATAL_FAILURE(PlaceOrder(kBullButton, kTwoLots, "orderhost_etf_confirmation"));
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.orders == 3; })) << "the ETF order";
    EXPECT_EQ(OrdersSent(sim, limitText), 1) << limitText;
    ShotWhen("orderhost_etf_bought", [&](const SavedPicture& p) { return OrderRowText(p, 2) > 300; });

    // A cut reply: the order's state is looked for on the account and told, and it is not sent again.
    ASSERT_EQ(sim.Control("fault", R"({"route":"ZQV_O_09","reset":true,"times":1})"), 200);
    const int sentBeforeCut = OrdersSent(sim);
    ASSERT_NO_FATAL_FAILURE(PlaceOrder(kBullButton, kTwoLots, "orderhost_cut_confirmation"));
    Pause(1000);
    ShotWhen("orderhost_cut_checking", [&](const SavedPicture& p) { return BoxShown(p); });
    Keys({ "Return" });
    Pause(1000);
    ShotWhen("orderhost_cut_told", [&](const SavedPicture& p) { return BoxShown(p); });
    Keys({ "Return" });
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.orders == 4; })) << "the order was taken";
    Pause(1500);
    EXPECT_EQ(OrdersSent(sim), sentBeforeCut + 1) << "sent once";
    EXPECT_EQ(Service(sim).orders, 4);
    ShotWhen("orderhost_cut_listed", [&](const SavedPicture& p) { return OrderRowText(p, 3) > 300; });

    // Every code of the member's pool typed digit by digit, slowly and at once, names its stock.
    for (const char* delay : { "40", "0" }) {
        for (const std::string& code : Pool(sim)) {
            Press(kStockEdit);
            XdoTool(displayName, { "type", "--delay", delay, code });
            Handled("KeyUp " + code.substr(code.size() - 1));
            Pause(200);
            const std::string shown = StockFieldText();
            EXPECT_EQ(shown.substr(0, code.size() + 1), code + " ") << "typed " << code << " with a delay of " << delay << " ms";
        }
    }
    TypeStock("2330");
    ShotWhen("orderhost_back_to_2330", [&](const SavedPicture& p) { return Count(p, X(24), Y(170), X(592), Y(420), Red) > 300; });

    // Lost replies end in the order's own number or "could not be confirmed", and the list follows
    // the account within a few seconds of the message. First a cut reply whose account reading
    // fails.
    ASSERT_EQ(sim.Control("fault", R"([{"route":"ZQV_O_09","reset":true,"times":1},{"route":"trade.account","status":500,"times":1,"after":"ZQV_O_09"}])"), 200);
    ASSERT_NO_FATAL_FAILURE(PlaceOrder(kBearButton, kTwoLots, "orderhost_unconfirmed_confirmation"));
    ASSERT_TRUE(Shows("正在查詢此筆委託的狀態")) << "checking";
    Keys({ "Return" });
    const int readingsBeforeUnconfirmed = AccountReadings(sim);
    ASSERT_TRUE(Shows("無法確認此筆委託的狀態")) << "could not be confirmed";
    Shot("orderhost_unconfirmed_told");
    Keys({ "Return" });
    const int afterUnconfirmed = Service(sim).orders;
    // A like order waits until the account has been read again.
    EXPECT_TRUE(WaitForService(sim, [&](const Account&) { return AccountReadings(sim) > readingsBeforeUnconfirmed; }))
        << "the account read again";
    Pause(1000);
    EXPECT_EQ(afterUnconfirmed, 5) << "it was taken";
    ShotWhen("orderhost_unconfirmed_listed", [&](const SavedPicture& p) { return OrderRowsShown(p) == afterUnconfirmed; });

    // Then the service refuses this screen's order without taking it, holds its reply and cuts it,
    // while another client of the member places the same order: the screen cannot confirm its own
    // and names the other one to check, never as placed.
    ASSERT_EQ(sim.Control("fault", R"({"route":"ZQV_O_09","result":953,"delay_ms":3000,"reset":true,"times":1})"), 200);
    const int sentBeforeHeld = OrdersSent(sim);
    ASSERT_NO_FATAL_FAILURE(PlaceOrder(kBearButton, kTwoLots, "orderhost_held_confirmation"));
    ASSERT_TRUE(WaitForService(sim, [&](const Account&) { return OrdersSent(sim) == sentBeforeHeld + 1; })) << "ours arrived";
    char other[200];
    std::snprintf(other, sizeof other,
        R"({"account":"demo","fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":"2330","px":"%.2f","qty":2,"tif":"R"})",
        Limit(sim, "2330", 1));
    ASSERT_EQ(sim.Control("trading/order", other), 200);
    const std::string theirs = NewestOrder(sim);
    ASSERT_TRUE(Shows("正在查詢此筆委託的狀態")) << "checking";
    Keys({ "Return" });
    ASSERT_TRUE(Shows("無法確認此筆委託是否成立")) << "could not be confirmed";
    EXPECT_TRUE(Shows("委託書號 " + theirs + "，請先查看委託列表", 1)) << "the order to check";
    EXPECT_TRUE(Shows("委託書號 " + theirs, 1, true)) << "the number on the line of its caption, whole";
    EXPECT_FALSE(Shows("請勿重複下單", 0)) << "never claimed";
    Shot("orderhost_held_cut_told");
    Keys({ "Return" });
    EXPECT_EQ(Service(sim).orders, afterUnconfirmed + 1) << "only the other client's";
    EXPECT_EQ(OrdersSent(sim), sentBeforeHeld + 1) << "sent once";
    ShotWhen("orderhost_held_cut_listed", [&](const SavedPicture& p) { return OrderRowsShown(p) == afterUnconfirmed + 1; });
    // The order the notice named is found on the list: its row's cancel dialog shows that number,
    // and closing the dialog without OK cancels nothing.
    const int requestsBeforeLook = Service(sim).requests;
    Click(kDelButtonX, kOrderRowTop + afterUnconfirmed * kRowHeight + kRowHeight / 2);
    ShotWhen("orderhost_named_order", [&](const SavedPicture& p) { return RowDialogShown(p); });
    EXPECT_TRUE(DialogShows("TransactionDeleteUI", "委託書號")) << "the dialog's number row";
    EXPECT_TRUE(DialogShows("TransactionDeleteUI", theirs)) << "the order the notice named";
    ASSERT_TRUE(ClickControl("TransactionDeleteUI", "CancelButton"));
    Pause(1500);
    EXPECT_EQ(Service(sim).requests, requestsBeforeLook) << "looked at, not cancelled";

    // The next buy's reply is held and cut while the account cannot be read: its state cannot be
    // confirmed, and a second such buy waits; the orders on the list do not. That order is listed
    // from the account stream, and the other client's order is cancelled meanwhile.
    ASSERT_EQ(sim.Control("fault", R"([{"route":"ZQV_O_09","delay_ms":1500,"reset":true,"times":1},)"
                                   R"({"route":"trade.account","status":500,"times":8,"after":"ZQV_O_09"}])"), 200);
    const int sentBeforeUnsettled = OrdersSent(sim);
    ASSERT_NO_FATAL_FAILURE(PlaceOrder(kBearButton, kThreeLots, "orderhost_unsettled_confirmation"));
    ASSERT_TRUE(Shows("正在查詢此筆委託的狀態")) << "checking";
    Keys({ "Return" });
    ASSERT_TRUE(Shows("無法確認此筆委託的狀態")) << "could not be confirmed";
    Keys({ "Return" });
    const int afterUnsettled = Service(sim).orders;
    EXPECT_EQ(afterUnsettled, afterUnconfirmed + 2) << "it was taken";
    ShotWhen("orderhost_unsettled_listed", [&](const SavedPicture& p) { return OrderRowsShown(p) == afterUnsettled; });
    Press(kConfirm);
    EXPECT_TRUE(Shows("請稍候再下單")) << "a second such buy waits for the account";
    Keys({ "Return" });
    Pause(1000);
    const int requestsBeforeCancel = Service(sim).requests;
    Click(kDelButtonX, kOrderRowTop + afterUnconfirmed * kRowHeight + kRowHeight / 2);
    ShotWhen("orderhost_unsettled_cancel", [&](const SavedPicture& p) { return RowDialogShown(p); });
    EXPECT_TRUE(DialogShows("TransactionDeleteUI", theirs)) << "the cancel dialog of the row pressed";
    EXPECT_FALSE(Shows("請稍候再下單", 0)) << "a cancel never waits for the account";
    ASSERT_TRUE(ClickControl("TransactionDeleteUI", "OkButton"));
    EXPECT_TRUE(WaitForService(sim, [&](const Account& a) { return a.requests == requestsBeforeCancel + 1; })) << "the cancel";
    EXPECT_FALSE(NoFaultsLeft(sim)) << "all of it while the account could not be read";
    EXPECT_EQ(OrdersSent(sim), sentBeforeUnsettled + 2) << "each sent once";
    ShotWhen("orderhost_unsettled_cancelled", [&](const SavedPicture& p) { return !RowDialogShown(p); });

    // A filled row has no button: a press on it shows its number, the row marked, and sends nothing.
    const std::string filled = AccountList(sim, "order_ids").front();
    const int requestsBeforeDetail = Service(sim).requests;
    Click(kNameColumnX, kOrderRowTop + kRowHeight / 2);
    const auto accent = [](Rgb c) { return c[0] >= c[1] && c[1] > c[2] + 30; };
    ShotWhen("orderhost_filled_detail",
        [&](const SavedPicture& p) { return RowDialogShown(p) && Count(p, X(700), Y(kOrderRowTop), X(1880), Y(kOrderRowTop + 2), accent) > 400; });
    EXPECT_TRUE(DialogShows("TransactionDetailUI", filled)) << "the filled order's number";
    ASSERT_TRUE(ClickControl("TransactionDetailUI", "CancelButton"));
    Pause(1000);
    EXPECT_EQ(Service(sim).requests, requestsBeforeDetail) << "looked at, nothing sent";

    // The second holding's row prepares its sale: the sell side is chosen (its button turns green).
    Click(1200, kPositionRowTop + kRowHeight + kRowHeight / 2);
    const SavedPicture sale = ShotWhen("orderhost_sell_prepared",
        [&](const SavedPicture& p) { return Count(p, X(316), Y(476), X(592), Y(524), Green) > 2000; });
    EXPECT_GT(Count(sale, X(316), Y(476), X(592), Y(524), Green), 2000);

    // The same screen at the other sizes.
    WalkSizes("orderhost", [&](const SavedPicture& p) { return Count(p, X(624), Y(100), X(1900), Y(172), Bright); }, 100);
    Finish();
}

} // namespace
