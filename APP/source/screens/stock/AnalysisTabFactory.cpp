/*
 * Keeps one map from class name to maker function, which both lookups read, so an unregistered
 * name and one registered with a null maker both count as not built and get the placeholder.
 */
#include "screens/stock/AnalysisTabFactory.h"

#include "screens/stock/PendingTabUI.h"

#include <map>

namespace {

std::map<std::string, AnalysisTabMaker>& Makers()
{
    // Built on the first call, so makers can register at any point of start-up.
    static std::map<std::string, AnalysisTabMaker> makers;
    return makers;
}

AnalysisTabMaker FindMaker(const std::string& className)
{
    auto it = Makers().find(className);
    return it != Makers().end() ? it->second : nullptr;
}

} // namespace

void RegisterAnalysisTab(const std::string& className, AnalysisTabMaker make)
{
    Makers()[className] = make;
}

CustomUI* MakeAnalysisTab(const std::string& className, StockPageHost& host)
{
    if (AnalysisTabMaker make = FindMaker(className))
        return make(host);
    return new PendingTabUI(className);
}

bool IsAnalysisTabBuilt(const std::string& className)
{
    return FindMaker(className) != nullptr;
}
