// The induction tab's main chart (candles, turning-point marks, extreme labels, averages,
// resistance and support, the turning-point polyline, the date grid and the crosshair), its
// pointer handlers, the overlay switch strip and the sub-panel drawers' hook-up.
#include "screens/induction/AnalyseInductionUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/induction/InductionFields.h"
#include "screens/induction/InductionPanels.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/AxisDateLabels.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/KLineChartShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kPriceText = 9;
constexpr int kCrosshairPalette = 29;
constexpr int kDashCount = 50;
constexpr float kLineWidth = 1.0f;
constexpr unsigned kTriangles = 4;
constexpr ColorF kPriceGrid { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
constexpr ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
constexpr ColorF kSma8 { 255 / 255.0f, 99 / 255.0f, 179 / 255.0f, 1.0f };
constexpr ColorF kSma22 { 158 / 255.0f, 200 / 255.0f, 255 / 255.0f, 1.0f };
constexpr ColorF kTurnLine { 1.0f, 221 / 255.0f, 0.0f, 1.0f };
constexpr ColorF kLevelLine { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1.0f };

// The part of a segment inside the rectangle (Liang-Barsky); false when none is.
bool ClipSegment(PointF& a, PointF& b, float left, float top, float right, float bottom)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    float t0 = 0.0f;
    float t1 = 1.0f;
    const float p[4] = { -dx, dx, -dy, dy };
    const float q[4] = { a.x - left, right - a.x, a.y - top, bottom - a.y };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0f) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const PointF from { a.x + t0 * dx, a.y + t0 * dy };
    const PointF to { a.x + t1 * dx, a.y + t1 * dy };
    a = from;
    b = to;
    return true;
}

} // namespace

induction::SubPanelArea AnalyseInductionUI::PanelArea(VC_Control* panel, int top, float height) const
{
    induction::SubPanelArea area { Painter(), BarSpan(const_cast<std::vector<InductionBar>&>(bars)), VisibleWindow() };
    area.numLabel = numLabel;
    area.dateLabelWidth = dateLabel ? dateLabel->GetWidth() : 0;
    area.left = static_cast<float>(panel->GetLeft());
    area.width = static_cast<float>(panel->GetWidth());
    area.top = static_cast<float>(panel->GetTop() + top);
    area.height = height;
    return area;
}

void AnalyseInductionUI::DrawVolumePanel(VC_Control* panel, int top, float height)
{
    induction::DrawVolumePanel(PanelArea(panel, top, height), ranges.volumeAxisMax);
}

void AnalyseInductionUI::DrawMacdPanel(VC_Control* panel, int top, float height)
{
    induction::DrawMacdPanel(PanelArea(panel, top, height), ranges.macd);
}

void AnalyseInductionUI::DrawKdPanel(VC_Control* panel, int top, float height)
{
    induction::DrawKdPanel(PanelArea(panel, top, height), false);
}

void AnalyseInductionUI::DrawRsiPanel(VC_Control* panel, int top, float height)
{
    induction::DrawRsiPanel(PanelArea(panel, top, height));
}

void AnalyseInductionUI::DrawDmiPanel(VC_Control* panel, int top, float height)
{
    induction::DrawDmiPanel(PanelArea(panel, top, height), ranges.dmi);
}

void AnalyseInductionUI::DrawMainforcePanel(VC_Control* panel, int top, float height)
{
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::MainforceTotal, ranges.mainforce, {});
}

void AnalyseInductionUI::DrawForeignPanel(VC_Control* panel, int top, float height)
{
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::Foreign, ranges.foreign, {});
}

void AnalyseInductionUI::DrawInvestmentPanel(VC_Control* panel, int top, float height)
{
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::Investment, ranges.investment, {});
}

void AnalyseInductionUI::DrawDealerPanel(VC_Control* panel, int top, float height)
{
    induction::HistogramStyle style;
    style.keepClip = true;
    style.hedgingLine = true;
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::SelfEmploy, ranges.selfEmploy, style);
}

void AnalyseInductionUI::DrawBiasPanel(VC_Control* panel, int top, float height)
{
    induction::DrawBiasPanel(PanelArea(panel, top, height), ranges.bias, BarVariant().biasPeriod);
}

void AnalyseInductionUI::DrawAtrPanel(VC_Control* panel, int top, float height)
{
    induction::DrawAtrPanel(PanelArea(panel, top, height), ranges.atr);
}

void AnalyseInductionUI::DrawTrendPanel(VC_Control* panel, int top, float height)
{
    induction::DrawTrendPanel(PanelArea(panel, top, height), ranges.priceMax, ranges.priceMin);
}

void AnalyseInductionUI::DrawIndicatorValuePanel(VC_Control* panel, int top, float height)
{
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::IndicatorValue6, ranges.indicatorValue6, {});
}

void AnalyseInductionUI::DrawMainChart(VC_Control* control)
{
    ChartPainter& painter = Painter();
    const float X = static_cast<float>(control->GetLeft());
    const float Y = static_cast<float>(control->GetTop());
    const float Wc = static_cast<float>(control->GetWidth());
    const float Hc = static_cast<float>(control->GetHeight());
    if (bars.empty()) {
        if (noDataLabel) {
            noDataLabel->SetBounds(control->GetLeft(), control->GetTop(), control->GetWidth(), control->GetHeight());
            noDataLabel->Paint();
        }
        return;
    }
    int infoHeight = 0;
    if (infoViewer) {
        infoViewer->SetHeight(infoViewer->contentHeight);
        infoViewer->Paint();
        infoHeight = infoViewer->GetHeight();
    }
    const int numHeight = numLabel ? numLabel->GetHeight() : 0;
    const float offset = static_cast<float>(numHeight / 2 + infoHeight);
    const float chartTop = Y + offset;
    const float chartHeight = Hc - offset;
    const float priceMax = ranges.priceMax;
    const float priceMin = ranges.priceMin;
    const float span = priceMax - priceMin;
    const auto y = [&](float price) { return PriceY(price, priceMax, priceMin, chartTop, chartHeight); };
    painter.ClipOff();

    // The resistance and support levels shown, and the crosshair's close, whose price tags stand on
    // the price axis: each tag's centre, and how near a label's centre comes to it before they meet.
    const struct {
        int sw;
        float price;
    } levels[] = { { SwitchResistance, resistancePrice }, { SwitchSupport, supportPrice } };
    struct AxisTag {
        float centre;
        float reach;
    };
    std::vector<AxisTag> axisTags;
    const float levelReach = static_cast<float>(numHeight + (supportPanel ? supportPanel->GetHeight() : 0)) / 2;
    for (const auto& level : levels) {
        if (IsSwitchOn(level.sw) && priceMin < level.price && level.price < priceMax && supportPanel && supportLabel)
            axisTags.push_back({ y(level.price), levelReach });
    }
    if (crosshairOn && yPanel && yLabel) {
        ChartWindow hover = VisibleWindow();
        if (!chartPanel)
            hover.chartWidth = Wc;
        if (hover.TakesPart(hoverIndex, bars.size()))
            axisTags.push_back({ y(bars[static_cast<std::size_t>(hover.first + hoverIndex)].close),
                static_cast<float>(numHeight + yPanel->GetHeight()) / 2 });
    }

    // Price grid and its labels; a label that a tag would cover, wholly or in part, is left out.
    const int labelCount = static_cast<int>(ranges.axisLabels.size());
    if (numLabel)
        numLabel->SetTop(static_cast<int>(chartTop) - numHeight / 2);
    for (int k = 0; k < labelCount && labelCount > 1; ++k) {
        const float d = span > 0 ? std::trunc(static_cast<float>(k) * (span / static_cast<float>(labelCount - 1)) * chartHeight / span)
                                 : 0.0f;
        painter.SetColor(kPriceGrid);
        painter.Line(X, chartTop + d, X + Wc, chartTop + d, kLineWidth);
        const bool covered = std::any_of(axisTags.begin(), axisTags.end(),
            [&](const AxisTag& tag) { return std::fabs(chartTop + d - tag.centre) < tag.reach; });
        if (numLabel && !covered)
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(chartTop) - numHeight / 2 + static_cast<int>(d),
                &ranges.axisLabels[static_cast<std::size_t>(k)], &kWhite);
    }

    ChartWindow window = VisibleWindow();
    if (!chartPanel)
        window.chartWidth = Wc;
    std::vector<ColorVertex> candles;
    std::vector<PointF> lines[5];
    const bool averages822 = IsSwitchOn(SwitchAverages822);
    const bool marks = IsSwitchOn(SwitchTurnMarks);
    const bool smaOn[3] = { IsSwitchOn(SwitchSma5), IsSwitchOn(SwitchSma10), IsSwitchOn(SwitchSma20) };
    const float dateWidth = dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0.0f;
    float dateDistance = dateWidth;
    AxisDateLabels dates(painter, dateLabel, X, X + Wc, static_cast<int>(Y + Hc));
    const int markSize = static_cast<int>(1.25f * barWidth);
    for (int i = 0; i < visibleBars; ++i) {
        if (!window.TakesPart(i, bars.size()))
            continue;
        const InductionBar& b = bars[static_cast<std::size_t>(window.first + i)];
        const float x = X + window.Centre(i);
        // Candle: the body over 0.75 of the slot, the wick a pixel wide.
        const float yOpen = b.open > 0 ? y(b.open) : y(b.low);
        const float yClose = b.open > 0 && b.close > b.high ? y(b.high) : y(b.close);
        ColorVertex colour = induction::LevelVertex(0, 0);
        float bodyTop = yOpen;
        if (b.close > b.open) {
            colour = induction::RiseVertex(0, 0);
            bodyTop = yClose;
        } else if (b.open > b.close) {
            colour = induction::FallVertex(0, 0);
        }
        const float bodyHeight = std::max(std::fabs(yOpen - yClose), 1.0f);
        induction::AppendRect(candles, x - 0.375f * barWidth, bodyTop, 0.75f * barWidth, bodyHeight, colour);
        induction::AppendRect(candles, x - 0.5f, y(b.high), 1.0f, y(b.low) - y(b.high), colour);

        if (marks && highLowButton && !b.turnMark.empty()) {
            highLowButton->SetWidth(markSize);
            highLowButton->SetHeight(markSize);
            for (char kind : b.turnMark) {
                const bool high = kind == 'H';
                highLowButton->SetDown(!high);
                // Over the high or under the low, moved in where that would leave the chart.
                const CandleMarkBox box = PlaceCandleMark(
                    { X, chartTop, Wc, chartHeight }, markSize, markSize, x, high ? y(b.high) : y(b.low), high);
                painter.Stamp(*highLowButton, box.left, box.top, nullptr, nullptr);
            }
        }
        const float values[5] = { b.sma8, b.sma22, induction::Sma5(b), induction::Sma10(b), induction::Sma20(b) };
        const bool on[5] = { averages822, averages822, smaOn[0], smaOn[1], smaOn[2] };
        for (int l = 0; l < 5; ++l) {
            if (on[l] && values[l] > 0)
                lines[l].push_back({ x, y(values[l]) });
        }
        dateDistance += barWidth;
        if (!b.periodLabel.empty() && dateDistance >= dateWidth) {
            painter.SetColor(kPriceGrid);
            painter.Line(x, chartTop, x, chartTop + chartHeight, kLineWidth);
            dates.Place(x, b.periodLabel);
            dateDistance = 0;
        }
    }
    if (!candles.empty())
        painter.ColorVertices(candles, kTriangles);
    const ColorF lineColours[5] = { kSma8, kSma22, ChartPalette[0], ChartPalette[1], ChartPalette[2] };
    for (int l = 0; l < 5; ++l) {
        if (lines[l].empty())
            continue;
        painter.SetColor(lineColours[l]);
        painter.LineStrip(lines[l], kLineWidth);
    }

    for (const auto& level : levels) {
        if (!IsSwitchOn(level.sw) || !(priceMin < level.price && level.price < priceMax))
            continue;
        const float yl = y(level.price);
        painter.SetColor(kLevelLine);
        const float dash = Wc / static_cast<float>(kDashCount);
        for (int d = 0; d < kDashCount; ++d)
            painter.Line(X + static_cast<float>(d) * dash, yl, X + (static_cast<float>(d) + 0.5f) * dash, yl, kLineWidth);
        if (supportPanel && supportLabel) {
            const int top = static_cast<int>(yl - static_cast<float>(supportPanel->GetHeight()) / 2);
            painter.Stamp(*supportPanel, supportPanel->GetLeft(), top, nullptr, nullptr);
            const std::string caption = GetString(kPriceText, static_cast<double>(level.price));
            const int labelTop = top + (supportPanel->GetHeight() - supportLabel->GetHeight()) / 2;
            painter.Stamp(*supportLabel, supportLabel->GetLeft(), labelTop, &caption, nullptr);
        }
    }

    if (IsSwitchOn(SwitchTurnLine) && turnPoints.size() > 1) {
        const float offset = TurnPointOffset();
        std::vector<PointF> points;
        points.reserve(turnPoints.size());
        for (const TurnPoint& t : turnPoints) {
            points.push_back({ X + (std::trunc(t.barIndex) - static_cast<float>(window.first) + 0.5f) * barWidth,
                y(t.price) + offset * t.side });
        }
        // Points outside the window lead the line off the chart: it is cut at the chart's edges.
        painter.SetColor(kTurnLine);
        for (std::size_t p = 1; p < points.size(); ++p) {
            PointF a = points[p - 1];
            PointF b = points[p];
            if (ClipSegment(a, b, X, Y, X + Wc, Y + Hc))
                painter.Line(a.x, a.y, b.x, b.y, kLineWidth);
        }
    }

    // The highest high and the lowest low on their own ground over the candles and lines, a turning
    // mark's size off the extreme, inside the chart.
    if (markLabel) {
        const ColorF ground = ChartGroundOf(control);
        for (const bool high : { true, false }) {
            const int i = high ? ranges.highestBarIndex : ranges.lowestBarIndex;
            if ((!high && i == ranges.highestBarIndex) || !window.TakesPart(i, bars.size()))
                continue;
            const InductionBar& b = bars[static_cast<std::size_t>(window.first + i)];
            const float price = high ? b.high : b.low;
            DrawCandleMark(painter, *markLabel, { X, chartTop, Wc, chartHeight }, X + window.Centre(i), y(price), high,
                GetString(kPriceText, static_cast<double>(price)), ground, static_cast<float>(ExtremeLabelGap(markSize)));
        }
    }
    DrawBarMarks(control, window, y);
    DrawAverageDropMarks(control, window);
    if (crosshairOn)
        DrawCrosshair(control, chartTop, chartHeight);
}

int AnalyseInductionUI::ExtremeLabelGap(int markSize) const
{
    return markSize;
}

float AnalyseInductionUI::TurnPointOffset() const
{
    return highLowButton ? static_cast<float>(highLowButton->GetHeight()) * 0.5f : 0.0f;
}

void AnalyseInductionUI::DrawAverageDropMarks(VC_Control*, const ChartWindow&)
{
}

void AnalyseInductionUI::StampAverageDropMarks(VC_Control* control, const ChartWindow& window)
{
    if (!trianglePanel || !control)
        return;
    const int n = static_cast<int>(bars.size());
    const struct {
        int sw;
        int period;
    } averages[] = { { SwitchSma5, 5 }, { SwitchSma10, 10 }, { SwitchSma20, 20 } };
    for (std::size_t k = 0; k < std::size(averages); ++k) {
        const int slot = n - averages[k].period - window.first;
        if (!IsSwitchOn(averages[k].sw) || !window.TakesPart(slot, bars.size()))
            continue;
        const int left = control->GetLeft() + static_cast<int>(window.Centre(slot) - static_cast<float>(trianglePanel->GetWidth()) / 2);
        const int top = control->GetTop() + control->GetHeight() - trianglePanel->GetHeight();
        StampTinted(Painter(), *trianglePanel, left, top, ChartPalette[k]);
    }
}

void AnalyseInductionUI::DrawBarMarks(VC_Control*, const ChartWindow&, const std::function<float(float)>&)
{
}

void AnalyseInductionUI::DrawCrosshair(VC_Control* control, float chartTop, float chartHeight)
{
    ChartPainter& painter = Painter();
    const float X = static_cast<float>(control->GetLeft());
    const float Y = static_cast<float>(control->GetTop());
    const float Wc = static_cast<float>(control->GetWidth());
    const float Hc = static_cast<float>(control->GetHeight());
    ChartWindow window = VisibleWindow();
    if (!chartPanel)
        window.chartWidth = Wc;
    if (!window.TakesPart(hoverIndex, bars.size()))
        return;
    painter.ClipOff();
    const float c = window.Centre(hoverIndex);
    const float yc = PriceY(bars[static_cast<std::size_t>(window.first + hoverIndex)].close, ranges.priceMax, ranges.priceMin,
        chartTop, chartHeight);
    const float bottom = IsShownPanel(volumePanel) ? static_cast<float>(volumePanel->GetTop() + volumePanel->GetHeight()) : Y + Hc;
    painter.SetColor(ChartPalette[kCrosshairPalette]);
    painter.Line(X + c, chartTop, X + c, bottom, kLineWidth);
    painter.Line(X, yc, X + Wc, yc, kLineWidth);
    if (xPanel && xLabel) {
        const int width = xPanel->GetWidth();
        const int left = std::clamp(static_cast<int>(c - static_cast<float>(width) / 2 + X), static_cast<int>(X),
            std::max(static_cast<int>(X), static_cast<int>(X + Wc) - width));
        const int top = static_cast<int>(Y + Hc);
        painter.Stamp(*xPanel, left, top, nullptr, nullptr);
        painter.Stamp(*xLabel, left + (width - xLabel->GetWidth()) / 2, top + xPanel->GetHeight() - xLabel->GetHeight(), nullptr,
            nullptr);
    }
    if (yPanel && yLabel) {
        const int left = static_cast<int>(X + Wc);
        const int top = static_cast<int>(yc - static_cast<float>(yPanel->GetHeight()) / 2);
        painter.Stamp(*yPanel, left, top, nullptr, nullptr);
        painter.Stamp(*yLabel, left + (yPanel->GetWidth() - yLabel->GetWidth()) / 2,
            top + (yPanel->GetHeight() - yLabel->GetHeight()) / 2, nullptr, nullptr);
    }
}

bool AnalyseInductionUI::IsShownPanel(const VC_Control* control)
{
    return control && control->IsVisible();
}

void AnalyseInductionUI::OnChartDoubleClick(VC_Control*, int, int x, int y)
{
    if (crosshairOn) {
        crosshairOn = false;
        viewPinned = false;
        pendingInfoBar = -1;
        ShowLatestInfo();
        return;
    }
    pointerX = x;
    pointerY = y;
    PickBarUnderPointer();
}

void AnalyseInductionUI::OnChartPointerMove(VC_Control*, int x, int y)
{
    if (!crosshairOn)
        return;
    pointerX = x;
    pointerY = y;
    PickBarUnderPointer();
}

void AnalyseInductionUI::OnSwitchClicked(VC_Control*)
{
    if (UserProfile* profile = UserProfile::Current()) {
        profile->JujiaSwitchs = SwitchTextToStore(profile->JujiaSwitchs);
        profile->Save();
    }
    ComputeChartRanges();
    if (crosshairOn)
        SetHoverBar();
    else
        ShowLatestInfo();
}

std::string AnalyseInductionUI::SwitchTextToStore(const std::string&) const
{
    return SwitchText();
}

std::string AnalyseInductionUI::SwitchTextKeeping(const std::string& stored, std::size_t first) const
{
    std::string text = stored.substr(0, std::min(stored.size(), first));
    text.resize(first, '0');
    return text + SwitchText().substr(first);
}

void AnalyseInductionUI::OnSwitchStripPointerDown(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
}

void AnalyseInductionUI::OnSwitchStripPointerMove(int x, int y)
{
    GetScrollCtrl().OnPointerMove(x, y);
}

void AnalyseInductionUI::OnSwitchStripPointerUp(int x, int y)
{
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    scroller.OnPointerUp(x, y);
    if (static_cast<float>(std::abs(scroller.GetMoved())) > 10.0f * CurrentScaleY)
        return;
    const int position = checkScrollBar ? checkScrollBar->GetPosition() : 0;
    for (const StripEntry& entry : checkSlots) {
        if (checkPanel && StripEntryShown(entry, position, checkPanel, 0) && entry.offset - position < x
            && x < entry.offset - position + entry.extent) {
            if (auto* box = dynamic_cast<VC_CheckBox*>(entry.control)) {
                box->SetChecked(!box->IsChecked());
                OnSwitchClicked(box);
            }
            return;
        }
    }
}

void AnalyseInductionUI::DrawSwitchStrip(VC_Control* control)
{
    const int position = checkScrollBar ? checkScrollBar->GetPosition() : 0;
    for (const StripEntry& entry : checkSlots) {
        if (!StripEntryShown(entry, position, control, 0))
            continue;
        const int left = entry.offset - position;
        const int top = control->GetTop() + (control->GetHeight() - entry.control->GetHeight()) / 2;
        Painter().Stamp(*entry.control, control->GetLeft() + left, top, nullptr, nullptr);
    }
}
