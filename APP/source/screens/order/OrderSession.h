#pragma once
// The order-entry screen's conversation with the trading services: the refresh chain (pool list,
// holdings, the day's requests, then the account state, each 0.1 s after the previous reply) and the
// one order in flight. An order goes once; while it is in flight nothing else is sent and the account
// stream waits. An order that failed or went unanswered is never sent again: the account is read
// again instead (Reconcile), which also follows a stream that came back after a loss, and a taken
// order the account stream has not told within a few seconds.
//
// An order whose outcome is unknown (no reply, or one that could not be read) is looked for on the
// account read after it (SentOrder): the session tells that it checks, then what the account says.
// Only a reply naming its request proves an order placed, so a new order is told not placed when
// nothing like it is new on the account, and otherwise could not be confirmed, with the orders like
// it to check; a change or a cancel is told by the state of its order. Until a reading of the account
// after it has come, the request may stand unseen: the account is read again and again, at growing
// intervals up to a bound, and meanwhile only what could repeat it waits: a new order of that stock
// and side after a new order, a change or cancel of that order after a change or cancel of it. Every
// other order, change and cancel goes at once, whatever reading is out. An order the service refuses
// because the member logged in elsewhere is told so. Main thread.
#include "data/GameCenter.h"
#include "screens/order/OrderTicket.h"
#include "screens/order/SentOrder.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// The texts the session has to tell about an order whose outcome was unknown, or that was refused.
enum OrderStateText : int {
    OrderStateChecking = 1184,
    OrderStateNotPlaced = 1186,
    OrderStateUnconfirmed = 1187,
    OrderStateUnconfirmedLike = 1191, // with the numbers of the orders like it
    CancelStateDone = 1192,           // with the order's number, as are the five after it
    CancelStateNotDone = 1193,
    CancelStateUnconfirmed = 1194,
    ChangeStateDone = 1195,
    ChangeStateNotDone = 1196,
    ChangeStateUnconfirmed = 1197,
    OrderRefusedLoggedInElsewhere = 1198,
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
    // Reads the whole account again from the pool list (a new market day's holdings): now when the
    // chain is idle, else once it ends.
    void ReadAll();
    // Runs the countdowns down and sends what runs out.
    void Update(float elapsedSeconds, GameCenter& hub);
    Step OnEvent(int id, int error, GameCenter& hub);

    bool InFlight() const { return m_inFlight; }
    // Whether the outcome of a request without a reply is still being looked for on the account
    // (nothing told of it yet).
    bool Checking() const;
    // Whether a new order of the stock and side went without a known outcome and no reading of the
    // account has come since: it may stand unseen, so no other new order goes for them until one has.
    bool Unsettled(const std::string& symbol, OrderSide side) const;
    // Whether the ticket waits for such a reading: a new order of an unsettled stock and side, or a
    // change or cancel of an order whose own change or cancel went without a known outcome. A change
    // or cancel of any other order never does.
    bool Holds(const OrderTicket& ticket) const;
    // Why the ticket may not be sent now (OrderCheckText), in words of its kind, or 0: an order is out,
    // or the ticket is held.
    int Refusal(const OrderTicket& ticket) const;
    // A text to tell (OrderStateText) with its argument.
    struct Notice {
        // The text as the message box shows it (HTML): the argument, order numbers the service
        // gave, escaped.
        std::string Html() const;

        int text { 0 };
        std::string argument;
    };
    // The texts to tell since the last call, in order.
    std::vector<Notice> TakeNotices();
    // Whether an order that failed with the code may have been taken all the same: no reply came, or
    // none that could be read.
    static bool OutcomeUnknown(int error);
    // Sends the ticket unless an order is in flight or it is held (Holds); true when it went to the
    // connection. `told` names the
    // requests the screen heard of besides the hub's (the account stream's).
    bool Send(const OrderTicket& ticket, GameCenter& hub, const std::set<std::string>& told = {});
    // Whether the chain runs (a countdown or a reply pending).
    bool Refreshing() const { return m_refreshing; }

private:
    // A reading of the account wanted after an event: waiting for one to start after it, then
    // waiting for that one to end.
    enum class Reading { Waiting, Started };
    // A request that went without a known outcome, until a reading of the account after it has come.
    struct Unknown {
        SentOrder sent;
        Reading reading { Reading::Waiting };
        bool told { false }; // what the first reading after it said (or that it failed) is told
    };

    // Forgets the trade-state token and asks for a new one.
    static void RenewToken(GameCenter& hub);
    void StartReading();
    void ChainEnded();
    void StateRead(GameCenter& hub);
    // Whether the hub's orders hold the request the service returned for the last order.
    bool StreamTold(GameCenter& hub) const;
    void Tell(int text, std::string argument = {});
    // Tells what the account read after it says of the request.
    void TellOutcome(const OrderTicket& ticket, const SentOrderOutcome& outcome);

    float m_poolCountdown { 0 };
    float m_inventoryCountdown { 0 };
    float m_transactionsCountdown { 0 };
    bool m_refreshing { false };
    bool m_reconcileAfter { false };
    bool m_readAllAfter { false };
    bool m_inFlight { false };
    float m_streamCountdown { 0 };
    std::string m_awaitedRequest; // the request id of the last order taken, until the stream tells it
    SentOrder m_sent; // the order in flight, or the last one
    std::vector<Unknown> m_unknown;
    float m_settleCountdown { 0 };  // the next reading after one that failed
    float m_settleDelay { 0 };
    std::vector<Notice> m_notices;
};
