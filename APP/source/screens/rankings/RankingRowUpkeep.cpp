/*
 * Builds ranking rows from net buy or sell records and keeps the quotes of drawn rows live.
 * KeepRankingSubscription subscribes a row and refreshes it through RefreshRankingQuote; an empty
 * subscriptionId is the state that makes it ask again.
 */
#include "screens/rankings/RankingRowUpkeep.h"

#include "data/ChipsRecords.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "stream/DravelStock.h"
#include "ui/CustomUI.h"
#include "ui/MainFrameAccess.h"
#include "ui/MarketColours.h"

namespace {

constexpr float kQuoteWait = 10;

} // namespace

std::unique_ptr<RankingRow> MakeNetSellBuyRow(const GameCenter::NetSellBuyInShares& record)
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(record.text1));
    if (!stock)
        return nullptr;
    auto row = std::make_unique<RankingRow>();
    row->name = stock->Name;
    row->symbol = record.text1;
    row->rankValue = record.intValue3;
    row->column2Number = record.value1;
    row->column3Number = record.value2;
    row->column4Count = record.intValue1;
    row->column5Count = record.intValue2;
    return row;
}

void RefreshRankingQuote(CustomUI& screen, RankingRow& row)
{
    DravelStock* stock = screen.Subscriptions().Stock(row.symbol);
    // The main frame's record is tried when the screen has none or an empty one. If that fails
    // too, RefreshQuote leaves the row as it is.
    if (!stock || stock->IsEmpty()) {
        if (MainFrameAccess* frame = GetMainFrame())
            stock = frame->GetDravelStock(row.symbol);
    }
    row.RefreshQuote(stock);
}

void KeepRankingSubscription(CustomUI& screen, RankingRow& row, float seconds)
{
    if (!row.drawn)
        return;
    if (row.subscriptionId.empty()) {
        std::string id = screen.Subscriptions().Quote(row.symbol);
        RefreshRankingQuote(screen, row);
        if (!id.empty()) {
            row.subscriptionId = std::move(id);
            row.subscribeWait = 0;
        }
    } else if (!row.quoteApplied) {
        row.subscribeWait += seconds;
        // The next call for the drawn row subscribes again. The wait is set back to 0 only when a
        // new id comes, not here.
        if (row.subscribeWait > kQuoteWait)
            row.subscriptionId.clear();
    }
}

ColorF RankingSignColour(double value)
{
    return value > 0 ? kRiseColour : value < 0 ? kFallColour : kEvenColour;
}
