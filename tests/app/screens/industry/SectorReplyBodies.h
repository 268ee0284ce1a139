#pragma once
// The sector services' replies as the market-data centre sends them (rows named by their first
// member), and the request of a path taken from those the hub sent, for the tests of the pages that
// list sectors: the market overview's sector panel, the industry page and the industry list.
#include "tests/app/data/RecordingConnection.h"

#include "net/HTTPRequest.h"
#include "Plinth/base/RefCountable.h"

#include <string>
#include <vector>

namespace sectortest {

using Names = std::vector<std::string>;

inline std::string Rows(const Names& names)
{
    std::string rows;
    for (const std::string& name : names)
        rows += (rows.empty() ? "" : ",") + std::string("{\"name\":\"") + name + "\"}";
    return "[" + rows + "]";
}

// A ranking reply (long or short) of the sectors.
inline std::string RankingBody(const Names& names)
{
    return "{\"data\":" + Rows(names) + "}";
}

// A summary reply with the same sectors in each of the 3-, 5-, 10- and 20-day periods.
inline std::string SummaryBody(const Names& names)
{
    std::string periods;
    for (const char* days : { "3", "5", "10", "20" })
        periods += (periods.empty() ? "" : ",") + std::string("{\"days\":\"") + days + "\",\"summary\":" + Rows(names) + "}";
    return "{\"data\":[" + periods + "]}";
}

// The oldest request sent whose address ends with the path, taken from those sent; null for none.
inline RefPtr<HTTPRequest> TakeRequest(RecordingConnection& connection, const std::string& path)
{
    for (auto it = connection.sent.begin(); it != connection.sent.end(); ++it) {
        const std::string& url = (*it)->url;
        if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0) {
            RefPtr<HTTPRequest> request = *it;
            connection.sent.erase(it);
            return request;
        }
    }
    return {};
}

} // namespace sectortest
