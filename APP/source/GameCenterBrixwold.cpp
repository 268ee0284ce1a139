// The Brixwold service: strategy stocks, comparison series, volume averages, treasure pools,
// energy surges and the user's saved tactics, all over the plain data-transfer frame.
#include "GameCenter.h"

#include "Configuration.h"
#include "DataHubEvents.h"
#include "HTTPRequest.h"
#include "StockListRecords.h"
#include "StrategyListFill.h"
#include "TextSplitter.h"
#include "UiMessagePost.h"

#include <Base64.h>
#include <Gzip.h>
#include <JsonDocument.h>
#include <TreeNode.h>

#include <cstdint>
#include <vector>

namespace {

constexpr const char* kEndpoint = "dataTransNoAes.do";
constexpr int kEveryWindow = -1;

// Strategy stocks of the items of the member; the codes of the stocks joined into symbols.
void FillStrategyStocks(LockedRecordList<GameCenter::StrategyStock>& list, TreeNode& reply, const char* member,
    std::string& symbols)
{
    symbols.clear();
    FillList(list, reply, member, ListFill::Refill, [&symbols](GameCenter::StrategyStock& stock, TreeNode& item) {
        stock.ReadJson(item);
        AppendSymbol(symbols, stock.symbol);
    });
}

// The saved-tactics array text read into the list; false (list untouched) when it is not JSON.
bool LoadTactics(LockedRecordList<TacticsRecord>& list, const std::string& tactics)
{
    TreeNode document;
    if (!JsonDocument(&document).ParseObject("{\"MyTactics\":" + tactics + "}"))
        return false;
    FillList(list, document, "MyTactics", ListFill::Refill,
        [](TacticsRecord& record, TreeNode& item) { record.ReadJson(item); });
    return true;
}

// A comparison series travels as Base64 of a zlib or gzip stream of its JSON; empty when any step
// fails.
std::string InflatedText(const std::string& data)
{
    const std::string packed = Base64DecodeToString(data);
    std::vector<uint8_t> inflated;
    if (packed.empty() || !GzipInflate(packed.data(), packed.size(), inflated))
        return {};
    return std::string(inflated.begin(), inflated.end());
}

void FillCompareSeries(LockedRecordList<GameCenter::CompareData>& list, TreeNode& reply)
{
    std::string text;
    if (TreeNode* data = reply.FindChild("data"))
        text = InflatedText(data->value);
    CS_AutoLock guard(list.lock);
    list.Clear();
    TreeNode series;
    if (text.empty() || !JsonDocument(&series).ParseObject(text))
        return;
    FillList(list, series, "stocks", ListFill::Append,
        [](GameCenter::CompareData& row, TreeNode& item) { row.ReadJson(item); });
}

void ReadTreasure(GameCenter::TreasureStock& stock, TreeNode& item)
{
    stock.ReadJson(item);
}

void ReadEnergySurge(GameCenter::EnergySurgeLog& log, TreeNode& item)
{
    log.ReadJson(item);
}

} // namespace

bool GameCenter::RequestBrixwoldStrategyStocks(bool showBusy, const std::string& tag, int value)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    request->userValue = value;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "BW_O_118", &GameCenter::OnBrixwoldStrategyStocksReply, showBusy);
}

bool GameCenter::RequestBrixwoldStocks(const std::string& code, bool showBusy, const std::string& tag, int value)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    request->userValue = value;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, code, &GameCenter::OnBrixwoldStocksReply, showBusy);
}

bool GameCenter::RequestBrixwoldStocksAsPool(const std::string& code, bool showBusy, const std::string& tag,
    int value)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    request->userValue = value;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, code, &GameCenter::OnBrixwoldStocksAsPoolReply, showBusy);
}

bool GameCenter::RequestBrixwoldCompare129(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    if (stockNo.empty())
        return false;
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "BW_O_129", &GameCenter::OnBrixwoldCompare129Reply, showBusy);
}

bool GameCenter::RequestBrixwoldCompare130(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    if (stockNo.empty())
        return false;
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "BW_O_130", &GameCenter::OnBrixwoldCompare130Reply, showBusy);
}

bool GameCenter::RequestBrixwoldVolumeAvg(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "BW_O_126", &GameCenter::OnBrixwoldVolumeAvgReply, showBusy);
}

bool GameCenter::RequestBrixwoldTreasure120(bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "BW_O_120", &GameCenter::OnBrixwoldTreasure120Reply, showBusy);
}

bool GameCenter::RequestBrixwoldTreasure121(bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "BW_O_121", &GameCenter::OnBrixwoldTreasure121Reply, showBusy);
}

bool GameCenter::RequestBrixwoldTreasure122(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    // The service leaves this stock number out of the checksum.
    AddParam(*request, "stockNo", stockNo, false);
    return SendDataTransRequest(request, "BW_O_122", &GameCenter::OnBrixwoldTreasure122Reply, showBusy);
}

bool GameCenter::RequestBrixwoldEnergySurge(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "BW_O_98", &GameCenter::OnBrixwoldEnergySurgeReply, showBusy);
}

bool GameCenter::RequestBrixwoldEnergySurgeAll(bool, const std::string& tag)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "BW_O_99", &GameCenter::OnBrixwoldEnergySurgeAllReply, true);
}

bool GameCenter::RequestBrixwoldTactics(bool showBusy, int)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, {});
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberUidParam(*request, true);
    return SendDataTransRequest(request, "BW_O_137", &GameCenter::OnBrixwoldTacticsReply, showBusy);
}

bool GameCenter::SaveBrixwoldTactics(const std::string& tactics, bool showBusy, int)
{
    auto request = NewDataTransRequest(GetBrixwoldApiBaseUrl(), kEndpoint, {});
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberUidParam(*request, true);
    // An array text travels as raw JSON; the service keeps it out of the checksum.
    AddParam(*request, "strategy", tactics, false);
    return SendDataTransRequest(request, "BW_O_138", &GameCenter::OnSaveBrixwoldTacticsReply, showBusy);
}

void GameCenter::OnBrixwoldStrategyStocksReply(HTTPRequest* request)
{
    OnBrixwoldStocksReply(request);
}

void GameCenter::OnBrixwoldStocksReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        std::string symbols;
        FillStrategyStocks(strategyStockList, reply, "stocks", symbols);
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventBrixwoldStocksReady, error, request->userValue, request->windowId);
}

void GameCenter::OnBrixwoldStocksAsPoolReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        // The pool is JSON inside the "stocks" text: a bare array, or an object with a "pool" array.
        std::string text;
        if (TreeNode* stocks = reply.FindChild("stocks"))
            text = stocks->value;
        if (!text.empty() && text.front() == '[')
            text = "{\"pool\":" + text + "}";
        TreeNode pool;
        if (text.empty() || !JsonDocument(&pool).ParseObject(text))
            pool = TreeNode();
        std::string symbols;
        FillStrategyStocks(strategyStockList, pool, "pool", symbols);
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventBrixwoldStocksReady, error, request->userValue, request->windowId);
}

void GameCenter::OnBrixwoldCompare129Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillCompareSeries(compare129List, reply);
    BroadcastUiMessage(EventBrixwoldCompareReady, error, 1, request->windowId);
}

void GameCenter::OnBrixwoldCompare130Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillCompareSeries(compare130List, reply);
    BroadcastUiMessage(EventBrixwoldCompareReady, error, 2, request->windowId);
}

void GameCenter::OnBrixwoldVolumeAvgReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        std::string text;
        if (TreeNode* averages = reply.FindChild("volumeAvg"))
            text = averages->value;
        volumeAverageSymbols.Set(TextSplitter(text, ',').Pieces());
    }
    BroadcastUiMessage(EventBrixwoldVolumeAvgReady, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldTreasure120Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        std::string symbols;
        FillList(treasureStockLists[0], reply, "stocks", ListFill::Refill,
            [&symbols](TreasureStock& stock, TreeNode& item) {
                stock.ReadJson(item);
                AppendSymbol(symbols, stock.symbol);
            });
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventBrixwoldTreasure120Ready, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldTreasure121Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillList(treasureStockLists[1], reply, "stocks", ListFill::Refill, ReadTreasure);
    BroadcastUiMessage(EventBrixwoldTreasure121Ready, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldTreasure122Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillList(treasureStockLists[2], reply, "stocks", ListFill::Refill, ReadTreasure);
    BroadcastUiMessage(EventBrixwoldTreasure122Ready, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldEnergySurgeReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillList(energySurgeList, reply, "stocks", ListFill::Refill, ReadEnergySurge);
    BroadcastUiMessage(EventBrixwoldEnergySurgeReady, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldEnergySurgeAllReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillList(energySurgeAllList, reply, "stocks", ListFill::Refill, ReadEnergySurge);
    BroadcastUiMessage(EventBrixwoldEnergySurgeAllReady, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldTacticsReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        CS_AutoLock guard(tacticsList.lock);
        tacticsList.Clear();
        if (TreeNode* tactics = reply.FindChild("strategy"))
            LoadTactics(tacticsList, tactics->value);
    }
    BroadcastUiMessage(EventBrixwoldTacticsReady, error, 0, request->windowId);
}

void GameCenter::OnSaveBrixwoldTacticsReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        // What was saved is what this window now holds; other windows load it when they ask.
        const std::string saved = DataParam(*request, "strategy");
        if (!saved.empty())
            LoadTactics(tacticsList, saved);
    }
    BroadcastUiMessage(EventBrixwoldTacticsSaved, error, 0, kEveryWindow);
}
