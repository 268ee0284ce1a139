#include "screens/strategy/PowerKNFivePageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/ui/VC_Control.h"
#include "shell/StringPreset.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kStarGroups = 50200;
constexpr int kStarStep = 2;

} // namespace

std::vector<PowerKNPageframeUI::GroupEntry> PowerKNFivePageframeUI::ListGroups() const
{
    return GroupsOfTable(kStarGroups, kStarStep);
}

void PowerKNFivePageframeUI::OnShow(bool shown)
{
    if (!shown) {
        PowerKNPageframeUI::OnShow(false);
        return;
    }
    ShowKeepingGroup();
    ReloadGroups();
}

void PowerKNFivePageframeUI::RequestGroupStocks(const StrategyGroupItem& item)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    if (item.id == "2star")
        hub->RequestKestrinGene99(true, replies.Tag());
    else if (item.id == "3star")
        hub->RequestKestrinGene100(true, replies.Tag());
    else if (item.id == "new")
        hub->RequestKestrinStockList89(true, replies.Tag());
    else
        return;
    std::printf("%s: asked for group %s\n", GetClassName().c_str(), item.id.c_str());
}

bool PowerKNFivePageframeUI::IsStocksReply(int event) const
{
    return event == EventKestrinGene99Ready || event == EventKestrinGene100Ready || event == EventKestrinStockList89Ready;
}

void PowerKNFivePageframeUI::OnInfoClick(VC_Control* control)
{
    if (!control)
        return;
    int textId = 0;
    ExtractInt(control->GetHint(), textId);
    if (MainFrameAccess* frame = GetMainFrame())
        frame->ShowWarningPage({ GetString(textId), std::string() });
}
