// Chips data sets of the market-data centre: institutional-investor rows of a stock or of a market
// index, the market's institutional table and its history, and the index future's open interest by
// investor type. These lists keep the reply's rows in order; only forwarded rows are reversed.
#include "data/GameCenter.h"

#include "data/ChipsRecords.h"
#include "data/DataSetReplies.h"
#include "shell/StringPreset.h"
#include "stream/SubscriptionHub.h"

#include <array>

namespace {

// The two market indices' symbols (string texts) and the destination of forwarded rows.
constexpr int kExchangeIndexText = 3002;
constexpr int kOtcIndexText = 3005;
constexpr int kCorporateDestination = 3205;

// The history's symbols, each with its list and the number its event carries.
struct HistoryList {
    const char* symbol;
    size_t list;
    int number;
};
constexpr std::array<HistoryList, 4> kHistoryLists { {
    { "Y9999", 0, 0 },
    { "GB999", 3, 1 },
    { "X9999", 1, 2 },
    { "Z9999", 2, 3 },
} };

bool IsMarketSymbol(const std::string& symbol)
{
    return symbol == GetString(kExchangeIndexText) || symbol == GetString(kOtcIndexText);
}

} // namespace

bool GameCenter::RequestCorporateData(const std::string& symbol, int count, bool forward, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10002a", symbol, count), { symbol, forward ? "1" : "0" },
            &GameCenter::OnCorporateDataReply, showBusy, requesterName);
}

void GameCenter::OnCorporateDataReply(HTTPRequest* request)
{
    const std::string symbol = ArgAt(*request, 0);
    const bool market = IsMarketSymbol(symbol);
    // The market list takes one reply per key its screen writes.
    if (market && !KeyIs(corporateLists[1], symbol)) {
        EndBusyNotice(request);
        return;
    }
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        if (market) {
            RefillRows(corporateLists[1], tree, "Data", &CorporateData::ReadJson, RowOrder::Reply, &symbol);
        } else if (ArgAt(*request, 1) == "0") {
            RefillRows(corporateLists[0], tree, "Data", &CorporateData::ReadJson, RowOrder::Reply, &symbol);
        } else if (std::string body = RowsAsKbarsJson(tree, &CorporateData::ReadJson, &CorporateListToJson); !body.empty()) {
            SubscriptionHub::Instance().Dispatch("sub-" + symbol, GetString(kCorporateDestination), body, request->windowId);
        }
    }
    BroadcastUiMessage(EventCorporateDataReady, error, 0, request->windowId);
}

bool GameCenter::RequestMarketCorporateData(bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/BU1-10005b", {}, &GameCenter::OnMarketCorporateDataReply, showBusy,
        requesterName);
}

void GameCenter::OnMarketCorporateDataReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error))
        RefillRows(marketCorporateList, tree, "Data", &MarketCorporateData::ReadJson, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventMarketCorporateDataReady, error, 0, request->windowId);
}

bool GameCenter::RequestMarketCorporateHistory(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10003a", symbol, count), { symbol },
            &GameCenter::OnMarketCorporateHistoryReply, showBusy, requesterName);
}

void GameCenter::OnMarketCorporateHistoryReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    int number = -1;
    if (ParseDataReply(request, tree, error)) {
        const std::string symbol = ArgAt(*request, 0);
        for (const HistoryList& history : kHistoryLists) {
            if (symbol == history.symbol) {
                number = history.number;
                RefillRows(marketCorporateHistoryLists[history.list], tree, "Data",
                    &MarketCorporateData::ReadHistoryJson, RowOrder::Reply, nullptr);
                break;
            }
        }
    }
    BroadcastUiMessage(EventMarketCorporateHistoryReady, error, number, request->windowId);
}

bool GameCenter::RequestTxfChips(int count, bool showBusy, const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10012a", "TXF", count), {}, &GameCenter::OnTxfChipsReply, showBusy,
        requesterName);
}

void GameCenter::OnTxfChipsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error))
        RefillRows(txfChipsList, tree, "Data", &TXFChipsData::ReadJson, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventTxfChipsReady, error, 0, request->windowId);
}
