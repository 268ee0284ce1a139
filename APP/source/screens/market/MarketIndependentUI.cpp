/*
 * Fits BgPanel to the whole window instead of a host's area.
 */
#include "screens/market/MarketIndependentUI.h"

#include "ui/ScreenControls.h"

void MarketIndependentUI::FitBackground(int width, int height)
{
    FitBackgroundToWindow(*this, BindControl(*this, "BgPanel"), width, height);
}
