#include "screens/order/OrderSession.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderChecks.h"
#include "screens/order/OrderTicket.h"
#include "shell/Countdown.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kChainStep = 0.1f;
// After a reading of the account that failed while an order may stand unseen: the next one after a
// second, then after twice as long each time, up to this bound.
constexpr float kFirstSettleDelay = 1.0f;
constexpr float kLongestSettleDelay = 8.0f;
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

} // namespace

void OrderSession::Start()
{
    m_poolCountdown = kChainStep;
    m_inventoryCountdown = 0;
    m_transactionsCountdown = 0;
    m_refreshing = true;
    m_reconcileAfter = false;
    m_readAllAfter = false;
    m_inFlight = false;
    m_streamCountdown = 0;
    m_awaitedRequest.clear();
    // A new show tells nothing of what went before it; what may stand unseen still waits for a
    // reading.
    for (Unknown& unknown : m_unknown)
        unknown.told = true;
    m_notices.clear();
    // The show's own chain is a reading after every order that went before it.
    StartReading();
}

void OrderSession::Reconcile()
{
    if (m_refreshing) {
        m_reconcileAfter = true;
        return;
    }
    m_refreshing = true;
    m_transactionsCountdown = kChainStep;
    StartReading();
}

void OrderSession::ReadAll()
{
    if (m_refreshing) {
        m_readAllAfter = true;
        return;
    }
    m_refreshing = true;
    m_poolCountdown = kChainStep;
    StartReading();
}

void OrderSession::StartReading()
{
    // Only a reading that starts after the unanswered request can tell whether it was taken.
    for (Unknown& unknown : m_unknown) {
        if (unknown.reading == Reading::Waiting) {
            unknown.reading = Reading::Started;
            m_settleCountdown = 0;
        }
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
    if (RunsOut(m_settleCountdown, elapsedSeconds))
        Reconcile();
    if (RunsOut(m_poolCountdown, elapsedSeconds) && !hub.RequestPoolList(false, {}))
        ChainEnded();
    if (RunsOut(m_inventoryCountdown, elapsedSeconds) && !hub.RequestInventory(false, {}))
        ChainEnded();
    if (RunsOut(m_transactionsCountdown, elapsedSeconds) && !hub.RequestTransactions(false, {}))
        ChainEnded();
}

bool OrderSession::StreamTold(GameCenter& hub) const
{
    if (m_awaitedRequest.empty())
        return false;
    for (int i = 0, n = hub.orderList.Count(); i < n; ++i) {
        const RefPtr<GameCenter::OrderData> order = hub.orderList.At(static_cast<size_t>(i));
        if (order && order->HasRequest(m_awaitedRequest))
            return true;
    }
    return false;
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
    m_refreshing = false;
    // The reading after an unanswered request ended without the account's state: nothing can be
    // told, and it may stand unseen: the account is read again, a little later each time.
    bool again = false;
    for (Unknown& unknown : m_unknown) {
        if (unknown.reading != Reading::Started)
            continue;
        if (!std::exchange(unknown.told, true))
            TellOutcome(unknown.sent.ticket, SentOrderOutcome {});
        unknown.reading = Reading::Waiting;
        again = true;
    }
    if (again) {
        m_settleDelay = m_settleDelay > 0 ? std::min(m_settleDelay * 2, kLongestSettleDelay) : kFirstSettleDelay;
        m_settleCountdown = m_settleDelay;
    }
    if (std::exchange(m_readAllAfter, false)) {
        // The whole reading also reads the account again.
        m_reconcileAfter = false;
        ReadAll();
    } else if (m_reconcileAfter) {
        m_reconcileAfter = false;
        Reconcile();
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
    m_settleDelay = 0;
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

OrderSession::Step OrderSession::OnEvent(int id, int error, GameCenter& hub)
{
    Step step;
    step.handled = true;
    switch (id) {
    case EventTradeStateTokenReady:
        // A state that waits for the token waits in vain when no token came.
        if (error != 0 && hub.accountStateAwaitsToken.Get())
            ChainEnded();
        break;
    case EventPoolListReady:
    case EventInventoryReady:
        if (error == 0) {
            (id == EventPoolListReady ? m_inventoryCountdown : m_transactionsCountdown) = kChainStep;
            break;
        }
        if (error == kLoggedInElsewhere)
            RenewToken(hub);
        ChainEnded();
        break;
    case EventTransactionsFailed:
        // A reading that follows a failed one goes on quietly: the failure has been told.
        if (m_settleDelay <= 0 || std::none_of(m_unknown.begin(), m_unknown.end(), [](const Unknown& unknown) {
                return unknown.reading == Reading::Started;
            }))
            step.errorToShow = error;
        ChainEnded();
        break;
    case EventAccountStateReady:
        if (error == 0) {
            step.rebuild = true;
            StateRead(hub);
        } else if (error == kUnauthorised) {
            RenewToken(hub); // the hub asks again for the state when the new token comes
        }
        if (error != kUnauthorised)
            ChainEnded();
        break;
    case EventPlaceOrderResult:
        m_inFlight = false;
        if (error == 0) {
            const int checks = hub.requestCheckList.Count();
            const RefPtr<GameCenter::RequestCheck> check = checks > 0 ? hub.requestCheckList.At(static_cast<size_t>(checks - 1)) : RefPtr<GameCenter::RequestCheck>();
            m_awaitedRequest = check ? check->req : std::string();
            m_streamCountdown = kStreamGrace;
            break;
        }
        if (error == kLoggedInElsewhere) {
            // Said where the order was confirmed, not only in the main window.
            RenewToken(hub);
            Tell(OrderRefusedLoggedInElsewhere);
        } else if (OutcomeUnknown(error)) {
            // The service may have taken it all the same: the account says, never a second order.
            m_unknown.push_back({ m_sent });
            m_settleCountdown = 0;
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
    return SendOrderTicket(hub, ticket);
}

void OrderSession::RenewToken(GameCenter& hub)
{
    hub.ClearTradeStateToken();
    hub.RequestTradeStateToken(false, {});
}
