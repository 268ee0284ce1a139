// The market by sector and by business group: sector rankings long and short, a sector's stocks,
// the business groups with their share of market value and a group's stocks. Sector and group
// names go into the path as one percent-encoded segment of UTF-8.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/IndustryRecords.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/UiMessagePost.h"

bool GameCenter::RequestMainSectorLongRanking(bool showBusy, const std::string& tag)
{
    return SendMarketData(
        "api/realtime/mainSectorLongRanking", {}, &GameCenter::OnSectorLongRankingReply, showBusy, tag);
}

bool GameCenter::RequestSectorLongRanking(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/sectorLongRanking", {}, &GameCenter::OnSectorLongRankingReply, showBusy, tag);
}

bool GameCenter::RequestMainSectorShortRanking(bool showBusy, const std::string& tag)
{
    return SendMarketData(
        "api/realtime/mainSectorShortRanking", {}, &GameCenter::OnSectorShortRankingReply, showBusy, tag);
}

bool GameCenter::RequestSectorShortRanking(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/sectorShortRanking", {}, &GameCenter::OnSectorShortRankingReply, showBusy, tag);
}

GameCenter::SectorLists& GameCenter::SectorListsOf(const std::string& tag)
{
    CS_AutoLock guard(m_sectorListsLock);
    std::unique_ptr<SectorLists>& lists = m_sectorLists[tag];
    if (!lists)
        lists = std::make_unique<SectorLists>();
    return *lists;
}

void GameCenter::ClearSectorSummaries()
{
    CS_AutoLock guard(m_sectorListsLock);
    for (auto& entry : m_sectorLists) {
        for (auto& list : entry.second->summaries)
            list.Clear();
    }
}

// The rankings fill the lists of the request's tag, and the event goes with the tag, so that each
// asker takes its own reply and reads its own lists.
void GameCenter::OnSectorLongRankingReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error))
        RefillRows(SectorListsOf(request->tag).longRanking, tree, "data", &Industry::ReadJson, RowOrder::Reply, nullptr);
    PostReply(*request, EventSectorLongRankingReady, error);
}

void GameCenter::OnSectorShortRankingReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error))
        RefillRows(SectorListsOf(request->tag).shortRanking, tree, "data", &Industry::ReadJson, RowOrder::Reply, nullptr);
    PostReply(*request, EventSectorShortRankingReady, error);
}

bool GameCenter::RequestMainSectorStocks(const std::string& sector, bool showBusy, const std::string& tag)
{
    return !sector.empty()
        && SendMarketData(
            "api/realtime/mainSectorStock/" + PathSegment(sector), { sector }, &GameCenter::OnSectorStocksReply, showBusy,
            tag);
}

bool GameCenter::RequestSectorStocks(const std::string& sector, bool showBusy, const std::string& tag)
{
    return !sector.empty()
        && SendMarketData(
            "api/realtime/sectorStock/" + PathSegment(sector), { sector }, &GameCenter::OnSectorStocksReply, showBusy, tag);
}

void GameCenter::OnSectorStocksReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // Labelled with the sector, so that the page tells a late reply for the sector it showed before.
    if (ParseDataReply(request, tree, error))
        RefillRows(sectorStockList, tree, "data", &IndustryStock::ReadJson, RowOrder::Reply, &request->args.front());
    BroadcastUiMessage(EventSectorStocksReady, error, 0, request->windowId);
}

bool GameCenter::RequestGroupShares(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/sc/groupShares", {}, &GameCenter::OnGroupSharesReply, showBusy, tag);
}

void GameCenter::OnGroupSharesReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const auto read = [](IndustryDistrib& group, TreeNode& element) {
            group.ReadJson(element);
            group.kind = IndustryDistrib::kBusinessGroup;
        };
        RefillRows(groupShareList, tree, "datas", read, RowOrder::Reply, nullptr);
    }
    BroadcastUiMessage(EventGroupSharesReady, error, 0, -1);
}

bool GameCenter::RequestGroupShareStocks(const std::string& group, const std::string& tag, bool showBusy)
{
    // An empty name is sent as it is: the path then ends with the slash.
    return SendMarketData(
        "api/sc/groupSharesSymbol/" + PathSegment(group), { group }, &GameCenter::OnGroupShareStocksReply, showBusy, tag);
}

void GameCenter::OnGroupShareStocksReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // Labelled with the group, as the sector stocks are with their sector.
    if (ParseDataReply(request, tree, error))
        RefillRows(groupShareStockList, tree, "data", &Stock::ReadJson, RowOrder::Reply, &request->args.front());
    BroadcastUiMessage(EventGroupShareStocksReady, error, 0, -1);
}
