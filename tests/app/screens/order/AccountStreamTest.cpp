// The account-stream queue against a data hub: replies and fills placed once whatever the stream
// repeats or reorders, another client's and those whose reply was lost as well as this client's,
// kept across an account state that rebuilds the orders, never undone by one that told a change
// without what it changed, and forgotten at another account or market day.
#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "screens/order/AccountStream.h"
#include "screens/order/OrderRow.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/UiMessageRecorder.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class AccountStreamQueue : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* stock : { "2330", "2317" }) {
            auto* row = new GameCenter::InventoryData;
            row->stock_code = stock;
            row->isPoolRow = true;
            row->amt = 2000;
            m_hub.inventoryList.PushBack(row);
        }
    }

    // The place-order reply's check of a request of this client.
    void Ours(const char* req)
    {
        auto* check = new GameCenter::RequestCheck;
        check->req = req;
        m_hub.requestCheckList.PushBack(check);
    }

    AccountStream::Outcome Take(std::initializer_list<std::string> texts)
    {
        for (const std::string& text : texts)
            m_stream.Push(text);
        return m_stream.Process(m_hub);
    }

    static std::string Reply(const char* fn, const char* req, const char* oid, const char* extra = "")
    {
        return std::string(R"({"fn":")") + fn + R"(","err":"00","req":")" + req + R"(","oid":")" + oid +
            R"(","bs":"B","sym":"2330","px":"585.00","qty":"3","ot":"L")" + extra + "}";
    }
    static std::string Fill(const char* oid, const char* seq, const char* qty, const char* px = "585.00")
    {
        return std::string(R"({"fn":"RF","oid":")") + oid + R"(","seq":")" + seq + R"(","sym":"2330","qty":")" + qty +
            R"(","px":")" + px + R"("})";
    }

    int Held() { return m_hub.inventoryList.FindByKey("2330")->filledShares; }
    double HeldCost() { return m_hub.inventoryList.FindByKey("2330")->filledCost; }
    RefPtr<GameCenter::OrderData> Order(const char* oid) { return m_hub.orderList.FindByKey(oid); }

    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
    AccountStream m_stream;
};

TEST_F(AccountStreamQueue, EveryMessageCountsOnceInOrder)
{
    Ours("Q1");
    AccountStream::Outcome outcome = Take({ Reply("RN", "Q1", "O1"), Fill("O1", "F1", "1"), Fill("O1", "F2", "2"),
        Fill("O1", "F1", "1") });
    EXPECT_TRUE(outcome.orders);
    EXPECT_TRUE(outcome.positions);
    EXPECT_FALSE(outcome.reconcile);
    EXPECT_TRUE(m_stream.Empty());
    ASSERT_EQ(m_hub.orderList.Count(), 1);
    EXPECT_EQ(Order("O1")->fills.Count(), 2);
    EXPECT_EQ(Held(), 3000);
    EXPECT_DOUBLE_EQ(HeldCost(), 3000 * 585.0);

    // A reply told again, a change answered "00", one answered with an error, nonsense.
    outcome = Take({ Reply("RN", "Q1", "O1"), R"({"fn":"RR","err":"00","req":"Q2","oid":"O1","act":"Q","qty":"1"})",
        R"({"fn":"RC","err":"955","req":"Q3","oid":"O1"})", "not json", R"({"fn":"XX","oid":"O1"})",
        R"({"fn":"RF","err":"51","oid":"O1","seq":"F9","qty":"9"})" });
    // Q2 is no request of this client: another client's change of the account's order, as the
    // account state would tell it.
    EXPECT_FALSE(outcome.reconcile);
    EXPECT_EQ(Order("O1")->requests.Count(), 2);
    Ours("Q4");
    Take({ R"({"fn":"RR","err":"00","req":"Q2","oid":"O1","act":"Q","qty":"1"})", R"({"fn":"RC","req":"Q4","oid":"O1"})",
        R"({"fn":"RC","req":"Q4","oid":"O1"})" });
    ASSERT_EQ(Order("O1")->requests.Count(), 3);
    EXPECT_EQ(Order("O1")->requests.At(2)->fn, "RC");
    EXPECT_EQ(Held(), 3000);

    // A sell's fill takes shares off at its price.
    Ours("Q5");
    Take({ R"({"fn":"RN","err":"00","req":"Q5","oid":"O2","bs":"S","sym":"2330","px":"10.15","qty":"1"})",
        Fill("O2", "F3", "1", "10.15") });
    EXPECT_EQ(Held(), 2000);
    EXPECT_DOUBLE_EQ(HeldCost(), 3000 * 585.0 - 10150);
}

TEST_F(AccountStreamQueue, AFillOfAnImpossibleQuantityIsNotCountedAndAsksForTheAccount)
{
    Ours("Q1");
    Take({ Reply("RN", "Q1", "O1"), Fill("O1", "F1", "1") });
    // No lots, fewer than none, and more shares than a holding counts (which overflowed its count).
    for (const char* qty : { "0", "-2", "2147483647", "3000000" }) {
        const AccountStream::Outcome outcome = Take({ Fill("O1", (std::string("X") + qty).c_str(), qty) });
        EXPECT_TRUE(outcome.reconcile) << qty;
        EXPECT_FALSE(outcome.positions) << qty;
    }
    EXPECT_EQ(Order("O1")->fills.Count(), 1);
    EXPECT_EQ(Held(), 1000);
    EXPECT_DOUBLE_EQ(HeldCost(), 1000 * 585.0);
}

TEST_F(AccountStreamQueue, AFillBeforeItsReplyWaitsForIt)
{
    Ours("Q1");
    AccountStream::Outcome outcome = Take({ Fill("O1", "F1", "2"), R"({"fn":"RR","req":"Q1","oid":"O1","act":"P","px":"586"})" });
    EXPECT_FALSE(outcome.positions);
    EXPECT_TRUE(outcome.reconcile);
    EXPECT_EQ(Held(), 0);
    outcome = Take({ Reply("RN", "Q1", "O1"), Fill("O1", "F2", "1") });
    EXPECT_TRUE(outcome.positions);
    EXPECT_EQ(Order("O1")->fills.Count(), 2);
    EXPECT_EQ(Held(), 3000);
}

TEST_F(AccountStreamQueue, EveryOrderOfTheAccountIsPlacedWhoeverAskedForIt)
{
    // Another client's order of the member, or this client's whose reply was lost (no request check
    // names it): the account's all the same, with its fills, its change and its cancel.
    Ours("Q1");
    AccountStream::Outcome outcome = Take({ Reply("RN", "X1", "O9"), Fill("O9", "F1", "1"),
        R"({"fn":"RR","err":"00","req":"X2","oid":"O9","act":"Q","qty":"1"})", Reply("RN", "Q1", "O1"),
        R"({"fn":"RC","err":"00","req":"X3","oid":"O1"})" });
    EXPECT_FALSE(outcome.reconcile) << "the stream told it all";
    EXPECT_TRUE(outcome.positions);
    ASSERT_TRUE(Order("O9"));
    EXPECT_EQ(Order("O9")->requests.Count(), 2);
    EXPECT_EQ(Order("O9")->fills.Count(), 1);
    EXPECT_EQ(Held(), 1000);
    ASSERT_TRUE(Order("O1"));
    EXPECT_EQ(Order("O1")->requests.At(1)->fn, "RC");
    // Told again, or before its order: placed once.
    m_stream.Clear();
    m_hub.orderList.Clear();
    m_hub.inventoryList.FindByKey("2330")->filledShares = 0;
    outcome = Take({ Fill("O8", "F2", "2"), Reply("RN", "X4", "O8"), Reply("RN", "X4", "O8"), Fill("O8", "F2", "2") });
    ASSERT_TRUE(Order("O8"));
    EXPECT_EQ(Order("O8")->requests.Count(), 1);
    EXPECT_EQ(Order("O8")->fills.Count(), 1);
    EXPECT_EQ(Held(), 2000);
    // A fill without a number cannot be counted once: the account state tells it.
    EXPECT_TRUE(Take({ Reply("RN", "Q1", "O1"), R"({"fn":"RF","oid":"O1","sym":"2330","qty":"1","px":"585"})" }).reconcile);
    EXPECT_EQ(Held(), 2000);
}

TEST_F(AccountStreamQueue, WhatTheStreamToldOutlivesAnAccountStateThatLagsBehind)
{
    Ours("Q1");
    Take({ Reply("RN", "Q1", "O1"), Fill("O1", "F1", "1"), Fill("O1", "F2", "2") });
    // An account state read before the second fill: the hub rebuilds its orders and sets the day's
    // fills from the state's (what OnAccountStateReply does).
    m_hub.orderList.Clear();
    auto* order = new GameCenter::OrderData;
    order->oid = "O1";
    auto* request = new GameCenter::Requests;
    request->req = "Q1";
    request->bs = "B";
    request->sym = "2330";
    order->requests.PushBack(request);
    auto* fill = new GameCenter::OrderFills;
    fill->seq = "F1";
    fill->qty = 1;
    fill->px = 585;
    order->fills.PushBack(fill);
    m_hub.orderList.PushBack(order);
    m_hub.inventoryList.FindByKey("2330")->filledShares = 1000;
    m_hub.inventoryList.FindByKey("2330")->filledCost = 585000;

    const AccountStream::Outcome outcome = m_stream.Replay(m_hub);
    EXPECT_TRUE(outcome.positions);
    EXPECT_FALSE(outcome.reconcile);
    EXPECT_EQ(Order("O1")->fills.Count(), 2);
    EXPECT_EQ(Held(), 3000);
    // Told again: nothing more.
    m_stream.Replay(m_hub);
    EXPECT_EQ(Held(), 3000);

    // A state that lost the order altogether gets it back from its reply.
    m_hub.orderList.Clear();
    m_hub.inventoryList.FindByKey("2330")->filledShares = 0;
    m_stream.Replay(m_hub);
    ASSERT_TRUE(Order("O1"));
    EXPECT_EQ(Held(), 3000);

    // A new show forgets the day's messages.
    m_stream.Clear();
    m_hub.orderList.Clear();
    m_stream.Replay(m_hub);
    EXPECT_EQ(m_hub.orderList.Count(), 0);
}

TEST_F(AccountStreamQueue, KeptMessagesBelongToTheirAccountAndMarketDay)
{
    EXPECT_FALSE(m_stream.KeepFor("9203-1", "20250312")) << "the first names them";
    Ours("Q1");
    Take({ Reply("RN", "Q1", "O1"), Fill("O1", "F1", "2") });
    ASSERT_EQ(Held(), 2000);
    struct Case {
        const char* what;
        const char* account;
        const char* day;
        bool forgotten;
    };
    const Case cases[] = {
        { "the same account and day", "9203-1", "20250312", false },
        { "no account known (logged out)", "", "20250312", false },
        { "no day known", "9203-1", "", false },
        { "the next market day", "9203-1", "20250313", true },
        { "another account", "9203-2", "20250312", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A message of the day before still queued when the day turns is never placed either.
        m_stream.Push(Reply("RN", "Q9", "O9"));
        EXPECT_EQ(m_stream.KeepFor(c.account, c.day), c.forgotten);
        EXPECT_EQ(m_stream.Empty(), c.forgotten);
        // The new state of the account (what OnAccountStateReply leaves of it: no orders, the day's
        // fills none yet), and the messages kept told again.
        m_hub.orderList.Clear();
        m_hub.inventoryList.FindByKey("2330")->filledShares = 0;
        m_stream.Replay(m_hub);
        m_stream.Process(m_hub);
        EXPECT_EQ(m_hub.orderList.Count(), c.forgotten ? 0 : 2);
        EXPECT_EQ(Held(), c.forgotten ? 0 : 2000);
        // Back to the day's order and fill, without the stray order.
        m_stream.Clear();
        m_stream.KeepFor("9203-1", "20250312");
        m_hub.orderList.Clear();
        m_hub.inventoryList.FindByKey("2330")->filledShares = 0;
        Take({ Reply("RN", "Q1", "O1"), Fill("O1", "F1", "2") });
    }
    // A new show forgets whose they were: the next names them again.
    m_stream.Clear();
    EXPECT_FALSE(m_stream.KeepFor("9203-1", "20250314"));
}

// An account state read while another terminal changed an order: the change came after the day's
// requests were read, so the state tells it without its price or lots.
class AccountStreamAndState : public AccountStreamQueue {
protected:
    // The day's requests as the transactions reply left them, then the account state's reply.
    void StateRead(const std::string& dayRequests, const std::string& orders)
    {
        m_hub.requestList.Clear();
        TreeNode tree;
        ASSERT_TRUE(JsonDocument(&tree).ParseObject(R"({"transList":[)" + dayRequests + "]}"));
        for (TreeNode* node = tree.FindChild("transList"); node; node = tree.FindNext()) {
            auto* request = new GameCenter::Requests;
            request->ReadJson(*node);
            m_hub.requestList.PushBack(request);
        }
        m_hub.tradeStateToken.Set("T1");
        ASSERT_TRUE(m_hub.RequestAccountState(false, ""));
        ASSERT_TRUE(m_connection.AnswerNext(orders));
    }
    std::optional<OrderRow> RowOf(const std::string& oid)
    {
        for (const OrderRow& row : BuildOrderRows(m_hub)) {
            if (row.oid == oid)
                return row;
        }
        return std::nullopt;
    }

    UiMessageRecorder m_messages;
};

TEST_F(AccountStreamAndState, AReadingNeverUndoesAChangeTheStreamTold)
{
    const std::string opened = R"({"fn":"RN","err":"00","req":"Q1","oid":"O1","bs":"B","sym":"2330","px":"658.00","qty":"3"})";
    const std::string day = R"({"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330","px":"658.00","qty":"3"})";
    struct Case {
        const char* what;
        const char* message;   // the account stream's
        const char* stateFn;   // the change as the account state tells it
        int64_t price;         // the row's afterwards
        int lots;
        bool cancelled;
    };
    const Case cases[] = {
        { "a new price", R"({"fn":"RR","err":"00","req":"Q2","oid":"O1","bs":"B","sym":"2330","act":"P","px":"659.00","qty":"3"})",
            "R", 65900, 3, false },
        { "a lot taken off", R"({"fn":"RR","err":"00","req":"Q2","oid":"O1","bs":"B","sym":"2330","act":"Q","px":"658.00","qty":"1"})",
            "R", 65800, 2, false },
        { "a cancel", R"({"fn":"RC","err":"00","req":"Q2","oid":"O1","bs":"B","sym":"2330","px":"658.00","qty":"3"})",
            "C", 65800, 3, true },
    };
    for (const Case& c : cases) {
        const std::string state = std::string(R"({"data":[{"oid":"O1","requests":[{"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330","qty":"3"},)")
            + R"({"req":"Q2","oid":"O1","fn":")" + c.stateFn + R"(","bs":"B","sym":"2330"}],"orderFills":[]}]})";
        const auto shows = [&](int64_t price, int lots, bool cancelled) {
            const std::optional<OrderRow> row = RowOf("O1");
            return row && (cancelled ? row->IsCancelled() : !row->IsCancelled() && row->price == price && row->lots == lots);
        };
        for (const bool toldFirst : { true, false }) {
            SCOPED_TRACE(std::string(c.what) + (toldFirst ? ", told before the state" : ", told after the state"));
            m_stream.Clear();
            m_hub.orderList.Clear();
            Take({ opened });
            ASSERT_TRUE(shows(65800, 3, false));
            if (toldFirst) {
                Take({ c.message });
                ASSERT_TRUE(shows(c.price, c.lots, c.cancelled));
            }
            ASSERT_NO_FATAL_FAILURE(StateRead(day, state));
            const AccountStream::Outcome replayed = m_stream.Replay(m_hub);
            if (toldFirst) {
                EXPECT_TRUE(shows(c.price, c.lots, c.cancelled));
                EXPECT_FALSE(replayed.reconcile) << "the stream told it";
                continue;
            }
            // Not told yet: a change the state cannot complete changes nothing and has the account
            // read again, once; a cancel needs nothing more.
            EXPECT_EQ(replayed.reconcile, !c.cancelled);
            EXPECT_TRUE(shows(65800, 3, c.cancelled));
            EXPECT_FALSE(m_stream.Replay(m_hub).reconcile) << "read again once";
            const AccountStream::Outcome told = Take({ c.message });
            EXPECT_EQ(told.orders, !c.cancelled);
            EXPECT_TRUE(shows(c.price, c.lots, c.cancelled));
            // Told again, or by a later state, still once.
            Take({ c.message });
            m_stream.Replay(m_hub);
            EXPECT_TRUE(shows(c.price, c.lots, c.cancelled));
        }
    }

    // A reading whose day's requests name the change completes it without the stream.
    m_stream.Clear();
    m_hub.orderList.Clear();
    ASSERT_NO_FATAL_FAILURE(StateRead(day + R"(,{"req":"Q2","oid":"O1","fn":"R","act":"Q","qty":"1"})",
        R"({"data":[{"oid":"O1","requests":[{"req":"Q1","fn":"N","bs":"B","sym":"2330","qty":"3"},)"
        R"({"req":"Q2","fn":"R","bs":"B","sym":"2330"}]}]})"));
    EXPECT_FALSE(m_stream.Replay(m_hub).reconcile);
    ASSERT_TRUE(RowOf("O1"));
    EXPECT_EQ(RowOf("O1")->lots, 2);
}

} // namespace
