#include "screens/strategy/PowerKNFilterPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "screens/strategy/FilterEditUI.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

void PowerKNFilterPageframeUI::OnCreate(UICreateContext& context)
{
    PowerKNPageframeUI::OnCreate(context);
    OnControlClick(BindControl(*this, "EditButton"), [this](VC_Control*) { OpenGroupEditor(); });
}

std::vector<PowerKNPageframeUI::GroupEntry> PowerKNFilterPageframeUI::ListGroups() const
{
    std::vector<GroupEntry> groups;
    GameCenter* hub = CurrentHub();
    if (!hub)
        return groups;
    // The list's size is read afresh for each index: a reply may refill it meanwhile.
    for (std::size_t i = 0; i < static_cast<std::size_t>(hub->geneTacticsList.Count()); ++i) {
        if (RefPtr<GameCenter::GeneTactics> tactic = hub->geneTacticsList.At(i))
            groups.emplace_back(tactic->title, tactic->id);
    }
    return groups;
}

void PowerKNFilterPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        PowerKNPageframeUI::OnShow(false);
        return;
    }
    ShowKeepingGroup();
    reloadTactics = true;
}

void PowerKNFilterPageframeUI::Update(float seconds)
{
    PowerKNPageframeUI::Update(seconds);
    if (!reloadTactics)
        return;
    reloadTactics = false;
    if (GameCenter* hub = CurrentHub())
        hub->RequestKestrinTactics(true, {});
}

void PowerKNFilterPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    if (MainFrameHost* frame = GetMainFrameHost())
        frame->ResetFeeds();
    PowerKNPageframeUI::SelectGroup(item);
}

void PowerKNFilterPageframeUI::RequestGroupStocks(const StrategyGroupItem& item)
{
    if (GameCenter* hub = CurrentHub()) {
        hub->RequestKestrinTacticStocks(item.id, true, replies.Tag());
        std::printf("%s: asked for tactic %s\n", GetClassName().c_str(), item.id.c_str());
    }
}

bool PowerKNFilterPageframeUI::IsStocksReply(int event) const
{
    return event == EventKestrinTacticStocksReady;
}

void PowerKNFilterPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // The gene page's handling takes the stock replies also while the page is hidden.
    if (!IsVisible() && !IsStocksReply(message.id))
        return;
    if (message.id == EventKestrinTacticsReady) {
        const int error = static_cast<int>(message.param1);
        if (error == 0) {
            ReloadGroups();
            std::printf("%s: %zu tactics\n", GetClassName().c_str(), groupItems.size());
        } else if (error != 401)
            ShowListError(error);
        handled = true;
        return;
    }
    PowerKNPageframeUI::OnEvent(message, handled);
}

void PowerKNFilterPageframeUI::OpenGroupEditor()
{
    if (FilterEditUI* dialog = editor.Get())
        dialog->DoModal(true);
}

void PowerKNFilterPageframeUI::OnChildClosed(UI* child, int result)
{
    PowerKNPageframeUI::OnChildClosed(child, result);
    if (editor.Is(child))
        reloadTactics = true;
}
