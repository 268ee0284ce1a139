// The institutional ranking table, loaded at most once per Taiwan calendar day, and again once the
// service's figures are of a later day than the table's (today's, from 15:00 of a trading day).
#include "data/GameCenter.h"

#include "data/AfterCloseRelease.h"
#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TreeNode.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Whether the load time (year, month, day, hour, minute, second, one separator between fields)
// falls on today's Taiwan date; an empty or unreadable text never does.
bool LoadedToday(const std::string& loaded)
{
    if (loaded.empty())
        return false;
    std::istringstream in(loaded);
    std::tm when {};
    if (!ReadDateTime(in, when))
        return false;
    std::tm now {};
    GetTaiwanLocalTime(now);
    return when.tm_year == now.tm_year && when.tm_mon == now.tm_mon && when.tm_mday == now.tm_mday;
}

// The day of the table's figures ("YYYYMMDD", the digits of the first dated cell), empty without one.
std::string FiguresDay(const LegalRankingTable& table)
{
    for (const LegalRankingTable::Cell& cell : table.cells) {
        std::string digits;
        for (char c : cell.label) {
            if (c >= '0' && c <= '9')
                digits += c;
        }
        if (digits.size() == 8)
            return digits;
    }
    return {};
}

// Whether the held table answers for the service: loaded today and, once today's figures are out
// (15:00 of a trading day), of today. A table loaded in the morning holds the day before's figures,
// which the service replaces at 15:00.
bool TableIsCurrent(const LegalRankingTable& table, bool tradesToday)
{
    if (!LoadedToday(table.updated))
        return false;
    std::tm now {};
    GetTaiwanLocalTime(now);
    const int64_t secondsOfDay = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
    if (!tradesToday || secondsOfDay < kAfterCloseReleaseSeconds)
        return true;
    return FiguresDay(table) >= GetTaiwanDateString();
}

} // namespace

bool GameCenter::RequestLegalRankingTable(bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest("api/data/BU1-10004b", tag);
    if (!request)
        return false;
    const bool tradesToday = TradesToday();
    if (legalRankingTable.Update([tradesToday](LegalRankingTable& table) { return TableIsCurrent(table, tradesToday); })) {
        BroadcastUiMessage(EventLegalRankingTableReady, 0, 0, -1);
        return true;
    }
    return SendWithHandler(request, &GameCenter::OnLegalRankingTableReply, showBusy);
}

void GameCenter::OnLegalRankingTableReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        legalRankingTable.Update([&tree](LegalRankingTable& table) {
            // A reply is the whole table: a repeated one must not list its stocks twice.
            table.Clear();
            for (const TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext())
                table.ReadJson(*row);
            table.MarkUpdated();
        });
    }
    BroadcastUiMessage(EventLegalRankingTableReady, error, 0, request->windowId);
}
