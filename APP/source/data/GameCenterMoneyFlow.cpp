// Where money flows: the market's three totals, given symbols ranked by their money flow, the
// sectors money flows into and out of, and a stock's buy and sell money per minute.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/QuoteRecords.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "shell/UiMessagePost.h"
#include "stream/SubscriptionHub.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Names of the three money-flow members.
constexpr int kMoneyFlowMemberTexts[] = { 2101, 2102, 2103 };
// Pairs by index with kMoneyFlowMemberTexts and with the totals: the value read under text 2102
// goes out as EventMoneyFlowSecondValue. A new order in one array needs the same order in the
// other.
constexpr int kMoneyFlowEvents[] = { EventMoneyFlowFirstValue, EventMoneyFlowSecondValue, EventMoneyFlowThirdValue };
constexpr size_t kRankingLimit = 50;
// Positions in a ranking member: its symbol, and the two amounts whose difference ranks it.
constexpr size_t kRankingSymbolColumn = 1;
// Swapping this column with the next one would not change the ranking, as only the size of their
// difference counts.
constexpr size_t kRankingFirstAmountColumn = 3;
constexpr size_t kRankingSecondAmountColumn = 5;
constexpr int kFundsFlowDestination = 3211;

// A missing column counts as 0, and so does a text that does not start with a number. Reading
// stops at the first character that cannot belong to the number, so "12.5x" gives 12.5 but "1,234"
// gives 1.
double LeadingDouble(const std::string* text) { return text ? std::strtod(text->c_str(), nullptr) : 0; }

struct RankingEntry {
    std::string symbol;
    double value { 0 };
};

} // namespace

bool GameCenter::RequestMoneyFlow(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/moneyFlow", {}, &GameCenter::OnMoneyFlowReply, showBusy, tag);
}

// A failed reply leaves the held totals as they were and sends only the closing event, with its
// error. In a good reply an absent member counts as 0 and replaces the earlier total.
void GameCenter::OnMoneyFlowReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        std::array<float, 3> totals { 0, 0, 0 };
        for (size_t i = 0; i < totals.size(); ++i) {
            if (const std::string* text = MemberTextById(tree, kMoneyFlowMemberTexts[i]))
                ExtractFloat(*text, totals[i]);
        }
        moneyFlowTotals.Set(totals);
        // The totals are stored before the events go out, so a handler that reads moneyFlowTotals
        // finds the new values.
        for (size_t i = 0; i < totals.size(); ++i)
            BroadcastUiMessage(kMoneyFlowEvents[i], FloatEventArgument(totals[i]), 0, request->windowId);
    }
    BroadcastUiMessage(EventMoneyFlowReady, error, 0, request->windowId);
}

// The symbols travel as argument 0, from which the reply handler picks its members; subArgument
// returns unchanged with the final event.
bool GameCenter::RequestMoneyFlowRanking(
    const std::string& symbols, bool showBusy, const std::string& tag, int subArgument)
{
    auto request = NewMarketDataRequest("api/realtime/moneyFlowRanking", tag);
    if (!request)
        return false;
    request->args = { symbols };
    request->userValue = subArgument;
    return SendWithHandler(request, &GameCenter::OnMoneyFlowRankingReply, showBusy);
}

void GameCenter::OnMoneyFlowRankingReply(HTTPRequest* request)
{
    const TextSplitter wanted(ArgAt(*request, 0), ',');
    TreeNode tree;
    int error = 0;
    std::string symbols;
    if (ParseDataReply(request, tree, error)) {
        std::vector<RankingEntry> entries;
        entries.reserve(100);
        for (const TreeNode& member : tree.children) {
            // A symbol listed twice in the request gives two entries, and one the reply lacks
            // gives none.
            for (const std::string& symbol : wanted.Pieces()) {
                if (member.name != symbol)
                    continue;
                RankingEntry& entry = entries.emplace_back();
                if (const std::string* key = ColumnText(member, kRankingSymbolColumn))
                    entry.symbol = *key;
                // Amounts of 120 and 200 give 80, and so do 200 and 120: the direction is lost, so
                // a large flow either way ranks high.
                entry.value = std::fabs(LeadingDouble(ColumnText(member, kRankingSecondAmountColumn))
                    - LeadingDouble(ColumnText(member, kRankingFirstAmountColumn)));
            }
        }
        // Largest first; entries of equal value come in no fixed order.
        std::sort(entries.begin(), entries.end(),
            [](const RankingEntry& a, const RankingEntry& b) { return a.value > b.value; });
        // The minimum keeps resize from adding blank entries: 80 entries become 50, while 3 stay
        // 3.
        entries.resize(std::min(entries.size(), kRankingLimit));
        std::string joined;
        for (const RankingEntry& entry : entries) {
            if (&entry != &entries.front())
                joined += ',';
            joined += entry.symbol;
        }
        rankingStockList.Clear();
        // Text and records are filled under one hold of the lock, so code holding it never meets
        // the new text beside a half-filled list.
        CS_AutoLock guard(rankingStockList.lock);
        listSymbolText.Set(joined);
        for (const RankingEntry& entry : entries) {
            auto* stock = new Stock;
            stock->symbol = entry.symbol;
            rankingStockList.PushBack(stock);
        }
        // Moved only after listSymbolText was set from it. After a failed reply the symbols stay
        // empty.
        symbols = std::move(joined);
    }
    // Posted once the guard's block has ended, so the list's lock is not held by this handler
    // meanwhile.
    PostListReply(*request, EventMoneyFlowRankingReady, error, std::move(symbols), request->userValue);
}

bool GameCenter::RequestSectorMoneyFlowLong(const std::string& tag, bool showBusy)
{
    return SendMarketData(
        "api/quorvex/sectorMoneyFlowLong", {}, &GameCenter::OnSectorMoneyFlowLongReply, showBusy, tag);
}

bool GameCenter::RequestSectorMoneyFlowShort(const std::string& tag, bool showBusy)
{
    return SendMarketData(
        "api/quorvex/sectorMoneyFlowShort", {}, &GameCenter::OnSectorMoneyFlowShortReply, showBusy, tag);
}

void GameCenter::OnSectorMoneyFlowLongReply(HTTPRequest* request)
{
    // The queue's reply handling runs first, as an argument, and its result goes out with the
    // event.
    PostReplyToEveryWindow(*request, EventSectorMoneyFlowLongReady, OnSymbolQueueReply(request, SectorMoneyFlowLongQueue));
}

void GameCenter::OnSectorMoneyFlowShortReply(HTTPRequest* request)
{
    PostReplyToEveryWindow(*request, EventSectorMoneyFlowShortReady, OnSymbolQueueReply(request, SectorMoneyFlowShortQueue));
}

bool GameCenter::RequestSellBuyMinutes(const std::string& dateFrom, const std::string& dateTo,
    const std::string& symbol, bool showBusy, bool forward, const std::string& tag)
{
    // Nothing is sent without a symbol, so no EventSellBuyMinutesReady follows a false from here.
    if (symbol.empty())
        return false;
    // The values are escaped, so that no text can end its string and change what is asked.
    const std::string body = "{\"dateFrom\":\"" + JsonEscape(dateFrom) + "\",\"dateTo\":\"" + JsonEscape(dateTo)
        + "\",\"symbol\":\"" + JsonEscape(symbol) + "\"}";
    // The second argument chooses the reply's path: "0" refills sellBuyMinuteList, "1" hands the
    // reply to the subscription hub.
    return PostMarketData("api/quorvex/sellBuyMinutes", body, { symbol, forward ? "1" : "0" },
        &GameCenter::OnSellBuyMinutesReply, showBusy, tag);
}

void GameCenter::OnSellBuyMinutesReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        if (ArgAt(*request, 1) == "0") {
            // Labelled with its stock, so that a late reply is not taken for the stock shown now.
            const std::string symbol = ArgAt(*request, 0);
            RefillRows(sellBuyMinuteList, tree, "data", &FundsNetFlowData::ReadJson, RowOrder::Reply, &symbol);
        } else {
            // The hub gets the reply's text, not the parsed tree; here parsing only decides
            // whether it is passed on. For symbol 2330 the subscription is "sub-2330", and
            // sellBuyMinuteList stays untouched.
            SubscriptionHub::Instance().Dispatch(
                "sub-" + ArgAt(*request, 0), GetString(kFundsFlowDestination), ReplyText(*request), request->windowId);
        }
    }
    BroadcastUiMessage(EventSellBuyMinutesReady, error, 0, request->windowId);
}
