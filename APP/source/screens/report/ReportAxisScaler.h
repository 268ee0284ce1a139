#pragma once
// The axis operations of the financial report tab, one per chart: from the rows in the chart's
// window they find the extremes of the values each axis carries, widen them with the axis rule and
// fill the axes' ranges and tick labels. The charts with period buttons also refill their list box
// from the displayed rows, and the first page's operations write its key figures.
//
// Main thread only; they read the contents and the windows, never the data hub.
#include "screens/report/ReportAxes.h"
#include "screens/report/ReportChartWindow.h"
#include "screens/report/ReportContents.h"
#include "screens/report/ReportEdition.h"

#include <array>
#include <string>

class VC_Label;

// The key-figure captions and values of the first two pages (any may be missing from a layout).
struct ReportFigureLabels {
    std::array<VC_Label*, 6> title0 {};
    std::array<VC_Label*, 5> data0 {};
    std::array<VC_Label*, 2> title1 {};
    std::array<VC_Label*, 2> data1 {};
    std::array<VC_Label*, 2> title2 {};
    std::array<VC_Label*, 2> data2 {};
};

class ReportAxisScaler {
public:
    // panelHeights: the heights of the chart panels the current page shows, left and right.
    ReportAxisScaler(ReportContents& contents, ReportAxes& axes, const std::array<ReportChartWindow, 2>& windows,
        const std::array<int, 2>& panelHeights, const ReportFigureLabels& labels);

    // The KN edition heads the Eps chart with the estimated year's earnings per share: the year of the
    // newest revenue month (its key, YYYYMM; empty without one), the year before in January and
    // February.
    void SetEdition(ReportEdition edition, std::string newestRevenueMonth);

    // Clears every range, then scales the page's charts, left first.
    void ScaleCurrentPageAxes(int page);

    void ScaleIncomeAxes();
    void ScaleEpsAxis();
    void ScaleDividendAxes();
    void ScaleLossAxis();
    void ScaleCashAxis();
    void ScaleProfitAxes();
    void ScaleFinanceAxes();
    void ScaleContractAxes();
    void ScaleDebtsAxis();
    void ScaleManageAxes();
    void ScaleExpendAxes();
    void ScaleNetvalueAxis();
    void ScalePerAxes();
    void ScalePbrAxes();
    void ScaleStockAxes();
    void ScaleRewardAxes();

private:
    // Which values of a row an axis takes.
    enum class Take { All, Positive, Present, BelowSentinel };
    struct AxisValues {
        unsigned values { 0 }; // bit k: values[k]
        Take take { Take::All };
        ReportAxisRule rule {};
    };

    // The extremes of the values over the rows in the side's window, starting from ±start.
    ReportExtremes Extremes(int side, const ReportRows& rows, const AxisValues& axis, float start) const;
    void ScaleAxis(int side, const ReportRows& rows, const AxisValues& axis, int which, float start = 1000000000.0f);
    void ScaleThird(int side, const ReportRows& rows, const AxisValues& axis);
    // The list box of a chart with period buttons: the label and the first `values` values of each row.
    void RefillList(int list, const ReportRows& rows, int values);

    ReportContents& m_contents;
    ReportAxes& m_axes;
    const std::array<ReportChartWindow, 2>& m_windows;
    std::array<int, 2> m_panelHeights;
    ReportFigureLabels m_labels;
    ReportEdition m_edition { ReportEdition::Plain };
    std::string m_newestRevenueMonth;
};
