#include "screens/order/OrderSession.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderTicket.h"
#include "shell/Countdown.h"

namespace {

constexpr float kChainStep = 0.1f;
// How long the account stream may leave a taken order untold before the account is read instead: a
// subscription the service had not taken yet when the order went never hears of it.
constexpr float kStreamGrace = 3.0f;
// The trading service's code for a session that was ended elsewhere.
constexpr int kLoggedInElsewhere = 912;
constexpr int kUnauthorised = 401;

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
}

void OrderSession::Reconcile()
{
    if (m_refreshing) {
        m_reconcileAfter = true;
        return;
    }
    m_refreshing = true;
    m_transactionsCountdown = kChainStep;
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

void OrderSession::ChainEnded()
{
    m_refreshing = false;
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
        if (error == 0)
            step.rebuild = true;
        else if (error == kUnauthorised)
            RenewToken(hub); // the hub asks again for the state when the new token comes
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
        if (error == kLoggedInElsewhere)
            RenewToken(hub);
        else
            step.errorToShow = error;
        // The service may have taken it all the same: the account says, never a second order.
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
    if (m_inFlight)
        return false;
    m_inFlight = true;
    // A ticket that cannot be handed over comes back as EventPlaceOrderResult all the same.
    return SendOrderTicket(hub, ticket);
}

void OrderSession::RenewToken(GameCenter& hub)
{
    hub.ClearTradeStateToken();
    hub.RequestTradeStateToken(false, {});
}
