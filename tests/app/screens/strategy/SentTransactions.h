#pragma once
// The data-transfer requests a test's recording connection holds, found by their transaction id
// ("txid"), and the values of their parameters.
#include "net/HTTPRequest.h"

#include <string>
#include <vector>

namespace senttx {

// The requests of the transaction, oldest first, taken out of the log.
template <typename Log>
inline std::vector<RefPtr<HTTPRequest>> Take(Log& sent, const std::string& txid)
{
    std::vector<RefPtr<HTTPRequest>> found;
    for (auto it = sent.begin(); it != sent.end();) {
        std::string code;
        (*it)->FindParam("txid", code);
        if (code == txid) {
            found.push_back(*it);
            it = sent.erase(it);
        } else {
            ++it;
        }
    }
    return found;
}

// The value of the request's parameter, empty when it has none.
inline std::string Param(const HTTPRequest& request, const std::string& name)
{
    for (std::size_t i = 0; i + 2 < request.args.size(); i += 3) {
        if (request.args[i] == name)
            return request.args[i + 1];
    }
    return {};
}

} // namespace senttx
