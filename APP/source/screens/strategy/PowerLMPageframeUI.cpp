#include "screens/strategy/PowerLMPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/TextSplitter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kUnauthorised = 401;
constexpr int kFunctionGroups0[] = { 2801, 2804, 2807, 2810, 2813, 2816 };
constexpr int kFunctionGroups1[] = { 2819, 2822, 2825 };

} // namespace

std::vector<int> PowerLMPageframeUI::GroupNameIds(int function) const
{
    if (function == 1)
        return { std::begin(kFunctionGroups1), std::end(kFunctionGroups1) };
    return { std::begin(kFunctionGroups0), std::end(kFunctionGroups0) };
}

void PowerLMPageframeUI::OnCreate(UICreateContext& context)
{
    StrategySetPageframeUI::OnCreate(context);
    ShowControl(historyButton, false);
}

void PowerLMPageframeUI::OnShow(bool shown)
{
    StrategySetPageframeUI::OnShow(shown);
    if (shown)
        ShowControl(infoButton, false);
}

void PowerLMPageframeUI::Update(float seconds)
{
    StrategySetPageframeUI::Update(seconds);
    StrategyGroupItem* item = CurrentItem();
    if (!item || !item->tag.empty())
        return;
    item->tag = "1";
    awaitingToken = false;
    if (GameCenter* hub = CurrentHub()) {
        hub->RequestLumetraStocks(item->id, replies.Tag(), true);
        std::printf("%s: asked for group %s\n", GetClassName().c_str(), item->id.c_str());
    }
}

void PowerLMPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Another page's reply is left alone.
    if (message.id == EventLumetraStocksReady && replies.IsOwn(message)) {
        if (!IsVisible())
            return;
        const int error = static_cast<int>(message.param1);
        if (!replies.IsCurrent(message)) {
            // A reply of a group left since.
        } else if (error == 0) {
            LoadLumetraStocks(message.body);
        } else if (error == kUnauthorised) {
            awaitingToken = true;
            if (GameCenter* hub = CurrentHub())
                hub->RequestOstrelAuth(GetClassName());
        } else {
            ShowListError(error);
        }
        handled = true;
        return;
    }
    if (message.id == EventOstrelTokenReady && message.param1 == 0 && awaitingToken && IsVisible()) {
        awaitingToken = false;
        // The next update asks the current group again.
        if (StrategyGroupItem* item = CurrentItem())
            item->tag.clear();
    }
    if (IsVisible() && !handled)
        StrategySetPageframeUI::OnEvent(message, handled);
}

void PowerLMPageframeUI::LoadLumetraStocks(const std::string& joined)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The reply's own stocks: another page's reply may have refilled the hub's list since.
    const std::vector<std::string> symbols = TextSplitter(joined, ',').Pieces();
    list->SetStockList(symbols);
    std::printf("%s: %zu stocks\n", GetClassName().c_str(), symbols.size());
}
