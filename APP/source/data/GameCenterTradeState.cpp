// The trade-state API: its bearer token, and the state of the account's orders (their requests and
// fills), which completes the day's requests and adds the day's fills to the holdings.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/TaggedReply.h"
#include "data/TradeStateRecords.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/JsonText.h"
#include "shell/ServiceUrl.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The code of a token answer that carries no token (a result code in its place): a reply that
// could not be used.
constexpr int kNoTokenInReply = 9045;
constexpr int kUnreadableState = 9045;
constexpr int kUnauthorised = 401;

// The error of an account-state answer read whole: 0 when it lists the orders (none included),
// else the result code the service answered in their place ({"result":912}), so that a refusal is
// never taken for an account without orders.
int AccountStateError(TreeNode& tree)
{
    if (tree.FindChild("data"))
        return 0;
    int code = 0;
    if (const TreeNode* result = tree.FindChild("result"))
        ExtractInt(result->value, code);
    return code;
}

// A JSON object of text members, written without blanks.
std::string JsonObject(std::initializer_list<std::pair<const char*, std::string>> members)
{
    std::string out = "{";
    for (const auto& [name, value] : members) {
        if (out.size() > 1)
            out += ',';
        out += JsonQuoted(name);
        out += ':';
        out += JsonQuoted(value);
    }
    out += '}';
    return out;
}

// A copy of a nested list's entries, taken under its lock, so that other lists can be locked while
// the records are read.
template <typename T>
std::vector<RefPtr<T>> Entries(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    return list.records;
}

// Brings the order's requests up to the day's requests with the same id: a change takes what it
// changed, a new order its price. A change made after the day's requests were read (by another
// terminal, between the two replies) is in the state without its price or lots: it is marked
// incomplete and changes nothing, so that it undoes nothing the account stream told of it.
void CompleteRequests(GameCenter::OrderData& order, LockedRecordList<GameCenter::Requests>& dayRequests)
{
    for (const RefPtr<GameCenter::Requests>& request : Entries(order.requests)) {
        if (!request)
            continue;
        RefPtr<GameCenter::Requests> day = dayRequests.FindByKey(request->req);
        if (!day) {
            if (request->fn == "R") {
                request->incomplete = true;
                request->act.clear();
                request->px = 0;
                request->qty = 0;
            }
            continue;
        }
        if (request->fn == "R") {
            request->act = day->act;
            if (day->act == "P")
                request->px = day->px;
            else if (day->act == "Q")
                request->qty = day->qty;
        } else if (request->fn == "N") {
            request->px = day->px;
        }
    }
}

// Adds the order's fills to the holding of its stock: bought shares and their cost count up, sold
// ones down. A stock without a holding row is left alone.
void AddFillsToHolding(GameCenter::OrderData& order, const GameCenter::Requests& last,
    LockedRecordList<GameCenter::InventoryData>& inventory)
{
    constexpr int kSharesPerLot = 1000;
    const std::vector<RefPtr<GameCenter::OrderFills>> fills = Entries(order.fills);
    const bool buy = last.bs == "B";
    // The screen reads the rows under this lock: the row is changed under it too.
    CS_AutoLock guard(inventory.lock);
    RefPtr<GameCenter::InventoryData> row = inventory.FindByKey(last.sym);
    if (!row)
        return;
    for (const RefPtr<GameCenter::OrderFills>& fill : fills) {
        if (!fill)
            continue;
        const int shares = fill->qty * kSharesPerLot;
        const double cost = static_cast<double>(shares) * fill->px;
        row->filledShares += buy ? shares : -shares;
        row->filledCost += buy ? cost : -cost;
    }
}

// The day's fills are told whole by every account state: the holdings start from none of them, so
// a fill is never counted twice, however often the state is asked.
void ForgetDayFills(LockedRecordList<GameCenter::InventoryData>& inventory)
{
    CS_AutoLock guard(inventory.lock);
    for (const RefPtr<GameCenter::InventoryData>& row : inventory.records) {
        if (!row)
            continue;
        row->filledShares = 0;
        row->filledCost = 0;
    }
}

} // namespace

RefPtr<HTTPRequest> GameCenter::NewTradeStateRequest(const char* path, const std::string& body,
    const std::string& requesterName, bool bearer)
{
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(GetTradeBaseUrl(), path), 0));
    request->tag = requesterName;
    request->SetJsonBody(body);
    // The account's state, read after each order, and its token keep the orders' lane and order.
    request->trading = true;
    if (bearer)
        request->headers = "Authorization:Bearer " + tradeStateToken.Get();
    return request;
}

bool GameCenter::RequestTradeStateToken(bool showBusy, const std::string& requesterName)
{
    // Checked and set in one step, so two requests in a row send one.
    const bool alreadyPending = tradeStateTokenPending.Update([](bool& pending) { return std::exchange(pending, true); });
    if (alreadyPending)
        return false;
    const std::string body = JsonObject({ { "appId", GetTradeStateAppId() }, { "appSecret", GetTradeStateAppSecret() } });
    auto request = NewTradeStateRequest("auth", body, requesterName, false);
    if (SendWithHandler(request, &GameCenter::OnTradeStateTokenReply, showBusy))
        return true;
    // No reply will come to clear it: a later request may try again.
    tradeStateTokenPending.Set(false);
    return false;
}

bool GameCenter::RequestAccountState(bool showBusy, const std::string& requesterName)
{
    return SendAccountState(showBusy, requesterName, -1);
}

bool GameCenter::SendAccountState(bool showBusy, const std::string& requesterName, int windowId)
{
    if (tradeStateToken.Get().empty()) {
        // It goes when the token comes; the hub asks for one, unless an ask is on its way already.
        accountStateAwaitsToken.Set(AccountStateAsk { requesterName, windowId });
        RequestTradeStateToken(false, requesterName);
        return false;
    }
    const std::string body = JsonObject({ { "account", memberInfo.Get().broker_account } });
    auto request = NewTradeStateRequest("api/state/account", body, requesterName, true);
    request->replyWindowId = windowId;
    return SendWithHandler(request, &GameCenter::OnAccountStateReply, showBusy);
}

void GameCenter::ClearTradeStateToken()
{
    tradeStateToken.Set({});
    tradeStateTokenPending.Set(false);
}

bool GameCenter::RequestOrderState(const std::string& orderId, bool showBusy, const std::string& requesterName)
{
    if (tradeStateToken.Get().empty())
        return false;
    auto request = NewTradeStateRequest("api/state/order", JsonObject({ { "oid", orderId } }), requesterName, true);
    request->args = { orderId };
    return SendWithHandler(request, &GameCenter::OnOrderStateReply, showBusy);
}

bool GameCenter::RequestRequestState(const std::string& requestId, bool showBusy, const std::string& requesterName)
{
    if (tradeStateToken.Get().empty())
        return false;
    auto request = NewTradeStateRequest("api/state/request", JsonObject({ { "req", requestId } }), requesterName, true);
    return SendWithHandler(request, &GameCenter::OnRequestStateReply, showBusy);
}

void GameCenter::OnTradeStateTokenReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    bool answered = false;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        // A reply without a token keeps the one the hub has.
        if (const TreeNode* token = tree.FindChild("token"); token && !token->value.empty()) {
            tradeStateToken.Set(token->value);
            answered = true;
        }
    }
    // An answer that brings no token is a failed ask, whatever its status.
    if (!answered && error == 0)
        error = kNoTokenInReply;
    tradeStateTokenPending.Set(false);
    PostReply(*request, EventTradeStateTokenReady, error);
    // The account state that waited for a token goes now, for its reading; when none came, its
    // reading hears so, and tries again at its own pace.
    const std::optional<AccountStateAsk> waiting = accountStateAwaitsToken.Update([](std::optional<AccountStateAsk>& ask) {
        return std::exchange(ask, std::nullopt);
    });
    if (!waiting)
        return;
    if (!tradeStateToken.Get().empty())
        SendAccountState(false, waiting->tag, waiting->windowId);
    else // a refused token is no refused state: the state was never asked
        BroadcastUiReply(EventAccountStateReady, error == kUnauthorised ? kNoTokenInReply : error, 0, waiting->windowId, waiting->tag);
}

void GameCenter::OnAccountStateReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        error = AccountStateError(tree);
        // A success without the orders' list (empty or not) is no state of the account.
        if (error == 0 && !tree.FindChild("data") && !HasTopLevelMember(WrappedReplyText(*request), "data"))
            error = kUnreadableState;
    }
    if (error == 0) {
        // The order list stays locked from its emptying to the end of the walk, so that the screen
        // never finds it half built; the other lists are taken inside it, one at a time.
        CS_AutoLock guard(orderList.lock);
        orderList.Clear();
        ForgetDayFills(inventoryList);
        for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext()) {
            auto* order = new OrderData;
            order->ReadJson(*element);
            // An order is known by its first request among the day's; one without any is dropped.
            const RefPtr<Requests> first = order->requests.At(0);
            if (!first || !requestList.FindByKey(first->req)) {
                order->Release();
                continue;
            }
            CompleteRequests(*order, requestList);
            const RefPtr<Requests> last = order->requests.At(static_cast<size_t>(order->requests.Count() - 1));
            orderList.PushBack(order); // the list adopts the construction reference
            if (last)
                AddFillsToHolding(*order, *last, inventoryList);
        }
    }
    if (error == kUnauthorised)
        accountStateAwaitsToken.Set(AccountStateAsk { request->tag, request->windowId });
    PostReply(*request, EventAccountStateReady, error);
}

void GameCenter::OnOrderStateReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error) && !request->args.empty()) {
        CS_AutoLock guard(orderList.lock);
        if (RefPtr<OrderData> order = orderList.FindByKey(request->args[0]))
            order->ReadJson(tree);
    }
    BroadcastUiMessage(EventOrderStateReady, error, 0, request->windowId);
}

void GameCenter::OnRequestStateReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    ParseDataReplyWithStatus(request, tree, error);
    BroadcastUiMessage(EventRequestStateReady, error, 0, request->windowId);
}
