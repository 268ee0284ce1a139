#include "data/StockListHolds.h"

#include <map>
#include <utility>

namespace {

using HoldKey = std::pair<const GameCenter*, std::string>;

std::map<HoldKey, int>& Counts()
{
    static std::map<HoldKey, int> counts;
    return counts;
}

} // namespace

void StockListHolds::Hold(const GameCenter* hub, const std::string& symbol)
{
    if (hub && !symbol.empty())
        ++Counts()[{ hub, symbol }];
}

void StockListHolds::Release(const GameCenter* hub, const std::string& symbol)
{
    auto found = Counts().find({ hub, symbol });
    if (found != Counts().end() && --found->second <= 0)
        Counts().erase(found);
}

bool StockListHolds::IsHeld(const GameCenter* hub, const std::string& symbol)
{
    return Counts().count({ hub, symbol }) > 0;
}

bool StockListHolds::Keeps(const GameCenter* hub, const std::string& key, const std::string& leaving)
{
    return !key.empty() && key != leaving && IsHeld(hub, key);
}
