#include "screens/order/AccountStream.h"

#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "screens/order/OrderRequestWalk.h"
#include "shell/PriceHundredths.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr int kSharesPerLot = 1000;

// "00" and an absent or empty "err" are success.
bool IsSuccess(const std::string& err)
{
    return err.empty() || err == "00";
}

std::string MemberText(TreeNode& tree, const char* name)
{
    const TreeNode* node = tree.FindChild(name);
    return node ? node->value : std::string();
}

// Moves the holding of the fill's stock by the fill: a buy adds its shares and cost, a sell takes
// them off. A stock without a holding row keeps none. False, moving nothing, for a fill of no lots
// or of more shares than a holding can count: no order has one.
bool MoveHolding(GameCenter& hub, const GameCenter::OrderFills& fill, bool buy)
{
    const int64_t shares = static_cast<int64_t>(fill.qty) * kSharesPerLot;
    CS_AutoLock guard(hub.inventoryList.lock);
    RefPtr<GameCenter::InventoryData> row = hub.inventoryList.FindByKey(fill.sym);
    const int64_t moved = (row ? row->filledShares : 0) + (buy ? shares : -shares);
    if (shares <= 0 || moved < std::numeric_limits<int32_t>::min() || moved > std::numeric_limits<int32_t>::max())
        return false;
    if (!row)
        return true;
    const double cost = static_cast<double>(HundredthsOf(fill.px)) * static_cast<double>(shares) / 100.0;
    row->filledShares = static_cast<int32_t>(moved);
    row->filledCost += buy ? cost : -cost;
    return true;
}

// Completes the order's request of the message's id from the message, when the account state
// told it without what it changed: the message's change on the held request's order fields. True
// when it did.
bool CompleteFromMessage(GameCenter::OrderData& order, const GameCenter::Requests& told)
{
    if (told.act.empty() && told.px == 0 && told.qty == 0)
        return false; // the message tells no more than the state did
    CS_AutoLock guard(order.requests.lock);
    for (RefPtr<GameCenter::Requests>& held : order.requests.records) {
        if (!held || held->req != told.req || !held->incomplete)
            continue;
        auto* completed = new GameCenter::Requests(*held);
        completed->act = told.act;
        completed->px = told.px;
        completed->qty = told.qty;
        completed->incomplete = false;
        held->Release(); // the list's adopted reference of the record it replaces
        held = RefPtr<GameCenter::Requests>(completed); // the list adopts the construction reference
        return true;
    }
    return false;
}

} // namespace

AccountStream::Outcome& AccountStream::Outcome::operator|=(const Outcome& other)
{
    orders = orders || other.orders;
    positions = positions || other.positions;
    reconcile = reconcile || other.reconcile;
    return *this;
}

void AccountStream::Clear()
{
    m_queue.clear();
    m_taken.clear();
    m_readingMark = 0;
    m_waiting.clear();
    m_told.clear();
    m_readAgainFor.clear();
    m_account.clear();
    m_marketDay.clear();
}

bool AccountStream::KeepFor(const std::string& account, const std::string& marketDay)
{
    const bool otherAccount = !m_account.empty() && !account.empty() && account != m_account;
    const bool otherDay = !m_marketDay.empty() && !marketDay.empty() && marketDay != m_marketDay;
    if (otherAccount || otherDay)
        Clear();
    if (!account.empty())
        m_account = account;
    if (!marketDay.empty())
        m_marketDay = marketDay;
    return otherAccount || otherDay;
}

AccountStream::Outcome AccountStream::OutcomeOf(Effect effect)
{
    Outcome outcome;
    outcome.orders = effect == Effect::Orders || effect == Effect::Positions;
    outcome.positions = effect == Effect::Positions;
    outcome.reconcile = effect == Effect::Waits || effect == Effect::Unknown;
    return outcome;
}

AccountStream::Outcome AccountStream::Process(GameCenter& hub)
{
    Outcome outcome;
    while (!m_queue.empty()) {
        std::string text = std::move(m_queue.front());
        m_queue.pop_front();
        const Effect effect = Apply(hub, text);
        outcome |= OutcomeOf(effect);
        if (effect == Effect::Waits)
            m_waiting.push_back(std::move(text));
        else if (effect == Effect::Orders || effect == Effect::Positions)
            m_taken.push_back(std::move(text));
        if (effect == Effect::Orders)
            outcome |= RetryWaiting(hub);
    }
    return outcome;
}

AccountStream::Outcome AccountStream::Replay(GameCenter& hub)
{
    Outcome outcome;
    m_taken.erase(m_taken.begin(), m_taken.begin() + static_cast<std::ptrdiff_t>(std::min(m_readingMark, m_taken.size())));
    m_readingMark = 0;
    for (const std::string& text : m_taken)
        outcome |= OutcomeOf(Apply(hub, text));
    outcome |= RetryWaiting(hub);
    // What the account state told is no reason to read it again, but for a change it told without
    // what it changed that no message completed: the day's requests read again name it.
    outcome.reconcile = ReadAgainForIncomplete(hub);
    return outcome;
}

bool AccountStream::ReadAgainForIncomplete(GameCenter& hub)
{
    bool again = false;
    ForEachOrderRequest(hub, [&](const GameCenter::Requests& request) {
        // Once for each: a reading that cannot complete it either is not repeated at once.
        if (request.incomplete && m_readAgainFor.insert(request.req).second)
            again = true;
    });
    return again;
}

AccountStream::Outcome AccountStream::RetryWaiting(GameCenter& hub)
{
    Outcome outcome;
    std::vector<std::string> still;
    for (std::string& text : m_waiting) {
        const Effect effect = Apply(hub, text);
        if (effect == Effect::Waits) {
            still.push_back(std::move(text));
            continue;
        }
        outcome |= OutcomeOf(effect);
        if (effect == Effect::Orders || effect == Effect::Positions)
            m_taken.push_back(std::move(text));
    }
    m_waiting = std::move(still);
    outcome.reconcile = false;
    return outcome;
}

AccountStream::Effect AccountStream::Apply(GameCenter& hub, const std::string& text)
{
    TreeNode tree;
    if (!JsonDocument(&tree).ParseObject(text))
        return Effect::None;
    if (std::string req = MemberText(tree, "req"); !req.empty())
        m_told.insert(std::move(req));
    if (!IsSuccess(MemberText(tree, "err")))
        return Effect::None;
    const std::string fn = MemberText(tree, "fn");

    if (fn == "RF") {
        auto fill = RefPtr<GameCenter::OrderFills>::Adopt(new GameCenter::OrderFills);
        fill->ReadJson(tree);
        if (fill->seq.empty())
            return Effect::Unknown; // no number to count it once by: the account state tells it
        RefPtr<GameCenter::OrderData> order = hub.orderList.FindByKey(fill->oid);
        const int requests = order ? order->requests.Count() : 0;
        if (requests == 0)
            return Effect::Waits;
        if (order->HasFill(fill->seq))
            return Effect::None;
        const RefPtr<GameCenter::Requests> last = order->requests.At(static_cast<size_t>(requests - 1));
        const bool buy = last && last->bs == "B";
        if (!MoveHolding(hub, *fill, buy))
            return Effect::Unknown; // a quantity no fill has: the account state tells the truth
        fill->TryAddRef(); // the list adopts this reference
        order->fills.PushBack(fill.Get());
        return Effect::Positions;
    }

    if (fn != "RN" && fn != "RC" && fn != "RR")
        return Effect::None;
    // Every message of the topic is the account's: this client's, another client's of the member, or
    // one whose reply was lost. The list shows the account's orders, so each is placed whatever its
    // request id.
    auto request = RefPtr<GameCenter::Requests>::Adopt(new GameCenter::Requests);
    request->ReadJson(tree);
    RefPtr<GameCenter::OrderData> order = hub.orderList.FindByKey(request->oid);
    if (fn == "RN") {
        if (order)
            return Effect::None;
        auto* opened = new GameCenter::OrderData;
        opened->oid = request->oid;
        request->TryAddRef(); // the list adopts this reference
        opened->requests.PushBack(request.Get());
        hub.orderList.PushBack(opened); // the list adopts the construction reference
        return Effect::Orders;
    }
    if (!order)
        return Effect::Waits;
    if (order->HasRequest(request->req))
        return CompleteFromMessage(*order, *request) ? Effect::Orders : Effect::None;
    request->TryAddRef(); // the list adopts this reference
    order->requests.PushBack(request.Get());
    return Effect::Orders;
}
