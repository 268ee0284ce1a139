// The chips panel's charts, its list cells and the chart cursor.
#include "screens/rankings/ToplegalChipsUI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/display/TextStyle.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/ChartGeometry.h"

#include <algorithm>

namespace {

// Preset ids passed to GetString: the flow chart's bar marks use kNumberText, its axis figures use
// kIntegerText, and kUnitText is appended behind either.
constexpr int kNumberText = 9;
constexpr int kIntegerText = 10;
constexpr int kUnitText = 36;
constexpr ColorF kIndexLineColour { 1, 0.867f, 0, 1 };
constexpr ColorF kCursorColour { 0.973f, 0.788f, 0.110f, 1 };

// A control's rectangle as floats, so slots narrower than a pixel still add up to the panel's
// width.
struct Box {
    float left, top, width, height;
};

Box BoxOf(const VC_Control& panel)
{
    return { static_cast<float>(panel.GetLeft()), static_cast<float>(panel.GetTop()), static_cast<float>(panel.GetWidth()),
        static_cast<float>(panel.GetHeight()) };
}

// The y of a value on an axis running from top (y 0) to bottom (y height).
float AxisY(const ChipsAxis& axis, float value, float height)
{
    // Linear and not clamped: with top 20, bottom 10 and height 100, a value of 13 lies at (20 -
    // 13) * 100 / 10 = 70, and a value above top gets a negative y. An axis with no span puts the
    // value on the lower edge instead of dividing by zero.
    const int span = axis.top - axis.bottom;
    return span != 0 ? (static_cast<float>(axis.top) - value) * height / static_cast<float>(span) : height;
}

} // namespace

// Label positions are pixel offsets from the panel's top. The axis drawn with grid supplies the
// lines across the chart and white figures; the second axis of the same chart passes false, so its
// figures add no second set of lines.
void ToplegalChipsUI::DrawAxisLabels(VC_Control& panel, const ChipsAxis& axis, VC_Label* stamp, bool grid)
{
    const Box box = BoxOf(panel);
    if (grid) {
        m_painter->SetColor(kSeparatorGrey);
        for (const AxisLabel& label : axis.labels) {
            const float y = box.top + static_cast<float>(label.position);
            m_painter->Line(box.left, y, box.left + box.width, y, 1);
        }
    }
    if (!stamp)
        return;
    // Lifting the stamp by half its height centres each figure on its grid line. The left edge
    // comes from the stamp control itself.
    const int top = panel.GetTop() - stamp->GetHeight() / 2;
    const ColorF white = kEvenColour;
    for (const AxisLabel& label : axis.labels)
        m_painter->Stamp(*stamp, stamp->GetLeft(), top + label.position, &label.text, grid ? &white : nullptr);
}

// Divides by the row count, so callers must have returned on empty rows first, as both paint
// methods do.
void ToplegalChipsUI::DrawIndexLine(VC_Control& panel, const ChipsAxis& axis, bool onlyWithPer)
{
    const Box box = BoxOf(panel);
    const float f = box.width / static_cast<float>(m_rows.size());
    std::vector<PointF> points;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // A skipped day still keeps its slot, because x comes from the row index; the line runs
        // straight from the day before the gap to the day after it.
        if (onlyWithPer && !m_rows[i].hasPer)
            continue;
        const float x = (static_cast<float>(i) + 0.5f) * f;
        points.push_back({ box.left + x, box.top + AxisY(axis, m_rows[i].close, box.height) });
    }
    m_painter->SetColor(kIndexLineColour);
    for (std::size_t i = 1; i < points.size(); ++i)
        m_painter->Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, 1);
}

// Here x is the slot centre measured from the panel's left edge. Rows with an empty monthLabel get
// no mark under the chart.
void ToplegalChipsUI::DrawMonthLabel(VC_Control& panel, const ChipsRow& row, float x)
{
    if (row.monthLabel.empty() || !m_dateLabel)
        return;
    const float from = static_cast<float>(panel.GetLeft());
    m_painter->Stamp(*m_dateLabel, AxisLabelLeft(from + x, m_dateLabel->GetWidth(), from, from + static_cast<float>(panel.GetWidth())),
        panel.GetTop() + panel.GetHeight(), &row.monthLabel, nullptr);
}

void ToplegalChipsUI::PaintRetailPanel(VC_Control& panel)
{
    if (m_rows.empty())
        return;
    // Clipping goes off because axis figures and month labels are stamped outside the panel's
    // rectangle.
    m_painter->ClipOff();
    DrawAxisLabels(panel, m_retailAxis, m_rateLabel, true);
    DrawAxisLabels(panel, m_indexAxis, m_numLabel, false);
    const Box box = BoxOf(panel);
    const float f = box.width / static_cast<float>(m_rows.size());
    const int top = m_retailAxis.top;
    const int bottom = m_retailAxis.bottom;
    const int height = panel.GetHeight();
    // The y of the zero line in whole pixels. With top 20, bottom -10 and height 300 it is 300 *
    // 20 / 30 = 200, leaving 200 pixels for positive bars and 100 for negative ones.
    const int zero = top != bottom ? height * top / (top - bottom) : height;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const ChipsRow& row = m_rows[i];
        const float x = (static_cast<float>(i) + 0.5f) * f;
        const float r = row.retailRatio;
        // Each sign is scaled on its own side of the zero line. With the same axis a ratio of 5
        // starts at (20 - 5) * 200 / 20 = 150 and is 50 high; -5 hangs from 200 and is 100 * -5 /
        // -10 = 50 high. A ratio of 0 draws no bar, and the tests on top and bottom prevent a
        // division by zero.
        if (r > 0 && top != 0) {
            m_painter->SetColor(kRiseColour);
            const float barTop = (static_cast<float>(top) - r) * static_cast<float>(zero) / static_cast<float>(top);
            m_painter->FillRect(box.left + x - f * 0.25f, box.top + barTop, f * 0.5f, r * static_cast<float>(zero) / static_cast<float>(top));
        } else if (r < 0 && bottom != 0) {
            m_painter->SetColor(kFallColour);
            m_painter->FillRect(box.left + x - f * 0.25f, box.top + static_cast<float>(zero), f * 0.5f,
                static_cast<float>(height - zero) * r / static_cast<float>(bottom));
        }
        DrawMonthLabel(panel, row, x);
    }
    // The index line comes after the bars and the cursor last, so that each lies over what was
    // painted before it.
    DrawIndexLine(panel, m_indexAxis, false);
    DrawCursor(panel);
}

// Joins the days that have a PER by segments coloured by level. A segment that crosses a colour
// limit is cut where it meets the limit, so the colour changes at that height and not at the next
// day.
void ToplegalChipsUI::PaintPerPanel(VC_Control& panel)
{
    if (m_rows.empty())
        return;
    m_painter->ClipOff();
    DrawAxisLabels(panel, m_perAxis, m_rateLabel, true);
    DrawAxisLabels(panel, m_perIndexAxis, m_numLabel, false);
    const Box box = BoxOf(panel);
    const float f = box.width / static_cast<float>(m_rows.size());
    const auto segment = [this](const ColorF& colour, float x1, float y1, float x2, float y2) {
        m_painter->SetColor(colour);
        m_painter->Line(x1, y1, x2, y2, 1);
    };
    bool havePrevious = false;
    float x0 = 0, y0 = 0, p0 = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const ChipsRow& row = m_rows[i];
        // A day without a PER leaves the previous point as it was, so the next reading is joined
        // to the last one that existed.
        if (!row.hasPer)
            continue;
        const float x = (static_cast<float>(i) + 0.5f) * f;
        const float y = AxisY(m_perAxis, row.per, box.height);
        if (havePrevious) {
            // The four colours are for the first and second part of the segment, each for a new
            // reading below or above the level. The first part has the colour of the side being
            // left, the second that of the side being entered.
            const auto split = [&](float level, const ColorF& firstBelow, const ColorF& firstAbove,
                                   const ColorF& secondBelow, const ColorF& secondAbove) {
                const float yT = AxisY(m_perAxis, level, box.height);
                // The x where the segment meets the level. Going from 12 at x 10 to 14 at x 20, on
                // an axis of 20 to 10 over 100 pixels, y runs from 80 to 60 and level 13 is at 70,
                // so the cut is at x 15. The test covers an axis without span, where both y are
                // equal.
                const float xT = y != y0 ? (yT - y0) * (x - x0) / (y - y0) + x0 : x;
                // Screen y grows downwards, so a larger y means a smaller PER.
                const bool newBelow = y > yT;
                segment(newBelow ? firstBelow : firstAbove, box.left + x0, box.top + y0, box.left + xT, box.top + yT);
                segment(newBelow ? secondBelow : secondAbove, box.left + xT, box.top + yT, box.left + x, box.top + y);
            };
            // The product is negative when the two readings lie on opposite sides of the level. A
            // reading exactly on it gives 0 and causes no cut there.
            if ((p0 - 13) * (row.per - 13) < 0)
                split(13, kFallColour, kPerLowColour, kPerLowColour, kFallColour);
            else if ((p0 - 17) * (row.per - 17) < 0)
                split(17, kRiseColour, kFallColour, kFallColour, kRiseColour);
            else
                segment(PerColour(row.per), box.left + x0, box.top + y0, box.left + x, box.top + y);
        }
        havePrevious = true;
        x0 = x;
        y0 = y;
        p0 = row.per;
        DrawMonthLabel(panel, row, x);
    }
    DrawIndexLine(panel, m_perIndexAxis, true);
    DrawCursor(panel);
}

// Called at the end of both upper charts. The row index gives the line in each panel's own width,
// while the date tag uses the pixel position that ShowCursorRow stored.
void ToplegalChipsUI::DrawCursor(VC_Control& panel)
{
    if (!m_cursorOn || m_rows.empty() || m_cursorRow < 0)
        return;
    const Box box = BoxOf(panel);
    const float f = box.width / static_cast<float>(m_rows.size());
    const float c = (static_cast<float>(m_cursorRow) + 0.5f) * f;
    if (c + f * 0.5f < 0 || c - f * 0.5f > box.width + 0.5f)
        return;
    m_painter->SetColor(kCursorColour);
    m_painter->Line(box.left + c, box.top, box.left + c, box.top + box.height, 1);
    if (!m_xPanel || !m_xLabel)
        return;
    const int minLeft = panel.GetLeft();
    const int maxLeft = panel.GetLeft() + panel.GetWidth() - m_xPanel->GetWidth();
    // Centres the tag on the cursor but keeps it within the panel's edges. On a panel 400 wide at
    // left 0 with a tag 60 wide, a cursor at 390 would put it at 360, and the limit moves it to
    // 340.
    const int left = std::max(minLeft, std::min(maxLeft, m_cursorPixelX + panel.GetLeft() - m_xPanel->GetWidth() / 2));
    const int top = panel.GetTop() + panel.GetHeight();
    m_painter->Stamp(*m_xPanel, left, top, nullptr, nullptr);
    m_painter->Stamp(*m_xLabel, left, top + m_xPanel->GetHeight() - m_xLabel->GetHeight(), nullptr, nullptr);
}

void ToplegalChipsUI::PaintFlowPanel(VC_Control& panel, const FlowChart& chart)
{
    // The scale is also the step, so a scale of 0 would divide by zero below.
    if (chart.series.empty() || chart.scale <= 0)
        return;
    m_painter->ClipOff();
    const Box box = BoxOf(panel);
    const int top = chart.scale;
    const int bottom = -chart.scale;
    const int step = chart.scale;
    const int height = panel.GetHeight();
    // With step equal to the scale this comes to 2, giving three lines: scale, 0 and -scale.
    const int intervals = (top - bottom) / step;
    const int lines = intervals + 1;
    const int spacing = height / intervals;
    m_painter->SetColor(kGridGrey);
    for (int k = 0; k < lines; ++k)
        m_painter->Line(box.left, box.top + static_cast<float>(k * spacing), box.left + box.width, box.top + static_cast<float>(k * spacing), 1);
    if (m_numLabel2) {
        const int labelTop = panel.GetTop() - m_numLabel2->GetHeight() / 2;
        for (int k = 0; k < lines; ++k) {
            const int v = top - k * step;
            std::string text = GetString(kIntegerText, v);
            if (v != 0)
                text += GetString(kUnitText);
            m_painter->Stamp(*m_numLabel2, m_numLabel2->GetLeft(), labelTop + k * spacing, &text, nullptr);
        }
    }
    const int zero = height * top / (top - bottom);
    const float f = box.width / static_cast<float>(chart.series.size());
    const float w = f * 3 * 0.25f;
    // Thins out the dates: every bar adds its slot width, and a date is stamped once a label's
    // width has gathered. With slots of 20 and a label of 50, that is every third bar after a
    // stamped one. Starting from a label width instead of 0 lets the first bars have a date early.
    float counter = m_dateLabel ? static_cast<float>(m_dateLabel->GetWidth()) : 0;
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const FlowEntry& entry = chart.series[i];
        const float x = static_cast<float>(i) * f + f * 0.5f;
        const double v = entry.value;
        float barTop = 0;
        float barHeight = 0;
        int labelTop = 0;
        if (v < 0) {
            m_painter->SetColor(kFallColour);
            barTop = static_cast<float>(zero);
            // With height 200 and scale 50 the zero line is at 100; a value of -25 gives 100 * -25
            // / -50 = 50 pixels downwards.
            barHeight = static_cast<float>(-(height * bottom / (top - bottom)) * v / bottom);
            // The figure stands across the zero line from its bar, above the line for a negative
            // value and below it otherwise, so the two don't overlap.
            labelTop = zero - (m_markLabel ? m_markLabel->GetHeight() : 0);
        } else {
            m_painter->SetColor(kRiseColour);
            barTop = static_cast<float>((top - v) * zero / top);
            barHeight = static_cast<float>(zero) - barTop;
            labelTop = zero;
        }
        m_painter->FillRect(box.left + x - w * 0.5f, box.top + barTop, w, barHeight);
        if (m_markLabel) {
            const std::string text = GetString(kNumberText, v) + GetString(kUnitText);
            m_painter->Stamp(*m_markLabel, panel.GetLeft() + static_cast<int>(x) - m_markLabel->GetWidth() / 2,
                panel.GetTop() + labelTop, &text, nullptr);
        }
        counter += f;
        if (m_dateLabel2 && counter >= static_cast<float>(m_dateLabel2->GetWidth())) {
            const float from = static_cast<float>(panel.GetLeft());
            m_painter->Stamp(*m_dateLabel2, AxisLabelLeft(from + x, m_dateLabel2->GetWidth(), from, from + box.width),
                panel.GetTop() + panel.GetHeight(), &entry.dateLabel, nullptr);
            counter = 0;
        }
    }
}

// Items at odd indexes are values and get a colour read from their text: a leading minus falls,
// "0" keeps the list's colour, other non-empty text rises. Even ones are written at the pen as it
// stands.
void ToplegalChipsUI::DrawChipsCell(VC_Listbox& list, int index, const Rect& cell)
{
    const auto& items = list.GetItems();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    const std::string& text = items[static_cast<std::size_t>(index)];
    Canvas& canvas = list.GetCanvas();
    const int penX = canvas.penX;
    const int penY = canvas.penY;
    if (index % 2 == 1) {
        // Values stand right-aligned in their cell, on the row's line.
        TextStyle font = list.GetFont();
        if (!text.empty() && text[0] == '-')
            font.textColor = kFallColour;
        else if (!text.empty() && text != "0")
            font.textColor = kRiseColour;
        // The right edge is worked out by hand from the measured width, so the text has to start
        // at the pen. With cell.right 100, padding 4 and a text 30 wide, the pen goes to 66.
        font.hAlign = TextStyle::AlignLeft;
        canvas.SetTextStyle(font);
        int width = 0;
        int height = 0;
        canvas.MeasureText(text, width, height);
        canvas.MoveTo(cell.right - list.GetTextPadding() - width, 0);
        canvas.penY = penY;
        canvas.TextOut(text);
        canvas.SetTextStyle(list.GetFont());
    } else {
        canvas.TextOut(text);
    }
    // The pen is put back where the caller had it, since MoveTo and TextOut work on the list's
    // shared canvas.
    canvas.penX = penX;
    canvas.penY = penY;
}

// Switching off returns the summary labels to the newest day. Switching on is left to
// PickCursorRow, which does so once it has found a row.
void ToplegalChipsUI::OnChartDoubleClick(int x, int y)
{
    if (m_cursorOn) {
        m_cursorOn = false;
        ShowLatestRow();
        return;
    }
    m_cursorX = x;
    m_cursorY = y;
    PickCursorRow();
}

void ToplegalChipsUI::OnChartMouseMove(int x, int y)
{
    if (!m_cursorOn)
        return;
    m_cursorX = x;
    m_cursorY = y;
    PickCursorRow();
}

// Finds the day whose slot holds m_cursorX, measured from the chart's left edge. With 10 rows on
// 100 pixels, x 25 falls in slot 20 to 30, which is row 2.
void ToplegalChipsUI::PickCursorRow()
{
    if (m_rows.empty() || !m_retailPanel)
        return;
    const int n = static_cast<int>(m_rows.size());
    const float width = static_cast<float>(m_retailPanel->GetWidth());
    m_slotWidth = width / static_cast<float>(n);
    const float half = m_slotWidth * 0.5f;
    const float x = static_cast<float>(m_cursorX);
    int picked = -1;
    for (int i = 0; i < n; ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * m_slotWidth;
        if (c + half < 0 || c - half > width)
            continue;
        if (c - half < x && x < c + half) {
            picked = i;
            break;
        }
        // Both slot tests are strict, so x 30 fits neither row 2 nor row 3; row 4, starting at 40,
        // is the first beyond it and steps back to 3. An x left of the chart ends at row 0.
        if (c - half > x) {
            picked = i == 0 ? 0 : i - 1;
            break;
        }
    }
    // A pointer beyond the last slot leaves the cursor and its labels as they were.
    if (picked < 0)
        return;
    m_cursorRow = picked;
    ShowCursorRow();
    m_cursorOn = true;
}

void ToplegalChipsUI::ShowCursorRow()
{
    // The stored index can outlive the rows it was picked from, so it is checked against their
    // present number.
    if (m_cursorRow < 0 || m_cursorRow >= static_cast<int>(m_rows.size()))
        return;
    const ChipsRow& row = m_rows[static_cast<std::size_t>(m_cursorRow)];
    if (m_xLabel)
        m_xLabel->SetCaption(row.date);
    // Relies on m_slotWidth, which PickCursorRow sets before it calls here.
    m_cursorPixelX = static_cast<int>((static_cast<float>(m_cursorRow) + 0.5f) * m_slotWidth);
    ShowRowValues(row);
}
