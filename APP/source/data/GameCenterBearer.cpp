// The bearer frame of the sibling strategy services with tokens of their own (Tav, Ostrel,
// convertible-bond logic, lecturer logic): the token requests and what every data request shares.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "net/HTTPRequest.h"
#include "net/UrlEncode.h"
#include "shell/Configuration.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

#include <algorithm>

bool GameCenter::SendBearer(const HubValue<std::string>& token, const std::string& base, const std::string& path,
    ReplyHandler handler, bool showBusy, const std::string& tag, std::vector<std::string> context, int contextNumber,
    const std::string& jsonBody)
{
    if (base.empty())
        return false;
    // A POST even without parameters: the services take nothing else.
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(base + path, 0));
    request->tag = tag;
    request->args = std::move(context);
    request->userValue = contextNumber;
    if (!jsonBody.empty())
        request->SetJsonBody(jsonBody);
    const std::string value = token.Get();
    if (!value.empty()) {
        request->headers = "Authorization:Bearer " + value;
        return SendWithHandler(request, handler, showBusy);
    }
    // A screen that opens before its service's token has come (the token is asked for at the
    // edition's start) has its request sent when the token is there, not lost.
    // The reply goes to the window that asked, wherever the token's reply is read.
    if (request->replyWindowId < 0)
        request->replyWindowId = CurrentUiWindowId();
    bool asked = false;
    {
        CS_AutoLock guard(tokenWaitLock);
        asked = std::find(tokensAsked.begin(), tokensAsked.end(), &token) != tokensAsked.end();
        tokenWaits.push_back({ &token, request, handler, showBusy });
    }
    if (asked || RequestTokenOf(token, tag))
        return true;
    CS_AutoLock guard(tokenWaitLock);
    std::erase_if(tokenWaits, [&](const TokenWait& wait) { return wait.request == request; });
    return false;
}

bool GameCenter::RequestTokenOf(const HubValue<std::string>& token, const std::string& tag)
{
    if (&token == &tavToken)
        return RequestTavAuth(tag);
    if (&token == &ostrelToken)
        return RequestOstrelAuth(tag);
    if (&token == &cbLogicToken)
        return RequestCbLogicAuth(tag);
    if (&token == &lecturerLogicToken)
        return RequestLecturerLogicAuth(tag);
    return false;
}

void GameCenter::ReleaseTokenWaits(const HubValue<std::string>& token)
{
    std::vector<TokenWait> released;
    {
        CS_AutoLock guard(tokenWaitLock);
        std::erase(tokensAsked, &token);
        for (auto wait = tokenWaits.begin(); wait != tokenWaits.end();) {
            if (wait->token == &token) {
                released.push_back(std::move(*wait));
                wait = tokenWaits.erase(wait);
            } else {
                ++wait;
            }
        }
    }
    const std::string value = token.Get();
    if (value.empty())
        return;
    for (TokenWait& wait : released) {
        wait.request->headers = "Authorization:Bearer " + value;
        SendWithHandler(wait.request, wait.handler, wait.showBusy);
    }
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

bool GameCenter::RequestServiceAuth(const HubValue<std::string>& token, const std::string& base,
    const std::string& appId, const std::string& appSecret, ReplyHandler handler, const std::string& tag)
{
    if (base.empty())
        return false;
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(base + "auth", 0));
    request->tag = tag;
    AddRawRequestParam(*request, "appId", appId);
    AddRawRequestParam(*request, "appSecret", appSecret);
    // Shared with the trade-state token, which waits while any of these is unanswered.
    tradeStateTokenPending.Set(true);
    {
        CS_AutoLock guard(tokenWaitLock);
        if (std::find(tokensAsked.begin(), tokensAsked.end(), &token) == tokensAsked.end())
            tokensAsked.push_back(&token);
    }
    if (SendWithHandler(request, handler, true))
        return true;
    // No reply will come to clear them.
    tradeStateTokenPending.Set(false);
    CS_AutoLock guard(tokenWaitLock);
    std::erase(tokensAsked, &token);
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
    ReleaseTokenWaits(token);
    BroadcastUiMessage(event, error, 0, request->windowId);
}

bool GameCenter::RequestTavAuth(const std::string& tag)
{
    return RequestServiceAuth(tavToken, GetTavApiBaseUrl(), GetTavApiAppId(), GetTavApiAppSecret(), &GameCenter::OnTavAuthReply,
        tag);
}

bool GameCenter::RequestOstrelAuth(const std::string& tag)
{
    return RequestServiceAuth(ostrelToken, GetOstrelApiBaseUrl(), GetOstrelApiAppId(), GetOstrelApiAppSecret(),
        &GameCenter::OnOstrelAuthReply, tag);
}

bool GameCenter::RequestCbLogicAuth(const std::string& tag)
{
    return RequestServiceAuth(cbLogicToken, GetConvertibleBondApiBaseUrl(), GetConvertibleBondApiAppId(),
        GetConvertibleBondApiAppSecret(), &GameCenter::OnCbLogicAuthReply, tag);
}

bool GameCenter::RequestLecturerLogicAuth(const std::string& tag)
{
    return RequestServiceAuth(lecturerLogicToken, GetLecturerApiBaseUrl(), GetLecturerApiAppId(), GetLecturerApiAppSecret(),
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
