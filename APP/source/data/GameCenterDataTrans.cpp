// The plain data-transfer frame of the sibling strategy services: a POST of the form fields "txid"
// and "data" to "dataTransNoAes.do" or "stringTransNoAes.do" of the service's base URL.
#include "data/GameCenter.h"

#include "net/HTTPRequest.h"
#include "shell/ServiceUrl.h"

RefPtr<HTTPRequest> GameCenter::NewDataTransRequest(const std::string& base, const char* endpoint,
    const std::string& tag)
{
    if (base.empty())
        return {};
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, endpoint), 0));
    request->tag = tag;
    // The parameters travel only inside "data"; the reply handlers read them back from here.
    request->args.clear();
    return request;
}

bool GameCenter::SendDataTransRequest(const RefPtr<HTTPRequest>& request, const std::string& code,
    ReplyHandler handler, bool showBusy)
{
    // Arrays among the values travel as raw JSON, everything else as strings.
    SetDataTransBody(*request, code, request->args, false);
    return SendWithHandler(request, handler, showBusy);
}

bool GameCenter::SendDataTrans(const std::string& base, const char* endpoint, const std::string& code,
    std::initializer_list<DataTransParam> params, ReplyHandler handler, bool showBusy, const std::string& tag,
    int value)
{
    auto request = NewDataTransRequest(base, endpoint, tag);
    if (!request)
        return false;
    request->userValue = value;
    AddDeviceParams(*request, false);
    for (const DataTransParam& param : params)
        AddParam(*request, param.name, param.value, param.checksum);
    return SendDataTransRequest(request, code, handler, showBusy);
}

GameCenter::DataTransParam GameCenter::MemberTokenParam() const
{
    return { "memberToken", memberInfo.Get().memberToken, true };
}

GameCenter::DataTransParam GameCenter::MemberUidParam() const
{
    return { "memberUid", memberInfo.Get().memberId, true };
}

GameCenter::DataTransParam GameCenter::MemberIdParam() const
{
    return { "memberId", memberInfo.Get().memberId, false };
}

std::string GameCenter::DataParam(const HTTPRequest& request, std::string_view name)
{
    for (size_t i = 0; i + 2 < request.args.size(); i += 3) {
        if (request.args[i] == name)
            return request.args[i + 1];
    }
    return {};
}
