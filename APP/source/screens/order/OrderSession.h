#pragma once
// The order-entry screen's conversation with the trading services: the refresh chain (pool list,
// holdings, the day's requests, then the account state, each 0.1 s after the previous reply) and the
// one order in flight. The reading is one state (Phase, with the step it is at) that every event
// moves by one table (see Cue): a step of any reading that fails (a refused, cut or silent reply, a
// success without the list it answers, a token that did not come) is tried again after a pause,
// 1 s doubling up to a bound, until the account is read; that it could not be read stands (Unread)
// from the failure until a reading's state comes, and the reading stays open (Refreshing)
// meanwhile. The service's market day is told by its day's
// requests (ZQV_O_10), which are the requests of its day and of no other: when the screen's day
// turns, an answer that still holds a request of the day before is the service still in the day
// before (OldDay), whose holdings and fills go together, and the whole account is read again at a
// long pause until it has turned; a request gone from the day's requests is the service's turn (also
// one before the screen's), and the holdings are read again once its turn is known to have come
// before them. An order goes once; while it is in flight nothing else is sent and the account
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
        bool orders { false };    // an order was taken: list it from its answer
        int errorToShow { 0 };    // a code for the error box
    };

    OrderSession();

    // A new show: the chain starts from the pool list; nothing is in flight. `marketDay`
    // ("YYYYMMDD"), when given, is the screen's market day (a turn of it, OldDay). The show's reading is its
    // own: a reply to a request of an earlier show (of this session or of another) is never taken
    // for one of its steps.
    void Start(const std::string& marketDay = {});
    // Reads the account again from the day's requests: now when the chain is idle, else once it ends.
    void Reconcile();
    // Reads the whole account again from the pool list (a new market day's holdings when `marketDay`
    // turns the screen's day): now when the chain is idle, at its next try while a failed step waits, else once
    // it ends.
    void ReadAll(const std::string& marketDay = {});
    // Takes the requests of the hub's orders (the account stream's too) for the day's requests
    // known, before a turn of the screen's day forgets them: a day whose only requests the stream
    // told is told by them too.
    void NoteDayRequests(GameCenter& hub);
    // Runs the countdowns down and sends what runs out.
    void Update(float elapsedSeconds, GameCenter& hub);
    // A data-hub event with the tag its reply carries (the message's text): the chain takes only
    // the replies of the show's own reading, an order's outcome only from an order of this session.
    Step OnEvent(int id, int error, GameCenter& hub, const std::string& tag);
    // The tag of the show's reading, which its requests carry and their replies bring back.
    const std::string& ReadingTag() const { return m_readingTag; }
    // The tag of the session's orders.
    std::string OrderTag() const { return m_owner + "order"; }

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
    // The reading's state. Idle: none yet; Asking: its step's ask goes after the chain's 0.1 s, or
    // went and its reply is awaited (for the day's requests, also the state the hub asks after
    // them); Retrying: the step failed and is asked again after its pause; AwaitingToken: the state
    // was refused (401) and a new token is asked, on which the hub asks the state again; Done: a
    // state came.
    enum class Phase { Idle, Asking, Retrying, AwaitingToken, Done };
    // The steps of the chain, where a failed one is tried again.
    enum class Stage { Pool, Inventory, Transactions };
    Phase ReadingPhase() const { return m_phase; }
    Stage ReadingStage() const { return m_stage; }
    // Whether the chain runs (a countdown or a reply pending, or a failed step waiting to be tried
    // again).
    bool Refreshing() const { return m_phase == Phase::Asking || m_phase == Phase::Retrying || m_phase == Phase::AwaitingToken; }
    // Whether the account could not be read: a step of a reading failed (not a holdings' day still
    // the one before) and no state has come since. The screen shows it in its account area while it
    // lasts, once for the outage whatever the tries; the notices of an order's own outcome stay as
    // they are.
    bool Unread() const { return m_unread; }
    // Whether a whole reading has emptied the hub's holdings and not read the account's state since:
    // the holdings are not the account's meanwhile.
    bool ReadingHoldings() const { return m_readingHoldings; }
    // How many readings of the day's requests went since the first show: a reading's state tells
    // the account as it stood when its requests were asked for.
    int ReadingsStarted() const { return m_readingsStarted; }
    // Whether the holdings and orders shown may be of the service's day before: it still answers
    // the day before's requests after the screen's day turned, or its turn came after the holdings
    // in hand were asked (they are asked again at once). The screen says so while it lasts.
    bool OldDay() const { return m_oldDay; }
    // The new orders of this show that the service took (its answer named the request) and that
    // the hub's orders do not hold yet: listed from their own answers, so that a trader never
    // sees an order placed missing from the list (and enters it again) while the account is slow
    // to read. Each goes once the hub's orders hold its request (a reading's state or the account
    // stream told it), or a reading asked after it has come without it.
    std::vector<OrderTicket> UntoldOrders(GameCenter& hub) const;
    // Whether the hub's orders hold the request.
    static bool OrdersHold(GameCenter& hub, const std::string& request);

private:
    // A reading of the account wanted after an event: waiting for one to start after it, then
    // waiting for that one to end.
    enum class Reading { Waiting, Started };
    // What moves the reading (Move's table). The first two want a reading; Due is the countdown
    // of the phase run out; the rest are the outcomes of the step's ask as the hub's replies tell
    // them (of the step the reading is at, and of its own show).
    enum class Cue {
        ReadAll,        // the whole account (a show, a day's turn, the service still in the day before)
        Reconcile,      // the day's requests and the state (after an order, the periodic reading)
        Due,
        NotSent,        // the hub could not send the step's ask
        Answered,       // the pool list's or the holdings' list came
        Failed,         // refused (a status or a result code), cut, silent past its time-out, a 200 without its list
        LoggedInElsewhere, // 912: failed, and the trade-state token renewed
        Unauthorised,   // the state 401
        TokenCame,
        TokenFailed,    // the token ask failed or came without a token
        StateCame,
    };
    // What the reading wants once the one running ends.
    enum class Then { Nothing, Reconcile, ReadAll };
    // A new order the service took, until the account tells it.
    struct Taken {
        OrderTicket ticket;
        std::string request;
        int readings { 0 }; // the readings of the day's requests started when it was taken
    };
    // A request that went without a known outcome, until a reading of the account after it has come.
    struct Unknown {
        SentOrder sent;
        Reading reading { Reading::Waiting };
        bool told { false }; // what the first reading after it said (or that it failed) is told
    };

    // Forgets the trade-state token and asks for a new one.
    void RenewToken(GameCenter& hub) const;
    // The one table of the reading: the move of every cue in every phase (the hub for the cues of
    // an ask and its outcomes; none for those that want a reading).
    void Move(Cue cue, GameCenter* hub);
    // Asks the step now (its countdown ran out).
    void Ask(GameCenter& hub);
    // The step's ask after the chain's pause.
    void AskAfterPause(Stage stage);
    void StartReading();
    // The screen's market day ("YYYYMMDD"; empty: unchanged).
    void TurnDay(const std::string& marketDay);
    // Follows the service's day by the day's requests of a reading whose state came.
    void FollowServiceDay(GameCenter& hub);
    void ChainEnded();
    // The step failed: what waited for the reading is told, the account stands unread until a state
    // comes, and the step is tried again after a pause.
    void StepFailed();
    void TryAgain();
    // Whether the event is the reply the reading awaits: of its step, and the step's ask went.
    bool AwaitsReplyOf(Stage stage) const;
    void StateRead(GameCenter& hub);
    // Whether the hub's orders hold the request the service returned for the last order.
    bool StreamTold(GameCenter& hub) const;
    void Tell(int text, std::string argument = {});
    // Tells what the account read after it says of the request.
    void TellOutcome(const OrderTicket& ticket, const SentOrderOutcome& outcome);

    // "reading<number>/": this session's part of every tag, unique in the run.
    std::string m_owner;
    int m_shows { 0 };
    std::string m_readingTag;
    Phase m_phase { Phase::Idle };
    Stage m_stage { Stage::Pool }; // the step asked, or to ask, or to try again
    float m_countdown { 0 };       // Asking: till the step's ask goes; Retrying: till its next try
    Then m_then { Then::Nothing };
    bool m_inFlight { false };
    float m_streamCountdown { 0 };
    std::string m_awaitedRequest; // the request id of the last order taken, until the stream tells it
    SentOrder m_sent; // the order in flight, or the last one
    std::vector<Unknown> m_unknown;
    std::vector<Taken> m_taken;
    float m_retryDelay { 0 };
    bool m_unread { false }; // a step failed since the last state read
    bool m_readingHoldings { false };
    std::string m_day; // the screen's market day
    std::set<std::string> m_dayRequests; // the ids of the day's requests last read
    std::set<std::string> m_dayBefore;   // after the screen's day turned: those of the day before, until the service's turns
    bool m_turnSeen { false };           // the service turned before the screen's day did
    float m_sinceTurnSeen { 0 };         // seconds since then
    bool m_turnPending { false };        // a turn whose new day's holdings are not read yet
    bool m_newDaySeen { false };         // a new day's requests came during that turn
    bool m_holdingsOfNewDay { false };   // the holdings in hand were asked after they came
    bool m_oldDay { false };
    float m_oldDayCountdown { 0 };       // the next whole reading while the service is in the day before
    bool m_tokenRenewed { false }; // the state was refused (401) and a new token asked since the last state
    int m_readingsStarted { 0 };
    std::vector<Notice> m_notices;
};
