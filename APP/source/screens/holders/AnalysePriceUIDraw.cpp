// The price-volume tab's chart (bars, row prices, time axis, price and average lines, crosshair), its
// pointer (hover hint, crosshair) and the distribution list's cells.
#include "screens/holders/AnalysePriceUI.h"

#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/KLineChartShapes.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// x on the chart is the seconds since 09:00 times the panel width over this, so on a panel 540
// wide one minute takes 2 pixels.
constexpr float kDaySeconds = 16200; // 09:00 to 13:30
// Added to a point's seconds both where the price line is drawn and where the crosshair snaps, so
// the two agree on a minute's x.
constexpr float kMinuteOffset = 0.005f;
// The mode handed to ColorVertices has to match how DrawBars fills its list: two vertices a bar
// here, boxes under kTriangles.
constexpr unsigned kLines = 1;
constexpr unsigned kTriangles = 4;
constexpr int kPriceText = 9;
constexpr int kFirstMarker = 141;
constexpr size_t kTimeOfDay = 11;

constexpr ColorF kBarBase { 0.19215687f, 0.2f, 0.27843138f, 1 };
constexpr ColorF kBarOverlay { 0.06666667f, 0.6627451f, 0.81960785f, 1 };
constexpr ColorF kHoveredBase { 0.38431373f, 0.4f, 0.5568628f, 1 };
// The overlay's colour doubled, as packing leaves it.
constexpr ColorF kHoveredOverlay { 0.13333334f, 1, 1, 1 };
constexpr ColorF kCrosshair { 0.972549f, 0.7882353f, 0.10980392f, 1 };
constexpr ColorF kLastMarker { 0.9490196f, 0.9490196f, 0, 1 };
constexpr ColorF kCellRule { 0.3f, 0.3f, 0.3f, 1 };

ColorF PercentBarColour()
{
    ColorF colour;
    colour.FromRGBA(0xffd39870);
    return colour;
}

// For a text made of a ten-character date, a space and the time, gives the hours and minutes, as
// 09:05. The length test keeps substr from throwing on a shorter text, which gives an empty
// caption.
std::string TimeOfDay(const std::string& text)
{
    return text.size() > kTimeOfDay ? text.substr(kTimeOfDay, 5) : std::string();
}

} // namespace

ChartPainter& AnalysePriceUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Paints from back to front: bars with their prices, the time axis, the price and average lines,
// then the crosshair. Without rows the no-data text takes the place of all of it.
void AnalysePriceUI::DrawChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (chart.rows.empty()) {
        painter.StampOver(noDataLabel, *panel);
        return;
    }
    // The axis labels and the crosshair's boxes lie below and to the left of the panel, so
    // clipping comes off before any of them is stamped.
    painter.ClipOff();
    DrawBars(*panel);
    if (timeLabel) {
        // The time axis under the chart, each hour's label centred on its place.
        const int top = panel->GetTop() + panel->GetHeight();
        const int left = panel->GetLeft() - timeLabel->GetWidth() / 2;
        for (const AxisLabel& label : chart.timeLabels)
            painter.Stamp(*timeLabel, left + label.position, top, &label.text, nullptr);
    }
    DrawPriceLines(*panel);
    DrawCrosshair(*panel);
}

// Collects the bars of all rows into one vertex list and paints them in one call at the end; the
// row prices are stamped on the way, before the bars.
void AnalysePriceUI::DrawBars(const VC_Control& panel)
{
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft());
    const int top = panel.GetTop();
    const int height = panel.GetHeight();
    const int labelHeight = ControlHeight(timeLabel);
    // At a row height of one pixel or less a box of half the row would be too thin to show, so
    // each bar becomes a single line. The choice holds for the whole chart, since the list is
    // painted in one mode.
    const bool boxes = chart.lastRowHeight > 1;
    std::vector<ColorVertex> boxList, lineList;
    std::vector<ColorVertex>& bars = boxes ? boxList : lineList;
    // Rows are labelled once the rows since the last label are as tall as a label: the first always.
    float pending = static_cast<float>(labelHeight);
    for (size_t i = 0; i < chart.rows.size(); ++i) {
        const PriceVolumeRow& row = chart.rows[i];
        const int y = static_cast<int>(row.y);
        // Rows wholly above or below the panel are left out, and add nothing to the height counted
        // towards the next label.
        if (static_cast<float>(y) + row.height < 0 || y > height)
            continue;
        const float rowTop = static_cast<float>(top + y);
        pending += row.height;
        // With labels 14 high and rows of 5 the first row counts 19 and is labelled; the next
        // three count 5, 10 and 15, so the fourth row gets the second label.
        if (timeLabel && pending >= static_cast<float>(labelHeight)) {
            // Centres the label on its row. A label taller than the row starts above it: 14 on a
            // row of 5 starts 4.5 higher than the row.
            const int labelTop = static_cast<int>((row.height - static_cast<float>(labelHeight)) * 0.5f + rowTop);
            painter.Stamp(*timeLabel, timeLabel->GetLeft(), labelTop, &row.priceText, nullptr);
            pending = 0;
        }
        // Comes after the label, so a price without trades still shows its text, and before the
        // division by Lots() below.
        if (row.Lots() <= 0)
            continue;
        const bool hovered = static_cast<int>(i) == hoveredRow;
        // The range's share of the bar: 30 range lots out of 120 on a bar 200 long give an overlay
        // of 50.
        const float overlay = static_cast<float>(row.rangeVolume) * row.barLength / static_cast<float>(row.Lots());
        const auto bar = [&](float length, const ColorF& colour) {
            if (boxes) {
                // The box fills the middle half of the row, so a row 8 high has its bar from 2 to
                // 6 and a gap to its neighbours.
                AppendBox(bars, left, rowTop + row.height / 4, left + length, rowTop + 3 * row.height / 4, colour);
            } else {
                bars.push_back(ColorVertex::At(left, rowTop + row.height / 2, colour));
                bars.push_back(ColorVertex::At(left + length, rowTop + row.height / 2, colour));
            }
        };
        // The base goes into the list before the overlay; both start at the left edge, and the
        // later one is painted on top.
        if (row.barLength > 0)
            bar(row.barLength, hovered ? kHoveredBase : kBarBase);
        if (overlay > 0)
            bar(overlay, hovered ? kHoveredOverlay : kBarOverlay);
    }
    if (!bars.empty())
        painter.ColorVertices(bars, boxes ? kTriangles : kLines);
}

// Splits the minute line into separate segments by colour, cutting a segment in two where it
// crosses the reference, and gathers the average line along the same minutes.
void AnalysePriceUI::DrawPriceLines(const VC_Control& panel)
{
    const float width = static_cast<float>(panel.GetWidth());
    // Prices run from the middle of the top row to the middle of the bottom one, level with the
    // bars. With a panel 400 high and rows of 20, the band is 380 and starts 10 down, so it ends
    // at 390.
    const float band = static_cast<float>(panel.GetHeight()) - chart.lastRowHeight;
    const float left = static_cast<float>(panel.GetLeft());
    const float top = static_cast<float>(panel.GetTop()) + chart.lastRowHeight * 0.5f;
    const float perSecond = width / kDaySeconds;
    const float reference = chart.referencePrice;
    const float r = chart.PriceY(reference, band);
    std::vector<PointF> red, green, even, average;
    // Each call adds a pair of points of its own, so segments of one colour that do not touch are
    // not joined up.
    const auto segment = [&](std::vector<PointF>& into, float x1, float y1, float x2, float y2) {
        into.push_back({ left + x1, top + y1 });
        into.push_back({ left + x2, top + y2 });
    };
    bool started = false;
    float px = 0, py = 0, pay = 0;
    for (const PriceLinePoint& point : pricePoints) {
        // A minute without a price is passed over and the earlier point kept, so the line runs
        // straight across the gap.
        if (point.close <= 0)
            continue;
        const float x = (static_cast<float>(point.seconds) + kMinuteOffset) * perSecond;
        const float y = chart.PriceY(point.close, band);
        const float ay = chart.PriceY(point.average, band);
        // A point left of the axis draws nothing itself, yet still becomes the starting point of
        // the next segment.
        if (started && x >= 0) {
            if (!HasReference(reference)) {
                // No reference: no side to rise or fall from.
                segment(even, px, py, x, y);
            } else if ((y - r) * (py - r) >= 0) {
                std::vector<PointF>* into = &even;
                if (point.close > reference)
                    into = &red;
                else if (point.close < reference)
                    into = &green;
                else if (py != r)
                    // On the reference line: the side the minute before lay on.
                    into = py > r ? &green : &red;
                segment(*into, px, py, x, y);
            } else {
                // Where the segment meets the reference. From (10, 50) to (12, 90) with r at 60 it
                // is 2 * 10 / 40 + 10 = 10.5: red up to there, green after it. y and py lie on
                // opposite sides of r here, so the divisor is not zero.
                const float cx = (x - px) * (r - py) / (y - py) + px;
                const bool rising = point.close > reference;
                segment(rising ? green : red, px, py, cx, r);
                segment(rising ? red : green, cx, r, x, y);
            }
            segment(average, px, pay, x, ay);
        }
        started = true;
        px = x, py = y, pay = ay;
    }
    ChartPainter& painter = Painter();
    const std::pair<const std::vector<PointF>*, ColorF> series[] = { { &red, kRiseColour }, { &green, kFallColour },
        { &even, kEvenColour }, { &average, kEvenColour } };
    for (const auto& [points, colour] : series) {
        if (points->empty())
            continue;
        painter.SetColor(colour);
        painter.Lines(*points, 1.0f);
    }
}

// crosshairX and crosshairY count from the panel's corner, and crosshairY from the middle of the
// top row. The half row is added here, as DrawPriceLines does, so the horizontal line passes
// through the minute's close.
void AnalysePriceUI::DrawCrosshair(const VC_Control& panel)
{
    if (!crosshairOn || crosshairX < 0 || crosshairY < 0)
        return;
    ChartPainter& painter = Painter();
    const int left = panel.GetLeft(), top = panel.GetTop(), width = panel.GetWidth(), height = panel.GetHeight();
    const float lineY = static_cast<float>(top) + chart.lastRowHeight * 0.5f + static_cast<float>(crosshairY);
    painter.SetColor(kCrosshair);
    painter.Line(static_cast<float>(left + crosshairX), static_cast<float>(top), static_cast<float>(left + crosshairX),
        static_cast<float>(top + height), 1.0f);
    painter.Line(static_cast<float>(left), lineY, static_cast<float>(left + width), lineY, 1.0f);
    if (xPanel && xLabel) {
        // The time box is centred under the vertical line with its label on the box's bottom edge.
        // PlaceCrosshair has set the captions.
        const int boxLeft = left - xPanel->GetWidth() / 2 + crosshairX;
        const int boxTop = top + height;
        painter.Stamp(*xPanel, boxLeft, boxTop, nullptr, nullptr);
        painter.Stamp(*xLabel, boxLeft, boxTop + xPanel->GetHeight() - xLabel->GetHeight(), nullptr, nullptr);
    }
    if (yPanel && yLabel) {
        const int boxTop = static_cast<int>(static_cast<float>(top - yPanel->GetHeight() / 2 + crosshairY)
            + chart.lastRowHeight * 0.5f);
        // Box and label each step back by their own width, so both end at the chart's left edge.
        painter.Stamp(*yPanel, left - yPanel->GetWidth(), boxTop, nullptr, nullptr);
        painter.Stamp(*yLabel, left - yLabel->GetWidth(), boxTop, nullptr, nullptr);
    }
}

int AnalysePriceUI::HitTestRow(int x, int y) const
{
    if (!chartPanel)
        return -1;
    const int left = chartPanel->GetLeft(), top = chartPanel->GetTop();
    if (!(x > left && x < left + chartPanel->GetWidth()))
        return -1;
    const float scrolled = static_cast<float>(top - (scrollBar ? scrollBar->GetPosition() : 0));
    for (size_t i = 0; i < chart.rows.size(); ++i) {
        const PriceVolumeRow& row = chart.rows[i];
        const float rowTop = scrolled + row.y;
        // The edges count as outside: a row 10 high starting at 100 is hit from 101 to 109, and a
        // pointer exactly between two rows hits neither.
        if (static_cast<float>(y) > rowTop && static_cast<float>(y) < rowTop + row.height)
            return static_cast<int>(i);
    }
    return -1;
}

// Takes absolute coordinates. Over a row without lots, or over none, the earlier highlight stays.
void AnalysePriceUI::HoverAt(int x, int y)
{
    const int row = HitTestRow(x, y);
    if (row < 0 || chart.rows[static_cast<size_t>(row)].Lots() <= 0)
        return;
    hoveredRow = hintRow = row;
}

void AnalysePriceUI::OnChartMouseMove(int x, int y)
{
    if (pointerInside && chartPanel) {
        // The handler's coordinates count from the chart panel, while HitTestRow takes absolute
        // ones.
        const int row = HitTestRow(x + chartPanel->GetLeft(), y + chartPanel->GetTop());
        if (row >= 0 && chart.rows[static_cast<size_t>(row)].Lots() > 0) {
            hoverX = x;
            hoverY = y;
            hoveredRow = hintRow = row;
            const PriceVolumeRow& hit = chart.rows[static_cast<size_t>(row)];
            std::printf("item posY %.2f range %.2f\n", static_cast<double>(hit.y), static_cast<double>(hit.price));
            std::fflush(stdout);
        }
    }
    if (crosshairOn) {
        // The crosshair keeps the raw pointer and follows it whether or not a row was hit.
        crosshairPointerX = x;
        crosshairPointerY = y;
        SnapCrosshair();
    }
}

void AnalysePriceUI::OnChartMouseEnter()
{
    pointerInside = true;
}

// Takes away the highlight and the hint; a crosshair that is on stays where it was placed.
void AnalysePriceUI::OnChartMouseLeave()
{
    pointerInside = false;
    hoveredRow = -1;
    ShowControl(hintViewer, false);
}

void AnalysePriceUI::OnChartDoubleClick(int x, int y)
{
    if (crosshairOn) {
        crosshairOn = false;
        return;
    }
    crosshairPointerX = x;
    crosshairPointerY = y;
    // The crosshair comes on only if a minute is found, so a double click on a chart without
    // points leaves it off.
    SnapCrosshair();
}

// Picks the minute whose one-minute slot holds the pointer, or, in a gap, the last minute before
// it. At 2 pixels a minute with points at 0, 60 and 300 seconds, a pointer at 5 lies past the
// second slot and before the third, so the second is taken. Counts on the points being in order of
// time.
void AnalysePriceUI::SnapCrosshair()
{
    if (pricePoints.empty() || !chartPanel)
        return;
    const float perSecond = static_cast<float>(chartPanel->GetWidth()) / kDaySeconds;
    const float half = perSecond * 60 * 0.5f;
    const float pointer = static_cast<float>(crosshairPointerX);
    int chosen = -1;
    for (size_t i = 0; i < pricePoints.size(); ++i) {
        const float x = (static_cast<float>(pricePoints[i].seconds) + kMinuteOffset) * perSecond;
        if (x - half < pointer && pointer < x + half) {
            chosen = static_cast<int>(i);
            break;
        }
        if (pointer < x - half) {
            chosen = i == 0 ? 0 : static_cast<int>(i) - 1;
            break;
        }
    }
    // Right of the last minute nothing is chosen, and a crosshair already placed stays at its
    // minute.
    if (chosen < 0)
        return;
    crosshairIndex = chosen;
    PlaceCrosshair();
    crosshairOn = true;
}

// Works from the stored minute and not from the pointer. The index is tested against the points
// held now, which may be fewer than when it was chosen.
void AnalysePriceUI::PlaceCrosshair()
{
    if (!chartPanel || crosshairIndex < 0 || crosshairIndex >= static_cast<int>(pricePoints.size()))
        return;
    const PriceLinePoint& point = pricePoints[static_cast<size_t>(crosshairIndex)];
    const float width = static_cast<float>(chartPanel->GetWidth());
    const float band = static_cast<float>(chartPanel->GetHeight()) - chart.lastRowHeight;
    crosshairX = static_cast<int>((static_cast<float>(point.seconds) + 0.5f) * width / kDaySeconds);
    crosshairY = static_cast<int>(chart.PriceY(point.close, band));
    if (yLabel)
        yLabel->SetCaption(GetString(kPriceText, static_cast<double>(point.close)));
    if (xLabel)
        xLabel->SetCaption(TimeOfDay(point.timeText));
}

void AnalysePriceUI::ShowRowHint()
{
    const int row = hintRow;
    // Taken before the tests, so one pointer move gives at most one hint and a row that no longer
    // exists is not tried again.
    hintRow = -1;
    if (!hintViewer || !chartPanel || row < 0 || row >= static_cast<int>(chart.rows.size()))
        return;
    const PriceVolumeRow& hinted = chart.rows[static_cast<size_t>(row)];
    const int top = chartPanel->GetTop(), height = chartPanel->GetHeight();
    // Away from the row: at the top for a row in the lower half, else at the bottom.
    hintViewer->SetTop(hinted.y > static_cast<float>(height / 2) ? top : top + height - hintViewer->GetHeight());
    hintViewer->documentText.assign(1, RowHintHtml(hinted));
    hintViewer->ApplyDocument(false, 0);
    ShowControl(hintViewer, true);
}

// Draws one cell of the four-column list, the column being item % 4. The pen position is kept at
// the start, because the drawing moves it, and put back at the end.
void AnalysePriceUI::DrawDistribCell(int item, const Rect& rect)
{
    VC_Listbox* list = distribListBox;
    if (!list || item < 0 || item >= static_cast<int>(list->CellCount()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->CellText(static_cast<size_t>(item));
    const int penX = canvas.penX, penY = canvas.penY;
    TextStyle style = list->GetFont();
    switch (item % 4) {
    case 0: {
        // The day's key prices at this level, side by side about the cell's middle.
        style.hAlign = TextStyle::AlignCentre;
        style.vAlign = TextStyle::VAlignCentre;
        static const ColorF kColours[4] = { kEvenColour, kRiseColour, kFallColour, kLastMarker };
        std::vector<int> present;
        int width = 0, height = 0;
        canvas.SetTextStyle(style);
        for (int k = 0; k < 4 && k < static_cast<int>(text.size()); ++k) {
            if (text[static_cast<size_t>(k)] == '1') {
                present.push_back(k);
                canvas.MeasureText(GetString(kFirstMarker + k), width, height);
            }
        }
        // The text is centred on the pen, so x is the middle of the first marker. Three markers 12
        // wide about a middle of 50 stand at 38, 50 and 62. The inner test keeps the unsigned size
        // from wrapping when none is present.
        int x = (rect.left + rect.right) / 2 - static_cast<int>(present.size() - (present.empty() ? 0 : 1)) * width / 2;
        const int y = (rect.top + rect.bottom) / 2;
        for (int k : present) {
            style.textColor = kColours[k];
            canvas.SetTextStyle(style);
            canvas.MoveTo(x, y);
            canvas.TextOut(GetString(kFirstMarker + k));
            x += width;
        }
        break;
    }
    case 3: {
        // strtof stops at the first character that is no part of a number, so a percent sign may
        // follow. A value of 37.5 in a cell 80 wide gives a bar of 30, half the cell's height; the
        // text is then written over it from the kept pen position.
        const float value = std::strtof(text.c_str(), nullptr);
        const int barHeight = (rect.bottom - rect.top) / 2;
        const int cellWidth = rect.right - rect.left;
        canvas.penColor = PercentBarColour();
        canvas.MoveTo(rect.left + cellWidth / 10, rect.top + barHeight / 2);
        canvas.FillRect(static_cast<int>(value * static_cast<float>(cellWidth) / 100.0f), barHeight);
        canvas.penX = penX;
        canvas.penY = penY;
        canvas.SetTextStyle(style);
        canvas.TextOut(text);
        break;
    }
    default:
        // The first character is a colour code and is not drawn: r12 shows 12 in the rise colour.
        // An empty text is passed on as it is, since substr(1) would throw on it.
        if (!text.empty() && text[0] == 'r')
            style.textColor = kRiseColour;
        else if (!text.empty() && text[0] == 'g')
            style.textColor = kFallColour;
        canvas.SetTextStyle(style);
        canvas.TextOut(text.empty() ? text : text.substr(1));
        break;
    }
    canvas.penColor = kCellRule;
    canvas.MoveTo(rect.left, rect.top);
    canvas.LineTo(rect.right, rect.top);
    canvas.penX = penX;
    canvas.penY = penY;
}
