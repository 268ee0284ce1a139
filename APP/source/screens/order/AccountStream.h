#pragma once
// The order-entry screen's account-stream queue: every message of "/topic/account.<account>" in
// arrival order, consumed into the data hub's orders and holdings while no order of the screen is in
// flight. "RN" opens an order, "RR" and "RC" add a change or cancel of it, "RF" adds a fill once per
// order and "seq" and moves the holding. Success is "err" "00" or no "err". Every message of the
// topic is the account's, whichever client's request it answers (this one's, another's of the
// member, or one whose reply never came), as the account state is: the list shows them all.
//
// Nothing is lost to the order of arrival or to a refresh: a fill or change for an order not known
// yet waits until its order is; every message taken is kept until a reading asked after it has come
// and told again after each account state (Replay), which rebuilds the orders, so a message the
// state does not know yet stays counted once. A change the state told without what it changed is completed from its message; one
// no message tells asks for the account to be read again, once. A fill without a number or of no lots
// or more shares than a holding counts, or a message that cannot be placed asks for the account to be
// read again (reconcile). Messages are never printed.
//
// The messages kept belong to one account and one market day: another account or a later day (the
// screen left open over night or a weekend) forgets them, so that nothing of an earlier day is
// placed again. Main thread only.
#include <deque>
#include <set>
#include <string>
#include <vector>

class GameCenter;

class AccountStream {
public:
    struct Outcome {
        Outcome& operator|=(const Outcome& other);

        bool orders { false };    // the order list changed
        bool positions { false }; // the holdings changed
        bool reconcile { false }; // the account should be read again (transactions, account state)
    };

    void Push(std::string text) { m_queue.push_back(std::move(text)); }
    bool Empty() const { return m_queue.empty(); }
    std::size_t Size() const { return m_queue.size(); }
    // Forgets the queue and the day's messages, and whose they are (a new show of the screen).
    void Clear();
    // The account and the market day ("YYYYMMDD") of the messages from now on. Another account or
    // another day than those of the messages kept forgets the queue and every message kept (Clear)
    // and answers true; the first call after a Clear only records them.
    bool KeepFor(const std::string& account, const std::string& marketDay);

    // Consumes the whole queue, first to last.
    Outcome Process(GameCenter& hub);
    // A reading of the account asked for its requests now: its state will tell every message
    // taken so far.
    void ReadingStarts() { m_readingMark = m_taken.size(); }
    // Tells the day's messages again after the hub rebuilt its orders from an account state, but
    // for those taken before the state's reading started: the state told them already, and what it
    // does not hold of them (a message of a day before, late at the turn) is not the account's.
    Outcome Replay(GameCenter& hub);
    // The request ids of every message consumed, this client's or another's.
    const std::set<std::string>& ToldRequests() const { return m_told; }

private:
    enum class Effect { None, Orders, Positions, Waits, Unknown };

    Effect Apply(GameCenter& hub, const std::string& text);
    // Retries the messages that wait for their order.
    Outcome RetryWaiting(GameCenter& hub);
    static Outcome OutcomeOf(Effect effect);
    // Whether a change that neither the day's requests nor a message told is on the hub's orders
    // and the account has not been read again for it yet.
    bool ReadAgainForIncomplete(GameCenter& hub);

    std::deque<std::string> m_queue;
    std::vector<std::string> m_taken;   // placed in the hub, in order
    std::size_t m_readingMark { 0 };    // those of m_taken before the last reading started
    std::vector<std::string> m_waiting; // for an order not known yet
    std::set<std::string> m_told;
    std::set<std::string> m_readAgainFor; // incomplete requests the account was read again for
    std::string m_account;
    std::string m_marketDay;
};
