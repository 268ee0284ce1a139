// The product's screening lists (strong and weak stocks, technical long signals, the volume-Keltner
// lists, the OTC volume filter, the bull/bear types) into the hub's symbol queues, and the
// stock-futures volume and turnover rankings.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/ServiceUrl.h"
#include "shell/UiMessagePost.h"

#include <utility>

namespace {

struct CowBearType {
    const char* type;
    GameCenter::SymbolQueue queue;
    int event;
};

constexpr CowBearType kCowBearTypes[] = {
    { "206", GameCenter::CowBearTypesQueue, EventCowBearTypeReady206 },
    { "202", GameCenter::CowBearTypesSecondQueue, EventCowBearTypeReady202 },
};

const CowBearType* FindCowBearType(const std::string& type)
{
    for (const CowBearType& entry : kCowBearTypes) {
        if (type == entry.type)
            return &entry;
    }
    return nullptr;
}

// A member's text, or an empty one without it.
std::string MemberOrEmpty(TreeNode& element, const char* name)
{
    const std::string* text = MemberText(element, name);
    return text ? *text : std::string();
}

} // namespace

std::deque<std::string> GameCenter::GetSymbolQueue(size_t queue)
{
    return symbolQueues.Update([queue](std::array<std::deque<std::string>, 13>& queues) {
        return queue < queues.size() ? queues[queue] : std::deque<std::string>();
    });
}

int GameCenter::OnSymbolQueueReply(HTTPRequest* request, SymbolQueue queue, std::string* joined)
{
    TreeNode tree;
    int error = 0;
    if (!ParseDataReplyWithStatus(request, tree, error))
        return error;
    if (joined) {
        *joined = KeepSignalSymbols(tree, queue);
        return error;
    }
    std::deque<std::string> symbols;
    for (const TreeNode* element = tree.FindChild("symbols"); element; element = tree.FindNext())
        symbols.push_back(element->value);
    symbolQueues.Update([&](std::array<std::deque<std::string>, 13>& queues) { queues[queue] = std::move(symbols); });
    return error;
}

bool GameCenter::RequestStrongStocks(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/quorvex/strongStocks", {}, &GameCenter::OnStrongStocksReply, showBusy, tag);
}

void GameCenter::OnStrongStocksReply(HTTPRequest* request)
{
    PostReplyToEveryWindow(*request, EventStrongStocksReady, OnSymbolQueueReply(request, StrongStocksQueue));
}

bool GameCenter::RequestWeakStocks(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/quorvex/weakStocks", {}, &GameCenter::OnWeakStocksReply, showBusy, tag);
}

void GameCenter::OnWeakStocksReply(HTTPRequest* request)
{
    PostReplyToEveryWindow(*request, EventWeakStocksReady, OnSymbolQueueReply(request, WeakStocksQueue));
}

bool GameCenter::RequestTechLong(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/quorvex/techLong", {}, &GameCenter::OnTechLongReply, showBusy, tag);
}

void GameCenter::OnTechLongReply(HTTPRequest* request)
{
    std::string symbols;
    const int error = OnSymbolQueueReply(request, TechLongQueue, &symbols);
    PostListReplyToEveryWindow(*request, EventTechLongReady, error, std::move(symbols));
}

bool GameCenter::RequestVolumeKeltnerLong(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/quorvex/volumeKeltnerLong", {}, &GameCenter::OnVolumeKeltnerLongReply, showBusy, tag);
}

void GameCenter::OnVolumeKeltnerLongReply(HTTPRequest* request)
{
    PostReply(*request, EventVolumeKeltnerLongReady, OnSymbolQueueReply(request, VolumeKeltnerLongQueue));
}

bool GameCenter::RequestVolumeKeltnerShort(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/quorvex/volumeKeltnerShort", {}, &GameCenter::OnVolumeKeltnerShortReply, showBusy, tag);
}

void GameCenter::OnVolumeKeltnerShortReply(HTTPRequest* request)
{
    PostReply(*request, EventVolumeKeltnerShortReady, OnSymbolQueueReply(request, VolumeKeltnerShortQueue));
}

bool GameCenter::RequestTpexVolumeFilterLong(const std::string& tag, bool showBusy)
{
    return SendMarketData(
        "api/quorvex/tpexRankingFilterVolumeLong", {}, &GameCenter::OnTpexVolumeFilterLongReply, showBusy, tag);
}

void GameCenter::OnTpexVolumeFilterLongReply(HTTPRequest* request)
{
    const int error = OnSymbolQueueReply(request, TpexVolumeFilterLongQueue);
    if (error == 0)
        RequestVolumeKeltnerLong(request->tag, true);
    PostReplyToEveryWindow(*request, EventTpexVolumeFilterLongReady, error);
}

bool GameCenter::RequestCowBearTypes(const std::string& type, const std::string& tag, bool showBusy)
{
    // No event answers another type, so nothing is asked for it.
    if (!FindCowBearType(type))
        return false;
    return SendMarketData(
        "api/strategy/cowbear/type/" + PathSegment(type), { type }, &GameCenter::OnCowBearTypesReply, showBusy, tag);
}

void GameCenter::OnCowBearTypesReply(HTTPRequest* request)
{
    const CowBearType* type = FindCowBearType(ArgAt(*request, 0));
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error) && type) {
        std::deque<std::string> symbols;
        for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext()) {
            if (const std::string* symbol = MemberText(*element, "symbol"))
                symbols.push_back(*symbol);
        }
        symbolQueues.Update(
            [&](std::array<std::deque<std::string>, 13>& queues) { queues[type->queue] = std::move(symbols); });
    }
    if (type)
        PostReply(*request, type->event, error);
}

bool GameCenter::RequestStockFuturesVolumeRanking(bool showBusy, const std::string& tag)
{
    const std::string base = GetTukApiBaseUrl();
    if (base.empty())
        return false;
    // This ranking is asked for with whatever token the hub holds, even none.
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, "api/quorvex/stockFuturesVolumeRanking"), 1));
    request->headers = "Authorization:Bearer " + marketDataToken.Get();
    request->tag = tag;
    return SendWithHandler(request, &GameCenter::OnStockFuturesVolumeRankingReply, showBusy);
}

void GameCenter::OnStockFuturesVolumeRankingReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        std::vector<std::string> ranking;
        for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext())
            ranking.push_back(MemberOrEmpty(*element, "stock") + "," + MemberOrEmpty(*element, "symbol"));
        stockFuturesVolumeRanking.Set(std::move(ranking));
    }
    BroadcastUiMessage(EventStockFuturesVolumeRankingReady, error, 0, request->windowId);
}

bool GameCenter::RequestTurnoverRanking(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/turnoverRanking", {}, &GameCenter::OnTurnoverRankingReply, showBusy, tag);
}

void GameCenter::OnTurnoverRankingReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    std::string joined;
    if (ParseDataReply(request, tree, error)) {
        bool first = true;
        const auto read = [&](Stock& stock, TreeNode& element) {
            stock.symbol = MemberOrEmpty(element, "symbol");
            if (!std::exchange(first, false))
                joined += ',';
            joined += stock.symbol;
        };
        RefillRows(rankingStockList, tree, "data", read, RowOrder::Reply, nullptr);
        listSymbolText.Set(joined);
    }
    PostListReply(*request, EventTurnoverRankingReady, error, std::move(joined));
}
