// The Brixwold service: strategy stocks, comparison series, volume averages, treasure pools,
// energy surges and the user's saved tactics, all over the plain data-transfer frame.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "data/StrategyListFill.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/TextSplitter.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/Base64.h"
#include "Plinth/base/Gzip.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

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

// The series replaces the list, which is labelled with the stock it was asked for.
void FillCompareSeries(LockedRecordList<GameCenter::CompareData>& list, TreeNode& reply, const std::string& stockNo)
{
    std::string text;
    if (TreeNode* data = reply.FindChild("data"))
        text = InflatedText(data->value);
    CS_AutoLock guard(list.lock);
    list.Clear();
    list.key = stockNo;
    TreeNode series;
    if (text.empty() || !JsonDocument(&series).ParseObject(text))
        return;
    FillList(list, series, "stocks", ListFill::Append,
        [](GameCenter::CompareData& row, TreeNode& item) { row.ReadJson(item); });
}

} // namespace

bool GameCenter::RequestBrixwoldStrategyStocks(bool showBusy, const std::string& tag, int value)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_118", { MemberTokenParam() },
        &GameCenter::OnBrixwoldStrategyStocksReply, showBusy, tag, value);
}

bool GameCenter::RequestBrixwoldStocks(const std::string& code, bool showBusy, const std::string& tag, int value)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, code, { MemberTokenParam() },
        &GameCenter::OnBrixwoldStocksReply, showBusy, tag, value);
}

bool GameCenter::RequestBrixwoldStocksAsPool(const std::string& code, bool showBusy, const std::string& tag, int value)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, code, { MemberTokenParam() },
        &GameCenter::OnBrixwoldStocksAsPoolReply, showBusy, tag, value);
}

bool GameCenter::RequestBrixwoldCompare129(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return !stockNo.empty()
        && SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_129",
            { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnBrixwoldCompare129Reply, showBusy,
            tag);
}

bool GameCenter::RequestBrixwoldCompare130(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return !stockNo.empty()
        && SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_130",
            { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnBrixwoldCompare130Reply, showBusy,
            tag);
}

bool GameCenter::RequestBrixwoldVolumeAvg(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_126",
        { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnBrixwoldVolumeAvgReply, showBusy, tag);
}

bool GameCenter::RequestBrixwoldTreasure120(bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_120", { MemberTokenParam() },
        &GameCenter::OnBrixwoldTreasure120Reply, showBusy, tag);
}

bool GameCenter::RequestBrixwoldTreasure121(bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_121", { MemberTokenParam() },
        &GameCenter::OnBrixwoldTreasure121Reply, showBusy, tag);
}

bool GameCenter::RequestBrixwoldTreasure122(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    // The service leaves this stock number out of the checksum.
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_122",
        { MemberTokenParam(), { "stockNo", stockNo, false } }, &GameCenter::OnBrixwoldTreasure122Reply, showBusy, tag);
}

bool GameCenter::RequestBrixwoldEnergySurge(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_98",
        { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnBrixwoldEnergySurgeReply, showBusy, tag);
}

bool GameCenter::RequestBrixwoldEnergySurgeAll(bool, const std::string& tag)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_99", { MemberTokenParam() },
        &GameCenter::OnBrixwoldEnergySurgeAllReply, true, tag);
}

bool GameCenter::RequestBrixwoldTactics(bool showBusy, int)
{
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_137", { MemberUidParam() },
        &GameCenter::OnBrixwoldTacticsReply, showBusy, {});
}

bool GameCenter::SaveBrixwoldTactics(const std::string& tactics, bool showBusy, int)
{
    // An array text travels as raw JSON; the service keeps it out of the checksum.
    return SendDataTrans(GetBrixwoldApiBaseUrl(), kEndpoint, "BW_O_138",
        { MemberUidParam(), { "strategy", tactics, false } }, &GameCenter::OnSaveBrixwoldTacticsReply, showBusy, {});
}

void GameCenter::OnBrixwoldStrategyStocksReply(HTTPRequest* request)
{
    OnBrixwoldStocksReply(request);
}

void GameCenter::OnBrixwoldStocksReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    std::string symbols;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillStrategyStocks(strategyStockList, reply, "stocks", symbols);
        listSymbolText.Set(symbols);
    }
    PostListReply(*request, EventBrixwoldStocksReady, error, std::move(symbols), request->userValue);
}

void GameCenter::OnBrixwoldStocksAsPoolReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    std::string symbols;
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
        FillStrategyStocks(strategyStockList, pool, "pool", symbols);
        listSymbolText.Set(symbols);
    }
    PostListReply(*request, EventBrixwoldStocksReady, error, std::move(symbols), request->userValue);
}

void GameCenter::OnBrixwoldCompare129Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillCompareSeries(compare129List, reply, DataParam(*request, "stockNo"));
    BroadcastUiMessage(EventBrixwoldCompareReady, error, 1, request->windowId);
}

void GameCenter::OnBrixwoldCompare130Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        FillCompareSeries(compare130List, reply, DataParam(*request, "stockNo"));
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
        volumeAverageStock.Set(DataParam(*request, "stockNo"));
        volumeAverageSymbols.Set(TextSplitter(text, ',').Pieces());
    }
    BroadcastUiMessage(EventBrixwoldVolumeAvgReady, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldTreasure120Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    std::string symbols;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(treasureStockLists[0], reply, "stocks", ListFill::Refill,
            [&symbols](TreasureStock& stock, TreeNode& item) {
                stock.ReadJson(item);
                AppendSymbol(symbols, stock.symbol);
            });
        listSymbolText.Set(symbols);
    }
    PostListReply(*request, EventBrixwoldTreasure120Ready, error, std::move(symbols));
}

void GameCenter::OnBrixwoldTreasure121Reply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataTransNoAesReply, request, treasureStockLists[1], "stocks",
        ListFill::Refill, ReadRecord<TreasureStock>, EventBrixwoldTreasure121Ready);
}

void GameCenter::OnBrixwoldTreasure122Reply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataTransNoAesReply, request, treasureStockLists[2], "stocks",
        ListFill::Refill, ReadRecord<TreasureStock>, EventBrixwoldTreasure122Ready);
}

void GameCenter::OnBrixwoldEnergySurgeReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(energySurgeList, reply, "stocks", ListFill::Refill, ReadRecord<EnergySurgeLog>);
        // Labelled with the stock asked for, so that a late reply is not taken for another stock's log.
        CS_AutoLock guard(energySurgeList.lock);
        energySurgeList.key = DataParam(*request, "stockNo");
    }
    BroadcastUiMessage(EventBrixwoldEnergySurgeReady, error, 0, request->windowId);
}

void GameCenter::OnBrixwoldEnergySurgeAllReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataTransNoAesReply, request, energySurgeAllList, "stocks", ListFill::Refill,
        ReadRecord<EnergySurgeLog>, EventBrixwoldEnergySurgeAllReady);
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
