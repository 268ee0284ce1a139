/*
 * Asks the hub for one group of research reports when shown and, on the reply, turns them into
 * rows of the inherited page and opens the first. OnShow sends the request, OnEvent takes the
 * result, and RebuildItems fills m_items, from which the layout and the opening of a report work.
 */
#include "screens/news/DailyInformationUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/MediaRecords.h"
#include "Plinth/ui/VC_Label.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kKickedOut = 912;
constexpr int kTokenExpired = 943;
constexpr int kLogoutOnly = 4;

} // namespace

void DailyInformationUI::OnShow(bool shown)
{
    // Only hiding is passed to the base class; showing is done wholly here, with this page's own
    // request.
    if (!shown) {
        InformationWebUI::OnShow(false);
        return;
    }
    if (auto* frame = GetMainFrameHost()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kLogoutOnly);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    if (GameCenter* hub = CurrentHub())
        hub->RequestDailyResearchList(kCourseGroupId, GetClassName(), true);
}

void DailyInformationUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventDailyResearchListReady:
        // The two excepted codes bring no message from this page, yet the reply still counts as
        // handled and the rows stay as they were.
        if (code == 0)
            RebuildItems();
        else if (code != kKickedOut && code != kTokenExpired)
            ShowErrorCode(code);
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        InformationWebUI::OnEvent(message, handled);
}

void DailyInformationUI::RebuildItems()
{
    ClearItems();
    GameCenter* hub = CurrentHub();
    // The course's research names no stock: pages a stock's tab asked for are not the course's.
    if (hub && !KeyIs(hub->dailyResearchList, std::string()))
        hub = nullptr;
    // A hub set to null above skips the loop, so the page ends up empty with its none label
    // showing.
    for (int i = 0; hub && i < hub->dailyResearchList.Count(); ++i) {
        // Records are filled whole before they enter the list and never change afterwards.
        RefPtr<GameCenter::NorvaneDaily> research = hub->dailyResearchList.At(static_cast<std::size_t>(i));
        if (!research)
            continue;
        auto item = std::make_unique<InformationItem>();
        item->title = research->title;
        item->dateText = research->researchTime;
        item->itemId = research->id;
        item->link = research->link;
        m_items.push_back(std::move(item));
    }
    LayoutItems();
    std::printf("daily research: %zu reports\n", m_items.size());
    std::fflush(stdout);
    // The rows from before are gone, so the pointer to the opened one is dropped before OpenItem
    // runs.
    m_openedItem = nullptr;
    if (m_titleLabel)
        m_titleLabel->SetCaption({});
    ShowControl(m_noneLabel, m_items.empty());
    if (!m_items.empty())
        OpenItem(m_items.front().get());
}
