/*
 * Fills the group strip from the string table for the chosen function tab and prepares the page
 * for a picked group's request. A tab click, or entering the page, goes through SelectFuncButton
 * to ReloadGroups, which rebuilds the entries and tries to restore the remembered group.
 * SelectGroup then drops what the former group left and sets the tag and the refresh poll for the
 * new one.
 */
#include "screens/strategy/StrategySetPageframeUI.h"

#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

void StrategySetPageframeUI::OnCreate(UICreateContext& context)
{
    GroupStripPageframeUI::OnCreate(context);
    BindStrip(true);
    ShowControl(BindControl(*this, "GroupBasePanel"), false);
    for (int i = 0; i < kFunctionCount; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        funcButtons[static_cast<std::size_t>(i)] = button;
        OnControlClick(button, [this](VC_Control* sender) { SelectFuncButton(sender); });
    }
    historyButton = BindControlAs<VC_Button>(*this, "HistoryButton");
    infoButton = BindControl(*this, "InfoButton");
    ShowControl(infoButton, false);
}

void StrategySetPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        GroupStripPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(0);
    refreshPoll.Stop();
    quoteCountdown = 0;
}

void StrategySetPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    ClearHtmlViewer(descriptionViewer);
    OpenSymbol({}, {});
    // Pressing the stored tab again rebuilds the groups on every entry.
    SelectFuncButton(funcButtons[static_cast<std::size_t>(functionIndex)]);
}

void StrategySetPageframeUI::FitToMainFrame()
{
    FitListPage();
    BuildTabs(ProductMode());
    Strip().Layout(false);
}

void StrategySetPageframeUI::ReloadGroups()
{
    ClearGroups();
    // Each name id heads a run of ids: for 100 the name is text 100, the code 101 and the refresh
    // flag 102, the last looked up only where the page reads it.
    for (int id : GroupNameIds(functionIndex)) {
        auto item = std::make_unique<StrategyGroupItem>();
        item->displayName = GetString(id);
        item->id = GetString(id + 1);
        item->autoRefresh = ReadsRefreshFlag() && GetString(id + 2) == "1";
        item->textId = id + 1;
        groupItems.push_back(std::move(item));
    }
    Strip().Layout(false);
    if (!SelectRememberedGroup())
        OpenSymbol({}, {});
}

void StrategySetPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    // The group's list lets go of its own rows' keys; the streams and their records stay for the
    // other screens that show them.
    ForgetSymbol();
    if (!item)
        return;
    // The cast holds because ReloadGroups creates each entry as a StrategyGroupItem; an entry of
    // another type must not get here.
    auto* group = static_cast<StrategyGroupItem*>(item);
    group->tag.clear();
    refreshPoll.Stop();
    replies.NewSelection();
    // Until the group's own stocks come the list shows none of the group left.
    if (ViewStockUI* list = GetStockList())
        list->ShowLoading();
    if (GameCenter* hub = CurrentHub())
        hub->signalHistoryList.Clear();
    // The poll was stopped above, so a group without auto-refresh leaves with an empty tag and no
    // timer.
    if (group->autoRefresh) {
        refreshPoll.Start(kSoon);
        group->tag = "1";
    }
}

void StrategySetPageframeUI::SelectFuncButton(VC_Control* control)
{
    const int chosen = PressOneOf(funcButtons, control);
    // A control that is no function tab changes neither the index nor the groups.
    if (chosen < 0)
        return;
    functionIndex = chosen;
    ReloadGroups();
}
