// The market-data centre's ready-made strategy data sets: institutional net buying and selling split
// by side, two stock lists, the OTC volume filter of the short side, and the stocks one strategy
// selects for a side or a number.
#include "data/GameCenter.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include <utility>

namespace {

// Column of a net buy/sell row that says its side.
constexpr size_t kSideColumn = 3;
// Strategies whose rows are kept by side (string texts holding their ids).
constexpr int kSidedStrategyTexts[] = { 6782, 6785, 6788, 6791 };
// Strategies whose rows are kept by number.
constexpr const char* kNumberedStrategies[] = { "TUKS-10036b", "TUKS-10037b" };
// The reply compares a row's fourth column with the text this format writes, character by
// character, so both must write a number in the same form.
constexpr int kNumberText = 16;

// The text of a row's member or column at the position, or an empty text.
std::string ChildText(const TreeNode& row, size_t position)
{
    const std::string* text = ColumnText(row, position);
    return text ? *text : std::string();
}

// The ids come from the string table on each call, so a changed text takes effect here without a
// change of code; the numbered strategies are fixed in the array above.
bool IsSidedStrategy(const std::string& id)
{
    for (const int text : kSidedStrategyTexts) {
        if (id == GetString(text))
            return true;
    }
    return false;
}

bool IsNumberedStrategy(const std::string& id)
{
    for (const char* numbered : kNumberedStrategies) {
        if (id == numbered)
            return true;
    }
    return false;
}

} // namespace

bool GameCenter::RequestNetSellBuy10024(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/strategy/TUKS-10024b", {}, &GameCenter::OnNetSellBuy10024Reply, showBusy, tag);
}

bool GameCenter::RequestNetSellBuy10025(bool showBusy, const std::string& tag)
{
    return SendMarketData("api/strategy/TUKS-10025b", {}, &GameCenter::OnNetSellBuy10025Reply, showBusy, tag);
}

namespace {

// Clears both lists, then puts each row in the buy or the sell list by its side; other rows are dropped.
void SplitBySide(std::array<LockedRecordList<GameCenter::NetSellBuyInShares>, 2>& lists, TreeNode& tree)
{
    // The rows go in one by one with no lock held across the loop here, so a reader may find the
    // lists empty or half filled until the event arrives.
    lists[0].Clear();
    lists[1].Clear();
    // FindNext goes on from the search that FindChild began on the same tree, so the loop body
    // must look only inside the row and start no other search on the tree.
    for (TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
        // The record starts with one reference. The list that takes the record adopts that
        // reference, and a row that goes to neither list must release it, or the record would
        // leak.
        auto* record = new GameCenter::NetSellBuyInShares;
        record->ReadJson(*row);
        // Positions count from 0, so this is the fourth column. A row with "S" there goes to
        // lists[1]; one with an empty text or a small "b" is dropped.
        const std::string side = ChildText(*row, kSideColumn);
        if (side == "B")
            lists[0].PushBack(record);
        else if (side == "S")
            lists[1].PushBack(record);
        else
            record->Release();
    }
}

} // namespace

void GameCenter::OnNetSellBuy10024Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // A failed reply leaves both lists as they were, and the window still gets the event, with the
    // error.
    if (ParseDataReply(request, tree, error))
        SplitBySide(netSellBuy10024Lists, tree);
    BroadcastUiMessage(EventNetSellBuy10024Ready, error, 0, request->windowId);
}

void GameCenter::OnNetSellBuy10025Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error))
        SplitBySide(netSellBuy10025Lists, tree);
    BroadcastUiMessage(EventNetSellBuy10025Ready, error, 0, request->windowId);
}

bool GameCenter::RequestStrategyList10030(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/strategy/TUKS-10030b", {}, &GameCenter::OnStrategyList10030Reply, showBusy, tag);
}

bool GameCenter::RequestStrategyList10031(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/strategy/TUKS-10031b", {}, &GameCenter::OnStrategyList10031Reply, showBusy, tag);
}

void GameCenter::OnStrategyList10030Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error))
        RefillRows(strategyList10030, tree, "Data", &Stock::ReadSymbolColumn, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventStrategyList10030Ready, error, 0, request->windowId);
}

void GameCenter::OnStrategyList10031Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error))
        RefillRows(strategyList10031, tree, "Data", &Stock::ReadSymbolColumn, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventStrategyList10031Ready, error, 0, request->windowId);
}

bool GameCenter::RequestTpexVolumeFilterShort(const std::string& tag, bool showBusy)
{
    return SendMarketData(
        "api/quorvex/tpexRankingFilterVolumeShort", {}, &GameCenter::OnTpexVolumeFilterShortReply, showBusy, tag);
}

void GameCenter::OnTpexVolumeFilterShortReply(HTTPRequest* request)
{
    const int error = OnSymbolQueueReply(request, TpexVolumeFilterShortQueue);
    // The second step of a chain: only a filled queue leads to the next request, which carries the
    // same tag on. The event below goes out in either case.
    if (error == 0)
        RequestVolumeKeltnerShort(request->tag, true);
    PostReplyToEveryWindow(*request, EventTpexVolumeFilterShortReady, error);
}

bool GameCenter::RequestStrategyStocks(
    const std::string& strategyId, bool sell, bool showBusy, const std::string& tag, int index, int number)
{
    auto request = NewMarketDataRequest("api/strategy/" + PathSegment(strategyId), tag);
    if (!request)
        return false;
    // The reply handler reads these by position: 0 the side, 1 the strategy id, 2 the number as
    // text. The index travels apart, as the user value, and comes back with the event.
    request->args = { sell ? "S" : "B", strategyId, GetString(kNumberText, number) };
    request->userValue = index;
    return SendWithHandler(request, &GameCenter::OnStrategyStocksReply, showBusy);
}

void GameCenter::OnStrategyStocksReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // Declared outside the block because the event carries it on failure too, when it is still
    // empty.
    std::string joined;
    if (ParseDataReply(request, tree, error)) {
        const std::string& side = ArgAt(*request, 0);
        const std::string& strategyId = ArgAt(*request, 1);
        const std::string& numberText = ArgAt(*request, 2);
        // The sided test comes first and rules out the numbered one, so at most one filter
        // applies. For an id in neither group both flags are false and each row is kept.
        const bool sided = IsSidedStrategy(strategyId);
        const bool numbered = !sided && IsNumberedStrategy(strategyId);
        bool first = true;
        strategyStockList.Clear();
        // Held over the whole loop, so that a reader who takes the lock sees either no rows or the
        // complete selection.
        CS_AutoLock guard(strategyStockList.lock);
        for (TreeNode* element = tree.FindChild("Data"); element; element = tree.FindNext()) {
            const std::string fourth = ChildText(*element, 3);
            // With "S" asked for, a row of five children with "S" in fourth place passes; one with
            // "B" there, or one of only four children, is skipped.
            if (sided && !(element->children.size() > 4 && (fourth == "B" || fourth == "S") && fourth == side))
                continue;
            if (numbered && fourth != numberText)
                continue;
            auto* stock = new StrategyStock;
            stock->symbol = ChildText(*element, 0);
            // The flag, not an empty text, marks the first row, so a row without a symbol still
            // takes its place: an empty symbol followed by "2317" gives ",2317".
            if (!std::exchange(first, false))
                joined += ',';
            joined += stock->symbol;
            strategyStockList.PushBack(stock);
        }
        // Must come before the event, which moves the text away. The strategy service's list
        // replies write the same member, so it holds the symbols of whichever list was filled
        // last.
        listSymbolText.Set(joined);
    }
    PostListReply(*request, EventStrategyStocksReady, error, std::move(joined), request->userValue);
}
