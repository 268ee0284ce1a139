#include "screens/charts/AnalyseUnlistedChartUI.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"

AnalyseUnlistedChartUI::AnalyseUnlistedChartUI(StockPageHost& host)
    : AnalyseRealtimeChartUI(host, IntradayChartConfig::Emerging())
{
}

void AnalyseUnlistedChartUI::ArrangePanels()
{
    if (!c.bgPanel)
        return;
    const int bottom = c.bgPanel->GetTop() + c.bgPanel->GetHeight();
    const int boxHeight = c.todayCheckBoxes[0] ? c.todayCheckBoxes[0]->GetHeight() : 0;
    for (VC_Control* control : { c.realBasePanel, c.detailBasePanel, static_cast<VC_Control*>(c.detailListBox) }) {
        if (control)
            control->SetHeight(bottom - control->GetTop());
    }
    if (c.realTimePanel) {
        const int height = bottom - 2 * boxHeight - (c.xPanel ? c.xPanel->GetHeight() : 0) - c.realTimePanel->GetTop();
        c.realTimePanel->SetHeight(height);
        if (c.noDataLabels[0])
            c.noDataLabels[0]->SetHeight(height);
        // The volume bars lie over the lower half of the price chart.
        if (c.realTimeVolumePanel) {
            c.realTimeVolumePanel->SetTop(c.realTimePanel->GetTop() + height / 2);
            c.realTimeVolumePanel->SetHeight(height / 2);
        }
    }
    if (c.realBasePanel) {
        const int baseBottom = c.realBasePanel->GetTop() + c.realBasePanel->GetHeight();
        for (VC_CheckBox* box : c.todayCheckBoxes) {
            if (box)
                box->SetTop(baseBottom - 3 * box->GetHeight() / 2);
        }
    }
    SizeTickColumns();
}
