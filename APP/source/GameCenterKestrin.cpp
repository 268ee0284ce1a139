// The Kestrin service: stock genes, comparisons, a stock's address and history, the surprise index,
// the screening conditions and the user's saved tactics, over the plain data-transfer frame.
#include "GameCenter.h"

#include "Configuration.h"
#include "DataHubEvents.h"
#include "GeneRecords.h"
#include "HTTPRequest.h"
#include "RecordFields.h"
#include "StockListRecords.h"
#include "StrategyListFill.h"
#include "UiMessagePost.h"

#include <JsonDocument.h>
#include <TextConvert.h>
#include <TreeNode.h>

namespace {

constexpr const char* kDataTrans = "dataTransNoAes.do";
constexpr const char* kStringTrans = "stringTransNoAes.do";

// The stock genes of the reply's "stocks" merged into the list, one record per stock number; the
// numbers of this reply joined into symbols when asked for. The list's lock is held throughout.
void MergeGenes(LockedRecordList<GameCenter::GeneStock>& list, TreeNode& reply, std::string* symbols)
{
    CS_AutoLock guard(list.lock);
    if (symbols)
        symbols->clear();
    for (TreeNode* item = reply.FindChild("stocks"); item; item = reply.FindNext()) {
        std::string stockNo;
        ReadMember(*item, "stockNo", stockNo);
        if (stockNo.empty())
            continue;
        GameCenter::GeneStock::Merge(list, *item, stockNo);
        if (symbols)
            AppendSymbol(*symbols, stockNo);
    }
}

} // namespace

bool GameCenter::RequestKestrinStocks(const std::string& code, bool, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, code, &GameCenter::OnKestrinStocksReply, true);
}

bool GameCenter::RequestKestrinGene99(bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kStringTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "VX_O_99", &GameCenter::OnKestrinGene99Reply, showBusy);
}

bool GameCenter::RequestKestrinGene100(bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kStringTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "VX_O_100", &GameCenter::OnKestrinGene100Reply, showBusy);
}

bool GameCenter::RequestKestrinTacticStocks(const std::string& tacticsId, bool, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "tacticsId", tacticsId, true);
    return SendDataTransRequest(request, "VX_O_63", &GameCenter::OnKestrinTacticStocksReply, true);
}

bool GameCenter::RequestKestrinGene95(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    if (stockNo.empty()) {
        // Nothing to ask: the screen gets its answer at once.
        BroadcastUiMessage(EventKestrinGene95Ready, 0, 0, CurrentUiWindowId());
        return true;
    }
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "VX_O_95", &GameCenter::OnKestrinGene95Reply, showBusy);
}

bool GameCenter::RequestKestrinGene86(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "VX_O_86", &GameCenter::OnKestrinGene86Reply, showBusy);
}

bool GameCenter::RequestKestrinStockList89(bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "VX_O_89", &GameCenter::OnKestrinStockList89Reply, showBusy);
}

bool GameCenter::RequestKestrinCompare(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "VX_O_91", &GameCenter::OnKestrinCompareReply, showBusy);
}

bool GameCenter::RequestKestrinUrl93(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "VX_O_93", &GameCenter::OnKestrinUrl93Reply, showBusy);
}

bool GameCenter::RequestKestrinStockHistory(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    // The history requests name the stock before the member.
    AddParam(*request, "stockNo", stockNo, true);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "VX_O_104", &GameCenter::OnKestrinStockHistoryReply, showBusy);
}

bool GameCenter::RequestKestrinHistory78(int type, const std::string& stockNo, bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddIntParam(*request, "type", type, true);
    AddParam(*request, "stockNo", stockNo, true);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "VX_O_78", &GameCenter::OnKestrinStockHistoryReply, showBusy);
}

bool GameCenter::RequestKestrinSurpriseIndex(bool showBusy, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kStringTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "VX_O_58", &GameCenter::OnKestrinSurpriseIndexReply, showBusy);
}

bool GameCenter::RequestKestrinFilterConditions(bool, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    return SendDataTransRequest(request, "VX_O_101", &GameCenter::OnKestrinFilterConditionsReply, true);
}

bool GameCenter::RequestKestrinTactics(bool, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddMemberIdParam(*request, false);
    return SendDataTransRequest(request, "VX_O_102", &GameCenter::OnKestrinTacticsReply, true);
}

bool GameCenter::SaveKestrinTactic(const std::string& tacticsId, const std::string& tacticsName,
    const std::string& condition, bool, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddMemberIdParam(*request, false);
    AddParam(*request, "tacticsId", tacticsId, true);
    AddParam(*request, "tacticsName", tacticsName, true);
    // The filter editor's conditions travel as raw JSON, outside the checksum.
    AddParam(*request, "condition", condition, false);
    return SendDataTransRequest(request, "VX_O_61", &GameCenter::OnSaveKestrinTacticReply, true);
}

bool GameCenter::DeleteKestrinTactic(const std::string& tacticsId, bool, const std::string& tag)
{
    auto request = NewDataTransRequest(GetKestrinApiBaseUrl(), kDataTrans, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddMemberTokenParam(*request, true);
    AddMemberIdParam(*request, false);
    AddParam(*request, "tacticsId", tacticsId, true);
    return SendDataTransRequest(request, "VX_O_62", &GameCenter::OnDeleteKestrinTacticReply, true);
}

void GameCenter::OnKestrinStocksReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        std::string symbols;
        MergeGenes(geneStockList, reply, &symbols);
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventKestrinStocksReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinGene99Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseStringTransReply(request, reply, error)) {
        std::string symbols;
        MergeGenes(geneStockList, reply, &symbols);
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventKestrinGene99Ready, error, 0, request->windowId);
}

void GameCenter::OnKestrinGene100Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseStringTransReply(request, reply, error)) {
        std::string symbols;
        MergeGenes(geneStockList, reply, &symbols);
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventKestrinGene100Ready, error, 0, request->windowId);
}

void GameCenter::OnKestrinTacticStocksReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        std::string symbols;
        MergeGenes(geneStockList, reply, &symbols);
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventKestrinTacticStocksReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinGene95Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error))
        MergeGenes(geneStockList, reply, nullptr);
    BroadcastUiMessage(EventKestrinGene95Ready, error, 0, request->windowId);
}

void GameCenter::OnKestrinGene86Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    // The whole reply is the one stock's genes, whatever stock number it carries itself.
    if (ParseDataTransNoAesReply(request, reply, error))
        GeneStock::Merge(geneStockList, reply, DataParam(*request, "stockNo"));
    BroadcastUiMessage(EventKestrinGene86Ready, error, 0, request->windowId);
}

void GameCenter::OnKestrinStockList89Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        std::string symbols;
        TreeNode list;
        const TreeNode* stocks = reply.FindChild("stocks");
        if (stocks && JsonDocument(&list).ParseObject("{\"stock\":" + stocks->value + "}")) {
            // Each item names its stock in its first member, whatever that member is called.
            for (TreeNode* item = list.FindChild("stock"); item; item = list.FindNext()) {
                if (!item->children.empty())
                    AppendSymbol(symbols, item->children.front().value);
            }
        }
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventKestrinStockList89Ready, error, 0, request->windowId);
}

void GameCenter::OnKestrinCompareReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(geneCompareList, reply, "stocks", ListFill::Refill,
            [](GeneCompareData& row, TreeNode& item) { row.ReadJson(item); });
    }
    BroadcastUiMessage(EventKestrinCompareReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinUrl93Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        if (const TreeNode* url = reply.FindChild("url"))
            lastReplyMessage.Set(url->value);
    }
    BroadcastUiMessage(EventKestrinUrlReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinStockHistoryReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        const std::string stockNo = DataParam(*request, "stockNo");
        int type = 0;
        ExtractInt(DataParam(*request, "type"), type);
        FillList(symbolSignalHistoryList, reply, "stocks", ListFill::Refill,
            [&stockNo, type](StrategyHistory& row, TreeNode& item) {
                row.ReadJson(item);
                if (type > 0)
                    row.type = type;
                // The rows of one stock's history leave the stock out; the key gets it after the time.
                if (row.symbol.empty())
                    row.key += stockNo;
            });
    }
    BroadcastUiMessage(EventKestrinHistoryReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinSurpriseIndexReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseStringTransReply(request, reply, error)) {
        FillList(surpriseIndexList, reply, "Data", ListFill::Refill,
            [](GeneExponentSurpriseIndex& day, TreeNode& item) { day.ReadJson(item); });
    }
    BroadcastUiMessage(EventKestrinSurpriseIndexReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinFilterConditionsReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(geneFilterConditionList, reply, "condition", ListFill::Refill,
            [](GeneFilterCondition& condition, TreeNode& item) { condition.ReadJson(item); });
    }
    BroadcastUiMessage(EventKestrinFilterConditionsReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinTacticsReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(geneTacticsList, reply, "tactics", ListFill::Refill,
            [](GeneTactics& tactic, TreeNode& item) { tactic.ReadJson(item); });
    }
    BroadcastUiMessage(EventKestrinTacticsReady, error, 0, request->windowId);
}

void GameCenter::OnSaveKestrinTacticReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    ParseDataTransNoAesReply(request, reply, error);
    BroadcastUiMessage(EventKestrinTacticSaved, error, 0, request->windowId);
}

void GameCenter::OnDeleteKestrinTacticReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    ParseDataTransNoAesReply(request, reply, error);
    BroadcastUiMessage(EventKestrinTacticDeleted, error, 0, request->windowId);
}
