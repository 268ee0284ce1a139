#pragma once
// The emerging board's quote-panel tab: the K-line tab with the stock's five-level book over its
// tick list, volumes in lots of a thousand shares (see AnalyseKlineUI).
#include "screens/klinetab/AnalyseKlineUI.h"

class AnalyseUnlistedKlineUI : public AnalyseKlineUI {
public:
    explicit AnalyseUnlistedKlineUI(StockPageHost& frame)
        : AnalyseKlineUI(frame, true)
    {
    }

    std::string GetClassName() const override { return "AnalyseUnlistedKlineUI"; }
    UI* CreateInstance() const override { return new AnalyseUnlistedKlineUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseunlistedklineui.xml"; }
};
