/*
 * Keeps a chart's scroll window inside its rows through fitting and zooming, and turns slots into
 * row numbers.
 */
#include "screens/report/ReportChartWindow.h"

#include "shell/ZoomedCount.h"

#include <algorithm>

void ReportChartWindow::Fit(int rows, int panelWidth)
{
    if (rows <= 0)
        return;
    visibleCount = std::min(rows, kFittedPeriods);
    maximum = position = rows - visibleCount;
    slotWidth = static_cast<float>(panelWidth) / static_cast<float>(visibleCount);
}

void ReportChartWindow::Zoom(int rows, int chartWidth, float delta)
{
    if (rows <= 0)
        return;
    const int newer = rows - position - visibleCount;
    int count = ZoomedCount(visibleCount, delta);
    // The row count is applied last, so three rows show three, not five.
    count = std::min(std::max(count, kFewestPeriods), rows);
    visibleCount = count;
    slotWidth = static_cast<float>(chartWidth) / static_cast<float>(count);
    maximum = std::max(0, rows - count);
    // With 30 rows, position 10 and 10 shown, 10 rows are newer; zooming to 8 gives position 12.
    position = std::clamp(rows - count - newer, 0, maximum);
}

int ReportChartWindow::RowOf(int rows, int slot) const
{
    const int row = rows - 1 - position - slot;
    return row >= 0 && row < rows ? row : -1;
}
