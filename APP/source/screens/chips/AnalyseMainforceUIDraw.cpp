// The main-force tab's panels: the grid with the value and price scales, the histograms and lines
// that are switched on, the month marks, and the crosshair with its date box and info boxes.
#include "screens/chips/AnalyseMainforceUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/FormatTemplate.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/AxisDateLabels.h"
#include "ui/ChartGeometry.h"
#include "ui/ChartPainter.h"
#include "ui/DrawPrimitives.h"
#include "ui/KLineChartShapes.h"
#include "ui/MarketColours.h"
#include "ui/PanelBox.h"
#include "ui/ScreenControls.h"

#include <algorithm>

namespace {

constexpr ColorF kPriceLine { 255 / 255.0f, 244 / 255.0f, 92 / 255.0f, 1 };
constexpr ColorF kLine5 { 46 / 255.0f, 167 / 255.0f, 223 / 255.0f, 1 };
constexpr ColorF kLine20 { 106 / 255.0f, 109 / 255.0f, 227 / 255.0f, 1 };
constexpr ColorF kCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr unsigned kTriangles = 4;

const ColorF& SignColour(long long v)
{
    return v > 0 ? kRiseColour : v < 0 ? kFallColour : kEvenColour;
}

// The test against 0 is exact, so callers showing a rounded figure must pass the rounded one: a
// raw 0.004 would turn red beside the text 0.00.
const char* SignText(double v)
{
    return v > 0 ? "#e13b3b" : v < 0 ? "#31a931" : "#FFFFFF";
}

} // namespace

void AnalyseMainforceUI::DrawPanel(int which, VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (rows.empty()) {
        painter.StampOver(noDataLabel, *panel);
        return;
    }
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(*panel);
    const float L = box.left, T = box.top, W = box.width, H = box.height;
    const int height = panel->GetHeight();
    const bool lines = which == ForienerPanel;
    const int32_t high = lines ? scales.lineMax : which == CreditPanel ? scales.creditBandMax : scales.selfBandMax;
    const int32_t low = lines ? scales.lineMin : which == CreditPanel ? scales.creditBandMin : scales.selfBandMin;

    // Five grid lines with the value scale on the left and the price scale on the right.
    const float priceRange = scales.priceMax - scales.priceMin;
    // The lines stand at quarters of the height, at 0, 100, 200, 300 and 400 for a panel of 400.
    // In the top panel the values fall in even steps: 12 to -8 reads 12, 7, 2, -3, -8. In the
    // histograms the middle line reads 0 with half and full values on either side: 800, 400, 0,
    // -400, -800.
    for (int k = 0; k < 5; ++k) {
        const int y = k * height / 4;
        painter.SetColor(kGridGrey);
        painter.Line(L, T + static_cast<float>(y), L + W, T + static_cast<float>(y), 1);
        long long value = 0;
        if (lines)
            value = high - static_cast<long long>(k) * ((static_cast<long long>(high) - low) / 4);
        else if (k < 2)
            value = (2 - k) * static_cast<long long>(high) / 2;
        else if (k > 2)
            value = (k - 2) * static_cast<long long>(low) / 2;
        // The figures of the first and last lines stay within the panel: above it stand the
        // panel's check boxes, under it its month marks.
        if (lNumLabel) {
            const std::string text = StringPrintf("%lld", value);
            painter.Stamp(*lNumLabel, lNumLabel->GetLeft(), AxisFigureTop(T + static_cast<float>(y), lNumLabel->GetHeight(), T, H), &text,
                &SignColour(value));
        }
        // The prices go down in quarters of the range: a maximum of 110 and a range of 20 give
        // 110, 105, 100, 95 and 90.
        if (numLabel) {
            const std::string text = FormatTemplate(scales.priceFormat,
                { static_cast<double>(scales.priceMax) - k * static_cast<double>(priceRange) / 4 });
            painter.Stamp(*numLabel, numLabel->GetLeft(), AxisFigureTop(T + static_cast<float>(y), numLabel->GetHeight(), T, H), &text,
                nullptr);
        }
    }
    // The span is a divisor below. Without one the panel keeps its grid and figures, but gets no
    // bars, lines, month marks or crosshair.
    if (high == low)
        return;

    const bool barsOn = which == CreditPanel ? Switched(CreditBarsCheck) : which == SelfPanel && Switched(SelfBarsCheck);
    const bool priceOn = Switched(which == ForienerPanel ? PriceCheck : which == CreditPanel ? CreditPriceCheck : SelfPriceCheck);
    const bool line5On = lines && Switched(Line5Check);
    const bool line20On = lines && Switched(Line20Check);
    const long long span = static_cast<long long>(high) - low;
    // The histogram's zero line and the depth below it.
    const long long zero = static_cast<long long>(high) * height / span;
    // For a height of 400, high 600 and low -200, the span is 800, the zero line lies at 300 and
    // the depth is 100.
    const long long depth = -(static_cast<long long>(low) * height / span);
    // This is half a bar: a slot 12 wide gets 4.5 on each side of its centre, a bar of 9 with 3
    // left between neighbours.
    const float body = 0.375f * window.barWidth;
    const float dayWidth = dayLabel ? static_cast<float>(dayLabel->GetWidth()) : 0.0f;
    // Starting at a full label's width lets the first month mark through wherever it falls.
    float sinceMark = dayWidth;
    AxisDateLabels days(painter, dayLabel, L, L + W, static_cast<int>(T + H));
    std::vector<ColorVertex> bars;
    std::vector<PointF> prices, line5, line20;
    for (int i = 0; i < window.visibleCount; ++i) {
        const int index = window.RowOf(i);
        // Slots outside the panel or without a row are skipped, so the row lookup below stays
        // within the vector.
        if (!window.Shows(i, W, 0.0f) || index < 0 || index >= static_cast<int>(rows.size()))
            continue;
        const MainforceRow& row = rows[static_cast<std::size_t>(index)];
        const float x = L + window.Centre(i);
        if (barsOn) {
            const long long v = which == CreditPanel ? row.seriesA1 : row.seriesC1;
            // Bars are measured from the zero line in whole pixels. With the zero line at 300 for
            // a high of 600, a value of 300 gives length 150 and top 150. With a depth of 100 for
            // a low of -200, -50 gives length 25 downward from 300. A length of 0 adds no box.
            long long length = 0, top = zero;
            if (v > 0) {
                length = v * zero / high;
                top = zero - length;
            } else if (v < 0) {
                length = v * depth / low;
            }
            if (length > 0)
                AppendBox(bars, x - body, T + static_cast<float>(top), x + body, T + static_cast<float>(top + length), SignColour(v));
        }
        // A flat price has no range to divide by and gets no line. A close of 100 under a maximum
        // of 110, with a range of 20 and a height of 400, lies 200 below the top.
        if (priceOn && priceRange > 0)
            prices.push_back({ x, T + (scales.priceMax - row.close) * H / priceRange });
        const auto lineY = [&](float v) { return T + (static_cast<float>(high) - v) * H / static_cast<float>(span); };
        // A day without its figures (still trading) ends the lines at the day before.
        if (line5On && row.hasChips)
            line5.push_back({ x, lineY(row.seriesB5) });
        if (line20On && row.hasChips)
            line20.push_back({ x, lineY(row.seriesB20) });
        // Month marks at least a label's width apart.
        sinceMark += window.barWidth;
        if (!row.axisMark.empty() && sinceMark >= dayWidth) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(x, T, x, T + H, 1);
            days.Place(x, row.axisMark);
            sinceMark = 0;
        }
    }
    // Bars and lines are collected in the loop and drawn after it, so they cover the month marks;
    // the lines go over the bars, and the crosshair comes last, on top.
    painter.ColorVertices(bars, kTriangles);
    for (auto [points, colour] : { std::pair { &prices, kPriceLine }, { &line5, kLine5 }, { &line20, kLine20 } }) {
        if (points->empty())
            continue;
        painter.SetColor(colour);
        painter.LineStrip(*points, 1);
    }
    DrawCrosshair(*panel);
}

void AnalyseMainforceUI::DrawCrosshair(VC_Control& panel)
{
    // Only the vertical line is drawn; crossY serves here just as a sign that the crosshair has a
    // place.
    if (!crosshairOn || crossX < 0 || crossY < 0)
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const auto [L, T, W, H] = PanelBox::Of(panel);
    painter.SetColor(kCrosshair);
    painter.Line(L + static_cast<float>(crossX), T, L + static_cast<float>(crossX), T + H, 1);
    if (!xPanel)
        return;
    const int width = xPanel->GetWidth();
    // The date box is centred on the line but kept within the panel. For a panel at 10, 500 wide,
    // and a box of 80, crossX 20 gives -10, moved to 10, and crossX 490 gives 460, moved to 430.
    // The max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow, when the box is wider than the panel.
    const int left = std::clamp(crossX - width / 2 + panel.GetLeft(), panel.GetLeft(),
        std::max(panel.GetLeft(), panel.GetLeft() + panel.GetWidth() - width));
    const int top = panel.GetTop() + panel.GetHeight();
    painter.Stamp(*xPanel, left, top, nullptr, nullptr);
    if (xLabel)
        painter.Stamp(*xLabel, left, top + xPanel->GetHeight() - xLabel->GetHeight(), &xLabel->GetCaption(), nullptr);
}

void AnalyseMainforceUI::OnChartDoubleClick(int x, int y)
{
    if (crosshairOn) {
        crosshairOn = false;
        ShowInfoBoxes(false);
        return;
    }
    pointerX = x;
    pointerY = y;
    // The crosshair is switched on in there, and only once a slot is found, so a double click on
    // an empty chart leaves it off.
    LocateCrosshair();
}

void AnalyseMainforceUI::OnChartMouseMove(int x, int y)
{
    if (!crosshairOn)
        return;
    pointerX = x;
    pointerY = y;
    LocateCrosshair();
}

void AnalyseMainforceUI::LocateCrosshair()
{
    if (rows.empty() || pointerX < 0 || pointerY < 0)
        return;
    const int slot = PickMainforceSlot(window, TopWidth(), pointerX, crossIndex);
    if (slot < 0)
        return;
    // This is the slot on screen, not the row; the window turns it into a row each time, so after
    // a zoom or scroll the same slot can mean another day.
    crossIndex = slot;
    UpdateCrosshairLabels();
    crosshairOn = true;
}

void AnalyseMainforceUI::UpdateCrosshairLabels()
{
    const int index = window.RowOf(crossIndex);
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    const MainforceRow& row = rows[static_cast<std::size_t>(index)];
    // The middle of the slot, measured from the panel's left edge: slot 3 at a width of 12 gives
    // 42.
    const float centre = (static_cast<float>(crossIndex) + 0.5f) * window.barWidth;
    crossX = static_cast<int>(centre);
    const float range = scales.priceMax - scales.priceMin;
    VC_Control* top = PanelControl(ForienerPanel);
    // A flat price gives 0 rather than a negative number, so DrawCrosshair still draws the line.
    crossY = range > 0 && top ? static_cast<int>((scales.priceMax - row.close) * static_cast<float>(top->GetHeight()) / range) : 0;
    if (xLabel)
        xLabel->SetCaption(row.shortDate);
    // A day whose figures are not out (still trading) has none to tell.
    if (!row.hasChips) {
        for (VC_HTMLViewer* box : infoBoxes)
            ShowControl(box, false);
        return;
    }
    const double close = row.close;
    // The texts are in Panel order, as the loop below gives text k to box k. In each, a colour
    // comes right before the figure it belongs to, and the string templates rely on that order.
    const std::string texts[3] = {
        // A concentration that shows as 0.00 has no sign and no colour.
        GetString(291, close, SignText(ShownValue(row.seriesB5, 2)), ShownValue(row.seriesB5, 2),
            SignText(ShownValue(row.seriesB20, 2)), ShownValue(row.seriesB20, 2)),
        GetString(292, close, SignText(row.seriesA1), row.seriesA1),
        GetString(293, close, SignText(row.seriesC1), row.seriesC1),
    };
    // The boxes stand on the side away from the crosshair.
    const bool rightHalf = top && centre > static_cast<float>(top->GetWidth() / 2);
    for (std::size_t k = 0; k < infoBoxes.size(); ++k) {
        VC_HTMLViewer* box = infoBoxes[k];
        if (!box)
            continue;
        box->documentText.assign(1, texts[k]);
        box->ApplyDocument(false, 0);
        // The first box's width places all three, which keeps their left edges in line. For a
        // panel at 10, 500 wide, and a first box of 120, they stand at 390 while the crosshair is
        // in the left half and at 10 in the right.
        if (top)
            box->SetLeft(rightHalf ? top->GetLeft() : top->GetLeft() + top->GetWidth() - (infoBoxes[0] ? infoBoxes[0]->GetWidth() : 0));
        box->Show();
    }
}
