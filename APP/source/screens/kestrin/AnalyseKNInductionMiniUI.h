#pragma once
// The compact diagnosis tab (the industry page's and the narrow frames'): the diagnosis tab with
// either its introduction or its state list, chosen by two switch buttons; every rebuild shows the
// one last chosen.
#include "screens/kestrin/AnalyseKNInductionUI.h"

class AnalyseKNInductionMiniUI : public AnalyseKNInductionUI {
public:
    explicit AnalyseKNInductionMiniUI(StockPageHost& frame);

    std::string GetClassName() const override { return "AnalyseKNInductionMiniUI"; }
    UI* CreateInstance() const override { return new AnalyseKNInductionMiniUI(*frame); }
    std::string GetLayoutFileName() const override { return "ui/analysekninductionminiui.xml"; }
    void RefreshDiagnosis() override;

    void OnSwitchButton(VC_Control* button);

    std::array<VC_Control*, 2> switchButtons {};
    int switchIndex { 0 };

protected:
    void OnCreate(UICreateContext& context) override;
};
