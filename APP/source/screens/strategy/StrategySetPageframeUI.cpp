#include "screens/strategy/StrategySetPageframeUI.h"

#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/StringPreset.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

StrategySetPageframeUI::~StrategySetPageframeUI()
{
    ClearStrategyItems(groupItems);
}

void StrategySetPageframeUI::OnClose()
{
    currentGroup = nullptr;
    ClearStrategyItems(groupItems);
    ViewPageframeUI::OnClose();
}

void StrategySetPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    strip.Bind(
        *this, groupItems,
        [this](StrategyGroupItem& item) {
            if (ViewStockUI* list = GetStockList())
                list->SetFilterIndex(0);
            currentGroup = &item;
            rememberedGroupId = item.id;
            currentSymbol.clear();
            SelectGroup(&item);
        },
        [this](const StrategyGroupItem& item) { return item.id != rememberedGroupId; });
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
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(0);
    refreshCountdown = 0;
    quoteCountdown = 0;
}

void StrategySetPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    ClearHtmlViewer(descriptionViewer);
    OpenSymbol({}, {});
    SelectFuncButton(funcButtons[static_cast<std::size_t>(functionIndex)]);
}

void StrategySetPageframeUI::FitToMainFrame()
{
    FitListPage();
    BuildTabs(ProductMode());
    strip.Layout(false);
}

void StrategySetPageframeUI::Refresh()
{
    currentGroup = nullptr;
    openedStock.reset();
    ReloadGroups();
}

void StrategySetPageframeUI::ReloadGroups()
{
    currentGroup = nullptr;
    ClearStrategyItems(groupItems);
    for (int id : GroupNameIds(functionIndex)) {
        auto item = std::make_unique<StrategyGroupItem>();
        item->displayName = GetString(id);
        item->id = GetString(id + 1);
        item->autoRefresh = ReadsRefreshFlag() && GetString(id + 2) == "1";
        item->textId = id + 1;
        groupItems.push_back(std::move(item));
    }
    strip.Layout(false);
    if (groupItems.empty()) {
        OpenSymbol({}, {});
        return;
    }
    currentGroup = GroupStrip::Reselect(groupItems, rememberedGroupId);
    SelectGroup(currentGroup);
}

void StrategySetPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    DravelStockStomp::DisconnectPool(true);
    SubscriptionHub::Instance().Clear();
    currentSymbol.clear();
    if (ViewStockUI* list = GetStockList())
        list->SetCurrentSymbol({});
    if (!item)
        return;
    auto* group = static_cast<StrategyGroupItem*>(item);
    group->tag.clear();
    refreshCountdown = 0;
    replies.NewSelection();
    if (GameCenter* hub = CurrentHub())
        hub->signalHistoryList.Clear();
    if (group->autoRefresh) {
        refreshCountdown = kSoon;
        group->tag = "1";
    }
}

void StrategySetPageframeUI::SelectFuncButton(VC_Control* control)
{
    int chosen = -1;
    for (int i = 0; i < kFunctionCount; ++i) {
        VC_Button* button = funcButtons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        const bool mine = control && button == control;
        button->SetDown(mine);
        if (mine)
            chosen = i;
    }
    if (chosen < 0)
        return;
    functionIndex = chosen;
    ReloadGroups();
}
