// The financial statements tab's drawing: the chart's grid, its series as bars (income statement)
// or lines with their value marks and period labels, and the statement table with its stripes,
// names, figures and period header, scrolled by the drag offsets.
#include "screens/finance/AnalyseFinanceUI.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/PanelBox.h"

#include <algorithm>
#include <cmath>

namespace {

// The index into these colours is the series column: the same number picks the value in a
// FinanceChartRow, the check box that shows it and the colour of its bar, line and marks, so the
// orders must stay in step.
constexpr ColorF kFinanceSeries[5] = {
    { 0xad / 255.0f, 0xd3 / 255.0f, 0x77 / 255.0f, 1 },
    { 0xf8 / 255.0f, 0xc9 / 255.0f, 0x1c / 255.0f, 1 },
    { 0xff / 255.0f, 0x8e / 255.0f, 0x2b / 255.0f, 1 },
    { 0x2e / 255.0f, 0x92 / 255.0f, 0xdf / 255.0f, 1 },
    { 0xae / 255.0f, 0x87 / 255.0f, 0xff / 255.0f, 1 },
};
constexpr ColorF kFinanceGrid { 0x46 / 255.0f, 0x46 / 255.0f, 0x46 / 255.0f, 1 };
constexpr ColorF kFinanceWhite { 1, 1, 1, 1 };
constexpr ColorF kFinanceRise { 0xe1 / 255.0f, 0x3b / 255.0f, 0x3b / 255.0f, 1 };
constexpr ColorF kFinanceFall { 0x31 / 255.0f, 0xa9 / 255.0f, 0x31 / 255.0f, 1 };
constexpr unsigned kFinanceTriangles = 4;
// Caps both the periods charted and the columns of the table and its header.
constexpr int kFinanceColumns = 20;
// A figure smaller than a cent (single precision) shows as "-".
constexpr double kFinanceSmallest = 0.009999999776482582;

// The table shows its period columns whole: one that the values' area cuts on either side (the
// area ends at the table's right edge; a drag moves the columns under it) is left out.
bool WholeColumn(int left, int width, int valuesLeft, float right)
{
    // Both edges may touch: with the values from 200 to 500, a column 100 wide is drawn at 200 and
    // at 400, but dropped at 199 or 401.
    return left >= valuesLeft && static_cast<float>(left + width) <= right;
}

// And its lines whole: one that a drag moved up past the first line's place under the header, or
// that the table's bottom edge (the window's at every size the tab stretches to) would cut through
// its figures, is left out.
bool WholeLine(int top, int height, int firstTop, float bottom)
{
    return top >= firstTop && static_cast<float>(top + height) <= bottom;
}

} // namespace

ChartPainter& AnalyseFinanceUI::Painter() const
{
    // A painter handed in by SetPainter wins; without one the shared default draws.
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Draws in layers: grid lines with their values, then the series, then the marks of the bars. Bars
// and line points are gathered in one pass over the periods and painted after it.
void AnalyseFinanceUI::DrawChartPanel(VC_Control* panel)
{
    // Keeps the divisions below defined: the period width divides by the row count and yOf by the
    // grid's span. The negated test also turns away a span that is not a number.
    if (!panel || chartRows.empty() || !(grid.top - grid.bottom > 0))
        return;
    ChartPainter& painter = Painter();
    const PanelBox area = PanelBox::Of(*panel);
    const float L = area.left, T = area.top, W = area.width, H = area.height;
    const int N = static_cast<int>(chartRows.size());
    // Only the last twenty rows are charted: with 26 rows e is 6 and rows 6 to 25 share the width.
    const int e = std::max(0, N - kFinanceColumns);
    const float g = W / static_cast<float>(N - e);
    // Values map downwards from the grid's top: with T 10, H 300 and a grid from -50 to 100, zero
    // lands at 10 + 100 * 300 / 150 = 210.
    const auto yOf = [&](double v) { return T + static_cast<float>((grid.top - v) * H / (grid.top - grid.bottom)); };

    painter.ClipOff();
    // Half the label's height is taken off so that each value stands centred on its grid line.
    const int valueTop = static_cast<int>(T) - ControlHeight(valueLabel) / 2;
    for (const AxisLabel& label : grid.labels) {
        painter.SetColor(kFinanceGrid);
        painter.Line(L, T + static_cast<float>(label.position), L + W, T + static_cast<float>(label.position), 1);
        if (valueLabel)
            painter.Stamp(*valueLabel, valueLabel->GetLeft(), valueTop + label.position, &label.text, nullptr);
    }

    const bool bars = statement == 1;
    const bool marks = showCheckBox && showCheckBox->IsChecked();
    bool shown[5];
    for (int i = 0; i < 5; ++i) {
        const VC_CheckBox* box = bitCheckBoxes[static_cast<std::size_t>(i)];
        // A series counts only while its box is both visible and ticked, so a tick left on a
        // hidden box draws nothing.
        shown[i] = ControlShown(box) && box->IsChecked();
    }
    const auto mark = [&](int series, float x, double v, bool below) {
        if (!markLabel)
            return;
        const std::string text = GetString(9, v);
        const float y = yOf(v);
        // The text sits with its bottom on the value's height, or with its top there when it hangs
        // below.
        const int top = below ? static_cast<int>(y) : static_cast<int>(y - static_cast<float>(markLabel->GetHeight()));
        painter.Stamp(*markLabel, static_cast<int>(x - static_cast<float>(markLabel->GetWidth()) / 2), top, &text, &kFinanceSeries[series]);
    };
    // Bars stand on zero, or on the chart's edge nearest it when every value lies on one side of zero
    // with the grid's bottom above it (or its top below it).
    const float barBase = yOf(std::clamp(0.0, grid.bottom, grid.top));
    std::vector<ColorVertex> barVertices;
    std::vector<PointF> lines[5];
    // Starting at a full label width lets the first period with a label show it. After that a
    // label waits until the periods passed are as wide as the label: with periods 30 wide and a
    // label of 70, every third one is printed.
    float sinceLabel = static_cast<float>(ControlWidth(dateLabel));
    for (int k = e; k < N; ++k) {
        const FinanceChartRow& row = chartRows[static_cast<std::size_t>(k)];
        const float x = L + (static_cast<float>(k - e) + 0.5f) * g;
        for (int i = 0; i < 5; ++i) {
            const double v = row.value[static_cast<std::size_t>(i)];
            // Zero stands for no value, so it gets neither bar nor mark; in a line series the
            // strip joins the neighbours straight across the gap.
            if (!shown[i] || v == 0)
                continue;
            if (bars) {
                // Two triangles per bar, a-b-c and a-c-d, half a period wide. All series of a
                // period share the same centre, so later columns are painted over earlier ones. A
                // value under the base gives a bar hanging down from it.
                const ColorVertex a = ColorVertex::At(x - g / 4, barBase, kFinanceSeries[i]);
                const ColorVertex b = ColorVertex::At(x + g / 4, barBase, kFinanceSeries[i]);
                const ColorVertex c = ColorVertex::At(x + g / 4, yOf(v), kFinanceSeries[i]);
                const ColorVertex d = ColorVertex::At(x - g / 4, yOf(v), kFinanceSeries[i]);
                barVertices.insert(barVertices.end(), { a, b, c, a, c, d });
            } else {
                lines[i].push_back({ x, yOf(v) });
                if (marks)
                    mark(i, x, v, false);
            }
        }
        sinceLabel += g;
        if (!row.label.empty() && dateLabel && sinceLabel >= static_cast<float>(dateLabel->GetWidth())) {
            painter.Stamp(*dateLabel, static_cast<int>(x - static_cast<float>(dateLabel->GetWidth()) / 2), dateLabel->GetTop(), &row.label,
                nullptr);
            sinceLabel = 0;
        }
    }
    if (!barVertices.empty())
        painter.ColorVertices(barVertices, kFinanceTriangles);
    for (int i = 0; i < 5; ++i) {
        if (lines[i].empty())
            continue;
        painter.SetColor(kFinanceSeries[i]);
        painter.LineStrip(lines[i], 1);
    }
    // Bar marks need this second pass: the bars are painted in one batch after the loop and would
    // cover marks stamped inside it. Negative values get their mark below, at the bar's outer end.
    if (bars && marks) {
        for (int k = e; k < N; ++k) {
            const float x = L + (static_cast<float>(k - e) + 0.5f) * g;
            for (int i = 0; i < 5; ++i) {
                const double v = chartRows[static_cast<std::size_t>(k)].value[static_cast<std::size_t>(i)];
                if (shown[i] && v != 0)
                    mark(i, x, v, v < 0);
            }
        }
    }
}

// Paints the lines of the current statement first and the header last. Names and stripes follow
// only the vertical scroll, figures both scrolls.
void AnalyseFinanceUI::DrawListPanel(VC_Control* panel)
{
    if (!panel || !nameLabel || !numLabel || !titleLabel1)
        return;
    ChartPainter& painter = Painter();
    const PanelBox area = PanelBox::Of(*panel);
    const float L = area.left, T = area.top, W = area.width, H = area.height;
    // The first line's place, under the header; each item's top is counted from here.
    const int R = static_cast<int>(T) + ControlHeight(unitLabel);
    // The offsets are added to the positions, so a negative one moves the columns left or the
    // lines up. Both are cut to whole pixels once, which keeps all cells of a pass aligned.
    const int sx = static_cast<int>(scrollX);
    const int sy = static_cast<int>(scrollY);
    const int nameHeight = nameLabel->GetHeight();
    const int numWidth = numLabel->GetWidth();
    const int valuesLeft = titleLabel1->GetLeft();
    const int headerHeight = titleLabel1->GetHeight();
    const auto clipBody = [&] {
        painter.ClipTo(static_cast<int>(L), static_cast<int>(T) + nameHeight, static_cast<int>(W), static_cast<int>(H) - nameHeight);
    };
    const auto clipValues = [&] {
        painter.ClipTo(valuesLeft, static_cast<int>(T) + headerHeight, static_cast<int>(L + W) - valuesLeft, static_cast<int>(H) - headerHeight);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FinanceItem& item = items[i];
        if (item.statementIndex != statement)
            continue;
        const int y = item.top + sy;
        if (!WholeLine(R + y, item.height, R, T + H))
            continue;
        // Set again for every line, since the figures of the line before narrowed the clip to the
        // values' area and would cut off this name.
        clipBody();
        // The stripe follows the item's index in the whole list, not its place on screen, so it
        // stays with its line while scrolling.
        if (i % 2 == 1 && linePanel) {
            linePanel->SetHeight(item.height);
            painter.Stamp(*linePanel, linePanel->GetLeft(), R + y, nullptr, nullptr);
        }
        painter.Stamp(*nameLabel, nameLabel->GetLeft() + item.indent, R + y, &item.name, nullptr);
        // The notice stands in the first column's unscrolled place, so dragging sideways does not
        // move it.
        if (item.noData) {
            static const std::string noData = "no data";
            painter.Stamp(*numLabel, numLabel->GetLeft(), R + y, &noData, &kFinanceWhite);
            continue;
        }
        clipValues();
        // Type 2 reads the yearly values; types 0 and 1 share the quarterly list and differ only
        // in the field taken, the quarter itself or its trailing sum.
        const int count = static_cast<int>(periodType == 2 ? item.yearValues.size() : item.quarterValues.size());
        for (int j = 0; j < kFinanceColumns && j < count; ++j) {
            const int left = numLabel->GetLeft() + j * numWidth + sx;
            if (!WholeColumn(left, numWidth, valuesLeft, L + W))
                continue;
            double value = 0;
            bool missing = false;
            if (periodType == 2) {
                value = item.yearValues[static_cast<std::size_t>(j)].value;
                missing = item.yearValues[static_cast<std::size_t>(j)].missing;
            } else {
                const FinanceQuarterValue& v = item.quarterValues[static_cast<std::size_t>(j)];
                value = periodType == 0 ? v.value : v.trailing;
                missing = periodType == 0 ? v.missing : v.trailingMissing;
            }
            std::string text = "-";
            const ColorF* colour = &kFinanceWhite;
            // A missing figure and one such as 0.004 both stay a white dash; 12.5 is drawn in the
            // rise colour and -12.5 in the fall colour.
            if (!missing && std::fabs(value) >= kFinanceSmallest) {
                FormatNumberGrouped(value, text, 2, false);
                colour = value > 0 ? &kFinanceRise : &kFinanceFall;
            }
            painter.Stamp(*numLabel, left, R + y, &text, colour);
        }
    }
    const FinanceItem* first = FirstItem();
    if (!first)
        return;
    DrawTableHeader(L, T, W, sx);
}

// Needs titleLabel1 and a first item of the statement, both of which DrawListPanel checks before
// calling.
void AnalyseFinanceUI::DrawTableHeader(float L, float T, float W, int sx)
{
    ChartPainter& painter = Painter();
    const FinanceItem& first = *FirstItem();
    painter.ClipOff();
    if (titlePanel0)
        painter.Stamp(*titlePanel0, titlePanel0->GetLeft(), static_cast<int>(T), nullptr, nullptr);
    if (titleLabel0)
        painter.Stamp(*titleLabel0, titleLabel0->GetLeft(), static_cast<int>(T), nullptr, nullptr);
    const int valuesLeft = titleLabel1->GetLeft();
    // Headings step by this label's width and figures by numLabel's, so the two must agree in the
    // layout for a heading to stay over its column.
    const int width = titleLabel1->GetWidth();
    painter.ClipTo(valuesLeft, static_cast<int>(T), static_cast<int>(L + W) - valuesLeft, titleLabel1->GetHeight());
    // The columns of the statement's own first line: every line of a statement has the same periods.
    const int count = static_cast<int>(periodType == 2 ? first.yearPeriods.size() : first.quarterPeriods.size());
    for (int j = 0; j < kFinanceColumns && j < count; ++j) {
        const int left = valuesLeft + j * width + sx;
        if (!WholeColumn(left, width, valuesLeft, L + W))
            continue;
        std::string text;
        if (periodType == 2) {
            text = GetString(10, first.yearPeriods[static_cast<std::size_t>(j)]);
        } else {
            // The period is packed as year times 100 plus quarter: 202403 becomes "2024Q3".
            const int period = first.quarterPeriods[static_cast<std::size_t>(j)];
            text = GetString(10, period / 100) + "Q" + GetString(10, period % 100);
        }
        painter.Stamp(*titleLabel1, left, static_cast<int>(T), &text, nullptr);
    }
    // Lifts the header's clip so that it does not cut whatever is drawn next.
    painter.ClipOff();
}
