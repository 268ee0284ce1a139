// The institutional ranking table, loaded at most once per Taiwan calendar day.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TreeNode.h"

#include <sstream>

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

} // namespace

bool GameCenter::RequestLegalRankingTable(bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest("api/data/BU1-10004b", tag);
    if (!request)
        return false;
    if (LoadedToday(legalRankingTable.Update([](LegalRankingTable& table) { return table.updated; }))) {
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
