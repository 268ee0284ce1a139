/*
 * Refills the detail list after each resize, once the base layout stands.
 */
#include "screens/charts/AnalyseChartUI.h"

void AnalyseChartUI::OnResize(int width, int height)
{
    AnalyseRealtimeChartUI::OnResize(width, height);
    FillDetailList();
}
