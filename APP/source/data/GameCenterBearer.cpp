// The bearer frame of the sibling strategy services with tokens of their own (Tav, Ostrel,
// convertible-bond logic, lecturer logic): the token requests and what every data request shares.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "net/HTTPRequest.h"
#include "net/UrlEncode.h"
#include "shell/Configuration.h"
#include "shell/Countdown.h"
#include "shell/ServiceUrl.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <optional>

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

HubValue<std::string>& GameCenter::ServiceToken(BearerService service)
{
    switch (service) {
    case BearerService::Tav:
        return tavToken;
    case BearerService::Ostrel:
        return ostrelToken;
    case BearerService::CbLogic:
        return cbLogicToken;
    case BearerService::Lecturer:
        break;
    }
    return lecturerLogicToken;
}

bool GameCenter::RequestServiceAuth(BearerService service, const std::string& tag, int windowId)
{
    std::string base, appId, appSecret;
    ReplyHandler handler = nullptr;
    switch (service) {
    case BearerService::Tav:
        base = GetTavApiBaseUrl(), appId = GetTavApiAppId(), appSecret = GetTavApiAppSecret();
        handler = &GameCenter::OnTavAuthReply;
        break;
    case BearerService::Ostrel:
        base = GetOstrelApiBaseUrl(), appId = GetOstrelApiAppId(), appSecret = GetOstrelApiAppSecret();
        handler = &GameCenter::OnOstrelAuthReply;
        break;
    case BearerService::CbLogic:
        base = GetConvertibleBondApiBaseUrl(), appId = GetConvertibleBondApiAppId();
        appSecret = GetConvertibleBondApiAppSecret();
        handler = &GameCenter::OnCbLogicAuthReply;
        break;
    case BearerService::Lecturer:
        base = GetLecturerApiBaseUrl(), appId = GetLecturerApiAppId(), appSecret = GetLecturerApiAppSecret();
        handler = &GameCenter::OnLecturerLogicAuthReply;
        break;
    }
    if (base.empty())
        return false;
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, "auth"), 0));
    request->tag = tag;
    request->replyWindowId = windowId;
    AddRawRequestParam(*request, "appId", appId);
    AddRawRequestParam(*request, "appSecret", appSecret);
    // Each service's token is its own: an ask of this one holds up no other's (the trade-state
    // token's least of all, which the order screen's reading waits for).
    return SendWithHandler(request, handler, true);
}

void GameCenter::ReadServiceAuthReply(HTTPRequest* request, BearerService service)
{
    static constexpr int kEvents[kBearerServices] = { EventTavTokenReady, EventOstrelTokenReady,
        EventCbLogicTokenReady, EventLecturerTokenReady };
    HubValue<std::string>& token = ServiceToken(service);
    TreeNode reply;
    int error = 0;
    bool answered = false;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        if (const TreeNode* value = reply.FindChild("token")) {
            token.Set(value->value);
            answered = true;
        }
    }
    const auto index = static_cast<std::size_t>(service);
    if (answered || (error == 0 && !token.Get().empty())) {
        serviceAuthRetries.Update([index](auto& retries) { retries[index] = {}; });
    } else if (loginState.Get() > 0) {
        // A refused, failed or empty answer: the screens that asked wait for a token that nobody
        // else asks for.
        ArmServiceAuthRetry(service, request->tag, request->windowId);
    }
    BroadcastUiMessage(kEvents[index], error, 0, request->windowId);
}

void GameCenter::ArmServiceAuthRetry(BearerService service, const std::string& tag, int windowId)
{
    serviceAuthRetries.Update([index = static_cast<std::size_t>(service), &tag, windowId](auto& retries) {
        ServiceAuthRetry& retry = retries[index];
        retry.countdown = retry.delay;
        retry.delay = std::min(retry.delay * 2, kLongestAuthRetry);
        retry.tag = tag;
        retry.windowId = windowId;
    });
}

void GameCenter::TickServiceAuth(float elapsed)
{
    if (loginState.Get() <= 0)
        return;
    for (std::size_t index = 0; index < kBearerServices; ++index) {
        std::optional<ServiceAuthRetry> due = serviceAuthRetries.Update([index, elapsed](auto& retries) {
            ServiceAuthRetry& retry = retries[index];
            return RunsOut(retry.countdown, elapsed) ? std::optional(retry) : std::nullopt;
        });
        const auto service = static_cast<BearerService>(index);
        if (due && !RequestServiceAuth(service, due->tag, due->windowId))
            ArmServiceAuthRetry(service, due->tag, due->windowId);
    }
}

bool GameCenter::RequestTavAuth(const std::string& tag)
{
    return RequestServiceAuth(BearerService::Tav, tag);
}

bool GameCenter::RequestOstrelAuth(const std::string& tag)
{
    return RequestServiceAuth(BearerService::Ostrel, tag);
}

bool GameCenter::RequestCbLogicAuth(const std::string& tag)
{
    return RequestServiceAuth(BearerService::CbLogic, tag);
}

bool GameCenter::RequestLecturerLogicAuth(const std::string& tag)
{
    return RequestServiceAuth(BearerService::Lecturer, tag);
}

void GameCenter::OnTavAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, BearerService::Tav);
}

void GameCenter::OnOstrelAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, BearerService::Ostrel);
}

void GameCenter::OnCbLogicAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, BearerService::CbLogic);
}

void GameCenter::OnLecturerLogicAuthReply(HTTPRequest* request)
{
    ReadServiceAuthReply(request, BearerService::Lecturer);
}
