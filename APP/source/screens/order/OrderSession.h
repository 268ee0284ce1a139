#pragma once
// The order-entry screen's conversation with the trading services: the refresh chain (pool list,
// holdings, the day's requests, then the account state, each 0.1 s after the previous reply) and the
// one order in flight. An order goes once; while it is in flight nothing else is sent and the account
// stream waits. An order that failed or went unanswered is never sent again: the account is read
// again instead (Reconcile), which also follows a stream that came back after a loss, and a taken
// order the account stream has not told within a few seconds. An order whose outcome is unknown (no
// reply, or one that could not be read) is looked for on the account read after it: the session
// tells that it checks, then whether the order is there (with its number), not there, or could not
// be told. Main thread.
#include "data/GameCenter.h"
#include "screens/order/OrderTicket.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The texts the session has to tell about an order whose outcome was unknown.
enum OrderStateText : int {
    OrderStateChecking = 1184,
    OrderStatePlaced = 1185,    // with the order's number
    OrderStateNotPlaced = 1186,
    OrderStateUnconfirmed = 1187,
};

class OrderSession {
public:
    // What a data-hub event asks of the screen.
    struct Step {
        bool handled { false };
        bool rebuild { false };   // the account state arrived: rebuild the lists
        int errorToShow { 0 };    // a code for the error box
    };

    // A new show: the chain starts from the pool list; nothing is in flight.
    void Start();
    // Reads the account again from the day's requests: now when the chain is idle, else once it ends.
    void Reconcile();
    // Runs the countdowns down and sends what runs out.
    void Update(float elapsedSeconds, GameCenter& hub);
    Step OnEvent(int id, int error, GameCenter& hub);

    bool InFlight() const { return m_inFlight; }
    // Whether the outcome of the last order is still being looked for on the account.
    bool Checking() const { return m_check != Check::None; }
    // A text to tell (OrderStateText) with its argument.
    struct Notice {
        int text { 0 };
        std::string argument;
    };
    // The texts to tell since the last call, in order.
    std::vector<Notice> TakeNotices();
    // Whether an order that failed with the code may have been taken all the same: no reply came, or
    // none that could be read.
    static bool OutcomeUnknown(int error);
    // Sends the ticket unless an order is in flight or the outcome of the last is being looked for;
    // true when it went to the connection.
    bool Send(const OrderTicket& ticket, GameCenter& hub);
    // Whether the chain runs (a countdown or a reply pending).
    bool Refreshing() const { return m_refreshing; }

private:
    // Forgets the trade-state token and asks for a new one.
    static void RenewToken(GameCenter& hub);
    void ChainEnded();
    // Whether the hub's orders hold the request the service returned for the last order.
    bool StreamTold(GameCenter& hub) const;
    // The order the last ticket made or changed, by a request the hub did not hold when it went; empty
    // when there is none.
    std::string FindSentOrder(GameCenter& hub) const;
    // The ids of every request the hub's orders hold.
    static std::set<std::string> KnownRequests(GameCenter& hub);
    static void ForEachRequest(GameCenter& hub,
        const std::function<void(const GameCenter::OrderData&, const GameCenter::Requests&)>& visit);
    void Tell(int text, std::string argument = {});

    // Looking for an order whose outcome is unknown: waiting for a reading of the account that starts
    // after it, then reading.
    enum class Check { None, Waiting, Reading };

    float m_poolCountdown { 0 };
    float m_inventoryCountdown { 0 };
    float m_transactionsCountdown { 0 };
    bool m_refreshing { false };
    bool m_reconcileAfter { false };
    bool m_inFlight { false };
    float m_streamCountdown { 0 };
    std::string m_awaitedRequest; // the request id of the last order taken, until the stream tells it
    OrderTicket m_sent;
    std::set<std::string> m_requestsBefore; // held by the hub when the last ticket went
    Check m_check { Check::None };
    std::vector<Notice> m_notices;
};
