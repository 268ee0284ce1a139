#include "screens/order/OrderSession.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderChecks.h"
#include "screens/order/OrderRequestWalk.h"
#include "screens/order/OrderTicket.h"
#include "shell/Countdown.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace {

constexpr float kChainStep = 0.1f;
// A step of a reading that failed is tried again after a second, then after twice as long each
// time, up to a bound: a short one while an order may stand unseen, else a longer one, so that an
// outage of the account service is not asked without pause.
constexpr float kFirstRetryDelay = 1.0f;
constexpr float kLongestRetryDelayWhileUnsettled = 8.0f;
constexpr float kLongestRetryDelay = 30.0f;
// How long a service still in the day before is left before the whole account is read again: its
// clock may turn the day seconds or minutes after the screen's.
constexpr float kOldDayPause = 30.0f;
// How long before the screen's turn a turn of the service's is taken for the same one: its clock is
// ahead by seconds or minutes, never hours (a request gone at another time, say after a reply
// without the day's requests, is no turn of the day ahead).
constexpr float kServiceAheadAtMost = 15 * 60.0f;
// How long the account stream may leave a taken order untold before the account is read instead: a
// subscription the service had not taken yet when the order went never hears of it.
constexpr float kStreamGrace = 3.0f;
// The trading service's code for a session that was ended elsewhere.
constexpr int kLoggedInElsewhere = 912;
constexpr int kUnauthorised = 401;
// The program's own codes for a request that failed on its way start here; HTTP statuses lie between.
constexpr int kFirstClientCode = 9000;
constexpr int kFirstHttpError = 400;
constexpr int kLastHttpError = 600;

std::atomic<int> g_sessions { 0 };

} // namespace

OrderSession::OrderSession()
    : m_owner("reading" + std::to_string(++g_sessions) + "/")
    , m_readingTag(m_owner + "0")
{
}

void OrderSession::Start(const std::string& marketDay)
{
    // Whatever the last show asked is still on its way: its replies carry the old tag.
    m_readingTag = m_owner + std::to_string(++m_shows);
    m_retryDelay = 0;
    m_unread = false;
    m_readingHoldings = true;
    TurnDay(marketDay);
    m_then = Then::Nothing;
    m_inFlight = false;
    m_streamCountdown = 0;
    m_awaitedRequest.clear();
    // A new show tells nothing of what went before it; what may stand unseen still waits for a
    // reading.
    for (Unknown& unknown : m_unknown)
        unknown.told = true;
    // The list of the new show is the account's as its reading tells it.
    m_taken.clear();
    m_notices.clear();
    // The show's reading starts afresh from the pool list, whatever state the last show's was in;
    // it is a reading after every order that went before it.
    m_tokenRenewed = false;
    AskAfterPause(Stage::Pool);
    StartReading();
}

void OrderSession::Reconcile()
{
    Move(Cue::Reconcile, nullptr);
}

void OrderSession::ReadAll(const std::string& marketDay)
{
    TurnDay(marketDay);
    Move(Cue::ReadAll, nullptr);
}

void OrderSession::TurnDay(const std::string& marketDay)
{
    if (marketDay.empty() || marketDay == m_day)
        return;
    const bool turned = !m_day.empty();
    m_day = marketDay;
    if (!turned)
        return;
    // The screen's day turned. The service's turns by its own clock: when it was seen to turn
    // already (its clock ahead), the holdings read since are the new day's; otherwise the day
    // before's requests tell its answers of the day before until they are gone.
    if (std::exchange(m_turnSeen, false) && m_sinceTurnSeen < kServiceAheadAtMost) {
        m_dayBefore.clear();
        return;
    }
    m_dayBefore = m_dayRequests;
    m_turnPending = true;
    m_newDaySeen = false;
    m_holdingsOfNewDay = false;
}

void OrderSession::NoteDayRequests(GameCenter& hub)
{
    ForEachOrderRequest(hub, [&](const GameCenter::Requests& request) {
        if (!request.req.empty())
            m_dayRequests.insert(request.req);
    });
}

void OrderSession::FollowServiceDay(GameCenter& hub)
{
    std::set<std::string> requests;
    {
        CS_AutoLock guard(hub.requestList.lock);
        for (const RefPtr<GameCenter::Requests>& row : hub.requestList.records) {
            if (row && !row->req.empty())
                requests.insert(row->req);
        }
    }
    const bool dayBefore = std::any_of(m_dayBefore.begin(), m_dayBefore.end(), [&](const std::string& req) { return requests.contains(req); });
    // A request never leaves the day's requests within the day: one gone is the service's turn.
    const bool gone = std::any_of(m_dayRequests.begin(), m_dayRequests.end(), [&](const std::string& req) { return !requests.contains(req); });
    m_dayRequests = std::move(requests);
    if (dayBefore) {
        // Still the day before: its holdings and its fills go together, and are read again later.
        m_oldDay = true;
        if (m_oldDayCountdown <= 0)
            m_oldDayCountdown = kOldDayPause;
        return;
    }
    m_dayBefore.clear();
    m_oldDayCountdown = 0;
    if (gone && !m_turnPending) {
        // The service turned before the screen did (its clock ahead): the holdings in hand are of
        // the day before.
        m_turnSeen = true;
        m_sinceTurnSeen = 0;
        m_turnPending = true;
        m_newDaySeen = false;
        m_holdingsOfNewDay = false;
    }
    if (!m_turnPending) {
        m_oldDay = false;
        return;
    }
    if (m_newDaySeen && m_holdingsOfNewDay) {
        m_turnPending = false;
        m_oldDay = false;
        return;
    }
    // The service's day turned before these requests; the holdings may have been asked before it
    // did: they are asked again at once.
    m_newDaySeen = true;
    m_oldDay = true;
    m_then = Then::ReadAll;
}

void OrderSession::StartReading()
{
    // Only a reading that starts after the unanswered request can tell whether it was taken.
    for (Unknown& unknown : m_unknown) {
        if (unknown.reading == Reading::Waiting)
            unknown.reading = Reading::Started;
    }
}

bool OrderSession::Checking() const
{
    return std::any_of(m_unknown.begin(), m_unknown.end(), [](const Unknown& unknown) { return !unknown.told; });
}

bool OrderSession::Unsettled(const std::string& symbol, OrderSide side) const
{
    return std::any_of(m_unknown.begin(), m_unknown.end(), [&](const Unknown& unknown) {
        const OrderTicket& sent = unknown.sent.ticket;
        return sent.fn == "N" && sent.symbol == symbol && sent.side == side;
    });
}

bool OrderSession::Holds(const OrderTicket& ticket) const
{
    // A new order may repeat a new one that stands unseen; a change or cancel may repeat one of its
    // own order. Neither repeats anything else.
    if (ticket.fn == "N")
        return Unsettled(ticket.symbol, ticket.side);
    return !ticket.oid.empty() && std::any_of(m_unknown.begin(), m_unknown.end(), [&](const Unknown& unknown) {
        return unknown.sent.ticket.fn != "N" && unknown.sent.ticket.oid == ticket.oid;
    });
}

int OrderSession::Refusal(const OrderTicket& ticket) const
{
    const bool cancel = ticket.fn == "C";
    const bool change = ticket.fn == "R";
    if (m_inFlight)
        return cancel ? CancelAwaitsReply : (change ? ChangeAwaitsReply : OrderAwaitsReply);
    if (!Holds(ticket))
        return 0;
    return cancel ? CancelAwaitsOutcome : (change ? ChangeAwaitsOutcome : OrderAwaitsAccount);
}

void OrderSession::Update(float elapsedSeconds, GameCenter& hub)
{
    if (m_streamCountdown > 0 && StreamTold(hub))
        m_streamCountdown = 0;
    if (RunsOut(m_streamCountdown, elapsedSeconds))
        Reconcile();
    if (m_phase == Phase::Retrying && RunsOut(m_countdown, elapsedSeconds))
        Move(Cue::Due, &hub);
    if (RunsOut(m_oldDayCountdown, elapsedSeconds))
        ReadAll();
    m_sinceTurnSeen += elapsedSeconds;
    // The chain's pause runs in the frame a try or a wanted reading set it, as a step's own does.
    if (m_phase == Phase::Asking && RunsOut(m_countdown, elapsedSeconds))
        Move(Cue::Due, &hub);
}

void OrderSession::AskAfterPause(Stage stage)
{
    m_phase = Phase::Asking;
    m_stage = stage;
    m_countdown = kChainStep;
}

void OrderSession::Ask(GameCenter& hub)
{
    m_countdown = 0;
    bool sent = false;
    switch (m_stage) {
    case Stage::Pool:
        m_readingHoldings = true;
        sent = hub.RequestPoolList(false, m_readingTag);
        break;
    case Stage::Inventory:
        m_holdingsOfNewDay = m_newDaySeen;
        sent = hub.RequestInventory(false, m_readingTag);
        break;
    case Stage::Transactions:
        sent = hub.RequestTransactions(false, m_readingTag);
        if (sent)
            ++m_readingsStarted;
        break;
    }
    if (!sent)
        Move(Cue::NotSent, &hub);
}

bool OrderSession::AwaitsReplyOf(Stage stage) const
{
    return (m_phase == Phase::Asking && m_countdown <= 0 && m_stage == stage)
        || (m_phase == Phase::AwaitingToken && stage == Stage::Transactions);
}

void OrderSession::Move(Cue cue, GameCenter* hub)
{
    switch (cue) {
    case Cue::ReadAll:
        switch (m_phase) {
        case Phase::Idle:
        case Phase::Done:
            AskAfterPause(Stage::Pool);
            StartReading();
            break;
        case Phase::Retrying:
            m_stage = Stage::Pool; // the next try starts from the pool list
            break;
        case Phase::Asking:
        case Phase::AwaitingToken:
            m_then = Then::ReadAll;
            break;
        }
        return;
    case Cue::Reconcile:
        switch (m_phase) {
        case Phase::Idle:
        case Phase::Done:
            AskAfterPause(Stage::Transactions);
            StartReading();
            break;
        case Phase::Retrying:
            break; // the next try is a reading after it
        case Phase::Asking:
        case Phase::AwaitingToken:
            if (m_then == Then::Nothing)
                m_then = Then::Reconcile;
            break;
        }
        return;
    case Cue::Due:
        if (m_phase == Phase::Retrying)
            TryAgain();
        else if (m_phase == Phase::Asking && hub)
            Ask(*hub);
        return;
    case Cue::NotSent:
    case Cue::Failed:
        if (m_phase == Phase::Asking || m_phase == Phase::AwaitingToken)
            StepFailed();
        return;
    case Cue::LoggedInElsewhere:
        if (m_phase == Phase::Asking && hub) {
            RenewToken(*hub);
            StepFailed();
        }
        return;
    case Cue::Answered:
        if (m_phase == Phase::Asking)
            AskAfterPause(m_stage == Stage::Pool ? Stage::Inventory : Stage::Transactions);
        return;
    case Cue::Unauthorised:
        if (m_phase == Phase::Asking && !std::exchange(m_tokenRenewed, true) && hub) {
            // A token that ran out: the hub asks again for the state when the new token comes.
            m_phase = Phase::AwaitingToken;
            RenewToken(*hub);
        } else if ((m_phase == Phase::Asking || m_phase == Phase::AwaitingToken) && hub) {
            // Refused again with a new token: the step is tried again after its pause, its state
            // with a token asked then.
            hub->accountStateAwaitsToken.Set(std::nullopt);
            hub->ClearTradeStateToken();
            StepFailed();
        }
        return;
    case Cue::TokenCame:
        // The hub sends the state that waited for it.
        if (m_phase == Phase::AwaitingToken) {
            m_phase = Phase::Asking;
            m_countdown = 0;
        }
        return;
    case Cue::TokenFailed:
        // While asking, the hub tells the state that waited for the token that it failed.
        if (m_phase == Phase::AwaitingToken)
            StepFailed();
        return;
    case Cue::StateCame:
        m_tokenRenewed = false;
        m_retryDelay = 0;
        m_unread = false;
        ChainEnded();
        return;
    }
}

void OrderSession::StepFailed()
{
    // The reading after an unanswered request came to no state: nothing can be told of it yet, and
    // it may stand unseen until the next try reads the account.
    bool unsettled = false;
    for (Unknown& unknown : m_unknown) {
        if (unknown.reading == Reading::Started) {
            if (!std::exchange(unknown.told, true))
                TellOutcome(unknown.sent.ticket, SentOrderOutcome {});
            unknown.reading = Reading::Waiting;
        }
        unsettled = unsettled || unknown.reading == Reading::Waiting;
    }
    // The outage stands until a reading's state comes: the screen says so in its own place, never
    // as a notice to dismiss.
    m_unread = true;
    const float longest = unsettled ? kLongestRetryDelayWhileUnsettled : kLongestRetryDelay;
    m_retryDelay = m_retryDelay > 0 ? std::min(m_retryDelay * 2, longest) : kFirstRetryDelay;
    // A whole reading wanted meanwhile is the next try's.
    if (std::exchange(m_then, Then::Nothing) == Then::ReadAll)
        m_stage = Stage::Pool;
    m_phase = Phase::Retrying;
    m_countdown = m_retryDelay;
}

void OrderSession::TryAgain()
{
    // The try is a reading after everything that went before it.
    if (std::exchange(m_then, Then::Nothing) == Then::ReadAll)
        m_stage = Stage::Pool;
    StartReading();
    AskAfterPause(m_stage);
}

bool OrderSession::OrdersHold(GameCenter& hub, const std::string& request)
{
    if (request.empty())
        return false;
    for (int i = 0, n = hub.orderList.Count(); i < n; ++i) {
        const RefPtr<GameCenter::OrderData> order = hub.orderList.At(static_cast<size_t>(i));
        if (order && order->HasRequest(request))
            return true;
    }
    return false;
}

bool OrderSession::StreamTold(GameCenter& hub) const
{
    return OrdersHold(hub, m_awaitedRequest);
}

std::vector<OrderTicket> OrderSession::UntoldOrders(GameCenter& hub) const
{
    std::vector<OrderTicket> untold;
    for (const Taken& taken : m_taken) {
        if (!OrdersHold(hub, taken.request))
            untold.push_back(taken.ticket);
    }
    return untold;
}

void OrderSession::Tell(int text, std::string argument)
{
    m_notices.push_back({ text, std::move(argument) });
}

std::string OrderSession::Notice::Html() const
{
    return GetString(text, HtmlEscaped(argument));
}

std::vector<OrderSession::Notice> OrderSession::TakeNotices()
{
    return std::exchange(m_notices, {});
}

bool OrderSession::OutcomeUnknown(int error)
{
    // Codes of this program (no connection, no reply, a reply that could not be read) and HTTP
    // statuses, as against the service's own result codes, which it answers without taking the order.
    return error >= kFirstClientCode || (error >= kFirstHttpError && error < kLastHttpError);
}

void OrderSession::ChainEnded()
{
    m_phase = Phase::Done;
    m_countdown = 0;
    m_readingHoldings = false;
    switch (std::exchange(m_then, Then::Nothing)) {
    case Then::ReadAll: // the whole reading also reads the account again
        ReadAll();
        break;
    case Then::Reconcile:
        Reconcile();
        break;
    case Then::Nothing:
        break;
    }
}

void OrderSession::StateRead(GameCenter& hub)
{
    const auto read = [](const Unknown& unknown) { return unknown.reading == Reading::Started; };
    if (std::none_of(m_unknown.begin(), m_unknown.end(), read))
        return;
    for (Unknown& unknown : m_unknown) {
        if (read(unknown) && !std::exchange(unknown.told, true))
            TellOutcome(unknown.sent.ticket, FindSentOrder(unknown.sent, hub));
    }
    std::erase_if(m_unknown, read);
}

void OrderSession::TellOutcome(const OrderTicket& ticket, const SentOrderOutcome& outcome)
{
    std::string orders;
    for (const std::string& oid : outcome.orders)
        orders += (orders.empty() ? "" : "、") + oid;
    const std::string& fn = ticket.fn;
    if (fn == "N") {
        if (outcome.kind == SentOrderOutcome::NotDone)
            Tell(OrderStateNotPlaced);
        else
            Tell(orders.empty() ? OrderStateUnconfirmed : OrderStateUnconfirmedLike, orders);
        return;
    }
    // A change or a cancel names its order, also when the account could not be read.
    if (orders.empty())
        orders = ticket.oid;
    const bool cancel = fn == "C";
    switch (outcome.kind) {
    case SentOrderOutcome::Done:
        Tell(cancel ? CancelStateDone : ChangeStateDone, orders);
        break;
    case SentOrderOutcome::NotDone:
        Tell(cancel ? CancelStateNotDone : ChangeStateNotDone, orders);
        break;
    case SentOrderOutcome::Unconfirmed:
        Tell(cancel ? CancelStateUnconfirmed : ChangeStateUnconfirmed, orders);
        break;
    }
}

OrderSession::Step OrderSession::OnEvent(int id, int error, GameCenter& hub, const std::string& tag)
{
    Step step;
    step.handled = true;
    const bool order = id == EventPlaceOrderResult;
    // A reply of another show's reading (still on its way when that show ended), or of another
    // session's order, is not this one's.
    if (order ? !tag.starts_with(m_owner) : tag != m_readingTag) {
        step.handled = false;
        return step;
    }
    switch (id) {
    case EventPoolListReady:
    case EventInventoryReady:
        if (!AwaitsReplyOf(id == EventPoolListReady ? Stage::Pool : Stage::Inventory))
            break; // not the step's
        Move(error == 0 ? Cue::Answered : (error == kLoggedInElsewhere ? Cue::LoggedInElsewhere : Cue::Failed), &hub);
        break;
    case EventTransactionsFailed:
        if (AwaitsReplyOf(Stage::Transactions))
            Move(Cue::Failed, &hub);
        break;
    case EventTradeStateTokenReady:
        if (AwaitsReplyOf(Stage::Transactions))
            Move(error == 0 ? Cue::TokenCame : Cue::TokenFailed, &hub);
        break;
    case EventAccountStateReady:
        if (error == 0) {
            // The account as it stands, whenever it comes in the show.
            step.rebuild = true;
            // A reading asked after a taken order tells it, or the account does not hold it.
            std::erase_if(m_taken, [&](const Taken& taken) {
                return taken.readings < m_readingsStarted || OrdersHold(hub, taken.request);
            });
            StateRead(hub);
            FollowServiceDay(hub);
            Move(Cue::StateCame, &hub);
        } else if (AwaitsReplyOf(Stage::Transactions)) {
            Move(error == kUnauthorised ? Cue::Unauthorised : Cue::Failed, &hub);
        }
        break;
    case EventPlaceOrderResult:
        m_inFlight = false;
        if (error == 0) {
            const int checks = hub.requestCheckList.Count();
            const RefPtr<GameCenter::RequestCheck> check = checks > 0 ? hub.requestCheckList.At(static_cast<size_t>(checks - 1)) : RefPtr<GameCenter::RequestCheck>();
            m_awaitedRequest = check ? check->req : std::string();
            m_streamCountdown = kStreamGrace;
            if (m_sent.ticket.fn == "N" && !m_awaitedRequest.empty()) {
                m_taken.push_back({ m_sent.ticket, m_awaitedRequest, m_readingsStarted });
                step.orders = true;
            }
            break;
        }
        if (error == kLoggedInElsewhere) {
            // Said where the order was confirmed, not only in the main window.
            RenewToken(hub);
            Tell(OrderRefusedLoggedInElsewhere);
        } else if (OutcomeUnknown(error)) {
            // The service may have taken it all the same: the account says, never a second order,
            // soon also while a failed reading waits to be tried again.
            m_unknown.push_back({ m_sent });
            if (m_phase == Phase::Retrying && m_countdown > kFirstRetryDelay) {
                m_retryDelay = 0;
                m_countdown = kFirstRetryDelay;
            }
            Tell(OrderStateChecking);
        } else {
            step.errorToShow = error;
        }
        Reconcile();
        break;
    default:
        step.handled = false;
        break;
    }
    return step;
}

bool OrderSession::Send(const OrderTicket& ticket, GameCenter& hub, const std::set<std::string>& told)
{
    if (Refusal(ticket))
        return false;
    m_inFlight = true;
    m_sent.ticket = ticket;
    m_sent.known = SentOrder::KnownRequests(hub, told);
    // A ticket that cannot be handed over comes back as EventPlaceOrderResult all the same.
    return SendOrderTicket(hub, ticket, OrderTag());
}

void OrderSession::RenewToken(GameCenter& hub) const
{
    hub.ClearTradeStateToken();
    hub.RequestTradeStateToken(false, m_readingTag);
}
