/*
 * Narrows the diagnosis tab to one of its two lists at a time. A press on a switch button goes to
 * OnSwitchButton, which keeps the choice in switchIndex, and each rebuild by the base tab is
 * followed by a replay of that choice.
 */
#include "screens/kestrin/AnalyseKNInductionMiniUI.h"

#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/VC_Button.h"
#include "ui/ScreenControls.h"

AnalyseKNInductionMiniUI::AnalyseKNInductionMiniUI(StockPageHost& host)
    : AnalyseKNInductionUI(host)
{
}

void AnalyseKNInductionMiniUI::OnCreate(UICreateContext& context)
{
    AnalyseKNInductionUI::OnCreate(context);
    for (std::size_t i = 0; i < switchButtons.size(); ++i) {
        switchButtons[i] = BindControl(*this, "SwitchButton" + std::to_string(i));
        InstallHandlers(switchButtons[i], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* b, int, int, int) { OnSwitchButton(b); };
        });
    }
}

void AnalyseKNInductionMiniUI::OnSwitchButton(VC_Control* button)
{
    for (VC_Control* control : switchButtons) {
        if (auto* b = dynamic_cast<VC_Button*>(control))
            b->SetDown(control == button);
    }
    // Both lists and their bars go first, then one pair comes back. The pairs are crossed in name:
    // ScrollBar moves the introduction, ScrollBar0 the state list.
    for (const char* name : { "IntroductPanel", "StateListPanel", "ScrollBar0", "ScrollBar" })
        ShowControl(Find(name), false);
    // A null button changes no choice, so the list last shown comes up again.
    if (button && button == switchButtons[0])
        switchIndex = 0;
    else if (button && button == switchButtons[1])
        switchIndex = 1;
    ShowControl(Find(switchIndex == 0 ? "IntroductPanel" : "StateListPanel"), true);
    ShowControl(Find(switchIndex == 0 ? "ScrollBar" : "ScrollBar0"), true);
}

void AnalyseKNInductionMiniUI::RefreshDiagnosis()
{
    AnalyseKNInductionUI::RefreshDiagnosis();
    // A fund or a stock without its data shows neither list.
    if (summaryItems.empty() && detailItems.empty())
        return;
    OnSwitchButton(switchButtons[static_cast<std::size_t>(switchIndex)]);
}
