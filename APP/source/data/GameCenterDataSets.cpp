// Requests to the market-data centre: the bearer request every data set and endpoint is built on.
#include "data/GameCenter.h"

#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/ServiceUrl.h"

RefPtr<HTTPRequest> GameCenter::NewMarketDataRequest(const std::string& path, const std::string& tag, bool isGet) const
{
    const std::string token = marketDataToken.Get();
    const std::string base = GetTukApiBaseUrl();
    if (token.empty() || base.empty())
        return {};
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, path), isGet ? 1 : 0));
    request->headers = "Authorization:Bearer " + token;
    request->tag = tag;
    return request;
}

bool GameCenter::SendMarketData(const std::string& path, std::vector<std::string> args, ReplyHandler handler,
    bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest(path, tag);
    if (!request)
        return false;
    request->args = std::move(args);
    return SendWithHandler(request, handler, showBusy);
}

bool GameCenter::PostMarketData(const std::string& path, const std::string& body, std::vector<std::string> args,
    ReplyHandler handler, bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest(path, tag, false);
    if (!request)
        return false;
    request->SetJsonBody(body);
    request->args = std::move(args);
    return SendWithHandler(request, handler, showBusy);
}
