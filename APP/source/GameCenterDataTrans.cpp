// The plain data-transfer frame of the sibling strategy services: a POST of the form fields "txid"
// and "data" to "dataTransNoAes.do" or "stringTransNoAes.do" of the service's base URL.
#include "GameCenter.h"

#include "HTTPRequest.h"

RefPtr<HTTPRequest> GameCenter::NewDataTransRequest(const std::string& base, const char* endpoint,
    const std::string& tag)
{
    if (base.empty())
        return {};
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(base + endpoint, 0));
    request->tag = tag;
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

std::string GameCenter::DataParam(const HTTPRequest& request, std::string_view name)
{
    for (size_t i = 0; i + 2 < request.args.size(); i += 3) {
        if (request.args[i] == name)
            return request.args[i + 1];
    }
    return {};
}
