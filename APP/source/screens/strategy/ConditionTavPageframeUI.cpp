/*
 * Turns a choice of type, mode and group into a list of stocks. A type press runs from
 * OnTypeButton through OnFuncButton to ReloadGroups, which rebuilds the strip from the string
 * table; SelectGroup then sends the group's request or lists its stocks at once. Replies come back
 * through OnEvent, where the tag of the latest selection decides whether they are applied, and end
 * in LoadStocks. When a service's token is wanting, one of two waiting flags is set, and that
 * token's event clears the entered flag so that the page is entered afresh.
 */
#include "screens/strategy/ConditionTavPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

// The reply error on which ReplyOk waits for a new token instead of showing the error.
constexpr int kUnauthorised = 401;
// Three string ids per condition: the third one (i = 2) of the table at 41002 has its text at
// 41009, its data code at 41010 and its parameter at 41011.
constexpr int kStep = 3;
// Type 0 needs no constant, as TableBase falls through to the A tables for it.
constexpr int kParameterType = 1;
constexpr int kCommonType = 2;

// Collects the symbols of the records that pass the test, in list order and with duplicates kept.
// Each record is held by its own reference while it is read, and an index that yields no record is
// skipped.
template <typename Record>
std::vector<std::string> SymbolsOf(LockedRecordList<Record>& list, bool (*keep)(const Record&))
{
    std::vector<std::string> symbols;
    for (int i = 0; i < list.Count(); ++i) {
        const RefPtr<Record> record = list.At(static_cast<std::size_t>(i));
        if (record && keep(*record))
            symbols.push_back(record->symbol);
    }
    return symbols;
}

} // namespace

ConditionTavPageframeUI::ConditionTavPageframeUI() = default;

// Type 1 with mode 1 gives 42052 and type 0 with mode 0 gives 41002. The common type has one
// table, so its mode is ignored.
int ConditionTavPageframeUI::TableBase(int type, int mode)
{
    if (type == kCommonType)
        return conditiontable::kCommon;
    if (type == kParameterType)
        return mode == 1 ? conditiontable::kShortB : conditiontable::kLongB;
    return mode == 1 ? conditiontable::kShortA : conditiontable::kLongA;
}

void ConditionTavPageframeUI::OnCreate(UICreateContext& context)
{
    GroupStripPageframeUI::OnCreate(context);
    for (int i = 0; i < kTypeCount; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, "TypeButton" + std::to_string(i));
        typeButtons[static_cast<std::size_t>(i)] = button;
        OnControlClick(button, [this](VC_Control* sender) { OnTypeButton(sender); });
    }
    BindStrip(
        [this](StrategyGroupItem& item) {
            // The pointer serves the refresh button and is good only as long as the strip's items
            // live; the id is a copy that outlasts them when ReloadGroups builds new ones.
            currentGroup = &item;
            rememberedGroupId = item.id;
            SelectGroup(&item);
        },
        {});
    groupBasePanel = BindControl(*this, "GroupBasePanel");
    infoButton = BindControl(*this, "InfoButton");
    ShowControl(infoButton, false);
    refreshButton = BindControl(*this, "RefreshButton");
    OnControlClick(refreshButton, [this](VC_Control*) { OnRefreshButton(); });
    for (int i = 0; i < 2; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        funcButtons[static_cast<std::size_t>(i)] = button;
        OnControlClick(button, [this](VC_Control* sender) { OnFuncButton(sender); });
    }
}

void ConditionTavPageframeUI::OnShow(bool shown)
{
    // Only hiding goes on to the base class; showing is done here in full, with filter 0 when
    // there is no stock list.
    if (!shown) {
        GroupStripPageframeUI::OnShow(false);
        return;
    }
    ViewStockUI* list = GetStockList();
    ShowListPage(list ? list->GetFilterIndex() : 0);
    ShowControl(infoButton, false);
    std::printf("condition: page shown in type %d mode %d\n", type, mode);
}

void ConditionTavPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    ClearHtmlViewer(descriptionViewer);
    const int remembered = type;
    // OnTypeButton reloads the groups only when the type changes. With -1 in place even the
    // remembered type counts as a change; without it, entering again would keep the old strip. A
    // remembered type outside 0 to 2 becomes 0.
    type = -1;
    OnTypeButton(typeButtons[static_cast<std::size_t>(remembered >= 0 && remembered < kTypeCount ? remembered : 0)]);
}

void ConditionTavPageframeUI::FitToMainFrame()
{
    FitListPage();
    Strip().Layout(true);
}

void ConditionTavPageframeUI::OnTypeButton(VC_Control* control)
{
    const int before = type;
    if (const int pressed = PressOneOf(typeButtons, control); pressed >= 0)
        type = pressed;
    // The common type has no separate buy and sell tables, so its mode buttons are hidden.
    for (VC_Button* button : funcButtons)
        ShowControl(button, type != kCommonType);
    // The mode carries over from one type to the next, and this call is what reloads the groups,
    // for the common type too.
    if (type != before)
        OnFuncButton(funcButtons[static_cast<std::size_t>(mode == 1 ? 1 : 0)]);
}

void ConditionTavPageframeUI::OnFuncButton(VC_Control* control)
{
    // Pressing the mode that is already on reloads the groups as well. A control that is neither
    // button leaves the mode as it was.
    for (int i = 0; i < 2; ++i) {
        VC_Button* button = funcButtons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        button->SetDown(button == control);
        if (button == control)
            mode = i;
    }
    ReloadGroups();
}

void ConditionTavPageframeUI::OnRefreshButton()
{
    // Asking again goes through SelectGroup, so a reply to the earlier request is dropped when it
    // comes late.
    if (currentGroup)
        SelectGroup(currentGroup);
}

// Builds the strip for the current type and mode. A count of 0 leaves it empty.
void ConditionTavPageframeUI::ReloadGroups()
{
    ClearGroups();
    const int base = TableBase(type, mode);
    const int count = conditiontable::CountOf(base);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<StrategyGroupItem>();
        const TextSplitter name(GetString(base + 1 + kStep * i), ',');
        item->displayName = name.Count() > 0 ? *name.Piece(0) : std::string();
        // textId is the string id of the data code, not of the label, and id is the code's text.
        // SelectGroup needs the pair to find the condition's source.
        item->textId = base + 2 + kStep * i;
        item->id = GetString(item->textId);
        // Only type 1 reads its parameter: with base 42002 and i = 2 it is the leading number of
        // text 42011. The other types pass 0.
        item->extra = type == kParameterType ? conditiontable::LeadingInt(GetString(base + 3 + kStep * i)) : 0;
        groupItems.push_back(std::move(item));
    }
    FitToMainFrame();
    SelectRememberedGroup();
}

void ConditionTavPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    // The replies still awaited are of the group left (or of this one asked before), whose list
    // this selection replaces.
    replies.NewSelection();
    awaitingToken = false;
    awaitingTavToken = false;
    ShowControl(infoButton, false);
    currentSymbol.clear();
    if (ViewStockUI* list = GetStockList())
        list->SetCurrentSymbol({});
    // Without an item the waits and the current symbol are already cleared, while the stocks
    // listed stay as they are.
    if (!item)
        return;
    item->selected = true;
    // The cast relies on the strip's items being StrategyGroupItem objects, as ReloadGroups makes
    // them.
    const auto* group = static_cast<StrategyGroupItem*>(item);
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    std::printf("condition: asked for %d\n", group->textId);
    // The tag goes out as the requester, which is how OnEvent later tells this selection's reply
    // from an older one's.
    const conditiontable::ConditionAsk ask { replies.Tag(), 0, mode == 1, -1, group->extra };
    const conditiontable::ConditionAsked asked = conditiontable::AskConditionStocks(*hub, group->textId, group->id, ask);
    // The stock table lists a flag at once, and a condition without a source lists nothing; until
    // another condition's own stocks come the list shows none of the group left.
    if (asked.source == ConditionSource::Flagged)
        LoadStocks(conditiontable::FlaggedStocks(group->id));
    else if (asked.source == ConditionSource::None)
        LoadStocks({});
    else if (ViewStockUI* list = GetStockList())
        list->ShowLoading();
    // No reply event for a source that needs a request means that nothing was sent, so no reply
    // will come to fill the list.
    if (asked.replyEvent == 0 && asked.source != ConditionSource::Flagged && asked.source != ConditionSource::None)
        AwaitToken(*hub, asked.source);
}

void ConditionTavPageframeUI::AwaitToken(GameCenter& hub, ConditionSource source)
{
    // The hub sends nothing without its service's token: the list is asked when the token comes.
    // The hub renews a market-data token it lacks by itself; the strategy service's is asked here.
    std::printf("condition: the list waits for its service's token\n");
    if (!conditiontable::IsProductServiceSource(source)) {
        awaitingToken = true;
        return;
    }
    awaitingTavToken = true;
    // A token is asked for only when the hub holds none; otherwise the flag waits for the next
    // token event.
    if (hub.tavToken.Get().empty())
        hub.RequestTavAuth(GetClassName());
}

void ConditionTavPageframeUI::LoadStocks(const std::vector<std::string>& symbols)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The current symbol belongs to the old list, so it is cleared before the new stocks go in. An
    // empty vector empties the list.
    list->SetCurrentSymbol({});
    list->SetStockList(symbols);
    list->SubscribeCowBearTopics();
    std::printf("condition: %zu stocks listed\n", symbols.size());
}

void ConditionTavPageframeUI::LoadSignalSymbols(int queue)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // A copy taken under the hub's lock: the reply handler may refill the queue meanwhile.
    const auto queues = hub->symbolQueues.Get();
    // The queue number is used as the index directly, so it must be one of GameCenter's queue
    // constants, as OnEvent passes them.
    const auto& symbols = queues[static_cast<std::size_t>(queue)];
    LoadStocks({ symbols.begin(), symbols.end() });
}

// The three strategy service replies share this one history list of the hub; the rows marked as
// matching now give the stocks.
void ConditionTavPageframeUI::LoadMatchedHistoryStocks()
{
    if (GameCenter* hub = CurrentHub())
        LoadStocks(SymbolsOf<GameCenter::StrategyHistory>(hub->signalHistoryList, [](const GameCenter::StrategyHistory& row) { return row.current_match; }));
}

bool ConditionTavPageframeUI::ReplyOk(int error, bool productService)
{
    if (error == 0)
        return true;
    GameCenter* hub = CurrentHub();
    // A refused token is not shown as an error: the flag of the service concerned is set and a new
    // token is sought, whose event brings the page back to its group. The caller gets false and
    // leaves the list alone.
    if (error == kUnauthorised) {
        if (hub && productService) {
            awaitingTavToken = true;
            hub->RequestTavAuth(GetClassName());
        } else if (hub) {
            awaitingToken = true;
            hub->RenewRefusedToken(false, {});
        }
        return false;
    }
    ShowListError(error);
    return false;
}

// Must name the same list events as the switch in OnEvent. One missing here would be applied
// without the tests for owner and current selection.
bool ConditionTavPageframeUI::IsListReply(int event)
{
    switch (event) {
    case EventMoneyFlowRankingReady:
    case EventTurnoverRankingReady:
    case EventStrategyStocksReady:
    case EventTaiexLongReady:
    case EventTaiexShortReady:
    case EventTechLongReady:
    case EventTavStrategyHistoryTodayReady:
    case EventTavCowbearTypeAndHistoryReady:
    case EventTavLongShortListReady:
        return true;
    default:
        return false;
    }
}

void ConditionTavPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Another page's reply is left alone; the reply of a group left since is not applied.
    if (IsListReply(message.id)) {
        // Left unhandled, so that the page that asked can still take it.
        if (!replies.IsOwn(message))
            return;
        if (!replies.IsCurrent(message)) {
            std::printf("condition: a reply of a group left since is dropped\n");
            // A late reply of this page is marked as handled only while the page shows; a flag
            // already set stays set.
            handled = handled || IsVisible();
            return;
        }
    }
    // A hidden page passes nothing on to the base class either.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // A list the market-data service refused for want of a token is asked again with the new one.
    if (message.id == EventAuthTokenReady && error == 0 && awaitingToken) {
        awaitingToken = false;
        // The token event has no case below, so it goes on to the base class with the entered flag
        // cleared.
        entered = false;
    }
    switch (message.id) {
    case EventMoneyFlowRankingReady:
    case EventTurnoverRankingReady:
        // The stocks the reply carries: another page's reply may have refilled the hub's lists since.
        if (ReplyOk(error, false))
            LoadStocks(TextSplitter(message.body, ',').Pieces());
        break;
    case EventStrategyStocksReady:
        if (ReplyOk(error, false))
            LoadStocks(TextSplitter(message.body, ',').Pieces());
        break;
    case EventTaiexLongReady:
        if (ReplyOk(error, false))
            LoadSignalSymbols(GameCenter::TaiexLongQueue);
        break;
    case EventTaiexShortReady:
        if (ReplyOk(error, false))
            LoadSignalSymbols(GameCenter::TaiexShortQueue);
        break;
    case EventTechLongReady:
        if (ReplyOk(error, false))
            LoadSignalSymbols(GameCenter::TechLongQueue);
        break;
    case EventDailyReset:
        // The lists are the market day's: a page kept into the next one asks its group again.
        entered = false;
        GroupStripPageframeUI::OnEvent(message, handled);
        return;
    case EventTavTokenReady:
        // A failed token reply leaves the flag set, so a later good one still brings the page
        // back.
        if (error == 0 && awaitingTavToken) {
            awaitingTavToken = false;
            entered = false;
        }
        // The token is news for every screen that waits for it (the stock list's matches, the
        // tabs, the page frame's strategy signals): the page takes note and passes it on.
        if (!handled)
            GroupStripPageframeUI::OnEvent(message, handled);
        return;
    case EventTavStrategyHistoryTodayReady:
    case EventTavCowbearTypeAndHistoryReady:
    case EventTavLongShortListReady:
        if (ReplyOk(error, true))
            LoadMatchedHistoryStocks();
        break;
    default:
        if (!handled)
            GroupStripPageframeUI::OnEvent(message, handled);
        return;
    }
    // Reached by the list replies, failed ones included, as ReplyOk has dealt with their error.
    handled = true;
}
