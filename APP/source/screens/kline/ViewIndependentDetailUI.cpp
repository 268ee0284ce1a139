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
    FitDetachedWindow(width, height);
}
