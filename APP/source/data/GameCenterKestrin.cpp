// The Kestrin service: stock genes, comparisons, a stock's address and history, the surprise index,
// the screening conditions and the user's saved tactics, over the plain data-transfer frame.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/GeneRecords.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/StrategyListFill.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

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

// A gene-merge reply: the genes merged into the hub's; with withCodes this reply's stock codes go
// with the event (and are the last list reply's).
void MergeGeneReply(GameCenter& hub, ReplyEnvelope envelope, HTTPRequest* request, bool withCodes, int event)
{
    TreeNode reply;
    int error = -1;
    std::string symbols;
    if ((hub.*envelope)(request, reply, error)) {
        MergeGenes(hub.geneStockList, reply, withCodes ? &symbols : nullptr);
        if (withCodes)
            hub.listSymbolText.Set(symbols);
    }
    PostListReply(*request, event, error, std::move(symbols));
}

} // namespace

bool GameCenter::RequestKestrinStocks(const std::string& code, bool, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, code, { MemberTokenParam() },
        &GameCenter::OnKestrinStocksReply, true, tag);
}

bool GameCenter::RequestKestrinGene99(bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kStringTrans, "VX_O_99", { MemberTokenParam() },
        &GameCenter::OnKestrinGene99Reply, showBusy, tag);
}

bool GameCenter::RequestKestrinGene100(bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kStringTrans, "VX_O_100", { MemberTokenParam() },
        &GameCenter::OnKestrinGene100Reply, showBusy, tag);
}

bool GameCenter::RequestKestrinTacticStocks(const std::string& tacticsId, bool, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_63",
        { MemberTokenParam(), { "tacticsId", tacticsId, true } }, &GameCenter::OnKestrinTacticStocksReply, true, tag);
}

bool GameCenter::RequestKestrinGene95(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    if (stockNo.empty()) {
        // Nothing to ask: the screen gets its answer at once.
        BroadcastUiMessage(EventKestrinGene95Ready, 0, 0, CurrentUiWindowId());
        return true;
    }
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_95",
        { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnKestrinGene95Reply, showBusy, tag);
}

bool GameCenter::RequestKestrinGene86(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_86",
        { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnKestrinGene86Reply, showBusy, tag);
}

bool GameCenter::RequestKestrinStockList89(bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_89", { MemberTokenParam() },
        &GameCenter::OnKestrinStockList89Reply, showBusy, tag);
}

bool GameCenter::RequestKestrinCompare(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_91",
        { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnKestrinCompareReply, showBusy, tag);
}

bool GameCenter::RequestKestrinUrl93(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_93",
        { MemberTokenParam(), { "stockNo", stockNo, true } }, &GameCenter::OnKestrinUrl93Reply, showBusy, tag);
}

bool GameCenter::RequestKestrinStockHistory(const std::string& stockNo, bool showBusy, const std::string& tag)
{
    // The history requests name the stock before the member.
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_104",
        { { "stockNo", stockNo, true }, MemberTokenParam() }, &GameCenter::OnKestrinStockHistoryReply, showBusy, tag);
}

bool GameCenter::RequestKestrinHistory78(int type, const std::string& stockNo, bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_78",
        { { "type", std::to_string(type), true }, { "stockNo", stockNo, true }, MemberTokenParam() },
        &GameCenter::OnKestrinStockHistoryReply, showBusy, tag);
}

bool GameCenter::RequestKestrinSurpriseIndex(bool showBusy, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kStringTrans, "VX_O_58", { MemberTokenParam() },
        &GameCenter::OnKestrinSurpriseIndexReply, showBusy, tag);
}

bool GameCenter::RequestKestrinFilterConditions(bool, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_101", { MemberTokenParam() },
        &GameCenter::OnKestrinFilterConditionsReply, true, tag);
}

bool GameCenter::RequestKestrinTactics(bool, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_102", { MemberTokenParam(), MemberIdParam() },
        &GameCenter::OnKestrinTacticsReply, true, tag);
}

bool GameCenter::SaveKestrinTactic(const std::string& tacticsId, const std::string& tacticsName,
    const std::string& condition, bool, const std::string& tag)
{
    // The filter editor's conditions travel as raw JSON, outside the checksum.
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_61",
        { MemberTokenParam(), MemberIdParam(), { "tacticsId", tacticsId, true }, { "tacticsName", tacticsName, true },
            { "condition", condition, false } },
        &GameCenter::OnSaveKestrinTacticReply, true, tag);
}

bool GameCenter::DeleteKestrinTactic(const std::string& tacticsId, bool, const std::string& tag)
{
    return SendDataTrans(GetKestrinApiBaseUrl(), kDataTrans, "VX_O_62",
        { MemberTokenParam(), MemberIdParam(), { "tacticsId", tacticsId, true } },
        &GameCenter::OnDeleteKestrinTacticReply, true, tag);
}

void GameCenter::OnKestrinStocksReply(HTTPRequest* request)
{
    MergeGeneReply(*this, &GameCenter::ParseDataTransNoAesReply, request, true, EventKestrinStocksReady);
}

void GameCenter::OnKestrinGene99Reply(HTTPRequest* request)
{
    MergeGeneReply(*this, &GameCenter::ParseStringTransReply, request, true, EventKestrinGene99Ready);
}

void GameCenter::OnKestrinGene100Reply(HTTPRequest* request)
{
    MergeGeneReply(*this, &GameCenter::ParseStringTransReply, request, true, EventKestrinGene100Ready);
}

void GameCenter::OnKestrinTacticStocksReply(HTTPRequest* request)
{
    MergeGeneReply(*this, &GameCenter::ParseDataTransNoAesReply, request, true, EventKestrinTacticStocksReady);
}

void GameCenter::OnKestrinGene95Reply(HTTPRequest* request)
{
    MergeGeneReply(*this, &GameCenter::ParseDataTransNoAesReply, request, false, EventKestrinGene95Ready);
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
    std::string symbols;
    if (ParseDataTransNoAesReply(request, reply, error)) {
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
    PostListReply(*request, EventKestrinStockList89Ready, error, std::move(symbols));
}

void GameCenter::OnKestrinCompareReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataTransNoAesReply, request, geneCompareList, "stocks", ListFill::Refill,
        ReadRecord<GeneCompareData>, EventKestrinCompareReady);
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
        // A list that names another stock awaits that stock's history (the screen names it before it
        // asks): a late reply for the stock shown before is dropped rather than put in its place.
        CS_AutoLock guard(symbolSignalHistoryList.lock);
        if (!symbolSignalHistoryList.key.empty() && symbolSignalHistoryList.key != stockNo)
            return;
        FillList(symbolSignalHistoryList, reply, "stocks", ListFill::Refill,
            [&stockNo, type](StrategyHistory& row, TreeNode& item) {
                row.ReadJson(item);
                if (type > 0)
                    row.type = type;
                // The rows of one stock's history leave the stock out; the key gets it after the time.
                if (row.symbol.empty())
                    row.key += stockNo;
            });
        // Labelled with the stock, so that a screen tells a late reply for another stock from its own.
        symbolSignalHistoryList.key = stockNo;
    }
    BroadcastUiMessage(EventKestrinHistoryReady, error, 0, request->windowId);
}

void GameCenter::OnKestrinSurpriseIndexReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseStringTransReply, request, surpriseIndexList, "Data", ListFill::Refill,
        ReadRecord<GeneExponentSurpriseIndex>, EventKestrinSurpriseIndexReady);
}

void GameCenter::OnKestrinFilterConditionsReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataTransNoAesReply, request, geneFilterConditionList, "condition",
        ListFill::Refill, ReadRecord<GeneFilterCondition>, EventKestrinFilterConditionsReady);
}

void GameCenter::OnKestrinTacticsReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataTransNoAesReply, request, geneTacticsList, "tactics", ListFill::Refill,
        ReadRecord<GeneTactics>, EventKestrinTacticsReady);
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
