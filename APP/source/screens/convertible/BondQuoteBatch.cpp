/*
 * Turns the due bond codes into a request body and reads the match replies back from the hub's
 * second match list.
 */
#include "screens/convertible/BondQuoteBatch.h"

#include "data/GameCenter.h"
#include "data/MatchCopies.h"

#include <vector>

std::string BondQuoteBatch::Tick(float seconds)
{
    const std::set<std::string> due = m_codes.Tick(seconds);
    if (due.empty())
        return {};
    return GameCenter::SymbolsBody(std::vector<std::string>(due.begin(), due.end()));
}

std::vector<std::pair<std::string, std::string>> BondQuoteBatch::CopyMatches(GameCenter& hub)
{
    // The leading :: reaches the free function, which the member of the same name would hide.
    return ::CopyMatches(hub.matchLists[1]);
}

std::map<std::string, std::string> BondQuoteBatch::MatchTexts(GameCenter& hub)
{
    return ::MatchTexts(hub.matchLists[1]);
}
