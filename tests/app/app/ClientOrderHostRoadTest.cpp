// The order-entry screen end to end on a virtual display, against the simulator in session: the
// host's embedding harness starts and logs in as the client does, then shows the screen in a
// window of its own and drives it only through the host's operations, with real X input. A buy of
// 2330 at its limit-up price (a tick price the asks meet) fills into the holdings; a second order
// at the limit-down price rests, has a lot taken off in the change dialog and the rest cancelled;
// a holding's row prepares a sale; the window is then walked at 1280x720 and 2560x1440. Every
// stage is kept with the test frames.
#include "tests/support/ClientRoad.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using clienttest::XdoTool;

constexpr const char* kAccount = "9203-1234567";

// Design places of the screen (1920 by 1024).
struct Spot {
    int x;
    int y;
};
constexpr Spot kBullButton { 348, 562 };
constexpr Spot kBearButton { 416, 562 };
constexpr Spot kTwoLots { 164, 676 };
constexpr Spot kThreeLots { 260, 676 };
constexpr Spot kConfirm { 402, 804 };
constexpr Spot kDialogOk { 992, 698 };
constexpr Spot kChangeOk { 992, 818 };
constexpr Spot kTakeOffOneMore { 1202, 570 };
constexpr int kOrderRowTop = 568;
constexpr int kRowHeight = 36;
constexpr int kDelButtonX = 740;
constexpr int kEditButtonX = 824;
constexpr int kPositionRowTop = 100;

class ClientOrderHostRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        clientProgram = QUORVEX_ORDER_HOST_HARNESS_PATH;
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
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
    static bool WaitForService(const SimulatorProcess& sim, const std::function<bool(const Account&)>& done, int seconds = 30)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (done(Service(sim)))
                return true;
            Pause(100);
        }
        return done(Service(sim));
    }
    void Press(Spot spot) { Click(spot.x, spot.y); }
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
    ShotWhen("orderhost_change", [&](const SavedPicture& p) { return Count(p, X(700), Y(200), X(1220), Y(780), Bright) > 800; });
    Press(kTakeOffOneMore);
    Press(kChangeOk);
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.requests == 3; })) << "the change";

    // The rest cancelled.
    Pause(1000);
    Click(kDelButtonX, kOrderRowTop + kRowHeight + kRowHeight / 2);
    ShotWhen("orderhost_cancel", [&](const SavedPicture& p) { return Count(p, X(700), Y(300), X(1220), Y(660), Bright) > 800; });
    Press(kDialogOk);
    ASSERT_TRUE(WaitForService(sim, [](const Account& a) { return a.requests == 4; })) << "the cancel";
    Pause(1500);
    Shot("orderhost_cancelled");
    EXPECT_EQ(Service(sim).boughtToday, 2000) << "the cancelled order bought nothing";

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
