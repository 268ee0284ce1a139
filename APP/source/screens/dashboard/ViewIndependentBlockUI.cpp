#include "screens/dashboard/ViewIndependentBlockUI.h"

#include "data/GameCenter.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Control.h"
#include "screens/kline/ViewIndependentDetailUI.h"
#include "shell/ShellEvents.h"
#include "shell/UserProfile.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

void ViewIndependentBlockUI::OnCreate(UICreateContext& context)
{
    ViewBlockUI::OnCreate(context);
    settingButton = BindControl(*this, "SettingButton");
    OnControlClick(settingButton, [this](VC_Control*) { OpenRowPicker(); });
}

void ViewIndependentBlockUI::OnShow(bool shown)
{
    if (shown) {
        currentGroupId.clear();
        showNewUnit = false;
    }
    ViewBlockUI::OnShow(shown);
}

void ViewIndependentBlockUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    if (bgPanel) {
        bgPanel->SetWidth(width);
        bgPanel->SetHeight(height);
    }
    UI::MoveTo(0, 0);
    KeepAnchorAtOrigin(*this);
    FitToMainFrame();
}

Rect ViewIndependentBlockUI::VisibleRect() const
{
    return { 0, 0, bgPanel ? bgPanel->GetWidth() : 0, bgPanel ? bgPanel->GetHeight() : 0 };
}

void ViewIndependentBlockUI::OpenStockDetail(const std::string& symbol, int value)
{
    HideChildren();
    ViewIndependentDetailUI* detail = detailScreen.Get();
    if (!detail)
        return;
    detail->OpenStock(symbol, value);
    FadeOutAndOpen(detail);
}

void ViewIndependentBlockUI::OnEvent(const UiMessage& message, bool& handled)
{
    // The groups this window saved: no main frame here reloads them.
    if (IsVisible() && message.id == EventGroupsChanged) {
        GameCenter* hub = MainHub();
        UserProfile* profile = UserProfile::Current();
        if (hub && profile)
            hub->LoadStockGroupsFromPoolJson(profile->PoolDocument);
        Reload();
        handled = true;
        return;
    }
    if (IsVisible() && message.id == EventWindowResized) {
        FitToMainFrame();
        handled = true;
        return;
    }
    ViewBlockUI::OnEvent(message, handled);
}
