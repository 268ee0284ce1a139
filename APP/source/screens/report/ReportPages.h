#pragma once
// The nine pages of the financial report tab: the chart panel, row set and list box of each side,
// and for the pages with period buttons the row sets the buttons pick. Pages 1 and 8 have a single
// chart, drawn on the left side.
#include "screens/report/ReportContents.h"

#include <array>

// The eight chart panels of the layout, four a side.
enum ReportPanel : int {
    ChartPanel0 = 0,
    ChartLPanel0,
    RChartPanel0,
    RChartLPanel0,
    ChartPanel1,
    ChartLPanel1,
    RChartPanel1,
    RChartLPanel1,
    kReportPanelCount,
};

const char* ReportPanelName(int panel);

inline constexpr int kReportPageCount = 9;

struct ReportChartSide {
    int panel { -1 };  // -1: the page has no chart on this side
    int rowSet { -1 }; // the set the chart draws (for a chart with period buttons, the displayed set)
    int list { -1 };
    // The sets the period buttons 0, 1 and 2 copy into the displayed set; -1 for no button.
    std::array<int, 3> periodSets { -1, -1, -1 };

    bool HasChart() const { return panel >= 0; }
    bool HasPeriods() const { return periodSets[0] >= 0; }
};

struct ReportPage {
    std::array<ReportChartSide, 2> sides;
    // Whose width the wheel zoom spreads a side's periods over.
    std::array<int, 2> widthPanels;
};

// Pages 0 to 8; any other number gives page 0.
const ReportPage& ReportPageOf(int page);
