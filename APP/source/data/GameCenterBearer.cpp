// The bearer frame of the sibling strategy services with tokens of their own (Tav, Ostrel,
// convertible-bond logic, lecturer logic): the token requests and what every data request shares.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "net/HTTPRequest.h"
#include "net/UrlEncode.h"
#include "shell/Configuration.h"
#include "shell/ServiceUrl.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

bool GameCenter::SendBearer(const HubValue<std::string>& token, const std::string& base, const std::string& path,
    ReplyHandler handler, bool showBusy, const std::string& tag, std::vector<std::string> context, int contextNumber,
    const std::string& jsonBody)
{
    const std::string value = token.Get();
    if (value.empty() || base.empty())
        return false;
    // A POST even without parameters: the services take nothing else.
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, path), 0));
    request->headers = "Authorization:Bearer " + value;
    request->tag = tag;
    request->args = std::move(context);
    request->userValue = contextNumber;
    if (!jsonBody.empty())
        request->SetJsonBody(jsonBody);
    return SendWithHandler(request, handler, showBusy);
}

std::string GameCenter::PathSegment(std::string_view text)
{
    std::string segment = UrlEncode(text, true);
    // "." and ".." would step through the path rather than name something in it.
    if (segment == "." || segment == "..")
        segment = segment == "." ? "%2E" : "%2E%2E";
    return segment;
}

bool GameCenter::DropStaleReply(HTTPRequest* request, const std::string& listKey, const std::string& symbol)
{
    if (listKey == symbol)
        return false;
    BroadcastUiMessage(EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request), request->windowId);
    return true;
}

void GameCenter::ZeroTimeKey(StrategyHistory& row)
{
    row.key = "000000000000" + row.symbol;
}

TreeNode* GameCenter::ObjectMember(TreeNode& element, const char* member)
{
    // Searched by position, so that a walk over the element's parent keeps its place.
    for (TreeNode& child : element.children) {
        if (child.name == member && !child.children.empty())
            return &child;
    }
    return nullptr;
}

bool GameCenter::RequestServiceAuth(const std::string& base, const std::string& appId, const std::string& appSecret,
    ReplyHandler handler, const std::string& tag)
{
    if (base.empty())
        return false;
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, "auth"), 0));
    request->tag = tag;
    AddRawRequestParam(*request, "appId", appId);
    AddRawRequestParam(*request, "appSecret", appSecret);
    // Shared with the trade-state token, which waits while any of these is unanswered.
    tradeStateTokenPending.Set(true);
    if (SendWithHandler(request, handler, true))
        return true;
    // No reply will come to clear it.
    tradeStateTokenPending.Set(false);
    return false;
}

void GameCenter::ReadServiceAuthReply(HTTPRequest* request, HubValue<std::string>& token, int event)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        if (const TreeNode* value = reply.FindChild("token"))
            token.Set(value->value);
    }
    tradeStateTokenPending.Set(false);
    BroadcastUiMessage(event, error, 0, request->windowId);
}

bool GameCenter::RequestTavAuth(const std::string& tag)
{
    return RequestServiceAuth(GetTavApiBaseUrl(), GetTavApiAppId(), GetTavApiAppSecret(), &GameCenter::OnTavAuthReply,
        tag);
}

bool GameCenter::RequestOstrelAuth(const std::string& tag)
{
    return RequestServiceAuth(GetOstrelApiBaseUrl(), GetOstrelApiAppId(), GetOstrelApiAppSecret(),
        &GameCenter::OnOstrelAuthReply, tag);
}

bool GameCenter::RequestCbLogicAuth(const std::string& tag)
{
    return RequestServiceAuth(GetConvertibleBondApiBaseUrl(), GetConvertibleBondApiAppId(),
        GetConvertibleBondApiAppSecret(), &GameCenter::OnCbLogicAuthReply, tag);
}

bool GameCenter::RequestLecturerLogicAuth(const std::string& tag)
{
    return RequestServiceAuth(GetLecturerApiBaseUrl(), GetLecturerApiAppId(), GetLecturerApiAppSecret(),
        &GameCenter::OnLecturerLogicAuthReply, tag);
}

void GameCenter::OnTavAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, tavToken, EventTavTokenReady);
}

void GameCenter::OnOstrelAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, ostrelToken, EventOstrelTokenReady);
}

void GameCenter::OnCbLogicAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, cbLogicToken, EventCbLogicTokenReady);
}

void GameCenter::OnLecturerLogicAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, lecturerLogicToken, EventLecturerTokenReady);
}
