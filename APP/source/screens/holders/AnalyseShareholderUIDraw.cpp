// The shareholding tab's five charts (grid, axis labels, bars, lines, week labels, crosshair and hint
// boxes), the crosshair's pointer handlers, the list cells and the holder list.
#include "screens/holders/AnalyseShareholderUI.h"

#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/KLineChartShapes.h"
#include "ui/MarketColours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr unsigned kTriangles = 4;
constexpr int kNewHolderText = 1808;
constexpr ColorF kGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr ColorF kMajorBar { 81 / 255.0f, 180 / 255.0f, 239 / 255.0f, 1 };
constexpr ColorF kSeries { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr ColorF kCloseA { 1, 48 / 255.0f, 48 / 255.0f, 1 };
constexpr ColorF kCloseE { 1, 142 / 255.0f, 43 / 255.0f, 1 };
// Two characters, a backslash and the letter n, not a newline. It must stay the mark that
// WrapToWidth joins lines with, and SplitLines counts on its length of two.
const char kLineBreak[] = "\\n";

int LeftOf(const VC_Control* control)
{
    return control ? control->GetLeft() : 0;
}

// Zero takes the even colour, and so does text that strtod or atoi can't read as a number, since
// both then return 0.
ColorF SignColour(double value)
{
    return value > 0 ? kRiseColour : value < 0 ? kFallColour : kEvenColour;
}

// One axis of amounts, its top and the distance between its lines.
struct AmountAxis {
    // The figure at the top line. The axis has five lines, so its bottom is top - 4 * step.
    double top;
    double step;
};

// The unit of a column of axes stacked one under another (a stock's large and small holders): the
// unit of its largest amount, or a smaller one where an axis' lines would differ by less than a
// hundredth of it, so that every axis reads in one unit with two decimals.
double ColumnUnit(std::initializer_list<AmountAxis> axes)
{
    double largest = 0;
    for (const AmountAxis& axis : axes)
        largest = std::max({ largest, std::fabs(axis.top), std::fabs(axis.top - 4 * axis.step) });
    // Both ends count, since a bottom below zero can be larger in size than the top: a change axis
    // with top 800 and step 400 ends at -800.
    double unit = AmountUnitFor(largest);
    for (const AmountAxis& axis : axes) {
        // With a unit of 100000000 and a step of 500000 the lines differ by 0.005, so the unit
        // drops to 10000 and they differ by 50. A flat axis (step 0) is passed over, or it would
        // pull the whole column down to the smallest unit. The unit can only shrink, so a later
        // axis never spoils an earlier one.
        while (unit > 1 && axis.step != 0 && std::fabs(axis.step) / unit < 0.01)
            unit /= 10000;
    }
    return unit;
}

std::string Amount(double value, double unit)
{
    std::string text;
    FormatAmountInUnit(value, unit, text, 2, false);
    return text;
}

// Returns at least one line, even for empty text, so callers may use front() unchecked. A break at
// the very end gives an empty last line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = text.find(kLineBreak); at != std::string::npos; at = text.find(kLineBreak, start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// y of a value on an axis from top to bottom over the height; the middle when the axis has no span.
float AxisY(double value, double top, double bottom, float height)
{
    // For 12.5 on an axis from 20 to 10 over 200 pixels this gives 7.5 * 200 / 10 = 150. Values
    // beyond the axis are not clamped and fall outside the height; DrawChartBars clips to the
    // panel for that reason.
    const double span = top - bottom;
    return span != 0 ? static_cast<float>((top - value) * height / span) : height / 2;
}

} // namespace

// The pointer given to SetPainter is used as it stands on each draw, so that painter must live as
// long as it is set. Null goes back to the default one.
ChartPainter& AnalyseShareholderUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

void AnalyseShareholderUI::OnChartMouseMove(VC_Control* panel, int x)
{
    if (!crosshairShown || !panel)
        return;
    // x counts from the panel's left edge, while cursorX counts from chart A's. With the panel at
    // 120, chart A at 100 and x at 30, cursorX is 50. It is stored before the call because
    // PickColumnAtCursor takes no argument.
    cursorX = panel->GetLeft() + x - LeftOf(charts[ChartA]);
    PickColumnAtCursor();
}

void AnalyseShareholderUI::OnChartDoubleClick(VC_Control* panel, int x)
{
    // A second double click, wherever it falls, takes the crosshair away and puts the newest week
    // back in the hint boxes. This comes before the panel check, as hiding needs no position.
    if (crosshairShown) {
        crosshairShown = false;
        ShowLatestHints();
        return;
    }
    if (!panel)
        return;
    cursorX = panel->GetLeft() + x - LeftOf(charts[ChartA]);
    PickColumnAtCursor();
}

void AnalyseShareholderUI::DrawAxisLabels(int chart, VC_Control& panel)
{
    ChartPainter& painter = Painter();
    const int left = panel.GetLeft(), top = panel.GetTop(), width = panel.GetWidth(), height = panel.GetHeight();
    // The large and the small holders' charts stand one under the other: each column of their
    // figures keeps one unit.
    const double majorRange = axes.majorChangeRange, minorRange = axes.minorChangeRange;
    // A change axis runs from +range to -range, which four steps of range / 2 cover. Charts B and
    // C both get the unit worked out from the two ranges together.
    const double changeUnit = ColumnUnit({ { majorRange, majorRange / 2 }, { minorRange, minorRange / 2 } });
    const double sharesUnit = ColumnUnit({ { static_cast<double>(axes.majorSharesTop), (static_cast<double>(axes.majorSharesTop) - axes.majorSharesBottom) / 4 },
        { static_cast<double>(axes.minorSharesTop), (static_cast<double>(axes.minorSharesTop) - axes.minorSharesBottom) / 4 } });
    const double holdersUnit
        = ColumnUnit({ { static_cast<double>(axes.holdersTop), (static_cast<double>(axes.holdersTop) - axes.holdersBottom) / 4 } });
    for (int i = 0; i < 5; ++i) {
        // Five lines from edge to edge: a height of 200 puts them at 0, 50, 100, 150 and 200.
        const int y = height * i / 4;
        painter.SetColor(kGrid);
        painter.Line(static_cast<float>(left), static_cast<float>(top + y), static_cast<float>(left + width),
            static_cast<float>(top + y), 1);
        const double step = i * 0.25;
        // A side left empty by the switch gets no label, as on the left of chart D.
        std::string leftText, rightText;
        ColorF leftColour = kEvenColour;
        switch (chart) {
        case ChartA:
            leftText = StringPrintf("%d%%", 100 - 25 * i);
            rightText = StringPrintf("%.02f", static_cast<double>(axes.priceTop - static_cast<float>(step) * (axes.priceTop - axes.priceBottom)));
            break;
        case ChartB:
        case ChartC: {
            const int32_t range = chart == ChartB ? axes.majorChangeRange : axes.minorChangeRange;
            // This top hides the panel's pixel top inside the case. The stamps after the switch
            // use the pixel one again.
            const int32_t top = chart == ChartB ? axes.majorSharesTop : axes.minorSharesTop;
            const int32_t bottom = chart == ChartB ? axes.majorSharesBottom : axes.minorSharesBottom;
            // A range of 800 gives 800, 400, 0, -400 and -800. The cast cuts fractions towards
            // zero, so a range of 5 reads 5, 2, 0, -2 and -5.
            leftText = Amount(static_cast<double>(static_cast<int64_t>(range - step * 2 * range)), changeUnit);
            // The sign follows from the line's number: the two upper lines are rises, the middle
            // one is zero, the two lower ones are falls.
            leftColour = i < 2 ? kRiseColour : i == 2 ? kEvenColour : kFallColour;
            rightText = Amount(top - step * (top - bottom), sharesUnit);
            break;
        }
        case ChartD:
            rightText = StringPrintf("%.02f", static_cast<double>(axes.averageTop - static_cast<float>(step) * (axes.averageTop - axes.averageBottom)));
            break;
        default:
            leftText = Amount(axes.holdersTop - step * (axes.holdersTop - axes.holdersBottom), holdersUnit);
            rightText = StringPrintf("%.02f", static_cast<double>(axes.priceTop - static_cast<float>(step) * (axes.priceTop - axes.priceBottom)));
            break;
        }
        // The label ends at the panel's left edge and is centred on its grid line, so the first
        // and last stick out above and below the panel.
        if (lNumLabel && !leftText.empty())
            painter.Stamp(*lNumLabel, left - lNumLabel->GetWidth(), top + y - lNumLabel->GetHeight() / 2, &leftText, &leftColour);
        if (rNumLabel && !rightText.empty()) {
            const int labelHeight = chart == ChartA ? ControlHeight(numLabel) : rNumLabel->GetHeight();
            painter.Stamp(*rNumLabel, left + width, top + y - labelHeight / 2, &rightText, &kEvenColour);
        }
    }
}

void AnalyseShareholderUI::DrawChart(int chart, VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (rows.empty()) {
        painter.StampOver(noDataLabel, *panel);
        return;
    }
    // The axis labels stand outside the panel, so a clip left on would cut them off.
    painter.ClipOff();
    DrawAxisLabels(chart, *panel);
    // Relies on the order of the Chart enum: D and E must stay after the charts of page 0.
    const bool pageOne = chart >= ChartD;
    // On page 0 chart A's width is the measure for all three charts, so that a week has the same
    // place in each. The charts of page 1 go by their own panel.
    const float referenceWidth = static_cast<float>(pageOne ? panel->GetWidth() : ControlWidth(charts[ChartA]));
    float offset = 0;
    if (chart == ChartA || chart == ChartB)
        offset = static_cast<float>(panel->GetLeft() - LeftOf(charts[ChartA]));
    else if (pageOne)
        offset = static_cast<float>(panel->GetLeft() - LeftOf(charts[ChartB]));
    // The bars come before the crosshair and the hint box, which must lie over them.
    DrawChartBars(chart, *panel, referenceWidth, offset);

    if (!crosshairShown || static_cast<float>(crosshairX) < (chart == ChartC || chart == ChartD ? 0 : offset))
        return;
    const int left = panel->GetLeft(), top = panel->GetTop(), width = panel->GetWidth(), height = panel->GetHeight();
    const int referenceLeft = pageOne ? left : LeftOf(charts[ChartA]);
    painter.ClipOff();
    if ((chart == ChartA || pageOne) && xPanel && xLabel) {
        painter.Stamp(*xPanel, left + crosshairX - xPanel->GetWidth() / 2, top + height, nullptr, nullptr);
        // The label's bottom edge meets that of xPanel, and both are centred on the crosshair.
        // They are stamped in this order so that the text lies on its backing.
        painter.Stamp(*xLabel, left + crosshairX - xLabel->GetWidth() / 2, top + height + xPanel->GetHeight() - xLabel->GetHeight(),
            nullptr, nullptr);
    }
    painter.SetColor(kSeries);
    painter.Line(static_cast<float>(referenceLeft + crosshairX), static_cast<float>(top),
        static_cast<float>(referenceLeft + crosshairX), static_cast<float>(top + height), 1);
    // Indexed by chart, so hintViewers needs one entry for each value of Chart.
    if (VC_HTMLViewer* hint = hintViewers[static_cast<size_t>(chart)]) {
        // The box stands on the side away from the crosshair.
        const int hintLeft = static_cast<float>(crosshairX) > referenceWidth / 2 ? left : left + width - hint->GetWidth();
        painter.Stamp(*hint, hintLeft, top + height - hint->GetHeight(), nullptr, nullptr);
    }
}

// Walks the weeks in view once, collecting bars, line points and week labels, and paints them
// afterwards in layers: bars, then lines, then labels.
void AnalyseShareholderUI::DrawChartBars(int chart, VC_Control& panel, float referenceWidth, float offset)
{
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft()), top = static_cast<float>(panel.GetTop());
    const int height = panel.GetHeight();
    const float H = static_cast<float>(height);
    const float w = columnWidth;
    // The chosen classes index the rows' arrays without a check here, so both must be valid class
    // numbers before a draw.
    const auto mc = static_cast<size_t>(majorClass), nc = static_cast<size_t>(minorClass);
    const int referenceLeft = chart >= ChartD ? panel.GetLeft() : LeftOf(charts[ChartA]);
    std::vector<ColorVertex> bars;
    std::vector<PointF> first, second;
    struct WeekLabel {
        int left;
        // Points into rows, which must not change before the labels are stamped at the end of this
        // method.
        const std::string* text;
    };
    std::vector<WeekLabel> labels;
    // Starts at a full label's width so that the first week with a label gets it.
    float distance = static_cast<float>(ControlWidth(dateLabel));
    const int firstRow = FirstColumn();
    for (int column = 0; column < visibleColumns; ++column) {
        const int index = firstRow + column;
        // The window can be wider than the data, or begin before it; such columns stay blank.
        if (index < 0 || index >= static_cast<int>(rows.size()))
            continue;
        // The middle of the column: with columns 10 wide, column 3 is centred at about 35.
        const float cx = (static_cast<float>(column) + 0.5f) * w + 0.0005f;
        if (cx + w / 2 < offset || cx - w / 2 > referenceWidth)
            continue;
        const ShareholderRow& row = rows[static_cast<size_t>(index)];
        // A bar takes half the column, a quarter on each side of the middle, which leaves gaps
        // between weeks.
        const float x0 = left + cx - w / 4, x1 = left + cx + w / 4, x = left + cx;
        switch (chart) {
        case ChartA: {
            // y runs downwards, so a smaller top means a taller bar: 30 percent of a height of 200
            // starts at 140 and reaches down to 200.
            const float majorTop = (100 - row.majorPercent[mc]) * H / 100;
            const float minorTop = (100 - row.minorPercent[nc]) * H / 100;
            const auto bar = [&](float barTop, const ColorF& colour) {
                if (barTop > 0)
                    AppendBox(bars, x0, top + barTop, x1, top + H, colour);
            };
            // The taller bar first, so that the shorter stands in front.
            if (minorTop > majorTop) {
                bar(majorTop, kMajorBar);
                bar(minorTop, kSeries);
            } else {
                bar(minorTop, kSeries);
                bar(majorTop, kMajorBar);
            }
            first.push_back({ x, top + AxisY(row.close, axes.priceTop, axes.priceBottom, H) });
            break;
        }
        case ChartB:
        case ChartC: {
            const bool major = chart == ChartB;
            const int64_t change = major ? row.majorSharesChange[mc] : row.minorSharesChange[nc];
            const int64_t range = major ? axes.majorChangeRange : axes.minorChangeRange;
            const int64_t half = height / 2;
            // A range of zero would be a division by zero below.
            if (range != 0 && change != 0) {
                // Multiplied before dividing, as whole numbers: half 100, change 300 and range 800
                // give 30000 / 800 = 37. Dividing first would give 0 for each change smaller than
                // the range. A bar under one pixel comes out as 0 and is left out.
                const auto barHeight = static_cast<float>(half * std::llabs(change) / range);
                const float middle = top + static_cast<float>(half);
                if (barHeight > 0) {
                    if (change > 0)
                        AppendBox(bars, x0, middle - barHeight, x1, middle, kRiseColour);
                    else
                        AppendBox(bars, x0, middle, x1, middle + barHeight, kFallColour);
                }
            }
            const double shares = major ? row.majorShares[mc] : row.minorShares[nc];
            first.push_back({ x, top + (major ? AxisY(shares, axes.majorSharesTop, axes.majorSharesBottom, H)
                                              : AxisY(shares, axes.minorSharesTop, axes.minorSharesBottom, H)) });
            break;
        }
        case ChartD:
            first.push_back({ x, top + AxisY(row.averageHolding, axes.averageTop, axes.averageBottom, H) });
            break;
        default:
            first.push_back({ x, top + AxisY(row.close, axes.priceTop, axes.priceBottom, H) });
            second.push_back({ x, top + AxisY(row.totalHolders, axes.holdersTop, axes.holdersBottom, H) });
            break;
        }
        // Week labels under their week, never nearer than a label's width to the one before.
        if (!row.axisLabel.empty() && distance >= static_cast<float>(ControlWidth(dateLabel))) {
            labels.push_back({ static_cast<int>(static_cast<float>(referenceLeft) + cx - static_cast<float>(ControlWidth(dateLabel)) / 2),
                &row.axisLabel });
            distance = 0;
        }
        // Weeks without a label count too. With labels 40 wide and columns 10 wide, a label at
        // column 0 leaves room for the next at column 4 at the earliest.
        distance += w;
    }
    // Keeps bars and lines at the edge of the view, or beyond their axis, inside the panel.
    painter.ClipTo(panel.GetLeft(), panel.GetTop(), panel.GetWidth(), height);
    if (!bars.empty())
        painter.ColorVertices(bars, kTriangles);
    const ColorF& firstColour = chart == ChartA ? kCloseA : chart == ChartE ? kCloseE : kSeries;
    // A line needs two points, so a single week in view draws none.
    if (first.size() > 1) {
        painter.SetColor(firstColour);
        painter.LineStrip(first, 1);
    }
    if (second.size() > 1) {
        painter.SetColor(kSeries);
        painter.LineStrip(second, 1);
    }
    // The week labels stand below the panel, where the clip would hide them.
    painter.ClipOff();
    if (dateLabel) {
        for (const WeekLabel& label : labels)
            painter.Stamp(*dateLabel, label.left, panel.GetTop() + height, label.text, nullptr);
    }
}

// Cells are numbered row by row, six to a row: item 14 is column 2 of the third row. Columns 2 and
// 4 are tinted by the sign of the number their text begins with.
void AnalyseShareholderUI::DrawWeeklyCell(int item, const Rect& rect)
{
    VC_Listbox* list = distribListBox;
    if (!list || item < 0 || item >= static_cast<int>(list->CellCount()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->CellText(static_cast<size_t>(item));
    // The text goes where the pen already stands. Drawing the line above the cell moves the pen,
    // so its place is kept here and put back at the end.
    const int penX = canvas.penX, penY = canvas.penY;
    const int column = item % 6;
    if (column == 2 || column == 4) {
        TextStyle style = list->GetFont();
        style.textColor = SignColour(std::strtod(text.c_str(), nullptr));
        canvas.SetTextStyle(style);
    }
    canvas.TextOut(text);
    canvas.penColor = kGrid;
    canvas.MoveTo(rect.left, rect.top);
    canvas.LineTo(rect.right, rect.top);
    canvas.penX = penX;
    canvas.penY = penY;
}

void AnalyseShareholderUI::DrawTwoLineCell(VC_Listbox& list, const std::string& text, const Rect& rect, bool coloured)
{
    Canvas& canvas = list.GetCanvas();
    const std::vector<std::string> lines = SplitLines(text);
    TextStyle style = canvas.textStyle;
    // Takes style by reference on purpose: the centring set further down must reach the tinted
    // style as well, which otherwise starts from the list's font and would lose the alignment.
    const auto colourOf = [&](const std::string& line, bool integer) {
        if (!coloured)
            return;
        TextStyle tinted = list.GetFont();
        tinted.hAlign = style.hAlign;
        tinted.vAlign = style.vAlign;
        // The first of several lines is read as a whole number, the last as a decimal: "0.5" would
        // be even as a first line but a rise as a last one.
        tinted.textColor = SignColour(integer ? static_cast<double>(std::atoi(line.c_str())) : std::strtod(line.c_str(), nullptr));
        canvas.SetTextStyle(tinted);
    };
    // A single line keeps the pen position and alignment already set on the canvas.
    if (lines.size() == 1) {
        colourOf(text, false);
        canvas.TextOut(text);
        return;
    }
    // Several lines about the cell's middle.
    style.hAlign = TextStyle::AlignCentre;
    style.vAlign = TextStyle::VAlignCentre;
    canvas.SetTextStyle(style);
    int width = 0, lineHeight = 0;
    // An empty first line is measured as "0", so that the line height still comes from a real
    // character.
    canvas.MeasureText(lines.front().empty() ? std::string("0") : lines.front(), width, lineHeight);
    const int cx = rect.left + (rect.right - rect.left) / 2;
    const int cy = rect.top + (rect.bottom - rect.top) / 2;
    const int count = static_cast<int>(lines.size());
    for (int k = 0; k < count; ++k) {
        // Lines between the first and the last get no tint of their own and keep the style set for
        // the first.
        if (k == 0)
            colourOf(lines[0], true);
        else if (k + 1 == count)
            colourOf(lines[static_cast<size_t>(k)], false);
        // Spreads the line centres evenly about the middle. With a line height of 20, two lines go
        // to -10 and +10, three to -20, 0 and +20.
        canvas.MoveTo(cx, cy + (2 * k - (count - 1)) * lineHeight / 2);
        canvas.TextOut(lines[static_cast<size_t>(k)]);
    }
}

// One set of controls serves as the stamp for all rows: each item is drawn with the same viewer,
// labels and line, moved down by its own top.
void AnalyseShareholderUI::DrawHolderList(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (holderItems.empty()) {
        painter.StampOver(noDataLabel, *panel);
        return;
    }
    const std::string marker = GetString(kNewHolderText);
    const int labelHeight = ControlHeight(itemLabels[0]);
    for (const auto& item : holderItems) {
        const int o = item->top;
        if (nameViewer) {
            // Centres the name in its row: a row of 40 with a name of 20 moves it down by 10. A
            // name as tall as the row or taller starts at the row's top.
            const int nameOffset = item->height > item->nameHeight ? (item->height - item->nameHeight) / 2 : 0;
            HtmlDocument* own = nameViewer->GetDocument();
            const int ownHeight = nameViewer->GetHeight();
            nameViewer->SetDocument(item->nameDocument.get(), true);
            nameViewer->SetHeight(item->height);
            painter.Stamp(*nameViewer, nameViewer->GetLeft(), nameViewer->GetTop() + o + nameOffset, nullptr, nullptr);
            nameViewer->SetHeight(ownHeight);
            // The viewer must get its own document back. The one lent to it is held by the item
            // and would be left dangling once ClearHolderItems drops the items.
            nameViewer->SetDocument(own, true);
        }
        const int labelOffset = item->height > labelHeight ? (item->height - labelHeight) / 2 : 0;
        for (size_t k = 0; k < 4; ++k) {
            // The four texts go to labels 1 to 4; label 0 only lends its height for the centring.
            VC_Label* label = itemLabels[k + 1];
            if (!label)
                continue;
            const std::string& text = item->texts[k];
            ColorF colour = kEvenColour;
            // The last two texts are changes, coloured by their sign; the marker text is not a
            // figure and keeps the even colour.
            if (k >= 2 && text != marker)
                colour = SignColour(std::strtod(text.c_str(), nullptr));
            painter.Stamp(*label, label->GetLeft(), label->GetTop() + o + labelOffset, &text, &colour);
        }
        if (listLinePanel)
            painter.Stamp(*listLinePanel, listLinePanel->GetLeft(), listLinePanel->GetTop() + o + item->height, nullptr, nullptr);
    }
}
