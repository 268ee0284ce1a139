/*
 * Shows the treasure lists in the stock list and keeps them fresh by polling. A pick stops the
 * polls, starts a new reply selection, shows the list as loading and starts the poll of its own
 * list; Update sends the request when that poll falls due. Each request carries the selection's
 * tag, by which OnEvent tells this page's current replies from stale or foreign ones. The listKind
 * value decides which lists an accepted reply loads into the rows, so it must change together with
 * the selection.
 */
#include "screens/stock/TreasurePageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/StringPreset.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kInfoText = 8506;
constexpr int kUnauthorised = 401;
// The stock list's filter of the treasure lists.
constexpr int kTreasureFilter = 8;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

TreasurePageframeUI::TreasurePageframeUI()
{
    strategyFeedEnabled = false;
}

void TreasurePageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    historyButton = BindControlAs<VC_Button>(*this, "HistoryButton");
    OnControlClick(historyButton, [this](VC_Control*) { OnHistoryButtonClick(); });
    infoButton = BindControl(*this, "InfoButton");
    OnControlClick(infoButton, [this](VC_Control*) { OnInfoButtonClick(); });
    funcButton0 = BindControlAs<VC_Button>(*this, "FuncButton0");
    OnControlClick(funcButton0, [this](VC_Control* sender) { SelectFunction(sender); });
    funcButton1 = BindControlAs<VC_Button>(*this, "FuncButton1");
    OnControlClick(funcButton1, [this](VC_Control* sender) { SelectFunction(sender); });
}

void TreasurePageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(kTreasureFilter);
    // Showing the page leaves both polls stopped; they run again only from SelectFunction or the
    // history button.
    for (SessionPoll& poll : listPolls)
        poll.Stop();
}

void TreasurePageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    if (descriptionViewer) {
        descriptionViewer->documentText.clear();
        descriptionViewer->ApplyDocument(false, 0);
    }
    OpenSymbol({}, {});
    if (historyButton)
        historyButton->SetDown(false);
    // Each entry starts at the first list, whatever was picked before. The stock is closed and the
    // history button raised beforehand, so the pick starts from a clear page.
    SelectFunction(funcButton0);
}

// Picks the list of a function button. Null, or a control that is neither button, raises both
// buttons and stops the polls without starting one; null also skips the loading display. No
// request is sent from here: the started poll makes Update send it.
void TreasurePageframeUI::SelectFunction(VC_Control* control)
{
    if (funcButton0)
        funcButton0->SetDown(control && control == funcButton0);
    if (funcButton1)
        funcButton1->SetDown(control && control == funcButton1);
    for (SessionPoll& poll : listPolls)
        poll.Stop();
    // Must come before the next request takes its tag, so that replies asked for under the
    // previous pick no longer count as current.
    replies.NewSelection();
    ViewStockUI* list = GetStockList();
    if (list) {
        list->SetCurrentSymbol({});
        list->SetFilterIndex(kTreasureFilter);
    }
    if (!control)
        return;
    if (list)
        list->ShowLoading();
    if (control == funcButton0) {
        listPolls[0].Start();
        listKind = 1;
    } else if (control == funcButton1) {
        listPolls[1].Start();
        listKind = 2;
    }
}

void TreasurePageframeUI::OnHistoryButtonClick()
{
    if (historyButton && historyButton->IsDown()) {
        ShowControl(funcButton0, false);
        ShowControl(funcButton1, false);
        // 7 is 1 + 2 + 4, the bits of the three lists together.
        listKind = 7;
        // The polls refresh the first and second lists only; the third is asked for below, when
        // the hub does not hold it yet.
        for (SessionPoll& poll : listPolls)
            poll.Start();
        replies.NewSelection();
        GameCenter* hub = Hub();
        ViewStockUI* list = GetStockList();
        // With the third list already in the hub the rows load at once, without a loading state;
        // otherwise the list waits for a reply.
        if (hub && hub->treasureStockLists[2].Count() > 0) {
            if (list)
                list->LoadTreasureRows(listKind);
        } else if (hub) {
            if (list)
                list->ShowLoading();
            hub->RequestBrixwoldTreasure122({}, true, replies.Tag());
        }
        return;
    }
    // History mode only hides the function buttons, so the one still down remembers the earlier
    // pick. Selecting it again sets listKind back from 7 to 1 or 2, stops the other list's poll
    // and drops history replies still on their way.
    ShowControl(funcButton0, true);
    ShowControl(funcButton1, true);
    if (funcButton1 && funcButton1->IsDown())
        SelectFunction(funcButton1);
    else if (funcButton0 && funcButton0->IsDown())
        SelectFunction(funcButton0);
}

void TreasurePageframeUI::OnInfoButtonClick()
{
    if (MainFrameHost* frame = Frame())
        frame->ShowWarningPage({ GetString(kInfoText) });
}

void TreasurePageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    // Asked on the pick and every five minutes of the session.
    GameCenter* hub = Hub();
    for (std::size_t which = 0; which < listPolls.size(); ++which) {
        // Tick stands before the hub test so that each poll's clock also advances while there is
        // no hub.
        if (!listPolls[which].Tick(seconds, IsTradingDay()) || !hub)
            continue;
        if (which == 0)
            hub->RequestBrixwoldTreasure120(true, replies.Tag());
        else
            hub->RequestBrixwoldTreasure121(true, replies.Tag());
    }
}

void TreasurePageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden page takes no event at all, not even through the base class.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventBrixwoldTreasure120Ready:
    case EventBrixwoldTreasure121Ready:
    case EventBrixwoldTreasure122Ready: {
        // Another page's reply is left alone; one of a list left since is dropped.
        if (!replies.IsOwn(message))
            return;
        handled = true;
        if (!replies.IsCurrent(message))
            return;
        const int error = static_cast<int>(message.param1);
        if (error == 0) {
            if (ViewStockUI* list = GetStockList()) {
                // The five-minute poll's reply of the list shown keeps it where the trader scrolled
                // it; a list picked since stood empty, loading.
                if (!list->GetRows().empty())
                    list->KeepPlaceThroughNextLoad();
                list->LoadTreasureRows(listKind);
            }
        } else if (error != kUnauthorised) {
            ShowListError(error);
        }
        handled = true;
        return;
    }
    default:
        ViewPageframeUI::OnEvent(message, handled);
        return;
    }
}

void TreasurePageframeUI::Refresh()
{
    // The held group and stock record are let go before the reload, so that it does not run with
    // the old ones.
    currentGroup = nullptr;
    openedStock.reset();
    ReloadGroups();
}

void TreasurePageframeUI::FitToMainFrame()
{
    FitListPage();
}
