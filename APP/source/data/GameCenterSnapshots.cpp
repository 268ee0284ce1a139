// Snapshots of a batch of symbols from the market-data centre: the latest match (kept whole, as XML
// text, for the screens to read back), completed by the sell/buy split in a two-step chain, the
// stock futures' latest match, the quote, the best five, the sell/buy volumes, several symbols'
// minute bars and the estimated day volumes. Every request is a POST of a JSON body.
#include "data/GameCenter.h"

#include "data/DataSetReplies.h"
#include "data/MarketListRecords.h"
#include "data/QuoteRecords.h"
#include "data/TaggedReply.h"
#include "shell/StringPreset.h"

#include "Plinth/base/TextConvert.h"

#include <cstdio>
#include <sstream>

namespace {

// The shortest body worth sending: {"symbols":[]} with one more character.
constexpr size_t kShortestBody = 15;
// The string text that writes a match request's mode into its context text.
constexpr int kModeFormatText = 16;
constexpr int kSecondListMode = 4;
// A stock future's symbol in a match reply: its code, then the contract.
constexpr size_t kFutureCodeLength = 3;

int ModeOf(const HTTPRequest& request)
{
    int mode = 0;
    ExtractInt(ArgAt(request, 0), mode);
    return mode;
}

int MatchEventOf(int mode)
{
    switch (mode) {
    case 1:
        return EventMatchReady1;
    case 2:
        return EventMatchReady2;
    case 3:
        return EventMatchReady3;
    case kSecondListMode:
        return EventMatchReady4;
    default:
        return EventMatchReady;
    }
}

std::string XmlOf(const TreeNode& element)
{
    std::ostringstream xml;
    element.WriteXml(xml, 0);
    return xml.str();
}

std::string SymbolOf(TreeNode& element)
{
    const TreeNode* symbol = element.FindChild("symbol");
    return symbol ? symbol->value : std::string();
}

// One match a "data" element: its symbol (cut to `symbolLength` characters) and the element as XML.
void AddMatches(LockedRecordList<GameCenter::Match>& list, TreeNode& tree, size_t symbolLength = std::string::npos)
{
    AddRows(list, tree, "data",
        [symbolLength](GameCenter::Match& match, TreeNode& element) {
            match.matchText = XmlOf(element);
            match.symbol = SymbolOf(element).substr(0, symbolLength);
        },
        RowOrder::Reply);
}

} // namespace

std::string GameCenter::SymbolsBody(const std::vector<std::string>& symbols)
{
    std::string body = "{\"symbols\":[";
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0)
            body += ',';
        body += '"' + JsonEscape(symbols[i]) + '"';
    }
    return body + "]}";
}

bool GameCenter::RequestMatch(const std::string& body, int mode, bool showBusy, const std::string& tag)
{
    return body.size() >= kShortestBody
        && PostMarketData("api/stock/match", body, { GetString(kModeFormatText, mode) }, &GameCenter::OnMatchReply,
            showBusy, tag);
}

void GameCenter::OnMatchReply(HTTPRequest* request)
{
    const int mode = ModeOf(*request);
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        LockedRecordList<Match>& list = matchLists[mode == kSecondListMode ? 1 : 0];
        list.Clear();
        CS_AutoLock guard(list.lock);
        list.key = ArgAt(*request, 0);
        AddMatches(list, tree);
    }
    BroadcastUiMessage(MatchEventOf(mode), error, 0, request->windowId);
}

bool GameCenter::RequestMatchAndSellBuy(const std::string& body, int mode, bool showBusy, const std::string& tag)
{
    return !body.empty()
        && PostMarketData("api/stock/match", body, { GetString(kModeFormatText, mode), body },
            &GameCenter::OnMatchAndSellBuyReply, showBusy, tag);
}

void GameCenter::OnMatchAndSellBuyReply(HTTPRequest* request)
{
    const int mode = ModeOf(*request);
    TreeNode tree;
    int error = 0;
    if (!ParseDataReply(request, tree, error)) {
        BroadcastUiMessage(EventMatchReady, error, mode, request->windowId);
        return;
    }
    matchAndSellBuyList.Clear();
    AddMatches(matchAndSellBuyList, tree);
    // The sell/buy reply completes the matches and tells the window.
    RequestSellBuyAfterMatch(ArgAt(*request, 1), mode, true, {});
}

bool GameCenter::RequestSellBuyAfterMatch(const std::string& body, int mode, bool showBusy, const std::string& tag)
{
    return !body.empty()
        && PostMarketData("api/stock/sellBuy", body, { GetString(kModeFormatText, mode) },
            &GameCenter::OnSellBuyAfterMatchReply, showBusy, tag);
}

void GameCenter::OnSellBuyAfterMatchReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        CS_AutoLock guard(matchAndSellBuyList.lock);
        for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext()) {
            if (RefPtr<Match> match = matchAndSellBuyList.FindByKey(SymbolOf(*element)))
                match->sellBuyText = XmlOf(*element);
        }
    }
    BroadcastUiMessage(EventMatchReady, error, ModeOf(*request), request->windowId);
}

bool GameCenter::RequestStockFuturesMatch(const std::string& body, bool showBusy, const std::string& tag)
{
    return !body.empty()
        && PostMarketData("api/futures/stockFuturesMatch", body, {}, &GameCenter::OnStockFuturesMatchReply, showBusy,
            tag);
}

void GameCenter::OnStockFuturesMatchReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        stockFuturesMatchList.Clear();
        AddMatches(stockFuturesMatchList, tree, kFutureCodeLength);
    }
    BroadcastUiMessage(EventStockFuturesMatchReady, error, 0, request->windowId);
}

bool GameCenter::RequestQuote(const std::string& body, bool keepText, bool showBusy, const std::string& tag)
{
    return !body.empty()
        && PostMarketData("api/stock/quote", body, { keepText ? "1" : "0" }, &GameCenter::OnQuoteReply, showBusy, tag);
}

void GameCenter::OnQuoteReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error) && ArgAt(*request, 0) == "1")
        quoteText.Set(WrappedReplyText(*request));
    PostReply(*request, EventQuoteReady, error);
}

bool GameCenter::RequestBest5(const std::string& body, const std::string& tag, bool showBusy)
{
    return body.size() >= kShortestBody
        && PostMarketData("api/stock/best5", body, {}, &GameCenter::OnBest5Reply, showBusy, tag);
}

void GameCenter::OnBest5Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error))
        RefillRows(best5List, tree, "data", &StockBest5::ReadJson, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventBest5Ready, error, 0, request->windowId);
}

bool GameCenter::RequestSellBuy(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag)
{
    return !symbols.empty()
        && PostMarketData("api/stock/sellBuy", SymbolsBody(symbols), {}, &GameCenter::OnSellBuyReply, showBusy, tag);
}

void GameCenter::OnSellBuyReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (!ParseDataReply(request, tree, error)) {
        BroadcastUiMessage(EventSellBuyReady, error, 0, request->windowId);
        return;
    }
    sellBuyList.Clear();
    // Each record goes in under the lock on its own: a reader may see the list grow.
    for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext()) {
        if (!element->FindChild("symbol"))
            std::printf("Error\n");
        auto* record = new StockSellBuy; // the list adopts this reference
        record->ReadJson(*element);
        sellBuyList.PushBack(record);
    }
    // A list asks for its rows in rounds, and two replies can both arrive before either event is
    // handled: the event carries its own reply in its body (the request's tag as its text), so
    // that no round's figures give way to the next's.
    BroadcastUiReply(EventSellBuyReady, 0, 0, request->windowId, request->tag, WrappedReplyText(*request));
}

bool GameCenter::RequestMultiMinuteKLine(const std::string& body, const std::string& tag, bool showBusy)
{
    return body.size() >= kShortestBody
        && PostMarketData("api/stock/mks", body, {}, &GameCenter::OnMultiMinuteKLineReply, showBusy, tag);
}

void GameCenter::OnMultiMinuteKLineReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (!ParseDataReply(request, tree, error)) {
        BroadcastUiMessage(EventMultiMinuteKLineReady, error, 0, request->windowId);
        return;
    }
    // Each stock list asks for its own rows, and two lists' replies can both arrive before either
    // event is handled: the event carries its own reply, so neither list reads the other's.
    std::string reply = WrappedReplyText(*request);
    multiMinuteKLineText.Set(reply);
    BroadcastUiTextMessage(EventMultiMinuteKLineReady, std::move(reply), 0, request->windowId);
}

bool GameCenter::RequestEstimatedVolume(const std::vector<std::string>& symbols, const std::string&, bool showBusy)
{
    return !symbols.empty()
        && PostMarketData("api/strategy/estimate/volume", SymbolsBody(symbols), {},
            &GameCenter::OnEstimatedVolumeReply, showBusy, {});
}

void GameCenter::OnEstimatedVolumeReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error))
        RefillRows(estimatedVolumeList, tree, "data", &StockEstimateVolume::ReadJson, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventEstimatedVolumeReady, error, 0, request->windowId);
}
