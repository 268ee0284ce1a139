// The strategy pages' lists: every stock with signals in the data hub's signal history becomes one
// row carrying its signals, merged with the values of a stored match or quote reply and filtered
// by the user's signal settings; each row follows its cow-bear topic.
#include "screens/stock/ViewStockUI.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "data/GameCenter.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "screens/stock/SignalFilterSettings.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "ui/ScreenControls.h"

#include <limits>
#include <map>

// Which of the four rebuilds runs, with its switches.
struct ViewStockUI::TavRebuild {
    // The operation picks the stored reply and the filters. QuotesAndBars prefers the match reply
    // and falls back on the quotes, Quotes reads the match reply, and Bars and PoolQuotes read the
    // quotes.
    enum Operation { QuotesAndBars, Quotes, Bars, PoolQuotes };
    Operation operation { QuotesAndBars };
    // Makes the three other operations keep their records without volume, signal or attack
    // filters; QuotesAndBars does not look at it.
    bool history { false };
    // Has an effect just for Bars with history off, where it adds PassesTomorrow.
    bool tomorrow { false };
};

namespace {

constexpr int kHourMark = 18;
// The record key starts with year, month, day, hour and minute in twelve digits; the stock symbol
// follows.
constexpr size_t kStampLength = 12;
constexpr size_t kShortestMatchText = 12;
constexpr int32_t kLeastVolume = 300;
constexpr double kTomorrowDistance = 0.02;

// The values of one symbol in a stored reply.
struct MergeItem {
    // Volume is read from both kinds of reply. The attack, volume percent, price and change rate
    // come from a match reply, the average and bar prices from a quote reply, and the other group
    // stays 0.
    float attack { 0 };
    float volumePercent { 0 };
    int32_t volume { 0 };
    double price { 0 };
    float changeRate { 0 };
    float avgPrice { 0 };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
};

// The "data" items of a stored reply by symbol; a later item of a symbol replaces the earlier one.
// A text that does not parse gives none.
std::map<std::string, MergeItem> ReadMergeMap(const std::string& text, bool cowbearMatch)
{
    std::map<std::string, MergeItem> items;
    TreeNode tree;
    tree.children.reserve(2000);
    if (!JsonDocument(&tree).ParseObject(text))
        return items;
    for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext()) {
        std::string symbol;
        if (!ReadMember(*element, "symbol", symbol))
            continue;
        MergeItem item;
        ReadMember(*element, "volume", item.volume);
        if (cowbearMatch) {
            ReadMember(*element, "attack_m", item.attack);
            ReadMember(*element, "volume_p", item.volumePercent);
            ReadMember(*element, "price", item.price);
            ReadMember(*element, "change_range", item.changeRate);
        } else {
            ReadMember(*element, "avgPrice", item.avgPrice);
            ReadMember(*element, "open", item.open);
            ReadMember(*element, "high", item.high);
            ReadMember(*element, "low", item.low);
            ReadMember(*element, "close", item.close);
        }
        items[symbol] = item;
    }
    return items;
}

// An IEEE single-precision ratio, without dividing by zero.
float Ratio(float numerator, float denominator)
{
    if (denominator != 0)
        return numerator / denominator;
    // An all-zero quote ends here. NaN makes both distance comparisons in PassesTomorrow false, so
    // such a stock is dropped on the long and the short side alike.
    if (numerator == 0)
        return std::numeric_limits<float>::quiet_NaN();
    return numerator > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// Tomorrow's filter: a long signal still near its high and above the average price, a short one
// near its low and below it.
bool PassesTomorrow(const std::string& strategy, const MergeItem& quote)
{
    // With a close of 100, a high of 101 gives 0.01 and passes if the average is below 100; a high
    // of 103 gives 0.03 and fails.
    if (IsCodeInList(kLongStrategyCodes, strategy))
        return Ratio(quote.high - quote.close, quote.close) < kTomorrowDistance && quote.close > quote.avgPrice;
    // The distance is negative here: with a close of 100, a low of 99 gives -0.01 and passes if
    // the average is above 100, while a low of 97 gives -0.03 and fails.
    if (IsCodeInList(kShortStrategyCodes, strategy))
        return Ratio(quote.low - quote.close, quote.close) > -kTomorrowDistance && quote.avgPrice > quote.close;
    // A strategy in neither list has no side to test and passes.
    return true;
}

// The attack filter: a signal below its side's minimum attack is dropped; one that stays is stale
// when it no longer matches.
bool PassesAttack(MyStockInfo& row, const std::string& strategy, bool currentMatch, const SignalFilterSettings& settings)
{
    // The caller must have set row.attack before this call, since the threshold is compared with
    // it.
    row.stale = false;
    float minimum = 0;
    if (IsCodeInList(kLongSignalCodes, strategy))
        minimum = settings.longThreshold;
    else if (IsCodeInList(kShortSignalCodes, strategy))
        minimum = settings.shortThreshold;
    // A minimum of 0 switches the filter off, which also covers codes on neither side. An attack
    // equal to the minimum stays: with 5 set, 5 passes and 4.9 is dropped.
    if (minimum > 0 && minimum > row.attack) {
        row.stale = true;
        return false;
    }
    row.stale = !currentMatch;
    return true;
}

} // namespace

void ViewStockUI::ApplyTavQuotesAndBars() { RebuildFromSignalHistory({ TavRebuild::QuotesAndBars, false, false }); }

void ViewStockUI::ApplyTavQuotes(bool history) { RebuildFromSignalHistory({ TavRebuild::Quotes, history, false }); }

void ViewStockUI::ApplyTavBars(bool history, bool tomorrow) { RebuildFromSignalHistory({ TavRebuild::Bars, history, tomorrow }); }

void ViewStockUI::ApplyPoolTavQuotes(bool history) { RebuildFromSignalHistory({ TavRebuild::PoolQuotes, history, false }); }

// Empties the list and builds it anew in three steps: choose the reply to merge, turn the history
// records that pass into one entry per symbol, then append, sort and number the rows. Without a
// hub the steps still run and leave an empty list with its controls set.
void ViewStockUI::RebuildFromSignalHistory(const TavRebuild& mode)
{
    ClearRows();
    GameCenter* hub = Hub();
    const SignalFilterSettings settings = FilterSettings();
    const std::string matchText = hub ? hub->cowbearMatchText.Get() : std::string();
    const std::string quoteText = hub ? hub->quoteText.Get() : std::string();
    bool fromMatch = false;
    std::map<std::string, MergeItem> merge;
    switch (mode.operation) {
    case TavRebuild::QuotesAndBars:
        if (matchText.size() >= kShortestMatchText) {
            // Remembers which reply filled the map, because that decides which fields of its items
            // hold values.
            fromMatch = true;
            merge = ReadMergeMap(matchText, true);
        } else if (!quoteText.empty()) {
            merge = ReadMergeMap(quoteText, false);
        }
        break;
    case TavRebuild::Quotes:
        if (matchText.size() >= kShortestMatchText)
            merge = ReadMergeMap(matchText, true);
        break;
    case TavRebuild::Bars:
    case TavRebuild::PoolQuotes:
        if (!quoteText.empty())
            merge = ReadMergeMap(quoteText, false);
        break;
    }

    // Collecting by symbol first lets several signals of one stock share a row, and meets
    // AppendRow's need for symbols not yet listed.
    std::map<std::string, MyStockInfo> table;
    for (int i = 0; hub && i < hub->signalHistoryList.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = hub->signalHistoryList.At(static_cast<size_t>(i));
        // A key too short to hold the date-time names no stock.
        if (!record || record->key.size() < kStampLength)
            continue;
        // For example, the key 2024010509302330 splits into the stamp 202401050930 and the symbol
        // 2330.
        const std::string symbol = record->key.substr(kStampLength);
        const std::string stamp = record->key.substr(0, kStampLength);
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
        if (!stock || (stock->IsListed != 1 && stock->IsListed != 2))
            continue;
        MyStockInfo row;
        row.order = i;
        const auto item = merge.find(symbol);
        const bool merged = item != merge.end();
        bool keep = true;
        switch (mode.operation) {
        case TavRebuild::QuotesAndBars:
            // This operation alone drops a stock the reply does not name. Testing merged first
            // also keeps the end iterator from being read.
            keep = merged && item->second.volume >= kLeastVolume;
            if (keep && fromMatch) {
                row.strategyId = record->id;
                row.attack = item->second.attack;
                row.volumePercent = item->second.volumePercent;
                row.price = item->second.price;
                row.changePercent = item->second.changeRate;
                // The filters come after the row's values are set, and the record's own
                // current_match decides whether a row that stays is stale.
                keep = row.PassesSignalFilter(*stock, settings) && PassesAttack(row, row.strategyId, record->current_match, settings);
            } else if (keep) {
                row.strategyId = record->id;
                // A quote reply brings no attack value, so the one stored with the record is used.
                row.attack = record->attack_m;
                keep = PassesAttack(row, row.strategyId, record->current_match, settings);
            }
            break;
        case TavRebuild::Quotes:
            // In history mode, or when the reply lacks the stock, the record stays unfiltered and
            // these fields keep their defaults.
            if (!mode.history && merged) {
                row.strategyId = record->id;
                row.price = record->rowPrice;
                row.changePercent = record->rowChangeRange;
                row.attack = item->second.attack;
                row.volumePercent = item->second.volumePercent;
                keep = row.PassesSignalFilter(*stock, settings) && PassesAttack(row, row.strategyId, record->current_match, settings);
            }
            break;
        case TavRebuild::Bars:
            if (!mode.history && merged) {
                // The volume and tomorrow tests read the merged quote; the values shown in the row
                // come from the history record.
                keep = item->second.volume >= kLeastVolume && (!mode.tomorrow || PassesTomorrow(record->id, item->second));
                if (keep) {
                    row.strategyId = record->id;
                    row.attack = record->attack_m;
                    row.volumePercent = record->volume_p;
                    row.price = record->rowPrice;
                    row.changePercent = record->rowChangeRange;
                    keep = row.PassesSignalFilter(*stock, settings)
                        && PassesAttack(row, row.strategyId, record->current_match, settings);
                }
            }
            break;
        case TavRebuild::PoolQuotes:
            if (!mode.history && merged)
                keep = item->second.volume >= kLeastVolume;
            break;
        }
        if (!keep)
            continue;
        row.symbol = symbol;
        row.FillFromPreset(*stock, false);
        row.UpdateFromStream();
        const std::string hhmm = stamp.substr(8, 4);
        row.signalDate = stamp.substr(0, 4) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(6, 2);
        // The stamp 202401050930 gives the date 2024/01/05 and the time 09:30 followed by the hour
        // mark text. A stamp ending in 1400 leaves the time empty, in the row and in its history
        // entry.
        row.signalTime = hhmm == "1400" ? std::string() : hhmm.substr(0, 2) + ":" + hhmm.substr(2, 2) + GetString(kHourMark);
        RowHistory entry;
        entry.time = row.signalTime;
        entry.date = row.signalDate;
        entry.price = record->price;
        entry.change = record->change;
        entry.changePercent = record->changeRate;
        // History lists show the date above each day's first signal.
        const bool datesShown = mode.operation == TavRebuild::PoolQuotes
            || ((mode.operation == TavRebuild::Quotes || mode.operation == TavRebuild::Bars) && mode.history);
        auto held = table.find(symbol);
        if (held != table.end()) {
            // The date is compared with the last entry alone, so a day's signals must follow one
            // another in the hub's list. Three entries dated the 4th, 4th and 5th show, hide and
            // show it.
            entry.showDate = datesShown && (held->second.history.empty() || held->second.history.back().date != entry.date);
            // The row keeps the values of the first record that passed; later ones add just this
            // history entry.
            held->second.history.push_back(std::move(entry));
            continue;
        }
        entry.showDate = datesShown;
        row.history.push_back(std::move(entry));
        table.emplace(symbol, std::move(row));
    }

    m_tavSymbols.clear();
    ArmStrategy0905(0.1f);
    m_countdowns.longShort = 0;
    m_countdowns.joker = 0;
    int n = 0;
    for (auto& [symbol, held] : table) {
        // The row is copied out of the table, and the reference stays good while more are appended
        // because the row has its own allocation.
        MyStockInfo& row = AppendRow(held);
        row.order = n++;
        row.cowBearFeed = true;
        row.cowBearMessage.clear();
        row.cowBearTopic = "/topic/cowbear." + symbol;
        // The live pool list shows no past signals, so the entries gathered above are dropped.
        if (mode.operation == TavRebuild::PoolQuotes && !mode.history)
            row.history.clear();
        if (!m_tavSymbols.empty())
            m_tavSymbols += ",";
        // The map is walked by symbol, so this list is in symbol order and does not follow the
        // sort below.
        m_tavSymbols += symbol;
    }
    SortRowsBySignalTime();
    // Must follow the sort, because it turns the positions the sort gave into the order values and
    // replaces those set in the loop.
    RenumberRows();

    switch (mode.operation) {
    case TavRebuild::QuotesAndBars:
        // The last three arguments are the notice text and the hour and minute until which an
        // empty list may show it, here 9:04. The pool list passes 0 as text and so has no notice.
        FinishTavRebuild(6, 8209, 9, 4);
        break;
    case TavRebuild::Quotes:
        FinishTavRebuild(mode.history ? 5 : 6, 8219, 9, 0);
        break;
    case TavRebuild::Bars:
        FinishTavRebuild(mode.history ? 5 : 6, 8210, 9, 14);
        break;
    case TavRebuild::PoolQuotes:
        FinishTavRebuild(5, 0, 0, 0);
        break;
    }
}

void ViewStockUI::FinishTavRebuild(int columns, int noticeText, int lastHour, int lastMinute)
{
    if (m_bound) {
        EndListAtFilterBar(false);
        ShowControl(m_controls.filterPanel, true);
        for (VC_Button* button : m_controls.filterButtons)
            ShowControl(button, false);
        if (columns == 6)
            SpreadFilterButtons(0, 5, 7);
        else
            SpreadFilterButtons(0, 4, 5);
        ShowHeaderButtons(4, 5);
    }
    SortRows();
    // Applies the chosen filter again to the new rows. It comes before the test below, which reads
    // whether the no-data label is showing.
    OnFilterButton(GetFilterButton(m_filterIndex));
    // The notice replaces the caption just from 8:25 to the given last minute; outside that window
    // the label keeps its text. Testing m_bound first guards the label pointer.
    if (m_bound && noticeText != 0 && m_controls.noDataLabel->IsVisible() && IsTaiwanTimeAtOrAfter(8, 25)
        && IsTaiwanTimeAtOrBefore(lastHour, lastMinute))
        m_controls.noDataLabel->SetCaption(GetString(noticeText));
}
