#include "screens/news/InformationFocusUI.h"

#include "data/GameCenter.h"
#include "data/MediaRecords.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/WebViewDialog.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"
#include "ui/WebViewPlacement.h"

#include <cstdio>

void InformationFocusUI::SetTarget(const std::string& itemId)
{
    m_target = itemId;
}

void InformationFocusUI::OnShow(bool shown)
{
    if (shown) {
        m_loadMoreRequested = false;
        m_listPressed = false;
        m_categoriesWanted = false;
        return;
    }
    CloseWebView();
    m_openEntry = nullptr;
    m_ownEntry.reset();
}

void InformationFocusUI::Update(float seconds)
{
    InformationUI::Update(seconds);
    if (m_target.empty())
        return;
    const std::string id = std::move(m_target);
    m_target.clear();
    GameCenter* hub = MainHub();
    if (!hub)
        return;
    for (int i = 0; i < hub->mediaCategoryList.Count(); ++i) {
        RefPtr<GameCenter::InformationCategory> category = hub->mediaCategoryList.At(static_cast<std::size_t>(i));
        if (!category)
            continue;
        RefPtr<GameCenter::InformationView> view = category->views.FindByKey(id);
        if (!view)
            continue;
        m_openEntry = nullptr;
        {
            // A page that arrives meanwhile rewrites the items under this lock.
            CS_AutoLock guard(hub->mediaCategoryList.lock);
            m_ownEntry = std::make_unique<InformationEntry>(view.Get());
        }
        OpenItem(m_ownEntry.get());
        std::printf("information window: item %s\n", id.c_str());
        std::fflush(stdout);
        return;
    }
}

void InformationFocusUI::OnResize(int width, int height)
{
    // The rescaled controls stand where the window's corner is the layout's origin, whatever
    // place the screen was moved to before.
    RelayoutFromLayout(width, height, 0, 0);
    GetLayout().ClearOrigin();
    if (m_bgPanel) {
        m_bgPanel->SetWidth(width);
        m_bgPanel->SetHeight(height);
    }
    UI::MoveTo(0, 0);
    KeepAnchorAtOrigin(*this);
    if (m_bgPanel && m_gridPanel) {
        m_gridPanel->SetHeight(m_bgPanel->GetTop() + m_bgPanel->GetHeight() - m_gridPanel->GetTop());
        if (m_scrollBar2)
            m_scrollBar2->SetHeight(m_gridPanel->GetHeight());
        if (WebViewDialog* view = GetCurrentWebViewDialog())
            PlaceWebViewOver(*view, *m_gridPanel);
    }
    if (m_openEntry) {
        m_openEntry->laidOut = false;
        OpenItem(m_openEntry);
    }
}
