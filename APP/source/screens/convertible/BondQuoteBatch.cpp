#include "screens/convertible/BondQuoteBatch.h"

#include "data/GameCenter.h"
#include "data/MarketListRecords.h"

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
    std::vector<std::pair<std::string, std::string>> matches;
    LockedRecordList<GameCenter::Match>& list = hub.matchLists[1];
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        if (RefPtr<GameCenter::Match> match = list.At(static_cast<size_t>(i)))
            matches.emplace_back(match->symbol, match->matchText);
    }
    return matches;
}

std::map<std::string, std::string> BondQuoteBatch::MatchTexts(GameCenter& hub)
{
    std::map<std::string, std::string> texts;
    for (auto& [symbol, text] : CopyMatches(hub))
        texts.emplace(std::move(symbol), std::move(text));
    return texts;
}
