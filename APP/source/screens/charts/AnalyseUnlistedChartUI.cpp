#include "screens/charts/AnalyseUnlistedChartUI.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/ScreenControls.h"

#include <array>

namespace {

// The pulse's keys: the time, then x and y in widths of the dot. y follows -cos(pi t); x swells to
// 1.1 at half a second and shrinks to 0.8 at a second and a half.
struct PulseKey {
    float time, x, y;
};
constexpr std::array<PulseKey, 13> kPulseKeys { { { 0.0f, 1.0f, -1.0f }, { 0.166667f, 1.0134f, -0.866f },
    { 0.333334f, 1.05f, -0.5f }, { 0.5f, 1.1f, 0.0f }, { 0.666667f, 1.05f, 0.5f }, { 0.833334f, 1.0134f, 0.866f },
    { 1.0f, 1.0f, 1.0f }, { 1.166667f, 0.97322f, 0.866f }, { 1.333334f, 0.9f, 0.5f }, { 1.5f, 0.8f, 0.0f },
    { 1.666667f, 0.9f, -0.5f }, { 1.833334f, 0.97322f, -0.866f }, { 2.0f, 1.0f, -1.0f } } };

} // namespace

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
        LayVolumeBarsOverChart();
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

void AnalyseUnlistedChartUI::LayVolumeBarsOverChart()
{
    // The volume bars lie over the lower half of the price chart.
    if (!c.realTimePanel || !c.realTimeVolumePanel)
        return;
    const int height = c.realTimePanel->GetHeight();
    c.realTimeVolumePanel->SetTop(c.realTimePanel->GetTop() + height / 2);
    c.realTimeVolumePanel->SetHeight(height / 2);
}

void AnalyseUnlistedChartUI::OnShow(bool shown)
{
    if (shown && pulseTrack.GetKeyCount() == 0) {
        const VC_Control* dot = FindLayoutControl(*this, "DotPanel");
        const float w = dot ? static_cast<float>(dot->GetWidth()) : 0.0f;
        for (const PulseKey& key : kPulseKeys)
            pulseTrack.AddKey({ key.time, { key.x * w, key.y * w } });
    }
    AnalyseRealtimeChartUI::OnShow(shown);
}
