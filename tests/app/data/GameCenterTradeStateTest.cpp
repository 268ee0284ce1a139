// The trade-state API: its token, and the account state that rebuilds the orders, completes their
// requests from the day's requests and adds the day's fills to the holdings.
#include "data/TradeStateRecords.h"
#include "shell/Settings.h"
#include "tests/app/data/HubRequestFixture.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The steps of a test run through the helpers: DayOf sets the day's requests and the holdings,
// AccountState asks for the state and answers it, and Holding or the order list shows the result.
// The answer is worked through inside the AnswerNext call, so a test can check the lists and the
// events right after it.
class TradeState : public HubRequestFixture {
protected:
    void SetUp() override
    {
        HubRequestFixture::SetUp();
        // The quote inside the app id is on purpose: the token test checks that it arrives escaped
        // in the JSON body.
        const std::pair<const char*, const char*> values[] = { { "service.trade.base", "https://state.test/trade/" },
            { "service.trade.app_id", "app\"id" }, { "service.trade.app_secret", "s3cret" } };
        for (const auto& [key, value] : values) {
            // The old value must be read before Set replaces it. Settings is one instance for the
            // whole process, so values left behind would reach the tests that run later.
            m_saved.emplace_back(key, Settings::Instance().Get(key));
            Settings::Instance().Set(key, value);
        }
        // The account state request sends this account in its body, which
        // StateRequestsNeedTheTokenAndCarryItsHeader compares literally.
        m_hub.memberInfo.Update([](MemberInfo& member) { member.broker_account = "9203-1234567"; });
    }
    void TearDown() override
    {
        for (const auto& [key, value] : m_saved)
            Settings::Instance().Set(key, value);
        HubRequestFixture::TearDown();
    }

    static std::string Body(const HTTPRequest& request) { return std::string(request.body.begin(), request.body.end()); }

    // The day's requests and the holdings the account state works on.
    void DayOf(const std::string& transactions, const std::vector<const char*>& stocks)
    {
        // Both lists are emptied before they are filled, so a test can call this several times and
        // start each time with fresh rows, without fills or amounts from the round before.
        m_hub.requestList.Clear();
        TreeNode tree;
        // The text is one or more JSON objects joined by commas, without the brackets around them.
        // A failed ASSERT leaves this helper alone, not the test that called it: the requests are
        // then cleared while the holdings are still the earlier ones.
        ASSERT_TRUE(JsonDocument(&tree).ParseObject(R"({"transList":[)" + transactions + "]}"));
        // FindNext takes no argument: the tree itself remembers where the search stands, so
        // another search on the same tree inside the loop would disturb the walk.
        for (TreeNode* node = tree.FindChild("transList"); node; node = tree.FindNext()) {
            auto* request = new GameCenter::Requests;
            request->ReadJson(*node);
            m_hub.requestList.PushBack(request);
        }
        m_hub.inventoryList.Clear();
        for (const char* stock : stocks) {
            auto* row = new GameCenter::InventoryData;
            row->stock_code = stock;
            row->isPoolRow = true;
            m_hub.inventoryList.PushBack(row);
        }
    }

    // Asks for the account state and answers it with the given body and status. An empty body with
    // 401 plays the refused token. Events are left for the caller to take, and OnlyEvent expects a
    // single one, so a test takes them after each call.
    void AccountState(const std::string& orders, int status = 200)
    {
        // Without a token the hub refuses the ask and requests a token instead, so one is set
        // first. This replaces whatever token the test had set before.
        m_hub.tradeStateToken.Set("state-token");
        ASSERT_TRUE(m_hub.RequestAccountState(false, ""));
        ASSERT_TRUE(m_connection.AnswerNext(orders, status));
    }

    // The stock must be one given to the last DayOf call: the tests use the result without a null
    // check. Rows are replaced by DayOf, so a row is looked up again after it.
    RefPtr<GameCenter::InventoryData> Holding(const char* stock) { return m_hub.inventoryList.FindByKey(stock); }

    std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(TradeState, TheTokenIsAskedForOnceAtATime)
{
    ASSERT_TRUE(m_hub.RequestTradeStateToken(true, "TransactionUI"));
    // The first ask is still unanswered, so the second is refused and sends nothing; the count of
    // one below would be two otherwise.
    EXPECT_FALSE(m_hub.RequestTradeStateToken(true, "TransactionUI"));
    ASSERT_EQ(m_connection.sent.size(), 1u);
    const HTTPRequest& request = *m_connection.sent.front();
    EXPECT_EQ(request.GetUrl(), "https://state.test/trade/auth");
    EXPECT_EQ(request.isGet, 0);
    EXPECT_EQ(Body(request), R"({"appId":"app\"id","appSecret":"s3cret"})");
    // The token request goes without an Authorization header, since it is the one that fetches the
    // token.
    EXPECT_TRUE(request.headers.empty());
    ASSERT_TRUE(m_connection.AnswerNext(R"({"token":"T1"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventTradeStateTokenReady, 0));
    EXPECT_EQ(m_hub.tradeStateToken.Get(), "T1");

    // A failed reply keeps the token and lets the next request go.
    ASSERT_TRUE(m_hub.RequestTradeStateToken(false, ""));
    ASSERT_TRUE(m_connection.AnswerNext(R"({"message":"invalid"})", 401));
    EXPECT_EQ(OnlyEvent(), Event(EventTradeStateTokenReady, 401));
    EXPECT_EQ(m_hub.tradeStateToken.Get(), "T1");
    EXPECT_FALSE(m_hub.tradeStateTokenPending.Get());

    // A request the connection refuses leaves nothing pending either.
    m_connection.accept = false;
    // Had the refused ask stayed marked as pending, the ask after it would be turned away as a
    // second one at the same time.
    EXPECT_FALSE(m_hub.RequestTradeStateToken(false, ""));
    m_connection.accept = true;
    EXPECT_TRUE(m_hub.RequestTradeStateToken(false, ""));
}

TEST_F(TradeState, StateRequestsNeedTheTokenAndCarryItsHeader)
{
    EXPECT_FALSE(m_hub.RequestAccountState(false, ""));
    EXPECT_FALSE(m_hub.RequestOrderState("O1", false, ""));
    EXPECT_FALSE(m_hub.RequestRequestState("Q1", false, ""));
    // Only the token the account state waits for is asked.
    ASSERT_EQ(m_connection.sent.size(), 1u);
    // Next takes the token request out of the queue without answering it, so the requests sent
    // below are the next ones in line.
    EXPECT_EQ(m_connection.Next()->GetUrl(), "https://state.test/trade/auth");
    // That token request never gets an answer here, so the wait of the account state is ended by
    // hand before the token is set directly.
    m_hub.accountStateAwaitsToken.Set(std::nullopt);

    m_hub.tradeStateToken.Set("T1");
    ASSERT_TRUE(m_hub.RequestAccountState(false, ""));
    ASSERT_TRUE(m_hub.RequestOrderState("O\"1", false, ""));
    ASSERT_TRUE(m_hub.RequestRequestState("Q1", false, ""));
    const char* paths[] = { "api/state/account", "api/state/order", "api/state/request" };
    const char* bodies[] = { R"({"account":"9203-1234567"})", R"({"oid":"O\"1"})", R"({"req":"Q1"})" };
    // Requests come out in the order they were sent, so the paths and the bodies must stay in the
    // order of the three asks above.
    for (size_t i = 0; i < 3; ++i) {
        RefPtr<HTTPRequest> request = m_connection.Next();
        EXPECT_EQ(request->GetUrl(), std::string("https://state.test/trade/") + paths[i]);
        EXPECT_EQ(request->headers, "Authorization:Bearer T1");
        EXPECT_EQ(Body(*request), bodies[i]);
        EXPECT_EQ(request->contentType, "application/json; charset=UTF-8");
    }
}

TEST_F(TradeState, FillsOfTwoAndThreeLotsAddToTheHolding)
{
    // Quantities are in lots of 1000 shares. Two and three lots at 100 give 5000 shares and 5 x
    // 1000 x 100 = 500000 of cost; a sale gives the same amounts with a minus sign. The two fills
    // share their price and differ in seq, and both are kept.
    for (const char* side : { "B", "S" }) {
        DayOf(std::string(R"({"req":"Q1","oid":"O1","fn":"N","bs":")") + side + R"(","sym":"2330","px":"100"})", { "2330" });
        AccountState(std::string(R"({"data":[{"oid":"O1","requests":[{"req":"Q1","oid":"O1","fn":"N","bs":")") + side +
            R"(","sym":"2330"}],"orderFills":[{"oid":"O1","px":"100.0","qty":"2","seq":"F1","sym":"2330"},)"
            R"({"oid":"O1","px":"100.0","qty":"3","seq":"F2","sym":"2330"}]}]})");
        EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0));
        const int sign = side[0] == 'B' ? 1 : -1;
        EXPECT_EQ(Holding("2330")->filledShares, sign * 5000) << side;
        EXPECT_DOUBLE_EQ(Holding("2330")->filledCost, sign * 500000.0) << side;
        ASSERT_EQ(m_hub.orderList.Count(), 1);
        EXPECT_EQ(m_hub.orderList.At(0)->fills.Count(), 2);
    }

    // The order-entry screen's position: held shares plus the day's fills.
    DayOf(R"({"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2317"})", { "2317" });
    // Set after DayOf, which has just made a new row. The day's fills go to their own fields, so
    // the held amounts stay as they are and the screen adds the two: 2000 + 5000 shares, and
    // 210000 + 2000 x 110 + 3000 x 112 = 766000 of cost.
    Holding("2317")->amt = 2000;
    Holding("2317")->amt_cost = 210000;
    // These fills carry neither a seq nor a stock. Both still count, so a missing seq does not
    // make them duplicates, and the stock comes from the order's request.
    AccountState(R"({"data":[{"oid":"O1","requests":[{"req":"Q1","fn":"N","bs":"B","sym":"2317"}],)"
                 R"("orderFills":[{"px":"110","qty":"2"},{"px":"112","qty":"3"}]}]})");
    const RefPtr<GameCenter::InventoryData> row = Holding("2317");
    EXPECT_EQ(row->amt + row->filledShares, 7000);
    EXPECT_DOUBLE_EQ(row->amt_cost + row->filledCost, 210000 + 220000 + 336000);
}

TEST_F(TradeState, EveryAccountStateSetsTheDaysFillsAnew)
{
    // O1 buys and O2 sells the same stock, so the row holds the difference: 7000 - 2000 = 5000
    // shares, and 7000 x 10.15 - 2000 x 10.2 = 50650 of cost.
    DayOf(R"({"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330"},{"req":"Q2","oid":"O2","fn":"N","bs":"S","sym":"2330"})",
        { "2330" });
    const std::string orders = R"({"data":[{"oid":"O1","requests":[{"req":"Q1","fn":"N","bs":"B","sym":"2330"}],)"
                               R"("orderFills":[{"px":"10.15","qty":"7","seq":"F1"},{"px":"10.15","qty":"7","seq":"F1"}]},)"
                               R"({"oid":"O2","requests":[{"req":"Q2","fn":"N","bs":"S","sym":"2330"}],)"
                               R"("orderFills":[{"px":"10.2","qty":"2","seq":"F2"}]}]})";
    // DayOf is not called between the rounds, so the second answer meets a row that already has
    // fills. Adding to them instead of starting from zero would give 10000 shares.
    for (int time = 0; time < 2; ++time) {
        AccountState(orders);
        EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0));
        // A fill told twice in one order counts once; asking again counts nothing twice.
        EXPECT_EQ(m_hub.orderList.At(0)->fills.Count(), 1);
        EXPECT_EQ(Holding("2330")->filledShares, 5000) << time;
        EXPECT_DOUBLE_EQ(Holding("2330")->filledCost, 71050.0 - 20400.0) << time;
    }
}

TEST_F(TradeState, AnAnswerThatListsNoOrdersKeepsTheAccountItRead)
{
    DayOf(R"({"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330"})", { "2330" });
    const std::string orders = R"({"data":[{"oid":"O1","requests":[{"req":"Q1","fn":"N","bs":"B","sym":"2330"}],)"
                               R"("orderFills":[{"px":"100","qty":"2","seq":"F1"}]}]})";
    struct Case {
        const char* answer;
        int error;
    };
    // A result code where the orders should stand is a refusal, never an account without orders; so
    // is a success without the orders' list (an unreadable answer).
    for (const Case& c : { Case { R"({"result":912})", 912 }, Case { R"({"result":"953","message":"busy"})", 953 },
             Case { "{}", 9045 }, Case { R"({"result":0,"message":"data"})", 9045 } }) {
        // A good state is read first in each round, so that there is one order and a fill of two
        // lots for the bad answer to leave alone.
        AccountState(orders);
        ASSERT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0));
        AccountState(c.answer);
        EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, c.error)) << c.answer;
        ASSERT_EQ(m_hub.orderList.Count(), 1) << c.answer;
        EXPECT_EQ(Holding("2330")->filledShares, 2000) << c.answer;
    }
    // An empty body and an empty list are an account without orders.
    for (const char* empty : { "", R"({"data":[]})", "[]", R"({"result":0,"data":[]})" }) {
        // The order is put back before each empty answer; otherwise a count of zero would show
        // nothing after the first round.
        AccountState(orders);
        ASSERT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0));
        AccountState(empty);
        EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0)) << empty;
        EXPECT_EQ(m_hub.orderList.Count(), 0) << empty;
    }
}

TEST_F(TradeState, AStateWithoutATokenIsAskedForWhenTheTokenComes)
{
    DayOf(R"({"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330"})", { "2330" });
    // Refused for want of a token: the hub asks for one, and the state goes when it comes. An
    // answer without a token (a result code in its place, or nothing) brings none: the state that
    // waited hears so, with the reading's tag, and waits no longer.
    for (const char* none : { R"({"result":9001})", "{}" }) {
        SCOPED_TRACE(none);
        // The second round also shows that the first left nothing pending: a new token request
        // goes out, which a leftover pending mark would have blocked.
        EXPECT_FALSE(m_hub.RequestAccountState(false, "reading7/1"));
        ASSERT_EQ(m_connection.sent.size(), 1u);
        EXPECT_EQ(m_connection.sent.front()->GetUrl(), "https://state.test/trade/auth");
        ASSERT_TRUE(m_connection.AnswerNext(none));
        const std::vector<RecordedUiMessage> events = Events();
        // The order of the two events matters: the token's failure is told first, then the waiting
        // account state ends with the same code.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].id, EventTradeStateTokenReady);
        EXPECT_NE(events[0].a, 0) << "no token is no success";
        EXPECT_EQ(events[1].id, EventAccountStateReady);
        EXPECT_EQ(events[1].a, events[0].a);
        EXPECT_TRUE(m_connection.sent.empty());
        EXPECT_FALSE(m_hub.accountStateAwaitsToken.Get());
        EXPECT_FALSE(m_hub.tradeStateTokenPending.Get());
    }
    EXPECT_FALSE(m_hub.RequestAccountState(false, ""));
    ASSERT_EQ(m_connection.sent.size(), 1u);
    ASSERT_TRUE(m_connection.AnswerNext(R"({"token":"T2"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventTradeStateTokenReady, 0));
    // The test does not ask again: handling the token's answer sends the waiting account state,
    // already with the new token in its header.
    ASSERT_EQ(m_connection.sent.size(), 1u);
    EXPECT_EQ(m_connection.sent.front()->GetUrl(), "https://state.test/trade/api/state/account");
    EXPECT_EQ(m_connection.sent.front()->headers, "Authorization:Bearer T2");
    ASSERT_TRUE(m_connection.AnswerNext(R"({"data":[]})"));
    EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0));

    // A 401 too: the screen renews the token, and the state follows it.
    AccountState("", 401);
    EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 401));
    // The 401 has left the account state waiting, and dropping the token does not end that wait,
    // so the answer with T3 sends the state again.
    m_hub.ClearTradeStateToken();
    EXPECT_TRUE(m_hub.tradeStateToken.Get().empty());
    ASSERT_TRUE(m_hub.RequestTradeStateToken(false, ""));
    ASSERT_TRUE(m_connection.AnswerNext(R"({"token":"T3"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventTradeStateTokenReady, 0));
    ASSERT_EQ(m_connection.sent.size(), 1u);
    EXPECT_EQ(m_connection.sent.front()->headers, "Authorization:Bearer T3");
    ASSERT_TRUE(m_connection.AnswerNext(R"({"data":[]})"));
    EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0));

    // Once asked again, a later token asks for nothing.
    ASSERT_TRUE(m_hub.RequestTradeStateToken(false, ""));
    ASSERT_TRUE(m_connection.AnswerNext(R"({"token":"T4"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventTradeStateTokenReady, 0));
    // The state sent with T3 was answered, which ended the wait, so T4 has nothing to send.
    EXPECT_TRUE(m_connection.sent.empty());
}

TEST_F(TradeState, OrdersAreKnownByTheirFirstRequestAndTakeWhatTheDaysRequestsSay)
{
    // The day's values differ from the state's on purpose, to show which side each field is taken
    // from. X1, L1, L2 and ZZ are missing here, so the state alone tells of them.
    DayOf(R"({"req":"N1","fn":"N","bs":"B","sym":"2330","px":"580","qty":"3"},)"
          R"({"req":"P1","fn":"R","act":"P","px":"582","qty":"9"},)"
          R"({"req":"Q1","fn":"R","act":"Q","px":"1","qty":"1"},)"
          R"({"req":"C1","fn":"C","px":"7","qty":"2"})",
        { "2330" });
    AccountState(R"({"data":[)"
                 R"({"oid":"O1","requests":[{"req":"N1","fn":"N","bs":"B","sym":"2330"},{"req":"X1","fn":"R","err":"refused"},)"
                 R"({"req":"P1","fn":"R","qty":"3"},{"req":"Q1","fn":"R","px":"580"},{"req":"L1","fn":"R","qty":"3","px":"580"},)"
                 R"({"req":"C1","fn":"C","bs":"B","sym":"2330"},{"req":"L2","fn":"C","bs":"B","sym":"2330"}],)"
                 R"("orderFills":[{"px":"580","qty":"1"}]},)"
                 R"({"oid":"O2","requests":[{"req":"ZZ","fn":"N","bs":"B","sym":"2330"}],"orderFills":[{"px":"1","qty":"9"}]},)"
                 R"({"oid":"O3","requests":[{"req":"N1","fn":"N","err":"only rejected"}]},)"
                 R"({"oid":"O4","requests":[{"req":"N1","fn":"N","bs":"B","sym":"9999"}],"orderFills":[{"px":"1","qty":"1"}]}]})");
    EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 0));
    // O1 and O4 remain, as their first request N1 is among the day's. O2 opens with ZZ, which the
    // day does not know, and the one request of O3 was rejected.
    ASSERT_EQ(m_hub.orderList.Count(), 2);
    RefPtr<GameCenter::OrderData> order = m_hub.orderList.At(0);
    EXPECT_EQ(order->oid, "O1");
    // Seven requests were told and X1 is left out for its error, so the places from 0 to 5 are N1,
    // P1, Q1, L1, C1 and L2.
    ASSERT_EQ(order->requests.Count(), 6);
    RefPtr<GameCenter::Requests> opened = order->requests.At(0);
    RefPtr<GameCenter::Requests> repriced = order->requests.At(1);
    RefPtr<GameCenter::Requests> reduced = order->requests.At(2);
    RefPtr<GameCenter::Requests> later = order->requests.At(3);
    RefPtr<GameCenter::Requests> cancelled = order->requests.At(4);
    // A change made after the day's requests were read: what the state tells of it is no change
    // (its lots are the order's), so it changes nothing until it is told; a cancel needs nothing.
    EXPECT_TRUE(later->incomplete);
    EXPECT_EQ(later->qty, 0);
    EXPECT_DOUBLE_EQ(later->px, 0);
    EXPECT_TRUE(later->act.empty());
    EXPECT_FALSE(order->requests.At(5)->incomplete);
    for (const RefPtr<GameCenter::Requests>& request : { opened, repriced, reduced, cancelled })
        EXPECT_FALSE(request->incomplete) << request->req;
    EXPECT_DOUBLE_EQ(opened->px, 580);
    EXPECT_EQ(repriced->act, "P");
    // A price change takes its price from the day's request (582) and its lots from the state (3,
    // not the day's 9). The lot change below is the reverse: one lot from the day, and the price
    // 580 from the state, not the day's 1.
    EXPECT_DOUBLE_EQ(repriced->px, 582);
    EXPECT_EQ(repriced->qty, 3);
    EXPECT_EQ(reduced->act, "Q");
    EXPECT_EQ(reduced->qty, 1);
    EXPECT_DOUBLE_EQ(reduced->px, 580);
    // The day's request gives a price of 7 for the cancel, which is not taken over.
    EXPECT_DOUBLE_EQ(cancelled->px, 0);
    EXPECT_EQ(m_hub.orderList.At(1)->oid, "O4");
    // O1's fill counts (its last request names the stock); O4's stock has no holding row.
    EXPECT_EQ(Holding("2330")->filledShares, 1000);

    // An order-state reply adds to the order it names and to no other.
    m_hub.RequestOrderState("O1", false, "");
    ASSERT_TRUE(m_connection.AnswerNext(R"({"oid":"O1","requests":[{"req":"C2","fn":"C"}],"orderFills":[{"qty":"1"}]})"));
    EXPECT_EQ(OnlyEvent(), Event(EventOrderStateReady, 0));
    // The reply is added to the order already in the list, so the pointer taken before it shows
    // the seventh request and the second fill.
    EXPECT_EQ(order->requests.Count(), 7);
    EXPECT_EQ(order->fills.Count(), 2);
    m_hub.RequestOrderState("O9", false, "");
    // No order O9 is in the list: the reply reports success, yet it neither creates an order nor
    // touches O1.
    ASSERT_TRUE(m_connection.AnswerNext(R"({"oid":"O9","orderFills":[{"qty":"1"}]})"));
    EXPECT_EQ(OnlyEvent(), Event(EventOrderStateReady, 0));
    EXPECT_EQ(order->fills.Count(), 2);
    EXPECT_EQ(m_hub.orderList.Count(), 2);

    // A failed account state keeps the orders and the holdings and tells the code.
    AccountState("", 401);
    EXPECT_EQ(OnlyEvent(), Event(EventAccountStateReady, 401));
    EXPECT_EQ(m_hub.orderList.Count(), 2);
    // Still one lot, although O1 got a second fill from the order-state reply: such a fill goes to
    // the order and not to the holding, and the failed account state did not count it either.
    EXPECT_EQ(Holding("2330")->filledShares, 1000);
}

} // namespace
