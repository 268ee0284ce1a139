#include "screens/strategy/PowerKNPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kUnauthorised = 401;
constexpr int kGeneGroups = 50002;
constexpr int kGeneStep = 3;
constexpr int kLastTab = 16;
constexpr std::size_t kPrefixLength = 4;

} // namespace

void PowerKNPageframeUI::OnCreate(UICreateContext& context)
{
    GroupStripPageframeUI::OnCreate(context);
    BindStrip(false, GroupStrip::Metrics { "UpdateLabel", true });
    OnControlClick(BindControl(*this, "InfoButton"), [this](VC_Control* sender) { OnInfoClick(sender); });
}

std::vector<PowerKNPageframeUI::GroupEntry> PowerKNPageframeUI::GroupsOfTable(int countText, int step)
{
    // A count text that does not begin with a number lists none.
    int count = 0;
    ExtractInt(GetString(countText), count);
    std::vector<GroupEntry> groups;
    for (int i = 0; i < count; ++i)
        groups.emplace_back(GetString(countText + 1 + step * i), GetString(countText + 2 + step * i));
    return groups;
}

std::vector<PowerKNPageframeUI::GroupEntry> PowerKNPageframeUI::ListGroups() const
{
    return GroupsOfTable(kGeneGroups, kGeneStep);
}

void PowerKNPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        GroupStripPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(0);
    quoteCountdown = 0;
}

void PowerKNPageframeUI::ShowKeepingGroup()
{
    const std::string remembered = rememberedGroupId;
    ShowListPage(0);
    rememberedGroupId = remembered;
    entered = true;
    quoteCountdown = 0;
}

void PowerKNPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    ClearHtmlViewer(descriptionViewer);
    ReloadGroups();
}

void PowerKNPageframeUI::FitToMainFrame()
{
    FitListPage(kLastTab);
    BuildTabs(ProductMode());
    Strip().Layout(true);
}

void PowerKNPageframeUI::ReloadGroups()
{
    ClearGroups();
    for (GroupEntry& group : ListGroups()) {
        auto item = std::make_unique<StrategyGroupItem>();
        item->displayName = std::move(group.first);
        item->id = std::move(group.second);
        groupItems.push_back(std::move(item));
    }
    Strip().Layout(true);
    SelectRememberedGroup();
}

void PowerKNPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    // The group's list lets go of its own rows' keys; the streams and their records stay for the
    // other screens that show them.
    ForgetSymbol();
    if (!item)
        return;
    auto* group = static_cast<StrategyGroupItem*>(item);
    group->selected = true;
    awaitingToken = false;
    replies.NewSelection();
    // Until its own reply comes the list shows none of the group left.
    if (ViewStockUI* list = GetStockList())
        list->ShowLoading();
    RequestGroupStocks(*group);
}

void PowerKNPageframeUI::RequestGroupStocks(const StrategyGroupItem& item)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string prefix = item.id.size() >= kPrefixLength ? item.id.substr(0, kPrefixLength) : std::string();
    if (prefix == "VX_O")
        hub->RequestKestrinStocks(item.id, true, replies.Tag());
    else if (prefix == "TUKS")
        // Without a market-data token the hub sends nothing (it renews a token it lacks by itself):
        // the list is asked when the token comes.
        awaitingToken = !hub->RequestStrategyStocks(item.id, true, true, replies.Tag(), -1, 0);
    else
        return;
    std::printf("%s: asked for group %s\n", GetClassName().c_str(), item.id.c_str());
}

bool PowerKNPageframeUI::IsStocksReply(int event) const
{
    return event == EventKestrinStocksReady || event == EventStrategyStocksReady;
}

void PowerKNPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Another page's reply (a sibling page of the main frame asks the same services) is left alone.
    if (IsStocksReply(message.id) && replies.IsOwn(message)) {
        if (!IsVisible())
            return;
        const int error = static_cast<int>(message.param1);
        GameCenter* hub = CurrentHub();
        if (!replies.IsCurrent(message)) {
            // A reply of a group left since.
        } else if (error == 0) {
            // The reply's own stocks: another page's reply may have refilled the hub's since.
            LoadStockNumbers(message.body);
        } else if (error == kUnauthorised) {
            if (message.id == EventStrategyStocksReady && hub) {
                awaitingToken = true;
                hub->RenewRefusedToken(false, {});
            }
        } else {
            ShowListError(error);
        }
        handled = true;
        return;
    }
    if (message.id == EventAuthTokenReady && message.param1 == 0 && awaitingToken && IsVisible()) {
        awaitingToken = false;
        if (currentGroup)
            RequestGroupStocks(*static_cast<StrategyGroupItem*>(currentGroup));
    }
    if (IsVisible() && !handled)
        GroupStripPageframeUI::OnEvent(message, handled);
}

void PowerKNPageframeUI::LoadStockNumbers(const std::string& text)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    const TextSplitter numbers(text, ',');
    list->SetStockList(numbers.Pieces());
    std::printf("%s: %u stocks\n", GetClassName().c_str(), numbers.Count());
}

void PowerKNPageframeUI::OnInfoClick(VC_Control* control)
{
    // The page's manual is a page of the product's file server, named in the layout by its path there.
    if (currentGroup && control && !control->GetHint().empty())
        OpenLinkOutside(ServicePageLink(GetFileServerBaseUrl(), control->GetHint()));
}
