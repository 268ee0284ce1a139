// The member service's login road and account operations, the version check, the update list and
// feedback.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/ReplyWindowScope.h"
#include "net/HTTPRequest.h"
#include "shell/AppNotification.h"
#include "shell/Configuration.h"
#include "shell/ServiceUrl.h"
#include "shell/UiMessagePost.h"
#include "shell/VersionCompare.h"

#include "Plinth/base/TreeNode.h"

namespace {

constexpr int kEveryWindow = -1;
// The member service takes this fixed name with every registration (the member sets a nickname
// later); it is part of the registration protocol, not something the user typed.
constexpr const char* kRegistrationName = "test";

// Posts the operation's event as (error, 0) to the window that sent the request.
void PostResult(HTTPRequest* request, int event, int error)
{
    BroadcastUiMessage(event, error, 0, request->windowId);
}

} // namespace

RefPtr<HTTPRequest> GameCenter::NewMemberRequest(const std::string& tag) const
{
    std::string url;
    BuildServiceUrl(url, "dataTrans", "NorvaneApi/");
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(url, 0));
    request->tag = tag;
    request->args.clear();
    return request;
}

bool GameCenter::SendWithHandler(const RefPtr<HTTPRequest>& request, ReplyHandler handler, bool showBusy)
{
    // The request keeps the window's context, and with it this hub, until the handler has run.
    request->SetCallback([this, handler](HTTPRequest* completed) {
        const ReplyWindowScope scope(completed->windowId);
        (this->*handler)(completed);
    });
    return Send(request, showBusy);
}

bool GameCenter::SendMemberRequest(const RefPtr<HTTPRequest>& request, const char* code, ReplyHandler handler,
    bool showBusy)
{
    SetDataTransBody(*request, code, request->args, true);
    return SendWithHandler(request, handler, showBusy);
}

bool GameCenter::RequestLogin(const std::string& account, const std::string& password, const std::string& tag)
{
    if (account.empty() || password.empty())
        return false;
    auto request = NewMemberRequest(tag);
    AddParam(*request, "account", account, true);
    AddParam(*request, "pwd", password, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_01", &GameCenter::OnLoginReply, true);
}

bool GameCenter::RequestMemberInfo(const std::string& tag, int windowId)
{
    auto request = NewMemberRequest(tag);
    request->replyWindowId = windowId;
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_06", &GameCenter::OnMemberInfoReply, true);
}

bool GameCenter::RequestCheckAccount(const std::string& account, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddParam(*request, "account", account, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_03", &GameCenter::OnCheckAccountReply, true);
}

bool GameCenter::RequestRegister(const std::string& account, const std::string& mobile, const std::string& pwd1,
    const std::string& pwd2, const std::string& code, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddParam(*request, "account", account, true);
    AddParam(*request, "mobile", mobile, true);
    AddParam(*request, "pwd1", pwd1, true);
    AddParam(*request, "pwd2", pwd2, true);
    AddParam(*request, "code", code, true);
    AddParam(*request, "name", kRegistrationName, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_04", &GameCenter::OnRegisterReply, true);
}

bool GameCenter::RequestSmsCode(const std::string& mobile, int type, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddParam(*request, "mobile", mobile, true);
    AddIntParam(*request, "type", type, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_05", &GameCenter::OnSmsCodeReply, true);
}

bool GameCenter::RequestSetPushStatus(int pushStatus, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddIntParam(*request, "pushStatus", pushStatus, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_07", &GameCenter::OnSetPushStatusReply, false);
}

bool GameCenter::RequestChangePassword(const std::string& pwd1, const std::string& pwd2, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "pwd1", pwd1, true);
    AddParam(*request, "pwd2", pwd2, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_08", &GameCenter::OnChangePasswordReply, true);
}

bool GameCenter::RequestResetPassword(const std::string& account, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddParam(*request, "account", account, true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_09", &GameCenter::OnResetPasswordReply, true);
}

bool GameCenter::RequestBindDevice(const std::string& mobile)
{
    std::string deviceId;
    if (AppNotification* notification = GetAppNotification())
        notification->GetDeviceId(deviceId);
    auto request = NewMemberRequest({});
    AddParam(*request, "mobile", mobile, true);
    AddParam(*request, "deviceType", "A", true);
    AddParam(*request, "deviceUUID", deviceId, true);
    return SendMemberRequest(request, "NRV_O_28", &GameCenter::OnBindDeviceReply, true);
}

void GameCenter::OnLoginReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (!ParseDataTransReply(request, data, error)) {
        BroadcastUiMessage(EventLoginResult, error, 0, kEveryWindow);
        return;
    }
    memberInfo.Update([&data](MemberInfo& member) { member.ReadJson(data); });
    loginState.Set(1);
    // Sent from the worker, where another window may be current: its failure goes to the window
    // that logged in, whose login screen waits for it.
    RequestMemberInfo({}, request->windowId);
}

void GameCenter::OnMemberInfoReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (!ParseDataTransReply(request, data, error)) {
        PostResult(request, EventLoginResult, error);
        return;
    }
    memberInfo.Update([&data](MemberInfo& member) { member.ReadJson(data); });
    loginState.Set(2);
}

void GameCenter::OnCheckAccountReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    PostResult(request, EventCheckAccountResult, error);
}

void GameCenter::OnRegisterReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    // The request's own parameters: "account" first, "pwd1" third (three texts each).
    if (ParseDataTransReply(request, data, error) && request->args.size() >= 9)
        RequestLogin(request->args[1], request->args[7], {});
    PostResult(request, EventRegisterResult, error);
}

void GameCenter::OnSmsCodeReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    PostResult(request, EventSmsCodeSent, error);
}

void GameCenter::OnSetPushStatusReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransReply(request, data, error)) {
        for (size_t i = 0; i + 1 < request->args.size(); i += 3) {
            if (request->args[i] == "pushStatus") {
                const int32_t status = request->args[i + 1] == "1" ? 1 : 0;
                memberInfo.Update([status](MemberInfo& member) { member.push_status = status; });
            }
        }
    }
    PostResult(request, EventPushStatusSet, error);
}

void GameCenter::OnChangePasswordReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    PostResult(request, EventPasswordChanged, error);
}

void GameCenter::OnResetPasswordReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    PostResult(request, EventPasswordReset, error);
}

void GameCenter::OnBindDeviceReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    PostResult(request, EventBindDeviceResult, error);
}

bool GameCenter::RequestVersionCheck(const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    // The version is the product's own, whatever edition the hub has selected.
    AddParam(*request, "productId", GetProductType2Code(), true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_10", &GameCenter::OnVersionCheckReply, true);
}

void GameCenter::OnVersionCheckReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    int flags = 0;
    if (ParseDataTransReply(request, data, error)) {
        if (const TreeNode* current = data.FindChild("currentVersion"); current && IsVersionNewer(current->value))
            flags |= 1;
        if (const TreeNode* update = data.FindChild("updateVersion"); update && IsVersionNewer(update->value))
            flags |= 2;
        if (const TreeNode* submit = data.FindChild("submitVersion"))
            submitVersion.Set(submit->value);
    }
    BroadcastUiMessage(EventVersionCheckResult, error, flags, request->windowId);
}

bool GameCenter::RequestUpdateList()
{
    const std::string base = GetFileServerBaseUrl();
    if (base.empty())
        return false;
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, "updatelist.txt"), 1));
    return SendWithHandler(request, &GameCenter::OnUpdateListReply, true);
}

void GameCenter::OnUpdateListReply(HTTPRequest* request)
{
    BroadcastUiMessage(EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request), request->windowId);
    int status = request->status;
    if (status == HTTPRequest::Succeeded) {
        updateListText.Set(ReplyText(*request));
        status = 0;
    }
    BroadcastUiMessage(EventUpdateListReady, status, 0, request->windowId);
}

bool GameCenter::RequestSendFeedback(int type, const std::string& content, const std::string& receiver,
    const std::string& subject, const std::string& tag)
{
    std::string model;
    std::string version;
    std::string os;
    if (AppNotification* notification = GetAppNotification()) {
        notification->GetPlatformName(model);
        notification->GetAppVersion(version);
        notification->GetOSVersion(os);
    }
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddIntParam(*request, "type", type, true);
    AddParam(*request, "content", content, true);
    AddParam(*request, "model", model, true);
    AddParam(*request, "currentVersion", version, true);
    AddParam(*request, "os", os, true);
    AddParam(*request, "receiver", receiver, true);
    AddParam(*request, "subject", subject, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_22", &GameCenter::OnSendFeedbackReply, true);
}

void GameCenter::OnSendFeedbackReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    PostResult(request, EventFeedbackSent, error);
}
