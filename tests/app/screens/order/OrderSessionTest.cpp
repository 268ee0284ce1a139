// The order-entry screen's requests: the refresh chain in its order, one order in flight at a time,
// and a failed order, or a taken one the account stream never tells, answered by reading the account
// again, never by a second order; an order without an outcome found on the account as its own or
// not at all, and the account read until it is known.
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderSession.h"
#include "screens/order/OrderTicket.h"
#include "shell/Settings.h"
#include "tests/app/data/HubRequestFixture.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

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

    OrderSession m_session;
    OrderTicket m_ticket;
};

TEST_F(OrderRequests, TheRefreshRunsInItsOrderEachStepAfterThePreviousReply)
{
    m_session.Start();
    EXPECT_EQ(After(0.05f), Codes {});
    EXPECT_EQ(After(0.06f), Codes { "ZQV_O_07" });
    EXPECT_EQ(After(1), Codes {});
    EXPECT_TRUE(m_session.OnEvent(EventPoolListReady, 0, m_hub).handled);
    EXPECT_EQ(After(0.11f), Codes { "ZQV_O_08" });
    m_session.OnEvent(EventInventoryReady, 0, m_hub);
    EXPECT_EQ(After(0.11f), Codes { "ZQV_O_10" });
    EXPECT_TRUE(m_session.Refreshing());
    const OrderSession::Step step = m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    EXPECT_TRUE(step.rebuild);
    EXPECT_FALSE(m_session.Refreshing());

    // A pool list that failed ends the chain; 912 renews the trade-state token.
    m_session.Start();
    After(0.2f);
    m_hub.tradeStateToken.Set("old");
    m_session.OnEvent(EventPoolListReady, 912, m_hub);
    EXPECT_TRUE(m_hub.tradeStateToken.Get().empty());
    EXPECT_EQ(After(1), Codes { "auth" });
    EXPECT_FALSE(m_session.Refreshing());
    // A failed reading of the day's requests is told.
    m_session.Reconcile();
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    EXPECT_EQ(m_session.OnEvent(EventTransactionsFailed, 9038, m_hub).errorToShow, 9038);
    EXPECT_FALSE(m_session.OnEvent(45, 0, m_hub).handled);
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
    EXPECT_FALSE(m_session.OnEvent(EventPlaceOrderResult, 0, m_hub).errorToShow);
    EXPECT_FALSE(m_session.InFlight());
    EXPECT_EQ(After(1), Codes {});
    StreamTells("Q1");
    EXPECT_EQ(After(5), Codes {});

    struct Case {
        int code;
        int shown;
        Codes then;
    };
    const Case cases[] = {
        { 9038, 0, { "ZQV_O_10" } },      // no reply: was it taken? (told once the account is read)
        { 950, 950, { "ZQV_O_10" } },
        { 912, 0, { "auth", "ZQV_O_10" } },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
        EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
        EXPECT_EQ(m_session.OnEvent(EventPlaceOrderResult, c.code, m_hub).errorToShow, c.shown) << c.code;
        EXPECT_EQ(After(0.2f), c.then) << c.code;
        m_session.OnEvent(EventAccountStateReady, 0, m_hub);
        EXPECT_EQ(After(5), Codes {}) << c.code << ": nothing is sent again";
    }
}

using Notices = std::vector<std::pair<int, std::string>>;

Notices Told(OrderSession& session)
{
    Notices told;
    for (const OrderSession::Notice& notice : session.TakeNotices())
        told.emplace_back(notice.text, notice.argument);
    return told;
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
        { "a cut reply, the order taken", 9038, true, false, { { OrderStatePlaced, "OQ1" } } },
        { "a cut reply, nothing taken", 9038, false, false, { { OrderStateNotPlaced, "" } } },
        { "an unreadable reply", 9037, true, false, { { OrderStatePlaced, "OQ1" } } },
        { "a server error", 502, false, false, { { OrderStateNotPlaced, "" } } },
        { "the account cannot be read", 9038, true, true, { { OrderStateUnconfirmed, "" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent();
        Told(m_session);
        ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
        EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
        EXPECT_EQ(m_session.OnEvent(EventPlaceOrderResult, c.code, m_hub).errorToShow, 0);
        EXPECT_EQ(Told(m_session), (Notices { { OrderStateChecking, "" } }));
        EXPECT_TRUE(m_session.Checking());
        // Nothing else goes while it is looked for.
        EXPECT_FALSE(m_session.Send(m_ticket, m_hub));
        EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
        if (c.onTheAccount)
            StreamTells("Q1", "2330", 1);
        if (c.readingFails)
            m_session.OnEvent(EventTransactionsFailed, 9038, m_hub);
        else
            EXPECT_TRUE(m_session.OnEvent(EventAccountStateReady, 0, m_hub).rebuild);
        EXPECT_EQ(Told(m_session), c.then);
        EXPECT_FALSE(m_session.Checking());
        if (c.readingFails) {
            // The account is read again until it is known.
            EXPECT_EQ(After(1.1f), Codes { "ZQV_O_10" });
            m_session.OnEvent(EventAccountStateReady, 0, m_hub);
        }
        EXPECT_EQ(After(10), Codes {}) << "never sent again";
        m_hub.orderList.Clear();
        StreamTells("Q0", "2330", 1);
    }

    // A refusal of the service is its own answer: shown, and nothing to look for.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    EXPECT_EQ(m_session.OnEvent(EventPlaceOrderResult, 952, m_hub).errorToShow, 952);
    EXPECT_FALSE(m_session.Checking());
    EXPECT_EQ(Told(m_session), Notices {});
    m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    EXPECT_EQ(Told(m_session), Notices {});
}

TEST_F(OrderRequests, AnOrderWithoutAnOutcomeIsFoundOnTheAccountOnlyAsItsOwn)
{
    // The account holds every client's orders of the member; the ticket (2330, a lot bought at
    // 585.00) went at 10:30:10 and its reply never came.
    struct Order {
        const char* req;
        const char* time;
        int lots { 1 };
        double price { 585 };
    };
    struct Case {
        const char* what;
        std::vector<Order> account;       // its orders as the reading after the failure tells them
        std::set<std::string> told;       // requests the account stream told before the ticket went
        const char* replied;              // a request another reply of this client named, or none
        int answeredAt;                   // second of 10:30 the failure came back
        Notices then;
    };
    const Case cases[] = {
        { "an order like it from before it went, which the screen never read", { { "Q1", "10:30:00" } }, {}, "", 12,
            { { OrderStateUnconfirmed, "" } } },
        { "another client's like order, told before it went", { { "Q1", "10:30:05" } }, { "Q1" }, "", 12,
            { { OrderStateNotPlaced, "" } } },
        { "another client's like order, told before it went, then its own",
            { { "Q1", "10:30:05" }, { "Q2", "10:30:10" } }, { "Q1" }, "", 12, { { OrderStatePlaced, "OQ2" } } },
        { "a reply held 40 s, another's like order before it", { { "Q5", "10:30:05" }, { "Q7", "10:30:11" } }, { "Q5" },
            "", 50, { { OrderStatePlaced, "OQ7" } } },
        { "an order another reply of this client named", { { "Q3", "10:30:09" } }, {}, "Q3", 12,
            { { OrderStateNotPlaced, "" } } },
        { "two like orders made while it was out", { { "Q1", "10:30:10" }, { "Q2", "10:30:11" } }, {}, "", 12,
            { { OrderStateUnconfirmed, "" } } },
        { "a like order at a time the account does not tell", { { "Q2", "" } }, {}, "", 12,
            { { OrderStateUnconfirmed, "" } } },
        { "an order of other lots and one of another price", { { "Q1", "10:30:10", 2 }, { "Q2", "10:30:10", 1, 590 } }, {},
            "", 12, { { OrderStateNotPlaced, "" } } },
        { "its own alone", { { "Q2", "10:30:10" } }, {}, "", 12, { { OrderStatePlaced, "OQ2" } } },
        { "nothing new", {}, {}, "", 12, { { OrderStateNotPlaced, "" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_hub.orderList.Clear();
        m_hub.requestCheckList.Clear();
        if (*c.replied)
            TakeOrder(c.replied);
        OrderSession session;
        TaiwanClock::Freeze(TaiwanMoment(10, 30, 10));
        ASSERT_TRUE(session.Send(m_ticket, m_hub, c.told));
        TaiwanClock::Freeze(TaiwanMoment(10, 30, c.answeredAt));
        session.OnEvent(EventPlaceOrderResult, 9038, m_hub);
        session.Update(0.2f, m_hub);
        for (const Order& order : c.account) {
            StreamTells(order.req, "2330", order.lots, order.time);
            RefPtr<GameCenter::OrderData> added = m_hub.orderList.At(static_cast<size_t>(m_hub.orderList.Count() - 1));
            added->requests.At(0)->px = order.price;
        }
        session.OnEvent(EventAccountStateReady, 0, m_hub);
        Notices told = Told(session);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), (std::pair<int, std::string>(OrderStateChecking, "")));
        told.erase(told.begin());
        EXPECT_EQ(told, c.then);
        Sent();
    }
}

TEST_F(OrderRequests, AnOrderThatCouldNotBeConfirmedKeepsTheAccountReadUntilKnownAndItsLikeBack)
{
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    m_session.OnEvent(EventPlaceOrderResult, 9038, m_hub);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    m_session.OnEvent(EventTransactionsFailed, 9038, m_hub);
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
    m_session.OnEvent(EventPlaceOrderResult, 0, m_hub);
    StreamTells("Q9", "2317", 1);

    // Read again after a second, then after twice as long each time, up to eight seconds.
    for (const float wait : { 1.0f, 2.0f, 4.0f, 8.0f, 8.0f }) {
        SCOPED_TRACE(wait);
        EXPECT_EQ(After(wait - 0.05f), Codes {});
        EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
        m_session.OnEvent(EventTransactionsFailed, 9038, m_hub);
        EXPECT_TRUE(m_session.Unsettled("2330", OrderSide::Buy));
    }
    // A reading that fails on its way (no token) counts as one too.
    EXPECT_EQ(After(8.2f), Codes { "ZQV_O_10" });
    m_hub.accountStateAwaitsToken.Set(true);
    m_session.OnEvent(EventTradeStateTokenReady, 9038, m_hub);
    m_hub.accountStateAwaitsToken.Set(false);
    EXPECT_EQ(After(8.2f), Codes { "ZQV_O_10" });
    m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    EXPECT_FALSE(m_session.Unsettled("2330", OrderSide::Buy));
    EXPECT_EQ(After(20), Codes {}) << "known: no more readings";
    EXPECT_TRUE(m_session.Send(m_ticket, m_hub));
    EXPECT_EQ(Sent(), Codes { "ZQV_O_09" });
    EXPECT_EQ(Told(m_session), Notices {});
}

TEST_F(OrderRequests, OnlyAReadingThatStartsAfterTheOrderTellsWhatBecameOfIt)
{
    m_session.Start();
    After(0.2f);
    m_session.OnEvent(EventPoolListReady, 0, m_hub);
    After(0.2f);
    m_session.OnEvent(EventInventoryReady, 0, m_hub);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    // The order goes while the show's reading runs, and its reply is cut.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    m_session.OnEvent(EventPlaceOrderResult, 9038, m_hub);
    Told(m_session);
    // The state of the reading that started before it proves nothing.
    m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    EXPECT_EQ(Told(m_session), Notices {});
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    StreamTells("Q5", "2330", 1);
    m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    EXPECT_EQ(Told(m_session), (Notices { { OrderStatePlaced, "OQ5" } }));
}

TEST_F(OrderRequests, ATakenOrderTheStreamNeverTellsIsReadFromTheAccountOnce)
{
    // The account stream's subscription was not taken yet when the order went: neither the order
    // nor its fills are told, so the account is read a few seconds on.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    TakeOrder("Q2");
    m_session.OnEvent(EventPlaceOrderResult, 0, m_hub);
    EXPECT_EQ(After(2), Codes {});
    EXPECT_EQ(After(1.1f), Codes { "ZQV_O_10" });
    m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    EXPECT_EQ(After(5), Codes {}) << "read once";
    // A reply without a request id cannot be matched to the stream: the account is read as well.
    ASSERT_TRUE(m_session.Send(m_ticket, m_hub));
    Sent();
    TakeOrder("");
    m_session.OnEvent(EventPlaceOrderResult, 0, m_hub);
    EXPECT_EQ(After(3.1f), Codes { "ZQV_O_10" });
}

TEST_F(OrderRequests, AReadingAskedForDuringTheRefreshFollowsIt)
{
    m_session.Start();
    After(0.2f);
    m_session.Reconcile();
    m_session.Reconcile();
    m_session.OnEvent(EventPoolListReady, 0, m_hub);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_08" });
    m_session.OnEvent(EventInventoryReady, 0, m_hub);
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    // A 401 keeps the refresh open: the state comes again with the next token.
    m_session.OnEvent(EventAccountStateReady, 401, m_hub);
    EXPECT_EQ(After(0.2f), Codes { "auth" });
    EXPECT_TRUE(m_session.Refreshing());
    m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    // Then once more, for the readings asked for meanwhile.
    EXPECT_EQ(After(0.2f), Codes { "ZQV_O_10" });
    m_session.OnEvent(EventAccountStateReady, 0, m_hub);
    EXPECT_EQ(After(1), Codes {});
}

} // namespace
