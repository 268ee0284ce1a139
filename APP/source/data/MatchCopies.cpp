/*
 * Copies symbols and match texts out of a shared list into plain strings, first as a vector in
 * list order and from that as a map.
 */
#include "data/MatchCopies.h"

#include "data/MarketListRecords.h"

std::vector<std::pair<std::string, std::string>> CopyMatches(LockedRecordList<GameCenter::Match>& list)
{
    std::vector<std::pair<std::string, std::string>> matches;
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        // An index that yields no record is skipped, so the result can be shorter than count.
        if (RefPtr<GameCenter::Match> match = list.At(static_cast<size_t>(i)))
            matches.emplace_back(match->symbol, match->matchText);
    }
    return matches;
}

std::map<std::string, std::string> MatchTexts(LockedRecordList<GameCenter::Match>& list)
{
    std::map<std::string, std::string> texts;
    for (auto& [symbol, text] : CopyMatches(list))
        texts.emplace(std::move(symbol), std::move(text));
    return texts;
}
