// The financial report tab's drawing: each chart panel's chart through the chart painter, the list
// boxes' colour-coded cells and two-line headers, and the Income list's note of a restated figure.
#include "screens/report/AnalyseReportUI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/report/ReportChartDrawer.h"
#include "screens/report/ReportPages.h"
#include "shell/StringPreset.h"

#include <string_view>

namespace {

constexpr int kAmountText = 58;
// The Income list's columns, and the one whose amount carries the mark of a restated figure.
constexpr int kIncomeColumns = 5;
constexpr int kRevenueColumn = 1;
// A row's figure of a year earlier stands twelve rows further on.
constexpr int kYearRows = 12;
const ColorF kRiseText { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const ColorF kFallText { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const ColorF kCellLine { 0.3f, 0.3f, 0.3f, 1 };

// The chart of each page and side; Income for a side without one (never drawn).
ReportChart ChartOf(int page, int side)
{
    static constexpr ReportChart kCharts[kReportPageCount][2] = {
        { ReportChart::Income, ReportChart::Eps },
        { ReportChart::Dividend, ReportChart::Income },
        { ReportChart::Loss, ReportChart::Profit },
        { ReportChart::Expend, ReportChart::Contract },
        { ReportChart::Stock, ReportChart::Manage },
        { ReportChart::Finance, ReportChart::Cash },
        { ReportChart::Debts, ReportChart::Netvalue },
        { ReportChart::Per, ReportChart::Pbr },
        { ReportChart::Reward, ReportChart::Income },
    };
    return kCharts[page >= 0 && page < kReportPageCount ? page : 0][side == 1 ? 1 : 0];
}

} // namespace

void AnalyseReportUI::PaintLeftChart(VC_Control* panel)
{
    PaintChart(0, panel);
}

void AnalyseReportUI::PaintRightChart(VC_Control* panel)
{
    PaintChart(1, panel);
}

void AnalyseReportUI::PaintChart(int side, VC_Control* panel)
{
    const ReportChartSide& chart = ReportPageOf(pageIndex).sides[static_cast<std::size_t>(side)];
    if (!panel || !chart.HasChart())
        return;
    const auto s = static_cast<std::size_t>(side);
    ReportChartScene scene;
    scene.left = panel->GetLeft();
    scene.top = panel->GetTop();
    scene.width = panel->GetWidth();
    scene.height = panel->GetHeight();
    scene.rows = &contents.Rows(chart.rowSet);
    scene.window = windows[s];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        scene.maxValue[axis] = axes.ranges[axis].maxValue[s];
        scene.minValue[axis] = axes.ranges[axis].minValue[s];
    }
    scene.firstLabels = &axes.Labels(side, FirstAxis);
    scene.secondLabels = &axes.Labels(side, SecondAxis);
    scene.palette = side == 0 ? &leftPalette : &rightPalette;
    for (std::size_t k = 0; k < scene.seriesOn.size(); ++k) {
        const VC_CheckBox* box = legends[s][k];
        scene.seriesOn[k] = box && box->IsVisible() && box->IsChecked();
    }
    scene.valueTexts = valueCheckBoxes[s] && valueCheckBoxes[s]->IsChecked();
    scene.leftNumbers = lNumLabel;
    scene.rightNumbers = rNumLabel;
    scene.dateLabel = dateLabel;
    scene.markLabel = markLabel;
    scene.noDataLabel = noDataLabel;
    ReportChartDrawer(Painter(), scene).Paint(ChartOf(pageIndex, side));
}

void AnalyseReportUI::DrawListHeaderCell(VC_Control* control, int column, const Rect& cell)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list || column < 0 || column >= static_cast<int>(list->GetHeaders().size()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->GetHeaders()[static_cast<std::size_t>(column)];
    // A header of two lines holds a backslash and an n between them.
    const std::size_t split = text.find("\\n");
    if (split == std::string::npos) {
        canvas.TextOut(text);
        return;
    }
    int width = 0, lineHeight = 0;
    canvas.MeasureText(text, width, lineHeight);
    TextStyle style = canvas.textStyle;
    style.hAlign = TextStyle::AlignCentre;
    style.vAlign = TextStyle::VAlignCentre;
    canvas.SetTextStyle(style);
    const int x = (cell.left + cell.right) / 2;
    const int middle = (cell.top + cell.bottom) / 2;
    canvas.MoveTo(x, middle - lineHeight / 2);
    canvas.TextOut(text.substr(0, split));
    canvas.MoveTo(x, middle + lineHeight / 2);
    canvas.TextOut(text.substr(split + 2));
}

void AnalyseReportUI::DrawListCell(VC_Control* control, int cell, const Rect& rect)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list || cell < 0 || cell >= static_cast<int>(list->GetItems().size()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->GetItems()[static_cast<std::size_t>(cell)];
    if (!text.empty()) {
        TextStyle style = list->GetFont();
        if (text[0] == 'g')
            style.textColor = kFallText;
        else if (text[0] == 'r')
            style.textColor = kRiseText;
        canvas.SetTextStyle(style);
        canvas.TextOut(text.substr(1));
    }
    canvas.penColor = kCellLine;
    canvas.MoveTo(rect.left, rect.bottom - 1);
    canvas.LineTo(rect.right, rect.bottom - 1);

    if (list != ListBox(IncomeList) || hoverRow < 0 || cell / kIncomeColumns != hoverRow
        || cell % kIncomeColumns != hoverColumn || !differentPanel || !differentLabel)
        return;
    canvas.SetClipRect(nullptr);
    differentPanel->SetLeft(list->GetLeft() + rect.right);
    differentLabel->SetLeft(differentPanel->GetLeft() + differentPanel->GetWidth() - differentLabel->GetWidth());
    const int top = list->GetTop() + (rect.top + rect.bottom) / 2 - differentPanel->GetHeight();
    differentPanel->SetTop(top);
    differentLabel->SetTop(top);
    differentLabel->Tick();
    differentPanel->Paint();
    differentLabel->Paint();
}

int AnalyseReportUI::RestatedRowAt(int x, int y) const
{
    const VC_Listbox* list = ListBox(IncomeList);
    if (!list || list->GetItemHeight() <= 0)
        return -1;
    const int row = (list->GetScrollY() + y - list->GetHeaderHeight()) / list->GetItemHeight();
    if (y - list->GetHeaderHeight() < 0 || row < 0)
        return -1;
    int left = 0;
    int column = -1;
    for (int c = 0; c < list->ColumnCount(); ++c) {
        const int right = left + list->GetColumnWidth(c);
        if (left < x && x < right)
            column = c;
        left = right;
    }
    if (column != kRevenueColumn)
        return -2;
    const ReportRows& rows = contents.Rows(IncomeRows);
    const std::size_t k = static_cast<std::size_t>(row);
    if (k + kYearRows >= rows.size() || rows[k].values[5] == rows[k + kYearRows].values[0])
        return -1;
    return row;
}

void AnalyseReportUI::MarkRestated(int row)
{
    hoverRow = row;
    hoverColumn = kRevenueColumn;
    if (differentLabel)
        differentLabel->SetCaption(differentLabel->GetHint() + "\n"
            + GetString(kAmountText, contents.Rows(IncomeRows)[static_cast<std::size_t>(row)].values[5]));
}

void AnalyseReportUI::OnListMouseDown(VC_Control* list, int, int x, int y)
{
    hoverRow = hoverColumn = -1;
    if (list != ListBox(IncomeList))
        return;
    const int row = RestatedRowAt(x, y);
    if (row >= 0)
        MarkRestated(row);
}

void AnalyseReportUI::OnListMouseMove(VC_Control* list, int x, int y)
{
    if (list != ListBox(IncomeList) || hoverRow < 0)
        return;
    const int row = RestatedRowAt(x, y);
    if (row >= 0)
        MarkRestated(row);
    else if (row == -2)
        hoverRow = hoverColumn = -1;
}

void AnalyseReportUI::OnListMouseUp(VC_Control*, int, int, int)
{
    hoverRow = hoverColumn = -1;
}
