// The trading service: the pool list and the inventory merged into one list, the day's requests, and
// orders, each sent once with an outcome that always comes back.
#include "data/TradingRecords.h"
#include "shell/Settings.h"
#include "tests/app/data/HubRequestFixture.h"
#include "tests/app/data/ShippedTablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the hub a data address and a member token, then offers round trips that load the pool list
// and the holdings. Both lists end up in inventoryList, so a test that cares about row order loads
// the pool first.
class TradingRequests : public HubRequestFixture {
protected:
    void SetUp() override
    {
        HubRequestFixture::SetUp();
        Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
        m_hub.memberInfo.Update([](MemberInfo& member) { member.memberToken = "token-1"; });
    }
    // Settings is one instance for the whole process, so the address is emptied again here;
    // otherwise later tests would still find it set.
    void TearDown() override
    {
        Settings::Instance().Set("service.palvick.data_trans_url", "");
        HubRequestFixture::TearDown();
    }

    // The rows are pasted between the brackets as they stand: objects separated by commas, or an
    // empty string for an empty list. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Pool(const std::string& rows)
    {
        ASSERT_TRUE(m_hub.RequestPoolList(false, ""));
        ASSERT_TRUE(AnswerSealed(R"({"result":"0","poolList":[)" + rows + "]}"));
        // Reading the events also takes them away, so a test's next OnlyEvent sees just what its
        // own request posted.
        ASSERT_EQ(OnlyEvent(), Event(EventPoolListReady, 0));
    }
    void Inventory(const std::string& rows)
    {
        ASSERT_TRUE(m_hub.RequestInventory(false, ""));
        ASSERT_TRUE(AnswerSealed(R"({"result":"0","inventoryList":[)" + rows + "]}"));
        ASSERT_EQ(OnlyEvent(), Event(EventInventoryReady, 0));
    }
    RefPtr<GameCenter::InventoryData> Row(size_t index) { return m_hub.inventoryList.At(index); }
};

TEST_F(TradingRequests, PoolRowsFirstThenHoldingsMergedByStock)
{
    Pool(R"({"stock_code":"2330","stock_name":"TSMC","market_type":"1"},{"stock_code":"2317","market_type":"1"},)"
         R"({"stock_code":"6488","market_type":"2"})");
    // Five holdings meet three pool rows. 2317 and 6488 fill the rows they already have, 1101 is
    // new and goes to the end, the second 2317 updates row 1 again, and the holding without a
    // stock code adds nothing: 3 + 1 = 4 rows.
    Inventory(R"({"stock_code":"2317","amt":"12,000","amt_chg":"1,000","amt_cost":"1,344,000","price":"115.5",)"
              R"("ur_profit":"-30,000","market_type":"9"},)"
              R"({"stock_code":"1101","stock_name":"Cement","amt":"3,000"},)"
              R"({"stock_code":"6488","amt":"1,000"},{"stock_code":"2317","price":"116"},{"amt":"5,000"})");
    ASSERT_EQ(m_hub.inventoryList.Count(), 4);
    EXPECT_EQ(Row(0)->stock_code, "2330");
    EXPECT_TRUE(Row(0)->isPoolRow);
    EXPECT_EQ(Row(0)->amt, 0);
    const RefPtr<GameCenter::InventoryData> held = Row(1);
    EXPECT_TRUE(held->isPoolRow);
    EXPECT_EQ(held->market_type, 1); // the pool's, not the holding's
    // The later 2317 holding carries a price and no amount, so this also shows that a field left
    // out of a repeated holding keeps its earlier value.
    EXPECT_EQ(held->amt, 12000);
    EXPECT_EQ(held->amt_chg, 1);     // read without taking the separators out
    EXPECT_DOUBLE_EQ(held->amt_cost, 1344000);
    EXPECT_DOUBLE_EQ(held->ur_profit, -30000);
    EXPECT_DOUBLE_EQ(held->price, 116); // the repeated stock updated the same row
    EXPECT_EQ(Row(2)->amt, 1000);
    EXPECT_EQ(Row(3)->stock_code, "1101");
    EXPECT_FALSE(Row(3)->isPoolRow);

    // A failed pool list keeps the rows and tells the code.
    ASSERT_TRUE(m_hub.RequestPoolList(false, ""));
    ASSERT_TRUE(AnswerSealed(R"({"result":"912","message":"elsewhere"})"));
    const std::vector<RecordedUiMessage> events = Events();
    ASSERT_FALSE(events.empty());
    // Only the last event is checked, so other events may come ahead of it when a request fails.
    EXPECT_EQ(events.back().id, EventPoolListReady);
    EXPECT_EQ(events.back().a, 912);
    EXPECT_EQ(m_hub.inventoryList.Count(), 4);
}

TEST_F(TradingRequests, TheDaysRequestsLeaveOutRejectedOnesAndAskForTheAccountState)
{
    m_hub.tradeStateToken.Set("state-token");
    ASSERT_TRUE(m_hub.RequestTransactions(false, ""));
    RefPtr<HTTPRequest> request = m_connection.sent.front();
    EXPECT_EQ(Txid(*request), "ZQV_O_10");
    EXPECT_EQ(Names(*request), std::vector<std::string> { "memberToken" });
    EXPECT_EQ(request->GetUrl(), "https://trade.test/PalvickOSApi/dataTrans.do");
    // Q2 is left out because its err has text; Q1 with an empty err and Q3 with none both stay. Q1
    // and Q3 share the order id O1 and are still two rows, so requests are not merged by order.
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","transList":[)"
                             R"({"req":"Q1","oid":"O1","fn":"N","bs":"B","px":"101.5","qty":"3","pending":"true","err":""},)"
                             R"({"req":"Q2","oid":"O2","fn":"N","err":"price out of range"},)"
                             R"({"req":"Q3","oid":"O1","fn":"R","act":"Q","qty":"1","pending":"no"}]})"));
    // Success posts no event of its own at this point; what follows it is the account state
    // request checked below.
    EXPECT_TRUE(Events().empty());
    ASSERT_EQ(m_hub.requestList.Count(), 2);
    RefPtr<GameCenter::Requests> first = m_hub.requestList.At(0);
    EXPECT_DOUBLE_EQ(first->px, 101.5);
    EXPECT_EQ(first->qty, 3);
    EXPECT_TRUE(first->pending);
    EXPECT_TRUE(m_hub.requestList.At(1)->pending); // anything but "false"
    ASSERT_EQ(m_connection.sent.size(), 1u);
    EXPECT_NE(m_connection.sent.front()->GetUrl().find("api/state/account"), std::string::npos);
    // The state's reply goes to the window that asked for the day's requests, whichever is current.
    EXPECT_EQ(m_connection.sent.front()->windowId, kWindow);
    // Takes the state request off the queue unanswered. Left there, it would be the one the next
    // AnswerSealed replies to, and the queue could not be empty at the end.
    m_connection.Next();

    // A failed reply is told and asks for nothing.
    ASSERT_TRUE(m_hub.RequestTransactions(false, ""));
    ASSERT_TRUE(AnswerSealed(R"({"result":"500"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventTransactionsFailed, 500));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_EQ(m_hub.requestList.Count(), 2);
}

// A success that does not carry the list its request answers is no answer: the hub keeps what it
// holds and tells an unreadable reply (9037), and the day's requests ask for no state. An empty
// list is an answer, and a member's name inside a text is no member.
TEST_F(TradingRequests, ASuccessWithoutItsListKeepsWhatTheHubHolds)
{
    // An event of 0 means that no event may be posted. The three requests are called through one
    // member pointer type, so they must keep the same parameters.
    struct Case {
        const char* what;
        bool (GameCenter::*request)(bool, const std::string&);
        const char* answer;
        int event;
        int error;
        int rows; // the hub's rows after it: the pool's and holdings', or the day's requests
    };
    // Each case starts from one row, so 1 means kept and 0 means replaced by an empty list. Empty
    // holdings still leave 1, because the row came from the pool and only a pool reply removes it.
    // The transList nested inside "list" does not count: the list has to be a member of the reply
    // itself. Spaces around the colon and inside the brackets make no difference.
    const Case cases[] = {
        { "pool without its list", &GameCenter::RequestPoolList, R"({"result":"0"})", EventPoolListReady, 9037, 1 },
        { "pool with its name in a text", &GameCenter::RequestPoolList, R"({"result":"0","message":"poolList:"})", EventPoolListReady, 9037, 1 },
        { "pool empty", &GameCenter::RequestPoolList, R"({"result":"0","poolList":[]})", EventPoolListReady, 0, 0 },
        { "holdings without their list", &GameCenter::RequestInventory, R"({"result":"0"})", EventInventoryReady, 9037, 1 },
        { "holdings empty", &GameCenter::RequestInventory, R"({"result":"0", "inventoryList" : [ ]})", EventInventoryReady, 0, 1 },
        { "day's requests without their list", &GameCenter::RequestTransactions, R"({"result":"0","list":{"transList":[]}})", EventTransactionsFailed, 9037, 1 },
        { "day's requests empty", &GameCenter::RequestTransactions, R"({"result":"0","transList":[]})", 0, 0, 0 },
    };
    m_hub.tradeStateToken.Set("state-token");
    Settings::Instance().Set("service.trade.base", "https://state.test/trade/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool requests = c.request == &GameCenter::RequestTransactions;
        m_hub.requestList.Clear();
        m_hub.inventoryList.Clear();
        // The hub and the connection are shared by all cases. A state request still queued from an
        // earlier case would be answered in place of this case's request and would spoil the count
        // at the end.
        m_connection.sent.clear();
        if (requests) {
            auto* row = new GameCenter::Requests;
            row->req = "Q1";
            m_hub.requestList.PushBack(row); // the list adopts the construction reference
        } else {
            // Pool can fail with an ASSERT that only returns from Pool, so the wrapper is what
            // ends the test here. Pool also reads its own ready event, which leaves the queue
            // empty for the case.
            ASSERT_NO_FATAL_FAILURE(Pool(R"({"stock_code":"2330","market_type":"1"})"));
        }
        ASSERT_TRUE((m_hub.*c.request)(false, ""));
        ASSERT_TRUE(AnswerSealed(c.answer));
        if (c.event)
            EXPECT_EQ(OnlyEvent(), Event(c.event, c.error));
        else
            EXPECT_TRUE(Events().empty());
        EXPECT_EQ(requests ? m_hub.requestList.Count() : m_hub.inventoryList.Count(), c.rows);
        // Only the day's requests answered ask for the state.
        EXPECT_EQ(m_connection.sent.size(), requests && !c.error ? 1u : 0u);
    }
    // TearDown empties only the data address, so the trade address set by this test is emptied
    // here.
    Settings::Instance().Set("service.trade.base", "");
}

// Orders report to a window, so SetUp makes window 7 the current one before any order is placed,
// and the tests look for that number in each result.
class OrderRequests : public ShippedTablesFixture {
protected:
    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        SetCurrentUiWindowId(7);
        Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
        m_hub.memberInfo.Update([](MemberInfo& member) { member.memberToken = "token-1"; });
    }
    void TearDown() override
    {
        Settings::Instance().Set("service.palvick.data_trans_url", "");
        SetCurrentUiWindowId(-1);
        ShippedTablesFixture::TearDown();
    }

    // The price goes in as a whole number of hundredths: 58550 is sent as "585.50" and kept in the
    // check as 585.5.
    bool PlaceOrder() { return m_hub.RequestPlaceOrder("N", "B", "tse", "L", "2330", 58550, 3, "R", 0, "", true, ""); }

    // The order results since the last look: (code, window).
    std::vector<std::pair<int, int>> Results()
    {
        std::vector<std::pair<int, int>> results;
        // Take empties the recorder, so each call covers only the messages since the one before.
        // Messages with other ids are dropped here and cannot be looked at later.
        for (const RecordedUiMessage& message : m_messages.Take()) {
            if (message.id == EventPlaceOrderResult)
                results.emplace_back(static_cast<int>(message.a), message.windowId);
        }
        return results;
    }

    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    // Declared after the connection whose address it takes, so it is built after the connection
    // and destroyed before it.
    GameCenter m_hub { nullptr, &m_connection };
};

TEST_F(OrderRequests, AnOrderCarriesItsFieldsAndItsCheckIsKept)
{
    ASSERT_TRUE(PlaceOrder());
    ASSERT_EQ(m_connection.sent.size(), 1u);
    // This is a plain reference into the queue, so everything read through it is read before
    // AnswerNext takes the request off.
    const HTTPRequest& request = *m_connection.sent.front();
    std::string code;
    request.FindParam("txid", code);
    EXPECT_EQ(code, "ZQV_O_09");
    const std::vector<std::pair<std::string, std::string>> expected { { "memberToken", "token-1" }, { "fn", "N" },
        { "bs", "B" }, { "ex", "tse" }, { "ot", "L" }, { "stock_code", "2330" }, { "px", "585.50" }, { "qty", "3" },
        { "tif", "R" }, { "tot", "0" }, { "oid", "" } };
    // On a connection of its own, which no redirect takes elsewhere.
    EXPECT_TRUE(request.sendOnce);
    // Each parameter takes three entries in args, a name, a value and a third that is not
    // compared, so 11 fields make 33. The exact size keeps the indexing below in range and shows
    // that no further field is sent; txid is not among them.
    ASSERT_EQ(request.args.size(), expected.size() * 3);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(request.args[i * 3], expected[i].first);
        EXPECT_EQ(request.args[i * 3 + 1], expected[i].second) << expected[i].first;
    }
    ASSERT_TRUE(m_connection.AnswerNext(RecordingConnection::Sealed(R"({"result":"0","req":"Q7"})", "ZQV_O_09")));
    EXPECT_EQ(Results(), (std::vector<std::pair<int, int>> { { 0, 7 } }));
    ASSERT_EQ(m_hub.requestCheckList.Count(), 1);
    // The reply holds only the request id. The price and the quantity in the check come from the
    // order as it was placed.
    RefPtr<GameCenter::RequestCheck> check = m_hub.requestCheckList.At(0);
    EXPECT_EQ(check->req, "Q7");
    EXPECT_DOUBLE_EQ(check->px, 585.5);
    EXPECT_EQ(check->qty, 3);
}

TEST_F(OrderRequests, EveryOutcomeComesBackOnceAndNothingIsResent)
{
    struct Case {
        const char* what;
        std::string body;
        int status;
        int code;
        bool checked;
        const char* req;
    };
    // A readable envelope decides over the status: 954 inside a 202 is a refusal, just as 950
    // inside a 200 is. With an empty body the status decides: 201 and 202 count as accepted, 404
    // is told as itself and 503 as 9038. A 200 whose body cannot be read gives 9037. Only accepted
    // orders leave a check, with an empty request id when the reply names none.
    const Case cases[] = {
        { "accepted without a request id", RecordingConnection::Sealed(R"({"result":"0"})", "ZQV_O_09"), 200, 0, true, "" },
        { "refused by the service", RecordingConnection::Sealed(R"({"result":"950","message":"not in pool"})", "ZQV_O_09"), 200, 950, false, "" },
        { "accepted with 202 and no body to read", "", 202, 0, true, "" },
        { "accepted with 201", "", 201, 0, true, "" },
        { "accepted with 201 and its envelope", RecordingConnection::Sealed(R"({"result":"0","req":"Q9"})", "ZQV_O_09"), 201, 0, true, "Q9" },
        { "refused inside a 202", RecordingConnection::Sealed(R"({"result":"954"})", "ZQV_O_09"), 202, 954, false, "" },
        { "a server failure", "", 503, 9038, false, "" },
        { "refused with 404", "", 404, 404, false, "" },
        { "a reply that is not the envelope", "<html>", 200, 9037, false, "" },
    };
    for (const Case& c : cases) {
        // Checks pile up over the cases, so the count before the order is also the index of the
        // check it may add.
        const int checks = m_hub.requestCheckList.Count();
        ASSERT_TRUE(PlaceOrder()) << c.what;
        ASSERT_TRUE(m_connection.AnswerNext(c.body, c.status)) << c.what;
        // A resent order could be carried out twice, so even a server failure must leave the queue
        // empty.
        EXPECT_TRUE(m_connection.sent.empty()) << c.what << ": sent again";
        EXPECT_EQ(Results(), (std::vector<std::pair<int, int>> { { c.code, 7 } })) << c.what;
        EXPECT_EQ(m_hub.requestCheckList.Count(), checks + (c.checked ? 1 : 0)) << c.what;
        if (c.checked) {
            EXPECT_EQ(m_hub.requestCheckList.At(static_cast<size_t>(checks))->req, c.req);
            EXPECT_EQ(m_hub.requestCheckList.At(static_cast<size_t>(checks))->qty, 3);
        }
    }

    // An order the connection refuses, or one with no trading service to go to, is reported at once.
    m_connection.accept = false;
    EXPECT_FALSE(PlaceOrder());
    // The call returns false and the result is still posted, so a caller that also reported the
    // false return would tell the same failure twice.
    EXPECT_EQ(Results(), (std::vector<std::pair<int, int>> { { 9038, 7 } }));
    // The connection accepts again, so the next refusal can only come from the empty address.
    m_connection.accept = true;
    Settings::Instance().Set("service.palvick.data_trans_url", "");
    EXPECT_FALSE(PlaceOrder());
    EXPECT_EQ(Results(), (std::vector<std::pair<int, int>> { { 9038, 7 } }));
    EXPECT_TRUE(m_connection.sent.empty());
}

} // namespace
