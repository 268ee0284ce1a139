// The convertible-bond logic service: the strategy rows of a bond type, one bond's strategy record,
// the stocks of a broker strategy and the main force's two over-buy lists.
#include "data/GameCenter.h"

#include "data/ChipsRecords.h"
#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/RecordFields.h"
#include "data/StrategyListFill.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

namespace {

// The service knows a strategy by four characters; longer codes are its screens' variants.
constexpr size_t kStrategyCodeLength = 4;

} // namespace

std::string GameCenter::PathOfSegments(std::string_view path)
{
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        out += PathSegment(path.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return out;
        out += '/';
        start = slash + 1;
    }
}

bool GameCenter::RequestCbLogicStrategy(const std::string& code, const std::string& tag, bool showBusy)
{
    const std::string strategy = code.size() > kStrategyCodeLength ? code.substr(0, kStrategyCodeLength) : code;
    return SendBearer(cbLogicToken, GetConvertibleBondApiBaseUrl(), "api/logic/strategy/" + PathSegment(strategy),
        &GameCenter::OnCbLogicStrategyReply, showBusy, tag, { code });
}

bool GameCenter::RequestCbLogic(const std::string& path, const std::string& tag, bool showBusy)
{
    return SendBearer(cbLogicToken, GetConvertibleBondApiBaseUrl(), "api/logic/" + PathOfSegments(path),
        &GameCenter::OnCbLogicReply, showBusy, tag, { path });
}

bool GameCenter::RequestCbBrokerStrategy(const std::string& code, const std::string& tag, bool showBusy)
{
    return SendBearer(cbLogicToken, GetConvertibleBondApiBaseUrl(), "api/logic/broker/strategy/" + PathSegment(code),
        &GameCenter::OnCbBrokerStrategyReply, showBusy, tag);
}

bool GameCenter::RequestCbBrokerStrategyD101(const std::string& tag, bool showBusy)
{
    return SendBearer(cbLogicToken, GetConvertibleBondApiBaseUrl(), "api/logic/broker/strategy/D101",
        &GameCenter::OnCbBrokerStrategyD101Reply, showBusy, tag);
}

bool GameCenter::RequestCbBrokerStrategyD102(const std::string& tag, bool showBusy)
{
    return SendBearer(cbLogicToken, GetConvertibleBondApiBaseUrl(), "api/logic/broker/strategy/D102",
        &GameCenter::OnCbBrokerStrategyD102Reply, showBusy, tag);
}

void GameCenter::OnCbLogicStrategyReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        // Every row carries the whole code asked for, so that the screen tells the variants apart.
        const std::string& code = request->args.front();
        FillList(cbStrategyList, reply, "data", ListFill::Refill,
            [&code](ConvertibleBondStrategy& row, TreeNode& element) {
                row.key = code;
                row.ReadJson(element);
            });
        // Labelled with the code, so that a page tells a late reply for the list it showed before.
        CS_AutoLock guard(cbStrategyList.lock);
        cbStrategyList.key = code;
    }
    PostReply(*request, EventCbStrategyReady, error);
}

void GameCenter::OnCbLogicReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        // Every field is replaced, also those the reply leaves out (they take the reader's defaults).
        ConvertibleBondStrategy record;
        record.ReadJson(reply);
        CS_AutoLock guard(sharedLock);
        *cbStrategy = record;
    }
    BroadcastUiMessage(EventCbLogicReady, error, 0, request->windowId);
}

void GameCenter::OnCbBrokerStrategyReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    std::string symbols;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        for (TreeNode* element = reply.FindChild("data"); element; element = reply.FindNext()) {
            if (const std::string* symbol = MemberText(*element, "symbol"))
                AppendSymbol(symbols, *symbol);
        }
        listSymbolText.Set(symbols);
    }
    PostListReply(*request, EventCbStrategyReady, error, std::move(symbols));
}

void GameCenter::OnCbBrokerStrategyD101Reply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataReplyWithStatus, request, overBuyD101List, "data", ListFill::Refill,
        ReadRecord<MainforceOverBuyInShares>, EventCbBrokerStrategyD101Ready);
}

void GameCenter::OnCbBrokerStrategyD102Reply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataReplyWithStatus, request, overBuyD102List, "data", ListFill::Refill,
        ReadRecord<MainforceOverBuyInShares>, EventCbBrokerStrategyD102Ready);
}
