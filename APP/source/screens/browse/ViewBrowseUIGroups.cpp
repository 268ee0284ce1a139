// The quote browser's stock list and related quotes: opening a stock, stepping through the list,
// building the six related-quote groups from the presets and the warrant list, pricing them with
// one match request, and the warrant money flow in the warrant groups' captions.
#include "screens/browse/ViewBrowseUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ConvertibleBondPreset.h"
#include "data/DataSetReplies.h"
#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "data/IndustryRecords.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "data/StockListHolds.h"
#include "data/StockPreset.h"
#include "shell/NumberFormat.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLoadingText = 87;
constexpr int kNoDataText = 88;
constexpr int kFuturesTopicText = 3111;
constexpr float kArm = 0.1f;
// The same value goes into RequestMatch and picks the entry of matchLists that ApplyGroupMatches
// reads. The two must agree, or the groups would wait on one list while the reply fills another.
constexpr int kMatchMode = 0;
// GroupMatchBody compares the body's length with this to tell whether a symbol has been written
// yet. It has to change together with the opening text there, or the commas come out wrong.
constexpr std::size_t kEmptyBodyLength = 12; // {"symbols":[

struct GroupPlan {
    int titleText;
    int32_t kind;
};
// The position in this table matters as much as its contents: BuildGroups picks the row source by
// the same index and uses it for the name labels, list panels and scrollbars, and ShowWarrantFlow
// writes to labels 2 and 3. Moving an entry means changing all of those places.
constexpr GroupPlan kGroupPlans[ViewBrowseUI::kGroupCount] = {
    { 1102, QuoteGroup::Stocks },
    { 1121, QuoteGroup::Stocks },
    { 1122, QuoteGroup::Warrants },
    { 1123, QuoteGroup::Warrants },
    { 6660, QuoteGroup::StockFutures },
    { 1124, QuoteGroup::ConvertibleBonds },
};

// For a plain stock the quote code and the underlying symbol are the same, unlike the warrant,
// futures and bond rows, where code names the instrument and symbol the stock behind it.
BrowseStockInfo StockRow(const StockPreset& preset)
{
    BrowseStockInfo row;
    row.code = preset.StockNo;
    row.symbol = preset.StockNo;
    row.name = preset.Name + " " + preset.StockNo;
    row.SetMarket(preset.Class);
    row.classifyCode = preset.ClassifyCode;
    row.classification = preset.Classification;
    row.groupName = preset.GroupName;
    return row;
}

// Appends one row for each stock preset the filter accepts, in table order. The filter gets only
// the address of the text, so the string has to stay alive and unchanged until the cursor loop
// ends.
void AddStockRows(QuoteGroup& group, PresetDB::Filter filter, const std::string& text)
{
    // A stock without a classification or group name gets an empty group instead of a search for
    // the empty text.
    if (text.empty())
        return;
    PresetDB::Cursor cursor;
    PresetDB& table = GetStockTable();
    for (BasePreset* record = table.FindFirstFrom(filter, reinterpret_cast<intptr_t>(text.c_str()), cursor); record;
         record = table.FindNextFrom(cursor)) {
        if (const auto* preset = dynamic_cast<const StockPreset*>(record))
            group.rows.push_back(StockRow(*preset));
    }
}

} // namespace

// The list is stored before the stock is opened, so stepping starts from the new list. A caller
// may pass the view's own symbolList to keep it; the address test then skips the copy.
void ViewBrowseUI::OpenWithList(const std::string& symbol, const std::vector<std::string>& list)
{
    if (&list != &symbolList)
        symbolList = list;
    OpenStock(symbol);
}

// Tears down the old stock completely before looking up the new one, so an unknown symbol leaves
// an empty page with an empty currentSymbol, and BuildGroups then does nothing. Because
// currentSymbol is cleared before the lookup, callers must not pass a reference to currentSymbol
// itself.
void ViewBrowseUI::OpenStock(const std::string& symbol)
{
    ReleaseGroups();
    // Copied before the clear below, because the day bar lists are emptied near the end and that
    // step still needs to know which stock was left.
    const std::string leaving = currentSymbol;
    currentSymbol.clear();
    stock.Reset(false);
    // Every stream the previous stock and its rows took goes back to the pools.
    Subscriptions().ReleaseAll();
    fivePriceSubscriptionId.clear();
    // Nothing of the stock before stays on the page: its chart, book, ticks, point line and header
    // would stand under the new stock until the new one's figures come, or for good when they
    // do not.
    EmptyStockPanels();
    const auto* preset = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
    if (!preset)
        return;
    // The symbol and the preset's fields must be in place before BuildHeader, which reads both
    // stock and currentSymbol.
    currentSymbol = symbol;
    stock.symbol = symbol;
    stock.name = preset->Name;
    stock.SetMarket(preset->Class);
    stock.exchange = stock.MarketExchange();
    stock.classification = preset->Classification;
    stock.classifyCode = preset->ClassifyCode;
    stock.groupName = preset->GroupName;
    // The new stock's name with no price until its quote comes.
    BuildHeader();
    closedBarsTaken = false;

    detailsDirty = false;
    timeAxisBuilt = false;
    matchDetailsCountdown = sellBuyCountdown = minuteKCountdown = kArm;
    // From 08:30 to 08:59 Taiwan time the captions say there is no data; at other times they say
    // the data is loading.
    SetNoDataCaptions(IsTaiwanTime0830To0859() ? kNoDataText : kLoadingText);
    if (GameCenter* hub = CurrentHub()) {
        // Clearing here does not stop a reply already on its way for the old stock, which is why
        // BuildGroups checks the key of this list again.
        hub->warrantList.Clear();
        // The day bars of a stock another screen shows stay.
        StockListHolds::Clear(hub, hub->dayKLineList, leaving);
        hub->groupShareStockList.Clear();
    }
    warrantsCountdown = dayKCountdown = kArm;
    warrantFlowPoll.Start(kArm);
    std::printf("%s: opened %s\n", GetClassName().c_str(), symbol.c_str());
    std::fflush(stdout);
}

void ViewBrowseUI::EmptyStockPanels()
{
    minutePoints.clear();
    bidLevels.clear();
    askLevels.clear();
    // A negative second means there is no live point; RebuildPriceAxis and ClearPickedPoint test
    // for exactly that.
    livePoint.second = -1;
    BlankPriceLabels();
    if (detailListBox)
        detailListBox->SetItems({});
    if (description) {
        description->documentText.clear();
        description->ApplyDocument(false, 0);
    }
    if (limitPanel)
        limitPanel->Hide();
    if (mainViewer) {
        mainViewer->documentText.clear();
        mainViewer->ApplyDocument(false, 0);
    }
}

// Steps forward and wraps: in a list A, B, C, the stock after C is A. A current stock that is not
// in the list, or none at all, also leads to A. The place is found by symbol, so a symbol listed
// twice counts as its first place.
void ViewBrowseUI::ShowNextStock()
{
    if (symbolList.empty())
        return;
    const auto at = std::find(symbolList.begin(), symbolList.end(), currentSymbol);
    if (at == symbolList.end() || at + 1 == symbolList.end())
        OpenStock(symbolList.front());
    else
        OpenStock(*(at + 1));
}

// Wraps the other way, from A to C, but a current stock missing from the list still opens the
// first entry, not the last. The test for a missing symbol must come first, since stepping back
// from the end iterator would land on the last entry.
void ViewBrowseUI::ShowPreviousStock()
{
    if (symbolList.empty())
        return;
    const auto at = std::find(symbolList.begin(), symbolList.end(), currentSymbol);
    if (at == symbolList.end())
        OpenStock(symbolList.front());
    else if (at == symbolList.begin())
        OpenStock(symbolList.back());
    else
        OpenStock(*(at - 1));
}

// Drops the rows without giving back their streams. The caller has to see to that: OpenStock
// releases every subscription, and BuildGroups releases row by row beforehand.
void ViewBrowseUI::ReleaseGroups()
{
    groups.clear();
}

// Rebuilds all the groups from the presets and the current warrant list, then asks for the prices
// of the new rows; ApplyGroupMatches fills them in from the match list. It can run again for the
// same stock, so it first hands back the streams of the rows it replaces.
void ViewBrowseUI::BuildGroups()
{
    if (currentSymbol.empty())
        return;
    for (const auto& group : groups) {
        for (BrowseStockInfo& row : group->rows) {
            // Gone with its group: nothing on screen uses it any more.
            row.drawn = false;
        }
    }
    // Runs while the old rows still exist, since they hold the codes and destinations needed for
    // the release. A futures row gives back its own destination; another row's quote is released
    // only if QuoteKeyWanted finds no further use for that code.
    for (const auto& group : groups) {
        for (const BrowseStockInfo& row : group->rows) {
            if (!row.streamTaken)
                continue;
            if (group->kind == QuoteGroup::StockFutures)
                Subscriptions().ReleaseDestination(row.futuresDestination);
            else if (!QuoteKeyWanted(row.code, &row))
                ReleaseQuote(row.code);
        }
    }
    ReleaseGroups();
    GameCenter* hub = CurrentHub();
    const int rowHeight = itemLabel ? itemLabel->GetHeight() : 0;
    // A group is added on every round, even with no rows or no hub, so that an index into groups
    // keeps matching kGroupPlans and the label arrays.
    for (int i = 0; i < kGroupCount; ++i) {
        const GroupPlan& plan = kGroupPlans[i];
        auto group = std::make_unique<QuoteGroup>();
        group->kind = plan.kind;
        group->title = GetString(plan.titleText);
        switch (i) {
        case 0:
            group->caption = stock.classification;
            AddStockRows(*group, StockPreset::MatchClassification, stock.classification);
            break;
        case 1:
            group->caption = stock.groupName;
            AddStockRows(*group, StockPreset::MatchGroupName, stock.groupName);
            break;
        case 2:
        case 3: {
            if (!hub)
                break;
            const int32_t wanted = i == 2 ? GameCenter::WarrantData::kCall : GameCenter::WarrantData::kPut;
            // The warrants of the stock shown before (a late reply) are not this stock's.
            const bool own = KeyIs(hub->warrantList, currentSymbol);
            // With a list belonging to another stock the loop never starts, and the warrant group
            // stays empty until it is built again with the right list.
            for (int k = 0; own && k < hub->warrantList.Count(); ++k) {
                RefPtr<GameCenter::WarrantData> warrant = hub->warrantList.At(static_cast<std::size_t>(k));
                if (!warrant || warrant->warrantType != wanted)
                    continue;
                BrowseStockInfo& row = group->rows.emplace_back();
                // The warrant's own code goes into code, which is what the match request sends and
                // the reply is looked up by; symbol keeps the underlying stock.
                row.code = warrant->coid;
                row.symbol = currentSymbol;
                row.name = warrant->tsenm_c;
                row.warrantCode = warrant->coid;
            }
            break;
        }
        case 4: {
            PresetDB::Cursor cursor;
            PresetDB& table = GetFutureTable();
            for (BasePreset* record = table.FindFirstFrom(FuturePreset::MatchStockNo, reinterpret_cast<intptr_t>(currentSymbol.c_str()), cursor);
                 record; record = table.FindNextFrom(cursor)) {
                const auto* future = dynamic_cast<const FuturePreset*>(record);
                if (!future)
                    continue;
                BrowseStockInfo& row = group->rows.emplace_back();
                row.code = future->Code;
                row.symbol = future->StockNo;
                row.name = future->Name + " " + future->Code;
                row.futuresKey = future->StockNo;
                // The stream destination is the topic text followed by the contract code. It is
                // kept in the row because the release at the next rebuild needs the same string.
                row.futuresDestination = GetString(kFuturesTopicText) + future->Code;
            }
            break;
        }
        case 5: {
            PresetDB::Cursor cursor;
            PresetDB& table = GetConvertibleBondTable();
            for (BasePreset* record = table.FindFirstFrom(ConvertibleBondPreset::MatchStockId, reinterpret_cast<intptr_t>(currentSymbol.c_str()), cursor);
                 record; record = table.FindNextFrom(cursor)) {
                const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
                if (!bond)
                    continue;
                BrowseStockInfo& row = group->rows.emplace_back();
                row.code = bond->cbId;
                row.symbol = currentSymbol;
                row.name = bond->name + " " + bond->cbId;
                row.bondCode = bond->cbId;
            }
            break;
        }
        default:
            break;
        }
        for (std::size_t k = 0; k < group->rows.size(); ++k) {
            group->rows[k].height = rowHeight;
            group->rows[k].order = static_cast<int32_t>(k);
            group->rows[k].drawn = false;
        }
        const auto at = static_cast<std::size_t>(i);
        if (VC_Label* label = groupNameLabel[at])
            label->SetCaption(group->caption);
        if (VC_Scrollbar* bar = scrollBar[at]) {
            const int panelHeight = groupListPanel[at] ? groupListPanel[at]->GetHeight() : 0;
            // The scroll range is the part of the list that does not fit: 10 rows of 20 pixels in
            // a panel of 120 give 80, while 4 rows would give -40 and are held at 0.
            bar->SetMax(std::max(0, rowHeight * static_cast<int>(group->rows.size()) - panelHeight));
            bar->SetPosition(0);
        }
        groups.push_back(std::move(group));
    }
    // Must follow the loop, which has just set the labels of the warrant groups to their empty
    // captions and would otherwise wipe the amounts.
    ShowWarrantFlow();
    if (hub)
        hub->RequestMatch(GroupMatchBody(), kMatchMode, false, GetClassName());
    std::printf("%s: groups of %s\n", GetClassName().c_str(), currentSymbol.c_str());
    std::fflush(stdout);
}

// Lists the codes of every row except the futures, which take their own stream. Two rows A and B
// give {"symbols":["A","B"]}, and no rows give an empty array. A stock that stands in two groups
// is written twice.
std::string ViewBrowseUI::GroupMatchBody() const
{
    std::string body = "{\"symbols\":[";
    for (const auto& group : groups) {
        if (group->kind == QuoteGroup::StockFutures)
            continue;
        for (const BrowseStockInfo& row : group->rows) {
            if (body.size() > kEmptyBodyLength)
                body += ',';
            // Codes come from our presets and the warrant list: digits and letters, written as JSON
            // strings all the same.
            body += '"';
            for (char c : row.code) {
                if (c == '"' || c == '\\')
                    body += '\\';
                // The cast keeps bytes from 0x80 up from counting as negative where char is
                // signed; without it they would be dropped together with the control characters.
                if (static_cast<unsigned char>(c) >= 0x20)
                    body += c;
            }
            body += '"';
        }
    }
    return body + "]}";
}

// Copies the match texts that have arrived into the rows. A row without a record keeps its present
// figures, so this can run on a partly filled list, and each group is sorted again afterwards.
void ViewBrowseUI::ApplyGroupMatches()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    LockedRecordList<GameCenter::Match>& matches = hub->matchLists[kMatchMode];
    for (const auto& group : groups) {
        for (BrowseStockInfo& row : group->rows) {
            if (RefPtr<GameCenter::Match> record = matches.FindByKey(row.code))
                row.UpdateFromMatch(record->matchText);
        }
        group->Sort();
    }
}

// Both captions are blanked first, so that with no hub or no record for this stock the amounts of
// an earlier one do not stay.
void ViewBrowseUI::ShowWarrantFlow()
{
    for (std::size_t i : { std::size_t { 2 }, std::size_t { 3 } }) {
        if (groupNameLabel[i])
            groupNameLabel[i]->SetCaption(std::string());
    }
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    RefPtr<GameCenter::WarrantFundsFlowData> flow = hub->warrantMoneyFlowList.FindByKey(currentSymbol);
    if (!flow)
        return;
    const auto caption = [&](std::size_t i, double amount) {
        if (!groupNameLabel[i])
            return;
        std::string text;
        // The flow is multiplied by 1000 before formatting, so a record value of 2.5 is shown as
        // 2500 with its unit.
        FormatAmountWithUnit(amount * 1000, text, 2, false);
        // SetCaption replaces the whole text, so the fixed wording is taken from the label's hint
        // each time and the amount is added behind it.
        groupNameLabel[i]->SetCaption(groupNameLabel[i]->GetHint() + text);
    };
    caption(2, flow->firstFlow);
    caption(3, flow->secondFlow);
}
