#include "screens/order/SentOrder.h"

#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "shell/PriceHundredths.h"

#include <functional>
#include <string_view>

namespace {

constexpr int64_t kSecondsPerDay = 24 * 3600;
// How far the service's clock may stand from ours while a request's time still places it.
constexpr int64_t kClockSlack = 2;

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

// Whether the request is one the ticket would make: a new order of its stock, side, lots and kind
// (and limit price, where the account tells one), or the change or cancel it asked of its order.
bool LikeTicket(const OrderTicket& ticket, const GameCenter::OrderData& order, const GameCenter::Requests& request)
{
    if (ticket.fn == "N") {
        if ((request.fn != "N" && request.fn != "RN") || request.sym != ticket.symbol || request.bs != ticket.SideCode()
            || request.qty != ticket.lots)
            return false;
        if (!request.ot.empty() && request.ot != ticket.kind)
            return false;
        return ticket.kind != "L" || request.px <= 0 || HundredthsOf(request.px) == ticket.price;
    }
    const bool sameFunction = ticket.fn == "R" ? request.fn == "R" || request.fn == "RR" : request.fn == "C" || request.fn == "RC";
    return sameFunction && order.oid == ticket.oid;
}

// Seconds of the day of a request's time ("HH:MM:SS", what may follow the seconds left aside), or -1
// when it is none.
int SecondsOfDay(const std::string& time)
{
    if (time.size() < 8 || time[2] != ':' || time[5] != ':')
        return -1;
    int parts[3] = { 0, 0, 0 };
    for (int i = 0; i < 3; ++i) {
        const char tens = time[static_cast<size_t>(i * 3)];
        const char ones = time[static_cast<size_t>(i * 3 + 1)];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
            return -1;
        parts[i] = (tens - '0') * 10 + (ones - '0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return -1;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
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
    const int64_t from = sent.sentAt % kSecondsPerDay - kClockSlack;
    const int64_t to = sent.answeredAt % kSecondsPerDay + kClockSlack;
    std::set<std::string> like;    // new since it went
    std::set<std::string> timed;   // of those, made while it was out
    std::string timedOrder;
    ForEachOrderRequest(hub, [&](const GameCenter::OrderData& order, const GameCenter::Requests& request) {
        if (request.req.empty() || sent.known.contains(request.req) || !LikeTicket(sent.ticket, order, request))
            return;
        // Another reply of this client named it: an order of another of its tickets.
        if (hub.requestCheckList.FindByKey(request.req))
            return;
        like.insert(request.req);
        const int at = SecondsOfDay(request.time);
        if (at >= 0 && at >= from && at <= to) {
            timed.insert(request.req);
            timedOrder = order.oid;
        }
    });
    SentOrderOutcome outcome;
    if (like.empty())
        outcome.kind = SentOrderOutcome::NotPlaced;
    else if (like.size() == 1 && timed.size() == 1)
        outcome = { SentOrderOutcome::Placed, timedOrder };
    return outcome;
}
