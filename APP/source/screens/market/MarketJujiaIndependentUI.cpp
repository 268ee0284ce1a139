/*
 * As a detached screen, fits BgPanel to its window's full size.
 */
#include "screens/market/MarketJujiaIndependentUI.h"

#include "ui/ScreenControls.h"

void MarketJujiaIndependentUI::FitBackground(int width, int height)
{
    FitBackgroundToWindow(*this, BindControl(*this, "BgPanel"), width, height);
}
