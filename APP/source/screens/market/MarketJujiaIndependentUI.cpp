#include "screens/market/MarketJujiaIndependentUI.h"

#include "Plinth/ui/VC_Control.h"
#include "ui/ScreenControls.h"

void MarketJujiaIndependentUI::FitBackground(int width, int height)
{
    if (VC_Control* background = BindControl(*this, "BgPanel")) {
        background->SetWidth(width);
        background->SetHeight(height);
    }
    MoveTo(0, 0);
}
