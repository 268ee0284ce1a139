#include "data/StockListHolds.h"

#include <map>
#include <tuple>

namespace {

using HoldKey = std::tuple<const GameCenter*, std::string, const void*>;

std::map<HoldKey, int>& Counts()
{
    static std::map<HoldKey, int> counts;
    return counts;
}

// Whether a holder of the stock names a page other than `page` (none counts as another).
bool HeldByAnotherPage(const GameCenter* hub, const std::string& symbol, const void* page)
{
    for (auto it = Counts().lower_bound({ hub, symbol, nullptr }); it != Counts().end(); ++it) {
        const auto& [itsHub, itsSymbol, itsPage] = it->first;
        if (itsHub != hub || itsSymbol != symbol)
            break;
        if (itsPage != page)
            return true;
    }
    return false;
}

} // namespace

void StockListHolds::Hold(const GameCenter* hub, const std::string& symbol, const void* page)
{
    if (hub && !symbol.empty())
        ++Counts()[{ hub, symbol, page }];
}

void StockListHolds::Release(const GameCenter* hub, const std::string& symbol, const void* page)
{
    auto found = Counts().find({ hub, symbol, page });
    if (found != Counts().end() && --found->second <= 0)
        Counts().erase(found);
}

bool StockListHolds::IsHeld(const GameCenter* hub, const std::string& symbol)
{
    const auto it = Counts().lower_bound({ hub, symbol, nullptr });
    return it != Counts().end() && std::get<0>(it->first) == hub && std::get<1>(it->first) == symbol;
}

bool StockListHolds::Keeps(const GameCenter* hub, const std::string& key, const std::string& leaving, const void* page)
{
    if (key.empty())
        return false;
    if (key != leaving)
        return IsHeld(hub, key);
    return page && HeldByAnotherPage(hub, key, page);
}
