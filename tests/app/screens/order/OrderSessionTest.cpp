// The order-entry screen's requests: the refresh chain in its order, one order in flight at a time,
// and a failed order, or a taken one the account stream never tells, answered by reading the account
// again, never by a second order; an order without an outcome never taken for an order on the
// account (those like it are named to check), a change or cancel told by its order's state, and the
// account read until it is known.
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderChecks.h"
#include "screens/order/OrderSession.h"
#include "screens/order/OrderTicket.h"
#include "shell/Settings.h"
#include "tests/app/data/HubRequestFixture.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class OrderRequests : public HubRequestFixture {
protected:
    void SetUp() override
    {
        HubRequestFixture::SetUp();
        Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
        Settings::Instance().Set("service.trade.base", "https://state.test/trade/");
        m_ticket.kind = "L";
        m_ticket.symbol = "2330";
        m_ticket.exchange = "tse";
        m_ticket.price = 58500;
        m_ticket.lots = 1;
        TaiwanClock::Freeze(TaiwanMoment(10, 30, 10));
        // The trade-state token of the login: without one a reading asks for it first.
        m_hub.tradeStateToken.Set("token");
    }
    void TearDown() override
    {
        TaiwanClock::UseSystemClock();
        Settings::Instance().Set("service.palvick.data_trans_url", "");
        Settings::Instance().Set("service.trade.base", "");
        HubRequestFixture::TearDown();
    }

    // The requests sent since the last look, by transaction code or path.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        while (!m_connection.sent.empty()) {
            RefPtr<HTTPRequest> request = m_connection.Next();
            const std::string code = Txid(*request);
            sent.push_back(code.empty() ? request->GetUrl().substr(request->GetUrl().rfind('/') + 1) : code);
        }
        return sent;
    }
    std::vector<std::string> After(float seconds)
    {
        m_session.Update(seconds, m_hub);
        return Sent();
    }
    using Codes = std::vector<std::string>;
    // The service took an order: its reply's request id, as the hub keeps it.
    void TakeOrder(const std::string& req)
    {
        auto* check = new GameCenter::RequestCheck;
        check->req = req;
        m_hub.requestCheckList.PushBack(check); // the list adopts the construction reference
    }
    // The account holds (or the account stream opened) an order of that request: a new order of
    // the stock's lots, bought at 585.00 at the service's time.
    void StreamTells(const std::string& req, const std::string& symbol = {}, int lots = 0, const std::string& time = "10:30:10")
    {
        auto* request = new GameCenter::Requests;
        request->req = req;
        request->oid = "O" + req;
        request->fn = "N";
        request->sym = symbol;
        request->bs = "B";
        request->qty = lots;
        request->px = 585;
        request->ot = "L";
        request->time = time;
        auto* order = new GameCenter::OrderData;
        order->oid = request->oid;
        order->requests.PushBack(request); // the lists adopt the construction references
        m_hub.orderList.PushBack(order);
    }

    // The account (or the account stream) tells a further request of the order: a change ("R", with
    // what it did and its price or lots) or a cancel ("C").
    void OrderRequest(const std::string& oid, const std::string& req, const std::string& fn, const std::string& act = {},
        double price = 0, int lots = 0)
    {
        RefPtr<GameCenter::OrderData> order = m_hub.orderList.FindByKey(oid);
        ASSERT_TRUE(order) << oid;
        auto* request = new GameCenter::Requests;
        request->req = req;
        request->oid = oid;
        request->fn = fn;
        request->act = act;
        request->px = price;
        request->qty = lots;
        order->requests.PushBack(request); // the list adopts the construction reference
    }

    // The hub's event of a reply to the session's request (tagged as its requests are).
    OrderSession::Step Hear(OrderSession& session, int id, int error)
    {
        return session.OnEvent(id, error, m_hub, id == EventPlaceOrderResult ? session.OrderTag() : session.ReadingTag());
    }

    OrderSession m_session;
    OrderTicket m_ticket;
};

using Notices = std::vector<std::pair<int, std::string>>;

Notices Told(OrderSession& session)
{
    Notices told;
    for (const OrderSession::Notice& notice : session.TakeNotices())
        told.emplace_back(notice.text, notice.argument);
    return told;
}

TEST_F(OrderRequests, TheRefreshRunsInItsOrderEachStepAfterThePreviousReply)
{
    m_session.Start();
    EXPECT_EQ(After(0.05f), Codes {});
    EXPECT_EQ(After(0.06f), Codes { "ZQV_O_07" });
    EXPECT_EQ(After(1), Codes {});
    EXPECT_TRUE(Hear(m_session, EventPoolListReady, 0).handled);
    EXPECT_EQ(After(0.11f), Codes { "ZQV_O_08" });
    Hear(m_session, EventInventoryReady, 0);
    EXPECT_EQ(After(0.11f), Codes { "ZQV_O_10" });
    EXPECT_TRUE(m_session.Refreshing());
    const OrderSession::Step step = Hear(m_session, EventAccountStateReady, 0);
    EXPECT_TRUE(step.rebuild);
    EXPECT_FALSE(m_session.Refreshing());

    // 912 at the pool list renews the trade-state token, and the pool list is asked again.
    m_session.Start();
    After(0.2f);
    m_hub.tradeStateToken.Set("old");
    Hear(m_session, EventPoolListReady, 912);
    EXPECT_TRUE(m_hub.tradeStateToken.Get().empty());
    EXPECT_EQ(After(0.5f), Codes { "auth" });
    EXPECT_TRUE(m_session.Refreshing());
    EXPECT_EQ(After(0.6f), Codes { "ZQV_O_07" });
    EXPECT_FALSE(Hear(m_session, 45, 0).handled);
}

// Every reading of the account (the show's, a day roll's, the one after an order, the periodic
// one) meets a refused, cut or unanswered reply at each of its steps: the step is asked again after
// a pause, the outage stands from the first failure to the state (never a notice to dismiss, once
// or per try), and the reading ends only with the account's state.
TEST_F(OrderRequests, EveryReadingTriesAFailedStepAgainAndTellsTheOutageOnce)
{
    enum class Reading { First, Roll, AfterAnOrder, Periodic };
    struct Failure {
        const char* what;
        const char* step; // the request whose reply fails
        int event;
        int code;
    };
    const Failure failures[] = {
        { "pool list 500", "ZQV_O_07", EventPoolListReady, 500 },
        { "pool list cut", "ZQV_O_07", EventPoolListReady, 9038 },
        { "pool list 912", "ZQV_O_07", EventPoolListReady, 912 },
        { "holdings 500", "ZQV_O_08", EventInventoryReady, 500 },
        { "holdings silent", "ZQV_O_08", EventInventoryReady, 9028 },
        { "day's requests cut", "ZQV_O_10", EventTransactionsFailed, 9038 },
        { "state 500", "account", EventAccountStateReady, 500 },
        { "state's token refused", "auth", EventTradeStateTokenReady, 500 },
        { "state's token without a token", "auth", EventTradeStateTokenReady, 9045 },
    };
    for (const Reading reading : { Reading::First, Reading::Roll, Reading::AfterAnOrder, Reading::Periodic }) {
        for (const Failure& failure : failures) {
            const bool whole = reading == Reading::First || reading == Reading::Roll;
            const std::string step = failure.step;
            // The state goes from the hub on the day's requests' reply: its failure is that reply's.
            const std::string asked = step == "account" ? "ZQV_O_10" : step;
            if (!whole && (step == "ZQV_O_07" || step == "ZQV_O_08"))
                continue;
            SCOPED_TRACE(std::string(failure.what) + " in reading " + std::to_string(static_cast<int>(reading)));
            OrderSession session;
            m_hub.tradeStateToken.Set(step == "auth" ? "" : "token");
            m_hub.tradeStateTokenPending.Set(false);
            m_hub.accountStateAwaitsToken.Set(std::nullopt);
            Sent();
            if (reading == Reading::First) {
                session.Start();
            } else if (reading == Reading::Roll) {
                session.ReadAll("20250312");
            } else if (reading == Reading::AfterAnOrder) {
                ASSERT_TRUE(session.Send(m_ticket, m_hub));
                Sent();
                Hear(session, EventPlaceOrderResult, 953);
            } else {
                session.Reconcile();
            }
            // Each step answers when asked; the failing one fails twice, the second time quietly.
            int failed = 0;
            bool read = false;
            float waited = 0;
            std::vector<float> pauses;
            float failedAt = 0;
            int unreadWrong = 0; // frames where the outage stood without a failure, or outlived the state
            EXPECT_FALSE(session.Unread());
            for (int frame = 0; frame < 200 && !read; ++frame) {
                session.Update(0.1f, m_hub);
                waited += 0.1f;
                // What the replies ask at once (the state's token) is answered in the same frame.
                for (std::vector<std::string> codes = Sent(); !codes.empty(); codes = Sent()) {
                    for (const std::string& code : codes) {
                        if (code == asked && failed < 2) {
                            if (failed > 0)
                                pauses.push_back(waited - failedAt);
                            ++failed;
                            failedAt = waited;
                            if (step == "auth") {
                                // No token came: the hub tells the state that waited for it.
                                m_hub.tradeStateTokenPending.Set(false);
                                m_hub.accountStateAwaitsToken.Set(std::nullopt);
                                Hear(session, EventAccountStateReady, failure.code);
                            } else {
                                Hear(session, failure.event, failure.code);
                            }
                            continue;
                        }
                        if (code == asked)
                            pauses.push_back(waited - failedAt);
                        if (code == "ZQV_O_07") {
                            Hear(session, EventPoolListReady, 0);
                        } else if (code == "ZQV_O_08") {
                            Hear(session, EventInventoryReady, 0);
                        } else if (code == "auth") {
                            m_hub.tradeStateToken.Set("token");
                            m_hub.tradeStateTokenPending.Set(false);
                            if (m_hub.accountStateAwaitsToken.Get()) {
                                m_hub.accountStateAwaitsToken.Set(std::nullopt);
                                read = Hear(session, EventAccountStateReady, 0).rebuild;
                            }
                        } else if (code == "ZQV_O_10") {
                            // Without a token the hub asks for one first, and the state waits for it.
                            if (m_hub.tradeStateToken.Get().empty())
                                m_hub.RequestAccountState(false, session.ReadingTag());
                            else
                                read = Hear(session, EventAccountStateReady, 0).rebuild;
                        }
                    }
                }
                unreadWrong += session.Unread() != (failed > 0 && !read) ? 1 : 0;
            }
            EXPECT_TRUE(read) << "the account read in the end";
            EXPECT_FALSE(session.Refreshing());
            EXPECT_EQ(failed, 2);
            // Asked again after a second, then after two.
            ASSERT_GE(pauses.size(), 2u);
            EXPECT_NEAR(pauses[0], 1.1f, 0.15f);
            EXPECT_NEAR(pauses[1], 2.1f, 0.15f);
            EXPECT_EQ(unreadWrong, 0) << "the outage stands from the first failure until the state";
            EXPECT_EQ(Told(session), Notices {}) << "the outage is no notice";
            // Read: nothing more is asked.
            session.Update(40, m_hub);
            EXPECT_EQ(Sent(), Codes {});
        }
    }
}

TEST_F(OrderRequests, OneOrderInFlightAndAFailedOneIsNeverSentAgain)
{
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    // A second OK while the first is out sends nothing.
    EXPECT_FALSE(m_session.Send(m_ticket, m_hub));
    EXPECT_TRUE(m_session.InFlight());
    EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
    // Taken, and told on the account stream: nothing more is read.
    TakeOrder("Q1");
    EXPECT_FALSE(Hear(m_session, EventPlaceOrderResult, 0).errorToShow);
    EXPECT_FALSE(m_session.InFlight());
    EXPECT_EQ(After(1), Codes {});
    StreamTells("Q1");
    EXPECT_EQ(After(5), Codes {});

    struct Case {
        int code;
        int shown;     // for the error box
        int told;      // a text of the session's own, or 0
        Codes then;
    };
    const Case cases[] = {
        { 9038, 0, OrderStateChecking, { "ZQV_O_10" } }, // no reply: was it taken? (told once the account is read)
        { 950, 950, 0, { "ZQV_O_10" } },
        // Logged in elsewhere: said on the order screen, where Confirm was pressed.
        { 912, 0, OrderRefusedLoggedInElsewhere, { "auth", "ZQV_O_10" } },
    };
    for (const Case& c : cases) {
        m_session.TakeNotices();
        ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
        EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
        EXPECT_EQ(Hear(m_session, EventPlaceOrderResult, c.code).errorToShow, c.shown) << c.code;
        const std::vector<OrderSession::Notice> told = m_session.TakeNotices();
        ASSERT_EQ(told.size(), c.told ? 1u : 0u) << c.code;
        if (c.told) {
            EXPECT_EQ(told.front().text, c.told) << c.code;
        }
        EXPECT_EQ(After(0.2f), c.then) << c.code;
        Hear(m_session, EventAccountStateReady, 0);
        EXPECT_EQ(After(5), Codes {}) << c.code << ": nothing is sent again";
    }
}

TEST_F(OrderRequests, AnOrderWithoutAnOutcomeIsLookedForOnTheAccountAndWhatBecameOfItTold)
{
    // An order like the one sent, already on the account before it went, is not taken for it.
    StreamTells("Q0", "2330", 1);
    struct Case {
        const char* what;
        int code;
        bool onTheAccount;  // the account read after it holds the order
        bool readingFails;
        Notices then;
    };
    const Case cases[] = {
        // Only a reply names the request of an order: one like it on the account is one to check.
        { "a cut reply, the order taken", 9038, true, false, { { OrderStateUnconfirmedLike, "OQ1" } } },
        { "a cut reply, nothing taken", 9038, false, false, { { OrderStateNotPlaced, "" } } },
        { "an unreadable reply", 9037, true, false, { { OrderStateUnconfirmedLike, "OQ1" } } },
        { "a server error", 502, false, false, { { OrderStateNotPlaced, "" } } },
        { "the account cannot be read", 9038, true, true, { { OrderStateUnconfirmed, "" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent();
        Told(m_session);
        ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
        EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
        EXPECT_EQ(Hear(m_session, EventPlaceOrderResult, c.code).errorToShow, 0);
        EXPECT_EQ(Told(m_session), (Notices { { OrderStateChecking, "" } }));
        EXPECT_TRUE(m_session.Checking());
        // Nothing else goes while it is looked for.
        EXPECT_FALSE(m_session.Send(m_ticket, m_hub));
        EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
        if (c.onTheAccount)
            StreamTells("Q1", "2330", 1);
        if (c.readingFails)
            Hear(m_session, EventTransactionsFailed, 9038);
        else
            EXPECT_TRUE(Hear(m_session, EventAccountStateReady, 0).rebuild);
        EXPECT_EQ(Told(m_session), c.then);
        EXPECT_FALSE(m_session.Checking());
        if (c.readingFails) {
            // The account is read again until it is known.
            EXPECT_EQ(After(1.1f), Codes { "ZQV_O_10" });
            Hear(m_session, EventAccountStateReady, 0);
        }
        EXPECT_EQ(After(10), Codes {}) << "never sent again";
        m_hub.orderList.Clear();
        StreamTells("Q0", "2330", 1);
    }

    // A refusal of the service is its own answer: shown, and nothing to look for.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    EXPECT_EQ(Hear(m_session, EventPlaceOrderResult, 952).errorToShow, 952);
    EXPECT_FALSE(m_session.Checking());
    EXPECT_EQ(Told(m_session), Notices {});
    Hear(m_session, EventAccountStateReady, 0);
    EXPECT_EQ(Told(m_session), Notices {});
}

TEST_F(OrderRequests, ALostReplyIsNeverTakenForAnOrderOnTheAccountAndNamesTheOnesLikeIt)
{
    // The account holds every client's orders of the member, and the service echoes nothing of an
    // order but its reply's request id: the ticket (2330, a lot bought at 585.00) went at 10:30:10
    // and its reply was cut, held past the wait or could not be read. Another client's same order
    // came before it (told on the account stream before it went, or its message late), while it was
    // out, or after its failure; the service took the ticket's own order or not.
    enum When { None, BeforeTold, BeforeUntold, During, After };
    struct Case {
        When other;
        bool taken;
        Notices then;
    };
    const Case cases[] = {
        { None, false, { { OrderStateNotPlaced, "" } } },
        { None, true, { { OrderStateUnconfirmedLike, "OQ2" } } },
        { BeforeTold, false, { { OrderStateNotPlaced, "" } } },
        { BeforeTold, true, { { OrderStateUnconfirmedLike, "OQ2" } } },
        { BeforeUntold, false, { { OrderStateUnconfirmedLike, "OQ1" } } },
        { BeforeUntold, true, { { OrderStateUnconfirmedLike, "OQ1、OQ2" } } },
        { During, false, { { OrderStateUnconfirmedLike, "OQ1" } } },
        { During, true, { { OrderStateUnconfirmedLike, "OQ2、OQ1" } } },
        { After, false, { { OrderStateUnconfirmedLike, "OQ1" } } },
        { After, true, { { OrderStateUnconfirmedLike, "OQ2、OQ1" } } },
    };
    struct Reply {
        const char* what;
        int code;
        int answeredAt; // second of 10:30 the failure came back
    };
    const Reply replies[] = { { "cut", 9038, 11 }, { "held past the wait", 9038, 50 }, { "unreadable", 9037, 12 },
        { "a server error", 502, 11 } };
    const char* whenText[] = { "no other order", "another's told before", "another's untold before",
        "another's while it was out", "another's after it failed" };
    for (const Reply& reply : replies) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reply.what) + ", " + whenText[c.other] + (c.taken ? ", taken" : ", not taken"));
            m_hub.orderList.Clear();
            m_hub.requestCheckList.Clear();
            OrderSession session;
            std::set<std::string> told;
            if (c.other == BeforeTold) {
                StreamTells("Q1", "2330", 1, "10:30:09");
                told.insert("Q1");
            }
            TaiwanClock::Freeze(TaiwanMoment(10, 30, 10));
            ASSERT_TRUE(session.Send(m_ticket, m_hub, told));
            // On the account, but its message had not come when the ticket went.
            if (c.other == BeforeUntold)
                StreamTells("Q1", "2330", 1, "10:30:09");
            if (c.taken)
                StreamTells("Q2", "2330", 1, "10:30:10");
            if (c.other == During)
                StreamTells("Q1", "2330", 1, "10:30:11");
            TaiwanClock::Freeze(TaiwanMoment(10, 30, reply.answeredAt));
            Hear(session, EventPlaceOrderResult, reply.code);
            session.Update(0.2f, m_hub);
            if (c.other == After)
                StreamTells("Q1", "2330", 1, "10:30:55");
            Hear(session, EventAccountStateReady, 0);
            Notices said = Told(session);
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said.front(), (std::pair<int, std::string>(OrderStateChecking, "")));
            said.erase(said.begin());
            EXPECT_EQ(said, c.then);
            Sent();
        }
    }

    // What is not like it, or another reply of this client named, is no order to check.
    struct Order {
        const char* req;
        int lots { 1 };
        double price { 585 };
    };
    struct Unlike {
        const char* what;
        std::vector<Order> account;
        const char* replied;
        Notices then;
    };
    const Unlike unlike[] = {
        { "an order another reply of this client named", { { "Q3" } }, "Q3", { { OrderStateNotPlaced, "" } } },
        { "orders of other lots and of another price", { { "Q1", 2 }, { "Q2", 1, 590 } }, "",
            { { OrderStateNotPlaced, "" } } },
        { "a like order beside them", { { "Q1", 2 }, { "Q4" } }, "", { { OrderStateUnconfirmedLike, "OQ4" } } },
    };
    for (const Unlike& c : unlike) {
        SCOPED_TRACE(c.what);
        m_hub.orderList.Clear();
        m_hub.requestCheckList.Clear();
        if (*c.replied)
            TakeOrder(c.replied);
        OrderSession session;
        ASSERT_TRUE(session.Send(m_ticket, m_hub));
        Hear(session, EventPlaceOrderResult, 9038);
        session.Update(0.2f, m_hub);
        for (const Order& order : c.account) {
            StreamTells(order.req, "2330", order.lots);
            m_hub.orderList.FindByKey(std::string("O") + order.req)->requests.At(0)->px = order.price;
        }
        Hear(session, EventAccountStateReady, 0);
        Notices said = Told(session);
        ASSERT_FALSE(said.empty());
        said.erase(said.begin());
        EXPECT_EQ(said, c.then);
        Sent();
    }
}

TEST_F(OrderRequests, ACancelOrChangeWithoutAnOutcomeIsToldByItsOrdersState)
{
    // A resting order OQ1 (its request Q1) the screen knows; a cancel of it, or a change to 580.00 or
    // of a lot taken off, goes and its reply is lost.
    struct Case {
        const char* what;
        const char* fn;
        int64_t price;
        int lots;
        // What the account read after it tells of OQ1: a further request (function, what it did,
        // price, lots), or none; or no OQ1 at all; or no reading.
        const char* newFn;
        const char* act;
        double newPrice;
        int newLots;
        bool orderGone;
        bool readingFails;
        Notices then;
    };
    const Case cases[] = {
        { "a cancel taken", "C", 58500, 2, "C", "", 0, 2, false, false, { { CancelStateDone, "OQ1" } } },
        { "a cancel not taken", "C", 58500, 2, "", "", 0, 0, false, false, { { CancelStateNotDone, "OQ1" } } },
        { "a cancel beside another's change", "C", 58500, 2, "R", "Q", 0, 1, false, false,
            { { CancelStateUnconfirmed, "OQ1" } } },
        { "a cancel, the account unread", "C", 58500, 2, "", "", 0, 0, false, true, { { CancelStateUnconfirmed, "OQ1" } } },
        { "a cancel, the order gone", "C", 58500, 2, "", "", 0, 0, true, false, { { CancelStateUnconfirmed, "OQ1" } } },
        { "a price change taken", "R", 58000, 0, "R", "P", 580, 0, false, false, { { ChangeStateDone, "OQ1" } } },
        { "a price change not taken", "R", 58000, 0, "", "", 0, 0, false, false, { { ChangeStateNotDone, "OQ1" } } },
        { "a price change beside another's to another price", "R", 58000, 0, "R", "P", 575, 0, false, false,
            { { ChangeStateUnconfirmed, "OQ1" } } },
        { "a price change beside another's cancel", "R", 58000, 0, "C", "", 0, 2, false, false,
            { { ChangeStateUnconfirmed, "OQ1" } } },
        { "a lot taken off", "R", 0, 1, "R", "Q", 0, 1, false, false, { { ChangeStateDone, "OQ1" } } },
        { "a change the account does not tell", "R", 58000, 0, "R", "", 0, 0, false, false,
            { { ChangeStateUnconfirmed, "OQ1" } } },
        { "a change, the account unread", "R", 58000, 0, "", "", 0, 0, false, true, { { ChangeStateUnconfirmed, "OQ1" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_hub.orderList.Clear();
        m_hub.requestCheckList.Clear();
        StreamTells("Q1", "2330", 2);
        OrderSession session;
        OrderTicket ticket = m_ticket;
        ticket.fn = c.fn;
        ticket.oid = "OQ1";
        ticket.price = c.price;
        ticket.lots = c.lots;
        ASSERT_TRUE(session.Send(ticket, m_hub));
        Hear(session, EventPlaceOrderResult, 9038);
        session.Update(0.2f, m_hub);
        if (*c.newFn)
            OrderRequest("OQ1", "Q2", c.newFn, c.act, c.newPrice, c.newLots);
        if (c.orderGone)
            m_hub.orderList.Clear();
        if (c.readingFails)
            Hear(session, EventTransactionsFailed, 9038);
        else
            Hear(session, EventAccountStateReady, 0);
        Notices said = Told(session);
        ASSERT_FALSE(said.empty());
        said.erase(said.begin());
        EXPECT_EQ(said, c.then);
        Sent();
    }
}

TEST_F(OrderRequests, AnOrderThatCouldNotBeConfirmedKeepsTheAccountReadUntilKnownAndItsLikeBack)
{
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    Hear(m_session, EventPlaceOrderResult, 9038);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    Hear(m_session, EventTransactionsFailed, 9038);
    EXPECT_EQ(Told(m_session), (Notices { { OrderStateChecking, "" }, { OrderStateUnconfirmed, "" } }));
    EXPECT_FALSE(m_session.Checking());
    // It may stand unseen: no other of its stock and side goes until the account is known; others do.
    EXPECT_TRUE(m_session.Unsettled("2330", OrderSide::Buy));
    EXPECT_FALSE(m_session.Unsettled("2330", OrderSide::Sell));
    EXPECT_FALSE(m_session.Send(m_ticket, m_hub));
    OrderTicket other = m_ticket;
    other.symbol = "2317";
    ASSERT_TRUE(m_session.Send(other, m_hub));
    EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
    TakeOrder("Q9");
    Hear(m_session, EventPlaceOrderResult, 0);
    StreamTells("Q9", "2317", 1);
    // Only a new order of them waits: a change or a cancel of one of their orders on the list goes,
    // though the account cannot be read.
    struct OfTheList {
        const char* fn;
        const char* req;
    };
    for (const OfTheList& c : { OfTheList { "C", "Q10" }, OfTheList { "R", "Q11" } }) {
        OrderTicket ticket = m_ticket;
        ticket.fn = c.fn;
        ticket.oid = "OQ0";
        EXPECT_FALSE(m_session.Holds(ticket)) << c.fn;
        ASSERT_TRUE(m_session.Send(ticket, m_hub)) << c.fn;
        EXPECT_EQ(Sent(), Codes { "ZQV_O_09" }) << c.fn;
        TakeOrder(c.req);
        Hear(m_session, EventPlaceOrderResult, 0);
        StreamTells(c.req, "2330", 1);
    }
    EXPECT_TRUE(m_session.Holds(m_ticket));

    // Read again after a second, then after twice as long each time, up to eight seconds.
    for (const float wait : { 1.0f, 2.0f, 4.0f, 8.0f, 8.0f }) {
        SCOPED_TRACE(wait);
        EXPECT_EQ(After(wait - 0.05f), Codes {});
        EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
        Hear(m_session, EventTransactionsFailed, 9038);
        EXPECT_TRUE(m_session.Unsettled("2330", OrderSide::Buy));
    }
    // A reading that fails on its way (no token) counts as one too.
    EXPECT_EQ(After(8.2f), Codes { "ZQV_O_10" });
    // The hub tells the state that waited for the token that none came.
    Hear(m_session, EventAccountStateReady, 9038);
    EXPECT_EQ(After(8.2f), Codes { "ZQV_O_10" });
    Hear(m_session, EventAccountStateReady, 0);
    EXPECT_FALSE(m_session.Unsettled("2330", OrderSide::Buy));
    EXPECT_EQ(After(20), Codes {}) << "known: no more readings";
    EXPECT_TRUE(m_session.Send(m_ticket, m_hub));
    EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
    EXPECT_EQ(Told(m_session), Notices {});
}

TEST_F(OrderRequests, OnlyTheOrderWhoseChangeHasNoKnownOutcomeWaitsForTheAccount)
{
    // The account holds OQ1 and OQ2, each two lots of 2330 bought, and OQ3 of 2317. A cancel, a price
    // change or a lot taken off of OQ1 goes and its reply is cut; the account read after it answers
    // 500, or is slow, or silent for as long as a request may wait. The same request of OQ1 waits
    // until the account tells what became of the first (it may have been taken: sent again, a lot
    // reduction could take the order to nothing); that of any other order goes at once.
    enum Target { ThisOrder, SameStockAndSide, AnotherStock };
    enum Account { Answers500, Slow, Silent };
    struct Kind {
        const char* what;
        const char* fn;
        int64_t price;
        int lots;
        int refusal;
    };
    const Kind kinds[] = {
        { "a cancel", "C", 58500, 2, CancelAwaitsOutcome },
        { "a price change", "R", 58000, 0, ChangeAwaitsOutcome },
        { "a lot taken off", "R", 0, 1, ChangeAwaitsOutcome },
    };
    const char* targetText[] = { "of this order", "of another of its stock and side", "of another stock" };
    const char* accountText[] = { "the account answering 500", "the account slow", "the account silent" };
    const auto request = [&](const Kind& kind, const std::string& oid, const std::string& symbol) {
        OrderTicket ticket = m_ticket;
        ticket.fn = kind.fn;
        ticket.oid = oid;
        ticket.symbol = symbol;
        ticket.price = kind.price;
        ticket.lots = kind.lots;
        return ticket;
    };
    for (const Target target : { ThisOrder, SameStockAndSide, AnotherStock }) {
        for (const Kind& kind : kinds) {
            for (const Account account : { Answers500, Slow, Silent }) {
                SCOPED_TRACE(std::string(kind.what) + " " + targetText[target] + ", " + accountText[account]);
                m_hub.orderList.Clear();
                m_hub.requestCheckList.Clear();
                StreamTells("Q1", "2330", 2);
                StreamTells("Q2", "2330", 2);
                StreamTells("Q3", "2317", 2);
                Sent();
                OrderSession session;
                const auto after = [&](float seconds) {
                    session.Update(seconds, m_hub);
                    return Sent();
                };
                ASSERT_TRUE(session.Send(request(kind, "OQ1", "2330"), m_hub));
                EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
                Hear(session, EventPlaceOrderResult, 9038);
                EXPECT_EQ(after(0.2f), Codes { "ZQV_O_10" });
                if (account == Answers500)
                    Hear(session, EventAccountStateReady, 500);
                else
                    EXPECT_EQ(after(account == Slow ? 5.0f : 40.0f), Codes {});

                const std::string oid = target == ThisOrder ? "OQ1" : (target == SameStockAndSide ? "OQ2" : "OQ3");
                const OrderTicket next = request(kind, oid, target == AnotherStock ? "2317" : "2330");
                const bool waits = target == ThisOrder;
                EXPECT_EQ(session.Holds(next), waits);
                EXPECT_EQ(session.Refusal(next), waits ? kind.refusal : 0);
                EXPECT_EQ(session.Send(next, m_hub), !waits);
                if (waits) {
                    EXPECT_EQ(Sent(), Codes {}) << "never sent a second time";
                    // Known once a reading of the account comes: then it goes.
                    if (account == Answers500) {
                        EXPECT_EQ(after(1.1f), Codes { "ZQV_O_10" });
                    }
                    OrderRequest("OQ1", "Q4", kind.fn, kind.lots > 0 && *kind.fn == 'R' ? "Q" : "P", 580, kind.lots);
                    EXPECT_TRUE(Hear(session, EventAccountStateReady, 0).rebuild);
                    EXPECT_FALSE(session.Holds(next));
                    ASSERT_TRUE(session.Send(next, m_hub));
                }
                EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
                TakeOrder("Q9");
                EXPECT_EQ(Hear(session, EventPlaceOrderResult, 0).errorToShow, 0);
            }
        }
    }

    // A new order without an outcome holds only a new order like it, of its stock and side; while it
    // is looked for, a new order of the other side or stock, and a change or cancel of any order go.
    m_hub.orderList.Clear();
    m_hub.requestCheckList.Clear();
    StreamTells("Q1", "2330", 2);
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Hear(m_session, EventPlaceOrderResult, 9038);
    EXPECT_EQ(After(0.2f), (Codes { "ZQV_O_09", "ZQV_O_10" }));
    ASSERT_TRUE(m_session.Checking());
    EXPECT_EQ(m_session.Refusal(m_ticket), OrderAwaitsAccount);
    OrderTicket sale = m_ticket;
    sale.side = OrderSide::Sell;
    OrderTicket otherStock = m_ticket;
    otherStock.symbol = "2317";
    OrderTicket cancel = m_ticket;
    cancel.fn = "C";
    cancel.oid = "OQ1";
    int taken = 20;
    for (const OrderTicket& ticket : { sale, otherStock, cancel }) {
        SCOPED_TRACE(ticket.fn + " " + ticket.symbol + " " + ticket.SideCode());
        EXPECT_EQ(m_session.Refusal(ticket), 0);
        ASSERT_TRUE(m_session.Send(ticket, m_hub));
        EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
        // While it is out, nothing else goes, in words of its kind.
        EXPECT_EQ(m_session.Refusal(cancel), CancelAwaitsReply);
        TakeOrder("Q" + std::to_string(++taken));
        Hear(m_session, EventPlaceOrderResult, 0);
    }
    EXPECT_TRUE(m_session.Checking());
    EXPECT_FALSE(m_session.Send(m_ticket, m_hub));
    // What the reading says of the new order is told, once: the taken orders are none of it.
    Hear(m_session, EventAccountStateReady, 0);
    EXPECT_EQ(Told(m_session), (Notices { { OrderStateChecking, "" }, { OrderStateNotPlaced, "" } }));
    EXPECT_FALSE(m_session.Checking());
    EXPECT_TRUE(m_session.Send(m_ticket, m_hub));
}

TEST_F(OrderRequests, OnlyAReadingThatStartsAfterTheOrderTellsWhatBecameOfIt)
{
    m_session.Start();
    After(0.2f);
    Hear(m_session, EventPoolListReady, 0);
    After(0.2f);
    Hear(m_session, EventInventoryReady, 0);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    // The order goes while the show's reading runs, and its reply is cut.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    Hear(m_session, EventPlaceOrderResult, 9038);
    Told(m_session);
    // The state of the reading that started before it proves nothing.
    Hear(m_session, EventAccountStateReady, 0);
    EXPECT_EQ(Told(m_session), Notices {});
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    StreamTells("Q5", "2330", 1);
    Hear(m_session, EventAccountStateReady, 0);
    EXPECT_EQ(Told(m_session), (Notices { { OrderStateUnconfirmedLike, "OQ5" } }));
}

TEST_F(OrderRequests, ATakenOrderTheStreamNeverTellsIsReadFromTheAccountOnce)
{
    // The account stream's subscription was not taken yet when the order went: neither the order
    // nor its fills are told, so the account is read a few seconds on.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    TakeOrder("Q2");
    Hear(m_session, EventPlaceOrderResult, 0);
    EXPECT_EQ(After(2), Codes {});
    EXPECT_EQ(After(1.1f), Codes { "ZQV_O_10" });
    Hear(m_session, EventAccountStateReady, 0);
    EXPECT_EQ(After(5), Codes {}) << "read once";
    // A reply without a request id cannot be matched to the stream: the account is read as well.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    TakeOrder("");
    Hear(m_session, EventPlaceOrderResult, 0);
    EXPECT_EQ(After(3.1f), Codes { "ZQV_O_10" });
}

TEST_F(OrderRequests, AReadingAskedForDuringTheRefreshFollowsIt)
{
    m_session.Start();
    After(0.2f);
    m_session.Reconcile();
    m_session.Reconcile();
    Hear(m_session, EventPoolListReady, 0);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_08" });
    Hear(m_session, EventInventoryReady, 0);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    // A 401 keeps the refresh open: the state comes again with the next token.
    Hear(m_session, EventAccountStateReady, 401);
    EXPECT_EQ(After(0.2f), Codes { "auth" });
    EXPECT_TRUE(m_session.Refreshing());
    Hear(m_session, EventAccountStateReady, 0);
    // Then once more, for the readings asked for meanwhile.
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    Hear(m_session, EventAccountStateReady, 0);
    EXPECT_EQ(After(1), Codes {});
}

} // namespace
