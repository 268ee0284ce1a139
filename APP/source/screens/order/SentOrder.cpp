#include "screens/order/SentOrder.h"

#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "shell/PriceHundredths.h"

#include <algorithm>
#include <functional>

namespace {

template <typename Record>
void ForEachRecord(LockedRecordList<Record>& list, const std::function<void(const Record&)>& visit)
{
    for (int i = 0, n = list.Count(); i < n; ++i) {
        if (const RefPtr<Record> record = list.At(static_cast<size_t>(i)))
            visit(*record);
    }
}

void ForEachOrderRequest(GameCenter& hub,
    const std::function<void(const GameCenter::OrderData&, const GameCenter::Requests&)>& visit)
{
    for (int i = 0, n = hub.orderList.Count(); i < n; ++i) {
        const RefPtr<GameCenter::OrderData> order = hub.orderList.At(static_cast<size_t>(i));
        if (order)
            ForEachRecord<GameCenter::Requests>(order->requests, [&](const GameCenter::Requests& request) { visit(*order, request); });
    }
}

// The request's function, whether the account state tells it ("N") or the account stream ("RN").
bool IsFunction(const GameCenter::Requests& request, const char* fn)
{
    return request.fn == fn || request.fn == std::string("R") + fn;
}

// Whether the request is a new order the ticket would make: its stock, side, lots and kind (and
// limit price, where the account tells one).
bool LikeNewOrder(const OrderTicket& ticket, const GameCenter::Requests& request)
{
    if (!IsFunction(request, "N") || request.sym != ticket.symbol || request.bs != ticket.SideCode() || request.qty != ticket.lots)
        return false;
    if (!request.ot.empty() && request.ot != ticket.kind)
        return false;
    return ticket.kind != "L" || request.px <= 0 || HundredthsOf(request.px) == ticket.price;
}

// Whether the request is the change the ticket asks: its new price, or the lots it takes off. A
// change whose price or lots the account does not tell is not taken for it.
bool LikeChange(const OrderTicket& ticket, const GameCenter::Requests& request)
{
    if (!IsFunction(request, "R"))
        return false;
    if (ticket.price > 0)
        return (request.act.empty() || request.act == "P") && request.px > 0 && HundredthsOf(request.px) == ticket.price;
    return (request.act.empty() || request.act == "Q") && request.qty > 0 && request.qty == ticket.lots;
}

SentOrderOutcome FindNewOrder(const SentOrder& sent, GameCenter& hub,
    const std::function<bool(const GameCenter::Requests&)>& isNew)
{
    SentOrderOutcome outcome;
    ForEachOrderRequest(hub, [&](const GameCenter::OrderData& order, const GameCenter::Requests& request) {
        if (isNew(request) && LikeNewOrder(sent.ticket, request)
            && std::find(outcome.orders.begin(), outcome.orders.end(), order.oid) == outcome.orders.end())
            outcome.orders.push_back(order.oid);
    });
    outcome.kind = outcome.orders.empty() ? SentOrderOutcome::NotDone : SentOrderOutcome::Unconfirmed;
    return outcome;
}

SentOrderOutcome FindChangeOrCancel(const SentOrder& sent, GameCenter& hub,
    const std::function<bool(const GameCenter::Requests&)>& isNew)
{
    SentOrderOutcome outcome;
    const RefPtr<GameCenter::OrderData> order = hub.orderList.FindByKey(sent.ticket.oid);
    if (!order)
        return outcome;
    outcome.orders.push_back(order->oid);
    const bool cancel = sent.ticket.fn == "C";
    bool anyNew = false;
    bool asked = false;
    ForEachRecord<GameCenter::Requests>(order->requests, [&](const GameCenter::Requests& request) {
        if (!isNew(request))
            return;
        anyNew = true;
        // A cancel, whoever asked it, leaves the order cancelled.
        if (cancel ? IsFunction(request, "C") : LikeChange(sent.ticket, request))
            asked = true;
    });
    if (asked)
        outcome.kind = SentOrderOutcome::Done;
    else if (!anyNew)
        outcome.kind = SentOrderOutcome::NotDone;
    return outcome;
}

} // namespace

std::set<std::string> SentOrder::KnownRequests(GameCenter& hub, const std::set<std::string>& besides)
{
    std::set<std::string> known = besides;
    ForEachOrderRequest(hub, [&](const GameCenter::OrderData&, const GameCenter::Requests& request) { known.insert(request.req); });
    ForEachRecord<GameCenter::Requests>(hub.requestList, [&](const GameCenter::Requests& request) { known.insert(request.req); });
    ForEachRecord<GameCenter::RequestCheck>(hub.requestCheckList, [&](const GameCenter::RequestCheck& check) { known.insert(check.req); });
    known.erase(std::string());
    return known;
}

SentOrderOutcome FindSentOrder(const SentOrder& sent, GameCenter& hub)
{
    // New since it went: not known then, and named by no other reply of this client (an order of
    // another of its tickets).
    const auto isNew = [&](const GameCenter::Requests& request) {
        return !request.req.empty() && !sent.known.contains(request.req) && !hub.requestCheckList.FindByKey(request.req);
    };
    return sent.ticket.fn == "N" ? FindNewOrder(sent, hub, isNew) : FindChangeOrCancel(sent, hub, isNew);
}
