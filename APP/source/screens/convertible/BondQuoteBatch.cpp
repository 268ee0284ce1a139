#include "screens/convertible/BondQuoteBatch.h"

#include "data/GameCenter.h"
#include "data/MatchCopies.h"

#include <vector>

bool BondQuoteBatch::Add(const std::string& code)
{
    m_pending.insert(code);
    return m_pending.size() >= kSendAtOnce;
}

std::string BondQuoteBatch::Tick(float seconds)
{
    if (m_countdown <= 0)
        return {};
    m_countdown -= seconds;
    if (m_countdown > 0)
        return {};
    m_countdown = kCadence;
    if (m_pending.empty())
        return {};
    std::string body = GameCenter::SymbolsBody(std::vector<std::string>(m_pending.begin(), m_pending.end()));
    m_pending.clear();
    return body;
}

std::vector<std::pair<std::string, std::string>> BondQuoteBatch::CopyMatches(GameCenter& hub)
{
    return ::CopyMatches(hub.matchLists[1]);
}

std::map<std::string, std::string> BondQuoteBatch::MatchTexts(GameCenter& hub)
{
    return ::MatchTexts(hub.matchLists[1]);
}
