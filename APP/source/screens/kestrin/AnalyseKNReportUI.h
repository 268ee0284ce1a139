#pragma once
// The KN edition of the financial report tab (財報): the report tab with its own layout, the month's
// revenue per share as the Income list's sixth column and, above the Eps chart, the estimated year's
// earnings per share in place of the newest quarter's.
#include "screens/report/AnalyseReportUI.h"

class AnalyseKNReportUI : public AnalyseReportUI {
public:
    explicit AnalyseKNReportUI(StockPageHost& frame)
        : AnalyseReportUI(frame)
    {
    }

    std::string GetClassName() const override { return "AnalyseKNReportUI"; }
    UI* CreateInstance() const override { return new AnalyseKNReportUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseknreportui.xml"; }
    ReportEdition Edition() const override { return ReportEdition::Kn; }
};
