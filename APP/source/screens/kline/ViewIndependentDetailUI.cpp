#include "screens/kline/ViewIndependentDetailUI.h"

#include "Plinth/ui/VC_Panel.h"
#include "ui/ScreenControls.h"

void ViewIndependentDetailUI::GoBack(VC_Control*)
{
    FadeOutToParent();
}

void ViewIndependentDetailUI::OnLinkClicked(VC_Control*, const std::string&) { }

void ViewIndependentDetailUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    KeepAnchorAtOrigin(*this);
    // The page reaches the window's bottom, wherever the rescale put its top.
    if (VC_Control* background = Control("BgPanel")) {
        background->SetWidth(width);
        background->SetHeight(height - background->GetTop());
    }
    FitToMainFrame();
}
