#include "screens/order/OrderSession.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderTicket.h"
#include "shell/Countdown.h"

#include <utility>

namespace {

constexpr float kChainStep = 0.1f;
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
    m_inFlight = false;
    m_streamCountdown = 0;
    m_awaitedRequest.clear();
    m_check = Check::None;
    m_notices.clear();
}

void OrderSession::Reconcile()
{
    if (m_refreshing) {
        m_reconcileAfter = true;
        return;
    }
    m_refreshing = true;
    m_transactionsCountdown = kChainStep;
    // Only a reading that starts after the unanswered order can tell whether it was taken.
    if (m_check == Check::Waiting)
        m_check = Check::Reading;
}

void OrderSession::Update(float elapsedSeconds, GameCenter& hub)
{
    if (m_streamCountdown > 0 && StreamTold(hub))
        m_streamCountdown = 0;
    if (RunsOut(m_streamCountdown, elapsedSeconds))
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

std::string OrderSession::FindSentOrder(GameCenter& hub) const
{
    const auto sameFunction = [this](const std::string& fn) {
        if (m_sent.fn == "N")
            return fn == "N" || fn == "RN";
        if (m_sent.fn == "R")
            return fn == "R" || fn == "RR";
        return fn == "C" || fn == "RC";
    };
    std::string found;
    ForEachRequest(hub, [&](const GameCenter::OrderData& order, const GameCenter::Requests& request) {
        if (!found.empty() || m_requestsBefore.contains(request.req) || !sameFunction(request.fn))
            return;
        const bool same = m_sent.fn == "N"
            ? request.sym == m_sent.symbol && request.bs == m_sent.SideCode() && request.qty == m_sent.lots
            : order.oid == m_sent.oid;
        if (same)
            found = order.oid;
    });
    return found;
}

std::set<std::string> OrderSession::KnownRequests(GameCenter& hub)
{
    std::set<std::string> known;
    ForEachRequest(hub, [&](const GameCenter::OrderData&, const GameCenter::Requests& request) { known.insert(request.req); });
    return known;
}

void OrderSession::ForEachRequest(GameCenter& hub,
    const std::function<void(const GameCenter::OrderData&, const GameCenter::Requests&)>& visit)
{
    for (int i = 0, n = hub.orderList.Count(); i < n; ++i) {
        const RefPtr<GameCenter::OrderData> order = hub.orderList.At(static_cast<size_t>(i));
        if (!order)
            continue;
        for (int j = 0, m = order->requests.Count(); j < m; ++j) {
            if (const RefPtr<GameCenter::Requests> request = order->requests.At(static_cast<size_t>(j)))
                visit(*order, *request);
        }
    }
}

void OrderSession::Tell(int text, std::string argument)
{
    m_notices.push_back({ text, std::move(argument) });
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
    // The reading after an unanswered order ended without the account's state: nothing can be told.
    if (m_check == Check::Reading) {
        m_check = Check::None;
        Tell(OrderStateUnconfirmed);
    }
    if (m_reconcileAfter) {
        m_reconcileAfter = false;
        Reconcile();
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
        step.errorToShow = error;
        ChainEnded();
        break;
    case EventAccountStateReady:
        if (error == 0) {
            step.rebuild = true;
            if (m_check == Check::Reading) {
                m_check = Check::None;
                const std::string oid = FindSentOrder(hub);
                if (oid.empty())
                    Tell(OrderStateNotPlaced);
                else
                    Tell(OrderStatePlaced, oid);
            }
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
            RenewToken(hub);
        } else if (OutcomeUnknown(error)) {
            // The service may have taken it all the same: the account says, never a second order.
            m_check = Check::Waiting;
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

bool OrderSession::Send(const OrderTicket& ticket, GameCenter& hub)
{
    if (m_inFlight || m_check != Check::None)
        return false;
    m_inFlight = true;
    m_sent = ticket;
    m_requestsBefore = KnownRequests(hub);
    // A ticket that cannot be handed over comes back as EventPlaceOrderResult all the same.
    return SendOrderTicket(hub, ticket);
}

void OrderSession::RenewToken(GameCenter& hub)
{
    hub.ClearTradeStateToken();
    hub.RequestTradeStateToken(false, {});
}
