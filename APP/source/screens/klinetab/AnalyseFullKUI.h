#pragma once
// The K-line tab in its full-size layout: the same tab and behaviour as AnalyseKUI.
#include "screens/klinetab/AnalyseKUI.h"

class AnalyseFullKUI : public AnalyseKUI {
public:
    using AnalyseKUI::AnalyseKUI;

    std::string GetClassName() const override { return "AnalyseFullKUI"; }
    UI* CreateInstance() const override { return new AnalyseFullKUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysefullKui.xml"; }
};
