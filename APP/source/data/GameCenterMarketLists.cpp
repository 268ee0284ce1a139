// Market-wide lists of the market-data centre: the sector summaries over 3, 5, 10 and 20 days, the
// concepts and the stocks of one concept, the high/low signals of a batch of symbols, the index long
// and short signal lists, the warrant money flow and the treasury-share buybacks.
#include "data/GameCenter.h"

#include "data/DataSetReplies.h"
#include "data/IndustryRecords.h"
#include "data/MarketListRecords.h"
#include "data/TaggedReply.h"
#include "net/UrlEncode.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

namespace {

// The summaries' periods in days, one list each in this order.
constexpr std::array<int, 4> kSummaryDays { 3, 5, 10, 20 };
// The first rows of a symbol's high/low rows are its range, not signals.
constexpr int kHighLowHeaderRows = 2;
// Members of a treasury-share row, counted from 0, that the record keeps.
constexpr std::array<size_t, 3> kTreasuryMembers { 0, 4, 5 };

// Every window shows the concepts, whichever asked.
constexpr int kEveryWindow = -1;

std::string MemberText(TreeNode& node, const char* name)
{
    const TreeNode* member = node.FindChild(name);
    return member ? member->value : std::string();
}

} // namespace

bool GameCenter::RequestMainSectorSummary(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/mainSectorSummary", {}, &GameCenter::OnSectorSummaryReply, showBusy, tag);
}

bool GameCenter::RequestSectorSummary(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/realtime/sectorSummary", {}, &GameCenter::OnSectorSummaryReply, showBusy, tag);
}

void GameCenter::OnSectorSummaryReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        // The summaries of the request's tag, as the sector rankings.
        auto& summaries = SectorListsOf(request->tag).summaries;
        for (auto& list : summaries)
            list.Clear();
        for (TreeNode* period = tree.FindChild("data"); period; period = tree.FindNext()) {
            int days = 0;
            ExtractInt(MemberText(*period, "days"), days);
            const auto found = std::find(kSummaryDays.begin(), kSummaryDays.end(), days);
            if (found == kSummaryDays.end())
                continue; // a period no list keeps
            AddRows(summaries[static_cast<size_t>(found - kSummaryDays.begin())], *period, "summary",
                &Industry::ReadJson, RowOrder::Reply);
        }
    }
    PostReply(*request, EventSectorSummaryReady, error);
}

bool GameCenter::RequestConcepts(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/sc/concept", {}, &GameCenter::OnConceptsReply, showBusy, tag);
}

void GameCenter::OnConceptsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        RefillRows(conceptList, tree, "datas",
            [](IndustryDistrib& entry, TreeNode& row) {
                entry.ReadJson(row);
                entry.kind = IndustryDistrib::kConcept;
            },
            RowOrder::Reply, nullptr);
    }
    BroadcastUiMessage(EventConceptsReady, error, 0, kEveryWindow);
}

bool GameCenter::RequestConceptStocks(const std::string& conceptName, const std::string& tag, bool showBusy)
{
    std::string utf8;
    WideToUtf8(NarrowToWide(conceptName), utf8);
    return SendMarketData("api/sc/conceptSymbol/" + UrlEncode(utf8, true), { conceptName },
        &GameCenter::OnConceptStocksReply, showBusy, tag);
}

void GameCenter::OnConceptStocksReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // Labelled with the concept, as the sector stocks are with their sector.
    if (ParseDataReply(request, tree, error))
        RefillRows(conceptStockList, tree, "data", &Stock::ReadJson, RowOrder::Reply, &request->args.front());
    BroadcastUiMessage(EventConceptStocksReady, error, 0, kEveryWindow);
}

namespace {

std::string JoinSymbols(const std::vector<std::string>& symbols)
{
    std::string joined;
    for (const std::string& symbol : symbols)
        joined += (joined.empty() ? "" : ",") + symbol;
    return joined;
}

} // namespace

bool GameCenter::RequestHighLowMatch(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag)
{
    return !symbols.empty()
        && PostMarketData("api/ostrel/highLow/match", SymbolsBody(symbols), { JoinSymbols(symbols) },
            &GameCenter::OnHighLowMatchReply, showBusy, tag);
}

void GameCenter::OnHighLowMatchReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        highLowMatchList.Clear();
        CS_AutoLock guard(highLowMatchList.lock);
        // Labelled with the symbols asked for, joined with ",": one symbol's matches name that symbol.
        highLowMatchList.key = ArgAt(*request, 0);
        for (TreeNode* symbol = tree.FindChild("data"); symbol; symbol = tree.FindNext()) {
            int position = 0;
            for (TreeNode* row = symbol->FindChild("datas"); row; row = symbol->FindNext()) {
                if (++position <= kHighLowHeaderRows)
                    continue;
                auto* signal = new HighLow; // the list adopts this reference
                signal->key = MemberText(*row, "type") + MemberText(*row, "date");
                signal->high = static_cast<float>(std::atof(MemberText(*row, "high").c_str()));
                signal->low = static_cast<float>(std::atof(MemberText(*row, "low").c_str()));
                highLowMatchList.PushBack(signal);
            }
        }
    }
    BroadcastUiMessage(EventHighLowMatchReady, error, 0, request->windowId);
}

bool GameCenter::RequestTaiexLong(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/quorvex/taiexLong", {}, &GameCenter::OnTaiexLongReply, showBusy, tag);
}

bool GameCenter::RequestTaiexShort(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/quorvex/taiexShort", {}, &GameCenter::OnTaiexShortReply, showBusy, tag);
}

void GameCenter::OnTaiexLongReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    std::string symbols;
    if (ParseDataReplyWithStatus(request, tree, error))
        symbols = KeepSignalSymbols(tree, TaiexLongQueue);
    PostListReplyToEveryWindow(*request, EventTaiexLongReady, error, std::move(symbols));
}

void GameCenter::OnTaiexShortReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    std::string symbols;
    if (ParseDataReplyWithStatus(request, tree, error))
        symbols = KeepSignalSymbols(tree, TaiexShortQueue);
    PostListReplyToEveryWindow(*request, EventTaiexShortReady, error, std::move(symbols));
}

std::string GameCenter::KeepSignalSymbols(TreeNode& tree, SymbolQueue queue)
{
    std::deque<std::string> symbols;
    std::string joined;
    for (const TreeNode* symbol = tree.FindChild("symbols"); symbol; symbol = tree.FindNext()) {
        symbols.push_back(symbol->value);
        if (!joined.empty())
            joined += ',';
        joined += symbol->value;
    }
    // Queue and text change together, so a reader never sees one reply's queue with another's text.
    CS_AutoLock guard(sharedLock);
    symbolQueues.Update([&](auto& queues) { queues[queue] = std::move(symbols); });
    listSymbolText.Set(joined);
    return joined;
}

bool GameCenter::RequestWarrantMoneyFlow(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/realtime/warrantMoneyFlowAll", {}, &GameCenter::OnWarrantMoneyFlowReply, showBusy,
        tag);
}

void GameCenter::OnWarrantMoneyFlowReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error))
        RefillRows(warrantMoneyFlowList, tree, "data", &WarrantFundsFlowData::ReadJson, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventWarrantMoneyFlowReady, error, 0, request->windowId);
}

bool GameCenter::RequestTreasuryShares(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/data/BU1-10040b", {}, &GameCenter::OnTreasurySharesReply, showBusy, tag);
}

void GameCenter::OnTreasurySharesReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        // By position: the members' names are the centre's to change. A short row leaves the texts
        // it lacks empty.
        RefillRows(treasurySharesList, tree, "Data",
            [](TreasurySharesData& record, TreeNode& row) {
                std::string* const texts[] = { &record.symbol, &record.text2, &record.text3 };
                for (size_t i = 0; i < kTreasuryMembers.size(); ++i) {
                    if (kTreasuryMembers[i] < row.children.size())
                        *texts[i] = row.children[kTreasuryMembers[i]].value;
                }
            },
            RowOrder::Reply, nullptr);
    }
    BroadcastUiMessage(EventTreasurySharesReady, error, 0, request->windowId);
}
