// A stock's financial data sets: the performance table, the performance summary and the monthly
// revenue, each list keyed by the symbol its rows belong to.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

namespace {

// The summary's event always names the summary table.
constexpr int kPerformanceSummarySubArgument = 2;

} // namespace

// An empty symbol returns false before anything is sent, so no event follows. Otherwise the symbol
// travels twice: in the path that selects the data, and as context text 0, which the reply handler
// reads back.
bool GameCenter::RequestPerformance(const std::string& symbol, int count, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        DataSetPath("BU25-15026a", symbol, count), { symbol }, &GameCenter::OnPerformanceReply, showBusy, tag);
}

void GameCenter::OnPerformanceReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        // The label comes from the request itself, so a reply that arrives after the screen has
        // moved to another stock is still filed under the stock it was asked for.
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(performanceList, tree, "Data", &PerformanceData::ReadJson, RowOrder::Reply, &symbol);
    }
    // Sent whether or not the parse succeeded. After a failure the list still has its earlier rows
    // and key, so the event alone does not mean new rows: the error argument tells the two cases
    // apart.
    BroadcastUiMessage(EventPerformanceReady, error, 0, request->windowId);
}

bool GameCenter::RequestPerformanceSummary(const std::string& symbol, int count, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        DataSetPath("BU1-10038a", symbol, count), { symbol }, &GameCenter::OnPerformanceSummaryReply, showBusy, tag);
}

void GameCenter::OnPerformanceSummaryReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(performanceSummaryList, tree, "Data", &PerformanceSumData::ReadJson, RowOrder::Reply, &symbol);
    }
    BroadcastUiMessage(EventPerformanceSummaryReady, error, kPerformanceSummarySubArgument, request->windowId);
}

bool GameCenter::RequestMonthlyRevenue(const std::string& symbol, int count, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        DataSetPath("BU25-15027a", symbol, count), { symbol }, &GameCenter::OnMonthlyRevenueReply, showBusy, tag);
}

// Replaces monthlyRevenueList only, so replies of the three data sets can arrive in any order
// without disturbing each other's rows or keys.
void GameCenter::OnMonthlyRevenueReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(monthlyRevenueList, tree, "Data", &MonthlyRevenue::ReadJson, RowOrder::Reply, &symbol);
    }
    BroadcastUiMessage(EventMonthlyRevenueReady, error, 0, request->windowId);
}
