/*
 * Refills the detail list after the base class has handled a resize.
 */
#include "screens/brix/AnalyseBrixChartUI.h"

void AnalyseBrixChartUI::OnResize(int width, int height)
{
    AnalyseBrixRealtimeChartUI::OnResize(width, height);
    FillDetailList();
}
