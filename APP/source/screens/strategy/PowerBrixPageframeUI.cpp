/*
 * Runs a strategy page whose categories 0 and 1 show groups on the strip, while categories 2 and 3
 * hide the strip and list flagged stocks from the stock presets. ReloadGroups builds the entries
 * from texts and selects the remembered one; SelectGroup then requests its stocks from the hub or,
 * for a live group, leaves its tag empty so that Update subscribes it. Replies and stream messages
 * return through OnEvent, which drops those of an earlier selection. The entry's tag and
 * liveDestination together hold the subscription's state, so they have to change in step.
 */
#include "screens/strategy/PowerBrixPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/stock/ViewStockUI.h"
#include "screens/strategy/BrixConditions.h"
#include "screens/strategy/ConditionTable.h"
#include "shell/IntSplitter.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "stream/StreamEvents.h"
#include "ui/DropDownList.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

// Counted from the entry's textId, which is already one past the listed number: a group listed as
// 6601 has textId 6602 and its information text at 7603.
constexpr int kInfoTextOffset = 1001;
// Categories below this number have groups on the strip; the two constants after it name the
// categories that list stocks directly.
constexpr int kGroupCategories = 2;
constexpr int kDisposalCategory = 2;
constexpr int kAttentionCategory = 3;
// The group's entry holds no subscription (a group that is not live).
constexpr const char* kNoSubscription = "1";
constexpr int kUnauthorised = 401;

bool InRange(int value, int first, int last)
{
    // Both ends belong to the range, unlike the strict comparisons that stand beside it in KindOf.
    return value >= first && value <= last;
}

} // namespace

PowerBrixPageframeUI::PowerBrixPageframeUI()
{
    strategyFeedEnabled = false;
}

PowerBrixPageframeUI::GroupKind PowerBrixPageframeUI::KindOf(int textId, const std::string& code)
{
    // The number tested is the entry's textId, the listed number plus one. The strict bounds leave
    // out 6500 and 6570 themselves, so 6570 falls through to None, while 6681 and 6699 both
    // belong.
    if ((textId > 6500 && textId < 6570) || InRange(textId, 6681, 6699))
        return GroupKind::BrixwoldStocks;
    if ((textId > 6570 && textId < 6580) || InRange(textId, 6781, 6799)) {
        // In these ranges the code's first four characters decide the kind. A code shorter than
        // four characters, even an empty one, simply fails to match, as compare cuts the length to
        // what is there.
        if (code.compare(0, 4, "BW_O") == 0)
            return GroupKind::BrixwoldPool;
        if (code.compare(0, 4, "TUKS") == 0)
            return GroupKind::StrategyStocks;
        return GroupKind::None;
    }
    if (InRange(textId, 6581, 6589))
        return GroupKind::BrixwoldStrategy;
    if ((textId > 6300 && textId < 6400) || InRange(textId, 6601, 6649))
        return GroupKind::Live;
    return GroupKind::None;
}

int PowerBrixPageframeUI::ListTextId(int category, int mode)
{
    // Mode 1 has its own list of groups; every other mode takes the first one. The 0 for other
    // categories is not reached from ReloadGroups, which asks only for categories 0 and 1.
    if (category == 0)
        return mode == 1 ? 6362 : 6302;
    if (category == 1)
        return mode == 1 ? 6722 : 6702;
    return 0;
}

std::vector<std::string> PowerBrixPageframeUI::FlaggedStocks(int category)
{
    if (category == kDisposalCategory) {
        // One flag is enough, and a stock with several of them is still taken once by this test.
        return conditiontable::StocksWhere([](const StockPreset& stock) {
            return stock.InDisposal != 0 || stock.InSplit != 0 || stock.FullDelivery != 0 || stock.StopTrading != 0;
        });
    }
    if (category == kAttentionCategory)
        return conditiontable::StocksWhere([](const StockPreset& stock) { return stock.InAttention != 0; });
    return {};
}

void PowerBrixPageframeUI::OnCreate(UICreateContext& context)
{
    GroupStripPageframeUI::OnCreate(context);
    selectGroupButton = BindControlAs<VC_Button>(*this, "SelectGroupButton");
    OnControlClick(selectGroupButton, [this](VC_Control*) { ToggleDropDown(groupListBox, selectGroupButton); });
    BindStrip(
        [this](StrategyGroupItem& item) {
            item.tag.clear();
            // SelectGroup does not set the current group itself, so it is set here first.
            // Remembering the code makes the filter below refuse a second tap on the same group,
            // and lets a rebuild find the group again.
            currentGroup = &item;
            rememberedGroupId = item.id;
            SelectGroup(&item);
        },
        [this](const StrategyGroupItem& item) { return item.id != rememberedGroupId; });
    groupBasePanel = BindControl(*this, "GroupBasePanel");
    for (std::size_t i = 0; i < funcButtons.size(); ++i) {
        funcButtons[i] = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        OnControlClick(funcButtons[i], [this](VC_Control* sender) { OnFuncButton(sender); });
    }
    historyButton = BindControlAs<VC_Button>(*this, "HistoryButton");
    OnControlClick(historyButton, [this](VC_Control*) { OnHistoryButton(); });
    infoButton = BindControl(*this, "InfoButton");
    OnControlClick(infoButton, [this](VC_Control*) { OnInfoButton(); });
    refreshButton = BindControl(*this, "RefreshButton");
    OnControlClick(refreshButton, [this](VC_Control*) { OnRefreshButton(); });
    ShowGroupButtons(0);
}

void PowerBrixPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        GroupStripPageframeUI::OnShow(false);
        return;
    }
    ViewStockUI* list = GetStockList();
    // The list page opens with the filter the stock list already has, or with 0 when there is no
    // list.
    ShowListPage(list ? list->GetFilterIndex() : 0);
    ShowGroupButtons(0);
    // The add button follows the strip's panel, so it is out of sight in the categories that list
    // flagged stocks.
    ShowControl(addButton, groupBasePanel && groupBasePanel->IsVisible());
    std::printf("brix strategy: page shown in category %d mode %d\n", category, mode);
}

void PowerBrixPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    ClearHtmlViewer(descriptionViewer);
    // Goes through the button's own handler so that the button's state and the mode agree; this
    // also reloads the groups on every entry to the page.
    OnFuncButton(funcButtons[mode == 1 ? 1 : 0]);
}

void PowerBrixPageframeUI::FitToMainFrame()
{
    FitListPage();
    Strip().Layout(true);
}

void PowerBrixPageframeUI::OnGroupPicked()
{
    if (!groupListBox)
        return;
    const int row = groupListBox->GetRowIndex();
    const std::vector<std::string>& entries = groupListBox->GetItems();
    // With no row chosen, or a row past the entries, the category stays and only the drop-down
    // closes.
    if (row >= 0 && row < static_cast<int>(entries.size())) {
        if (selectGroupButton) {
            // The layout's entries keep their line ends.
            std::string caption = entries[static_cast<std::size_t>(row)];
            while (!caption.empty() && (caption.back() == '\n' || caption.back() == '\r'))
                caption.pop_back();
            selectGroupButton->SetCaption(caption);
        }
        // Picking the category already shown keeps its groups, its selection and its live
        // subscription; only another row rebuilds them.
        if (row != category) {
            category = row;
            ReloadGroups();
        }
    }
    CloseDropDown(groupListBox, selectGroupButton);
}

void PowerBrixPageframeUI::OnFuncButton(VC_Control* control)
{
    // When the control is none of the buttons the mode stays as it was, but the groups are
    // reloaded all the same.
    if (const int pressed = PressOneOf(funcButtons, control); pressed >= 0)
        mode = pressed;
    ReloadGroups();
}

void PowerBrixPageframeUI::RevealStrip(bool reveal)
{
    // The controls below are moved by a relative distance, so the move must happen once per
    // change. With a strip 40 high, hiding it twice without this test would lift them by 80, and
    // showing it again would bring back only 40.
    if (!groupBasePanel || groupBasePanel->IsVisible() == reveal)
        return;
    const int height = groupBasePanel->GetHeight();
    ShowGroup(kStripGroupId, reveal);
    MoveGroup(kBelowStripGroupId, 0, reveal ? height : -height);
}

void PowerBrixPageframeUI::OnResize(int width, int height)
{
    GroupStripPageframeUI::OnResize(width, height);
    // The new layout placed the controls below the strip from the design, under the strip's place:
    // with the strip hidden they move up into it again.
    if (groupBasePanel && !groupBasePanel->IsVisible())
        MoveGroup(kBelowStripGroupId, 0, -groupBasePanel->GetHeight());
}

void PowerBrixPageframeUI::ReloadGroups()
{
    // The lists asked so far are of the groups left.
    replies.NewSelection();
    // The subscription is released and the entries are dropped before new ones are built, so no
    // destination of the old groups stays held while the strip shows others.
    ReleaseLiveGroup();
    ClearGroups();
    if (category < kGroupCategories) {
        RevealStrip(true);
        // Each listed number stands for three texts in a row: the name at the number itself (its
        // part before the first comma), the code one after it and the button flags two after it.
        // For 6601 these are 6601, 6602 and 6603.
        const IntSplitter ids(GetString(ListTextId(category, mode)), ',');
        for (const int id : ids.Values()) {
            auto item = std::make_unique<StrategyGroupItem>();
            const TextSplitter name(GetString(id), ',');
            item->displayName = name.Count() > 0 ? *name.Piece(0) : std::string();
            item->textId = id + 1;
            item->id = GetString(item->textId);
            item->extra = id + 2;
            // Marks the entry as not live, so SubscribeLiveGroup passes it by until SelectGroup
            // clears the tag of a live group.
            item->tag = kNoSubscription;
            groupItems.push_back(std::move(item));
        }
    } else if (category == kDisposalCategory || category == kAttentionCategory) {
        // groupItems stays empty in these categories, so SelectRememberedGroup below returns false
        // without calling SelectGroup, and the stocks set here stay in the list.
        RevealStrip(false);
        const std::vector<std::string> stocks = FlaggedStocks(category);
        if (ViewStockUI* list = GetStockList()) {
            list->SetCurrentSymbol({});
            list->SetStockList(stocks);
        }
        std::printf("brix strategy: %zu flagged stocks of category %d\n", stocks.size(), category);
    } else {
        return;
    }
    // The strip measures and places the new entries before one of them is selected.
    FitToMainFrame();
    SelectRememberedGroup();
}

void PowerBrixPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    // A new selection starts before anything is requested, so replies still on their way for the
    // group left are no longer current and OnEvent drops them.
    replies.NewSelection();
    awaitingToken = false;
    ReleaseLiveGroup();
    ShowGroupButtons(0);
    EnableProductOneFeeds();
    currentSymbol.clear();
    ViewStockUI* list = GetStockList();
    if (list)
        list->SetCurrentSymbol({});
    // Without a group the reset above still holds: no live destination, no group buttons and no
    // open symbol.
    if (!item)
        return;
    auto* group = static_cast<StrategyGroupItem*>(item);
    group->selected = true;
    group->tag = kNoSubscription;
    std::printf("brix strategy: asked for group %d\n", group->textId);
    GameCenter* hub = CurrentHub();
    const std::string& requester = replies.Tag();
    // The kind comes from the number and the code together, and decides both what the list shows
    // meanwhile and which request goes out.
    const GroupKind kind = KindOf(group->textId, group->id);
    // Until the group's own stocks come the list shows none of the group left.
    if (list && kind == GroupKind::None)
        list->SetStockList({});
    else if (list)
        list->ShowLoading();
    switch (kind) {
    case GroupKind::BrixwoldStocks:
        if (hub)
            hub->RequestBrixwoldStocks(group->id, true, requester, 0);
        break;
    case GroupKind::BrixwoldPool:
        if (hub)
            hub->RequestBrixwoldStocksAsPool(group->id, true, requester, 0);
        break;
    case GroupKind::StrategyStocks:
        AskStrategyStocks(*group);
        break;
    case GroupKind::BrixwoldStrategy:
        if (hub)
            hub->RequestBrixwoldStrategyStocks(true, requester, 0);
        break;
    case GroupKind::Live:
        // The next update subscribes the destination.
        group->tag.clear();
        break;
    case GroupKind::None:
        break;
    }
    // The flags are the number at the start of the text two after the listed one. Each button
    // tests its own bit, so 0 hides all three.
    ShowGroupButtons(conditiontable::LeadingInt(GetString(group->extra)));
}

void PowerBrixPageframeUI::AskStrategyStocks(const StrategyGroupItem& group)
{
    GameCenter* hub = CurrentHub();
    // Without a market-data token the hub sends nothing (it renews a token it lacks by itself):
    // the list is asked when the token comes.
    awaitingToken = hub && !hub->RequestStrategyStocks(group.id, mode == 1, true, replies.Tag(), -1, 0);
    if (awaitingToken)
        std::printf("brix strategy: the strategy stocks wait for the market-data token\n");
}

void PowerBrixPageframeUI::ShowGroupButtons(int flags)
{
    ShowControl(historyButton, (flags & kHistoryFlag) != 0);
    ShowControl(infoButton, (flags & kInfoFlag) != 0);
    ShowControl(refreshButton, (flags & kRefreshFlag) != 0);
}

void PowerBrixPageframeUI::Update(float seconds)
{
    GroupStripPageframeUI::Update(seconds);
    SubscribeLiveGroup();
}

void PowerBrixPageframeUI::SubscribeLiveGroup()
{
    StrategyGroupItem* item = CurrentItem();
    // The tag has three states: kNoSubscription for a group that is not live, empty for one
    // waiting for its subscription, and otherwise the subscription's id. This branch serves the
    // last state and shows the stored body again only when the id has changed.
    if (item && !liveDestination.empty() && !item->tag.empty() && item->tag != kNoSubscription) {
        // The pool names the subscription anew after a reconnect: the group takes the new id (whose
        // messages the events then carry) and the body stored meanwhile.
        std::string id = Subscriptions().LatestMessageId(liveDestination);
        if (!id.empty() && id != item->tag) {
            item->tag = std::move(id);
            ShowStreamBody(heldBodies.Read(liveDestination));
        }
        return;
    }
    if (!item || !item->selected || !item->tag.empty() || item->id.empty())
        return;
    Subscriptions().LatestMessage(item->id);
    // Noted before the subscription has an id, so that leaving the group while it still waits
    // releases the destination too.
    liveDestination = item->id;
    // The pool names the subscription once a client carries the destination; until then the next
    // frame asks again.
    std::string id = Subscriptions().LatestMessageId(item->id);
    if (id.empty())
        return;
    item->tag = std::move(id);
    ShowStreamBody(heldBodies.Read(item->id));
}

void PowerBrixPageframeUI::ReleaseLiveGroup()
{
    // Does nothing without a held destination, so it may be called repeatedly. The entry's tag is
    // left alone; callers that keep the entry reset it themselves.
    if (liveDestination.empty())
        return;
    Subscriptions().ReleaseDestination(liveDestination);
    liveDestination.clear();
}

void PowerBrixPageframeUI::ShowStreamBody(const std::string& body)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The live group's newer list stands where the trader scrolled it; the group's history list,
    // which the stream's list replaces, is another list.
    if (!(historyButton && historyButton->IsVisible() && historyButton->IsDown()))
        list->KeepPlaceThroughNextLoad();
    list->LoadBrixStocks(body);
    std::printf("brix strategy: %zu rows of the stream\n", list->GetRows().size());
}

void PowerBrixPageframeUI::ShowStreamList()
{
    StrategyGroupItem* item = CurrentItem();
    ViewStockUI* list = GetStockList();
    if (!item || !list)
        return;
    const bool history = historyButton && historyButton->IsDown();
    // Works from the body already stored and sends no request. The button is read at this moment,
    // so a history reply that comes after the button was released gives the plain list.
    list->LoadBrixStockList(heldBodies.Read(item->id), history);
    std::printf("brix strategy: %zu rows of the stream%s\n", list->GetRows().size(), history ? " with its history" : "");
}

void PowerBrixPageframeUI::LoadStrategyStocks(const std::string& joined)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The reply's own stocks: another page's reply may have refilled the hub's list since.
    const std::vector<std::string> symbols = TextSplitter(joined, ',').Pieces();
    list->SetCurrentSymbol({});
    list->SetStockList(symbols);
    std::printf("brix strategy: %zu stocks listed\n", symbols.size());
}

void PowerBrixPageframeUI::OnHistoryButton()
{
    if (historyButton && historyButton->IsDown()) {
        // The list changes only when the reply arrives; releasing the button shows the stream's
        // list at once.
        if (GameCenter* hub = CurrentHub())
            hub->RequestBrixwoldEnergySurgeAll(true, replies.Tag());
        return;
    }
    ShowStreamList();
}

void PowerBrixPageframeUI::OnRefreshButton()
{
    StrategyGroupItem* item = CurrentItem();
    if (!item || KindOf(item->textId, item->id) != GroupKind::Live)
        return;
    // The destination is let go and taken anew: the pool subscribes it again and the next update
    // shows what it brings.
    ReleaseLiveGroup();
    // With the old id left in the tag and no destination held, SubscribeLiveGroup would take
    // neither of its ways and the group would never be subscribed again.
    item->tag.clear();
}

void PowerBrixPageframeUI::OnInfoButton()
{
    StrategyGroupItem* item = CurrentItem();
    if (!item)
        return;
    if (MainFrameAccess* frame = GetMainFrame())
        frame->ShowWarningPage({ GetString(item->textId + kInfoTextOffset) });
}

bool PowerBrixPageframeUI::ReplyOk(int error, bool marketData)
{
    // A 401 is asked again once the token comes; any other failure ends the list's loading.
    ViewStockUI* list = GetStockList();
    if (error != 0 && error != kUnauthorised && list)
        list->ShowLoadFailed();
    return brixconditions::ReplyOk(*this, CurrentHub(), error, marketData);
}

bool PowerBrixPageframeUI::IsListReply(int event)
{
    return event == EventStrategyStocksReady || event == EventBrixwoldStocksReady || event == EventBrixwoldEnergySurgeAllReady;
}

void PowerBrixPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Another page's reply is left alone; the reply of a group left since is not applied.
    if (IsListReply(message.id)) {
        // Returns without marking the message handled, so the page that asked can still take it.
        if (!replies.IsOwn(message))
            return;
        if (!replies.IsCurrent(message)) {
            std::printf("brix strategy: a reply of a group left since is dropped\n");
            // A hidden page drops its outdated reply without claiming the message.
            handled = handled || IsVisible();
            return;
        }
    }
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventLatestMessageReady: {
        StrategyGroupItem* item = CurrentItem();
        // The id is compared as text: a message with parameter 12 belongs to the group whose tag
        // is "sub-12". One for another subscription goes on to the base page.
        if (item && item->tag == "sub-" + std::to_string(message.param1)) {
            ShowStreamBody(heldBodies.Read(item->id));
            handled = true;
            return;
        }
        break;
    }
    case EventLatestMessageStreamError:
        // The pool dropped its connection: live groups take their destination's new id.
        for (const auto& entry : groupItems) {
            auto* item = static_cast<StrategyGroupItem*>(entry.get());
            // An empty tag makes the next update ask for the destination again; entries without a
            // subscription keep their mark, or they would be taken for live groups once current.
            if (item->tag != kNoSubscription)
                item->tag.clear();
        }
        break;
    case EventStrategyStocksReady:
        if (ReplyOk(error, true))
            LoadStrategyStocks(message.body);
        // Refused for the token: asked again with the new one.
        awaitingToken = error == kUnauthorised;
        handled = true;
        return;
    case EventAuthTokenReady: {
        StrategyGroupItem* item = CurrentItem();
        // Asks again only if the group now selected is still one that needs the token. The event
        // is not marked handled, so the base page receives it as well.
        if (error == 0 && awaitingToken && item && KindOf(item->textId, item->id) == GroupKind::StrategyStocks)
            AskStrategyStocks(*item);
        break;
    }
    case EventBrixwoldStocksReady:
        if (ReplyOk(error, false))
            LoadStrategyStocks(message.body);
        handled = true;
        return;
    case EventBrixwoldEnergySurgeAllReady:
        if (ReplyOk(error, false))
            ShowStreamList();
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        GroupStripPageframeUI::OnEvent(message, handled);
}
