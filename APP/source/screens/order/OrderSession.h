#pragma once
// The order-entry screen's conversation with the trading services: the refresh chain (pool list,
// holdings, the day's requests, then the account state, each 0.1 s after the previous reply) and the
// one order in flight. An order goes once; while it is in flight nothing else is sent and the account
// stream waits. An order that failed or went unanswered is never sent again: the account is read
// again instead (Reconcile), which also follows a stream that came back after a loss, and a taken
// order the account stream has not told within a few seconds. Main thread.
#include <string>

class GameCenter;
struct OrderTicket;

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
    // Sends the ticket unless an order is in flight; true when it went to the connection.
    bool Send(const OrderTicket& ticket, GameCenter& hub);
    // Whether the chain runs (a countdown or a reply pending).
    bool Refreshing() const { return m_refreshing; }

private:
    // Forgets the trade-state token and asks for a new one.
    static void RenewToken(GameCenter& hub);
    void ChainEnded();
    // Whether the hub's orders hold the request the service returned for the last order.
    bool StreamTold(GameCenter& hub) const;

    float m_poolCountdown { 0 };
    float m_inventoryCountdown { 0 };
    float m_transactionsCountdown { 0 };
    bool m_refreshing { false };
    bool m_reconcileAfter { false };
    bool m_inFlight { false };
    float m_streamCountdown { 0 };
    std::string m_awaitedRequest; // the request id of the last order taken, until the stream tells it
};
