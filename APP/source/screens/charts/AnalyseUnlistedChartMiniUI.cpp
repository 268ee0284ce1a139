#include "screens/charts/AnalyseUnlistedChartMiniUI.h"

#include "Plinth/ui/VC_Listbox.h"

void AnalyseUnlistedChartMiniUI::ArrangePanels()
{
    // The chart and its row of boxes keep their places; the book and the trades below them reach the
    // column's bottom.
    if (!c.bgPanel)
        return;
    const int bottom = c.bgPanel->GetTop() + c.bgPanel->GetHeight();
    for (VC_Control* control : { c.detailBasePanel, static_cast<VC_Control*>(c.detailListBox) }) {
        if (control)
            control->SetHeight(bottom - control->GetTop());
    }
    LayVolumeBarsOverChart();
    SizeTickColumns();
}
