// The valuation-band tab's drawing: each chart's grid, the four zones between its five bands, the
// highest band's line, the close line with the quarter labels, and the crosshair with its date and
// value stamps; the crosshair's day and the four information panes.
#include "screens/finance/AnalyseFluidUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/PanelBox.h"
#include "ui/ScreenControls.h"
#include "ui/ChartGeometry.h"

#include <cmath>

namespace {

constexpr ColorF kFluidGrid { 0.3f, 0.3f, 0.3f, 1.0f };
constexpr ColorF kFluidCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1.0f };
constexpr unsigned kFluidTriangles = 4;
constexpr float kFluidDesignWidth = 1359;

// The zones go through this so that they cover the grid lines drawn before them; the line colours,
// palette entries 4 and 5, keep their own alpha.
ColorF FluidOpaque(ColorF colour)
{
    colour.a = 1;
    return colour;
}

// "20240315" as "2024/03/15"; any other text as it stands.
std::string FluidDayText(const std::string& period)
{
    if (period.size() != 8)
        return period;
    return period.substr(0, 4) + "/" + period.substr(4, 2) + "/" + period.substr(6, 2);
}

} // namespace

// A painter given to SetPainter takes precedence over the default. The tab only borrows it, so it
// must stay alive for as long as it is set.
ChartPainter& AnalyseFluidUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Line widths follow the width of the background panel: at 2718, twice the design width, the 3
// pixel lines become 6. A width of 0 or less gives 1, so the lines never lose their thickness.
float AnalyseFluidUI::LineScale() const
{
    const int width = ControlWidth(bgPanel);
    return width > 0 ? static_cast<float>(width) / kFluidDesignWidth : 1.0f;
}

bool AnalyseFluidUI::UnderCrosshairDay(int left, float chartLeft) const
{
    // The crosshair's day box stands on the quarter labels' row: a label it would meet gives way.
    if (!cursorOn || cursorX < 0 || !xPanel || !dateLabel)
        return false;
    // Both boxes are compared in the same coordinates as the chart's left edge. With the chart at
    // 100, cursorX 50 and a day box 80 wide, the box spans 110 to 190, and a label 60 wide gives
    // way when its left lies from 51 to 189. Edges that only touch do not count.
    const int dayLeft = static_cast<int>(chartLeft) + cursorX - xPanel->GetWidth() / 2;
    return left < dayLeft + xPanel->GetWidth() && dayLeft < left + dateLabel->GetWidth();
}

// One routine serves both charts: perPanel selects the price-earnings rows, axis and palette, and
// another panel the price-to-book ones. Later steps paint over earlier ones, so the order is grid,
// zones, highest band, close line, crosshair.
void AnalyseFluidUI::DrawChart(VC_Control* panel)
{
    if (!panel)
        return;
    const bool per = panel == perPanel;
    const std::vector<FluidRow>& rows = per ? perRows : pbrRows;
    const FluidAxis& axis = per ? perAxis : pbrAxis;
    const std::vector<ColorF>& palette = per ? perPalette : pbrPalette;
    ChartPainter& painter = Painter();
    const PanelBox area = PanelBox::Of(*panel);
    const float L = area.left, T = area.top, W = area.width, H = area.height;
    if (rows.empty()) {
        if (noDataLabel) {
            noDataLabel->SetWidth(panel->GetWidth());
            noDataLabel->SetHeight(panel->GetHeight());
            painter.Stamp(*noDataLabel, panel->GetLeft(), panel->GetTop(), &noDataLabel->GetCaption(), nullptr);
        }
        return;
    }
    // The value labels stand at numLabel's own left and may reach past the chart's top and bottom,
    // so no clip may be left on from earlier drawing.
    painter.ClipOff();
    for (const AxisLabel& label : axis.labels) {
        const float y = T + static_cast<float>(label.position);
        painter.SetColor(kFluidGrid);
        painter.Line(L, y, L + W, y, 1.0f);
        if (numLabel)
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(y) - numLabel->GetHeight() / 2, &label.text, nullptr);
    }
    // The price mapping below divides by top minus bottom, so a flat or unset axis stops here. Six
    // colours are needed: 0 to 3 for the zones, 4 for the highest band and 5 for the close line.
    if (!(axis.top > axis.bottom) || palette.size() < 6)
        return;
    DrawBands(rows, axis, palette, L, T, H);

    // Prices run downwards from the axis top: with an axis from 80 to 120 and a height of 200, a
    // price of 110 lies 50 pixels below T. DrawBands and UpdateCursor use the same formula, and
    // the three must stay alike for the line, bands and crosshair to agree.
    const auto yOf = [&](float v) { return T + (axis.top - v) * H / (axis.top - axis.bottom); };
    const auto xOf = [&](std::size_t i) { return L + originX + static_cast<float>(i) * columnWidth; };
    const float width = 3.0f * LineScale();
    PointF previous { L + originX, yOf(rows[0].close) };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // The clip is set again for each row because stamping a quarter label below the chart
        // turns it off.
        painter.ClipTo(static_cast<int>(L), static_cast<int>(T), static_cast<int>(W), static_cast<int>(H));
        // A day without a positive close adds no point and leaves the previous one in place, so
        // the line runs straight across the gap.
        if (rows[i].close > 0) {
            const PointF point { xOf(i), yOf(rows[i].close) };
            painter.SetColor(palette[5]);
            painter.Line(previous.x, previous.y, point.x, point.y, width);
            previous = point;
        }
        const int labelLeft = dateLabel ? AxisLabelLeft(xOf(i), dateLabel->GetWidth(), L, L + W) : 0;
        if (!rows[i].label.empty() && dateLabel && !UnderCrosshairDay(labelLeft, L)) {
            painter.ClipOff();
            painter.Stamp(*dateLabel, labelLeft, static_cast<int>(T + H), &rows[i].label, nullptr);
        }
    }

    // A negative cursorY marks a chart that cannot show the crosshair; UpdateCursor gives -1 when
    // the axis has no height.
    const int cursorY = per ? cursorYPer : cursorYPbr;
    if (!cursorOn || cursorX < 0 || cursorY < 0)
        return;
    painter.ClipOff();
    painter.SetColor(kFluidCrosshair);
    painter.Line(L + static_cast<float>(cursorX), T, L + static_cast<float>(cursorX), T + H, 1.0f);
    painter.Line(L, T + static_cast<float>(cursorY), L + W, T + static_cast<float>(cursorY), 1.0f);
    const int xLeft = static_cast<int>(L) + cursorX - ControlWidth(xPanel) / 2;
    const int xTop = static_cast<int>(T + H);
    if (xPanel)
        painter.Stamp(*xPanel, xLeft, xTop, nullptr, nullptr);
    // The date was put into xLabel by UpdateCursor and is the same for both charts. The label
    // shares the box's left and sits on its bottom edge. The close differs by chart, so its text
    // is made here at each draw.
    if (xLabel)
        painter.Stamp(*xLabel, xLeft, xTop + ControlHeight(xPanel) - xLabel->GetHeight(), nullptr, nullptr);
    const int yTop = static_cast<int>(T) + cursorY - ControlHeight(yPanel) / 2;
    if (yPanel)
        painter.Stamp(*yPanel, yPanel->GetLeft(), yTop, nullptr, nullptr);
    if (yLabel) {
        const std::string close = StringPrintf("%.02f", static_cast<double>(per ? cursorClosePer : cursorClosePbr));
        painter.Stamp(*yLabel, yLabel->GetLeft(), yTop, &close, nullptr);
    }
}

// The caller must have checked that the axis top lies above its bottom and that the palette
// reaches entry 4. The clip set here is still on at return.
void AnalyseFluidUI::DrawBands(const std::vector<FluidRow>& rows, const FluidAxis& axis, const std::vector<ColorF>& palette,
    float left, float top, float height)
{
    ChartPainter& painter = Painter();
    const auto yOf = [&](float v) { return top + (axis.top - v) * height / (axis.top - axis.bottom); };
    const auto xOf = [&](std::size_t i) { return left + originX + static_cast<float>(i) * columnWidth; };
    const float panelWidth = static_cast<float>(ControlWidth(perPanel));
    painter.ClipTo(static_cast<int>(left), static_cast<int>(top), static_cast<int>(panelWidth), static_cast<int>(height));
    // The plot carries the same origin, column width and axis as yOf and xOf, which keeps the
    // filled zones in line with the highest band's line.
    FluidPlot plot;
    plot.left = left;
    plot.top = top;
    plot.height = height;
    plot.originX = originX;
    plot.columnWidth = columnWidth;
    plot.axis = axis;
    for (int k = 0; k < 4; ++k) {
        const std::vector<ColorVertex> vertices = FluidZones(rows, k, plot, FluidOpaque(palette[static_cast<std::size_t>(k)]));
        if (!vertices.empty())
            painter.ColorVertices(vertices, kFluidTriangles);
    }
    painter.SetColor(palette[4]);
    const float width = 3.0f * LineScale();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        // A segment needs the band at both ends, so a stretch without averages stays open instead
        // of being bridged as in the close line.
        if (rows[i].bandShown[4] && rows[i + 1].bandShown[4])
            painter.Line(xOf(i), yOf(rows[i].values[4]), xOf(i + 1), yOf(rows[i + 1].values[4]), width);
    }
}

// A double click while the crosshair is on removes it and hides the panes. Otherwise it shows the
// panes and leaves cursorOn to PickCursorRow, which sets it once a row is chosen.
void AnalyseFluidUI::OnChartDoubleClick(VC_Control*, int, int x, int)
{
    if (cursorOn) {
        cursorOn = false;
        ShowInfo(false);
        return;
    }
    ShowInfo(true);
    pointerX = x;
    PickCursorRow();
}

void AnalyseFluidUI::OnChartMouseMove(VC_Control*, int x, int)
{
    if (!cursorOn)
        return;
    pointerX = x;
    PickCursorRow();
}

// Finds the column under pointerX, which is measured from the chart's left edge. With originX 0
// and columns 10 wide, a pointer at 25 falls in column 2, which spans 20 to 30. Both comparisons
// are strict, so a pointer exactly on an edge picks no column and the crosshair stays as it was.
void AnalyseFluidUI::PickCursorRow()
{
    const int n = static_cast<int>(perRows.size());
    if (n == 0)
        return;
    const float w = columnWidth;
    const float panelWidth = static_cast<float>(ControlWidth(perPanel));
    const float px = static_cast<float>(pointerX);
    int chosen = -1;
    for (int i = 0; i < n && chosen < 0; ++i) {
        const float c = originX + (static_cast<float>(i) + 0.5f) * w;
        if (c + w / 2 < 0 || c - w / 2 > panelWidth)
            continue;
        if (c - w / 2 < px && px < c + w / 2)
            chosen = i;
    }
    // Past the panel's right edge the newest row, the last one, is taken; elsewhere a miss changes
    // nothing.
    if (chosen < 0) {
        if (px <= panelWidth)
            return;
        chosen = n - 1;
    }
    cursorRow = chosen;
    UpdateCursor();
    cursorOn = true;
}

void AnalyseFluidUI::UpdateCursor()
{
    if (cursorRow < 0 || cursorRow >= static_cast<int>(perRows.size()))
        return;
    // One index serves both lists, so perRows and pbrRows must hold the same days in the same
    // order.
    const FluidRow& perRow = perRows[static_cast<std::size_t>(cursorRow)];
    const FluidRow& pbrRow = pbrRows[static_cast<std::size_t>(cursorRow)];
    // The crosshair snaps to the middle of the column, not to the pointer: row 2 of columns 10
    // wide gives 25 with originX 0.
    cursorX = static_cast<int>(std::trunc(originX + (static_cast<float>(cursorRow) + 0.5f) * columnWidth));
    const auto cursorY = [](const FluidAxis& axis, float close, int height) {
        if (!(axis.top > axis.bottom))
            return -1;
        return static_cast<int>(std::trunc((axis.top - close) * static_cast<float>(height) / (axis.top - axis.bottom)));
    };
    cursorYPer = cursorY(perAxis, perRow.close, ControlHeight(perPanel));
    cursorYPbr = cursorY(pbrAxis, pbrRow.close, ControlHeight(pbrPanel));
    cursorClosePer = perRow.close;
    cursorClosePbr = pbrRow.close;
    if (xLabel)
        xLabel->SetCaption(FluidDayText(perRow.period));
    cursorMoved = true;
}

void AnalyseFluidUI::ShowInfo(bool show)
{
    for (VC_HTMLViewer* viewer : infoViewers)
        ShowControl(viewer, show);
}

// cursorRow must already be a valid index into both row lists, as it is after PickCursorRow has
// chosen a row; it is used here without a check.
void AnalyseFluidUI::RefreshInfoPanes()
{
    const std::size_t r = static_cast<std::size_t>(cursorRow);
    const FluidRow& per = perRows[r];
    const FluidRow& pbr = pbrRows[r];
    const std::string close = GetString(2388, static_cast<double>(per.close));
    // The order matches infoViewers: left and right pane of the upper chart, then of the lower.
    // Left panes get the close and averages, right panes the band prices.
    const std::string texts[4] = {
        close + FluidAverageText(2381, averageWindow, per),
        FluidBandPricesText(2384, per),
        close + FluidAverageText(2382, averageWindow, pbr),
        FluidBandPricesText(2384, pbr),
    };
    for (std::size_t i = 0; i < 4; ++i) {
        if (VC_HTMLViewer* viewer = infoViewers[i]) {
            viewer->documentText = { "<b>", texts[i], "</b>" };
            viewer->ApplyDocument(false, 0);
        }
    }
}
