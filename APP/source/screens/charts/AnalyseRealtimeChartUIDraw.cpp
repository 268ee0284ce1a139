// The intraday chart tab's price and volume charts: the grids and axis labels, the index overlays,
// the CDP lines, the price line with its gradient fill, the average, reference, quote-level and EMA
// lines, the pulse on the newest point, the day's high and low marks and the cross-hair.
#include "screens/charts/AnalyseRealtimeChartUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"
#include "screens/charts/IntradayDrawing.h"
#include "screens/charts/IntradayValues.h"
#include "shell/QuoteReference.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "ui/ChartPainter.h"
#include "ui/IntradayChartMarks.h"
#include "ui/ReferenceSplitLine.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>

using namespace intraday;

namespace {

constexpr unsigned kTriangleStrip = 5;
constexpr ColorF kEven { 1, 1, 1, 1 };
constexpr ColorF kTimeGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr ColorF kVolume { 0.0627451f, 0.6627451f, 0.8117647f, 1 };
constexpr ColorF kTseLine { 0.9019608f, 0.45490196f, 0.99607843f, 1 };
constexpr ColorF kOtcLine { 0.5529412f, 0.90588236f, 0.9843137f, 1 };
constexpr ColorF kCdpColours[] = {
    { 1.0f, 0.0f, 25 / 255.0f, 1 },              // AH #FF0019
    { 1.0f, 142 / 255.0f, 43 / 255.0f, 1 },      // NH #FF8E2B
    { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 }, // CDP #F8C91C
    { 0.0f, 1.0f, 0.0f, 1 },                     // NL #00FF00
    { 0.0f, 124 / 255.0f, 0.0f, 1 },             // AL #007C00
};
constexpr float kEmaOffset = 0.5f;

} // namespace

ColorF AnalyseRealtimeChartUI::UpDownColor(double reference, double value)
{
    if (reference < value)
        return kUp;
    if (reference > value)
        return kDown;
    return kEven;
}

void AnalyseRealtimeChartUI::DrawPriceChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel->GetLeft());
    const float width = static_cast<float>(panel->GetWidth());

    if (config.indexOverlays) {
        if (IsChecked(c.tseCheckBox))
            DrawTseOverlay(panel);
        if (IsChecked(c.otcCheckBox))
            DrawOtcOverlay(panel);
    }
    // The information line above the chart takes the height of its text.
    if (c.description)
        c.description->SetHeight(c.description->contentHeight);

    const ChartBox box = PriceChartBox(*panel);
    const float top = box.top;
    const auto yOf = [&](double v) { return ValueOffset(v, valueHigh, valueLow, box.height); };

    // The axis labels stand outside the panel.
    painter.ClipOff();
    if (!DrawPriceAxes(*panel, box))
        return;

    DrawCdpLevels(*panel, box);

    DrawPriceLine(*panel, box);

    // The day lines of the ticked boxes, each in its box's caption colour.
    const auto boxColour = [](const VC_CheckBox* box) { return box->GetFont().textColor; };
    const auto level = [&](const VC_CheckBox* box, double value) {
        painter.SetColor(boxColour(box));
        const float y = top + yOf(value);
        painter.Line(left, y, left + width, y, 1);
    };
    if (VC_CheckBox* box = c.todayCheckBoxes[0]; IsChecked(box))
        level(box, quoteLevel);
    if (VC_CheckBox* box = c.todayCheckBoxes[1]; IsChecked(box) && !m_average.empty()) {
        painter.SetColor(boxColour(box));
        painter.LineStrip(m_average, 1);
    }
    if (VC_CheckBox* box = c.todayCheckBoxes[2]; IsChecked(box) && HasReference(referencePrice))
        level(box, referencePrice);
    if (config.emaLines) {
        if (VC_CheckBox* ema5 = c.todayCheckBoxes[3]; IsChecked(ema5))
            DrawEmaLine(*panel, box, ema5Points, boxColour(ema5));
        if (VC_CheckBox* ema30 = c.todayCheckBoxes[4]; IsChecked(ema30))
            DrawEmaLine(*panel, box, ema30Points, boxColour(ema30));
    }

    DrawExtremeMarks(*panel, box);
    DrawCrossHair(*panel, box);
}

void AnalyseRealtimeChartUI::DrawCdpLevels(VC_Control& panel, const ChartBox& box)
{
    // CDP lines inside the axis.
    if (!c.cdpButton || !c.cdpButton->IsVisible() || !IsDown(c.cdpButton))
        return;
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft());
    const float width = static_cast<float>(panel.GetWidth());
    const float levels[] = { cdpAH, cdpNH, cdpCDP, cdpNL, cdpAL };
    for (std::size_t k = 0; k < 5; ++k) {
        const double level = levels[k];
        if (level <= 0 || level < valueLow || level > valueHigh)
            continue;
        painter.SetColor(kCdpColours[k]);
        const float y = box.top + ValueOffset(level, valueHigh, valueLow, box.height);
        painter.Line(left, y, left + width, y, 1);
    }
}

bool AnalyseRealtimeChartUI::DrawPriceAxes(VC_Control& panel, const ChartBox& box)
{
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft());
    const float width = static_cast<float>(panel.GetWidth());
    const float top = box.top;
    const float chartH = box.height;
    const float bottom = top + chartH;
    // Value labels and their grid, the centre label on its box and, at the limits, the outer two.
    const ChartArea area { left, top, width, chartH };
    if (c.numLabel)
        DrawPriceGridLabels(painter, area, *c.numLabel, valueAxisLabels, HasReference(referencePrice),
            IsDown(c.modeButton) && HasOwnLimits(pageFrame->limitUpPrice),
            ValueAxisKeepClear(box));
    // Time labels and their grid.
    if (c.dateLabel) {
        VC_Label& label = *c.dateLabel;
        const int stripHeight = c.xPanel ? c.xPanel->GetHeight() : 0;
        const int labelLeft = panel.GetLeft() - label.GetWidth() / 2;
        const int labelTop = static_cast<int>(bottom) + stripHeight - label.GetHeight();
        painter.SetColor(kTimeGrid);
        for (const AxisLabel& tick : timeAxisLabels) {
            const float x = left + static_cast<float>(tick.position);
            painter.Line(x, top, x, bottom, 1);
        }
        // A label centred on the chart's left edge stays whole inside the tab (a narrow layout's
        // chart starts nearer the tab's edge than half a label).
        const int tabLeft = c.bgPanel ? c.bgPanel->GetLeft() : 0;
        for (const AxisLabel& tick : timeAxisLabels) {
            if (!tick.text.empty())
                painter.Stamp(label, std::max(labelLeft + tick.position, tabLeft), labelTop, &tick.text, nullptr);
        }
    }
    if (minutePoints.empty()) {
        if (VC_Label* noData = c.noDataLabels[0])
            painter.Stamp(*noData, noData->GetLeft(), noData->GetTop(), nullptr, nullptr);
        return false;
    }
    return volumeAxisMax > 0;
}

void AnalyseRealtimeChartUI::DrawPriceLine(VC_Control& panel, const ChartBox& box)
{
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft());
    const float scale = static_cast<float>(panel.GetWidth()) / static_cast<float>(config.daySeconds);
    const float top = box.top;
    const float chartH = box.height;
    const auto yOf = [&](double v) { return ValueOffset(v, valueHigh, valueLow, chartH); };

    // The price line, coloured by its side of the centre and split where it crosses it, over a
    // fill that fades towards the centre line.
    m_average.clear();
    const float yRef = yOf(valueCentre);
    ReferenceSplitLine line(painter, m_fill, left, top, yRef, chartH, HasReference(referencePrice));
    const int count = PointCount();
    for (int i = 0; i < count; ++i) {
        const MinutePoint& point = PointAt(i);
        if (point.close <= 0)
            continue;
        const float x = (static_cast<float>(point.seconds) + kMinuteOffset) * scale;
        const double close = point.close;
        line.Add(x, yOf(point.close), SideOfCentre(close));
        m_average.push_back({ left + x, top + yOf(point.averagePrice) });
    }
    const bool havePrevious = line.HasPoint();
    const float xPrev = line.LastX();
    const float yPrev = line.LastY();
    if (config.singlePointMarker && m_fill.size() <= 2 && havePrevious) {
        // One point has no area: a marker stands for it.
        if (VC_Panel* marker = dynamic_cast<VC_Panel*>(c.shineCenterPanel)) {
            const int half = static_cast<int>(chartH) / 2;
            const float below = yPrev;
            const int side = HasReference(referencePrice) ? (below < static_cast<float>(half) ? 1 : below > static_cast<float>(half) ? -1 : 0) : 0;
            marker->SetColor(side > 0 ? kUp : side < 0 ? kDown : kEven);
            painter.Stamp(*marker, static_cast<int>(left + xPrev) - marker->GetWidth() / 2,
                static_cast<int>(top + yPrev) - marker->GetHeight() / 2, nullptr, nullptr);
        }
    } else if (m_fill.size() >= 3) {
        painter.ColorVertices(m_fill, kTriangleStrip);
    }

    // The pulse on the newest point while the stock trades: in the continuous session of the day
    // its quote names, not beside the last session's minutes over a weekend or a holiday, nor on a
    // day the stock has not traded yet.
    if (config.pulseMarker && havePrevious && IsTaiwanTime0900To1324() && QuoteDay() == SlashDate(GetTaiwanDateString())
        && minutePoints.back().seconds < config.daySeconds) {
        const double newest = PointAt(count - 1).close;
        const int side = SideOfCentre(newest);
        ColorF colour = side > 0 ? kUp : side < 0 ? kDown : kEven;
        const float phase = blinkTimer3 < 1 ? blinkTimer3 : 2 - blinkTimer3;
        const int x = static_cast<int>(left + xPrev);
        const int y = static_cast<int>(top + yPrev);
        if (auto* shine = dynamic_cast<VC_Panel*>(c.shinePanel)) {
            shine->SetColor({ colour.r, colour.g, colour.b, phase });
            painter.Stamp(*shine, x - shine->GetWidth() / 2, y - shine->GetHeight() / 2, nullptr, nullptr);
        }
        if (auto* centre = dynamic_cast<VC_Panel*>(c.shineCenterPanel)) {
            centre->SetColor(colour);
            painter.Stamp(*centre, x - centre->GetWidth() / 2, y - centre->GetHeight() / 2, nullptr, nullptr);
        }
    }
}

void AnalyseRealtimeChartUI::DrawEmaLine(VC_Control& panel, const ChartBox& box, const std::vector<EmaPoint>& line,
    const ColorF& colour)
{
    if (line.empty())
        return;
    const float left = static_cast<float>(panel.GetLeft());
    const float scale = static_cast<float>(panel.GetWidth()) / static_cast<float>(config.daySeconds);
    m_line.clear();
    for (const EmaPoint& point : line)
        m_line.push_back({ left + (point.seconds + kEmaOffset) * scale, box.top + ValueOffset(point.value, valueHigh, valueLow, box.height) });
    ChartPainter& painter = Painter();
    painter.SetColor(colour);
    // The limit axis does not widen to the line: a line that lags beyond a limit (the 30-minute one
    // after a run of limit days) is cut at the chart's border, off the volume bars under it.
    const PanelClip clip(painter, left, box.top, static_cast<float>(panel.GetWidth()), box.height);
    painter.LineStrip(m_line, 1);
}

void AnalyseRealtimeChartUI::DrawExtremeMarks(VC_Control& panel, const ChartBox& box)
{
    if (!c.markLabel)
        return;
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel.GetLeft());
    const float width = static_cast<float>(panel.GetWidth());
    const float scale = width / static_cast<float>(config.daySeconds);
    const float top = box.top;
    const auto yOf = [&](double v) { return ValueOffset(v, valueHigh, valueLow, box.height); };
    // The day's high and low marks: a label at the extreme, off the price line and its fill, its
    // stem from the close.
    const ChartArea area { left, top, width, box.height };
    const int count = PointCount();
    m_closes.clear();
    for (int k = 0; k < count; ++k) {
        const MinutePoint& point = PointAt(k);
        if (point.close > 0)
            m_closes.push_back({ (static_cast<float>(point.seconds) + kMinuteOffset) * scale, yOf(point.close) });
    }
    const PriceSeries series { m_closes, yOf(valueCentre) };
    // Where the volume bars share the price chart, the marks stand on the chart's own ground.
    const auto* base = dynamic_cast<const VC_Panel*>(c.realBasePanel);
    const bool shared = c.realTimeVolumePanel && c.realTimeVolumePanel->IsVisible()
        && c.realTimeVolumePanel->GetTop() < panel.GetTop() + panel.GetHeight()
        && c.realTimeVolumePanel->GetTop() + c.realTimeVolumePanel->GetHeight() > panel.GetTop();
    const ColorF* ground = shared && base ? &base->GetColor() : nullptr;
    for (int k = 0; k < count; ++k) {
        const bool high = k == highestMinute;
        if (!high && k != lowestMinute)
            continue;
        const MinutePoint& point = PointAt(k);
        const float extreme = high ? point.high : point.low;
        // The newest minute's close carries the pulse: an extreme at or just before it has its mark
        // stand clear of the pulse's disc.
        const float x = (static_cast<float>(point.seconds) + kMinuteOffset) * scale;
        const float toPulse = m_closes.empty() ? 0.0f : m_closes.back().x - x;
        const float clearance = config.pulseMarker && c.shinePanel && toPulse >= 0
                && toPulse < static_cast<float>(c.markLabel->GetWidth())
            ? static_cast<float>(c.shinePanel->GetWidth()) / 2.0f + 1.0f + toPulse
            : 0.0f;
        DrawExtremeMark(painter, area, *c.markLabel, high, x, extreme,
            yOf(extreme), yOf(point.close), SideOfCentre(extreme) > 0 ? kUp : SideOfCentre(extreme) < 0 ? kDown : kEven, series,
            ground, clearance);
    }
}

void AnalyseRealtimeChartUI::DrawCrossHair(VC_Control& panel, const ChartBox& box)
{
    // The cross-hair with its time and price labels.
    if (!cursorOn || cursorPixelX < 0 || cursorPixelY < 0)
        return;
    const ChartArea area { static_cast<float>(panel.GetLeft()), box.top, static_cast<float>(panel.GetWidth()), box.height };
    ::DrawCrossHair(Painter(), area, static_cast<float>(cursorPixelX), static_cast<float>(cursorPixelY),
        static_cast<float>(panel.GetTop()), static_cast<float>(panel.GetTop() + panel.GetHeight()), c.xPanel, c.xLabel, c.yPanel,
        c.yLabel);
}

void AnalyseRealtimeChartUI::DrawIndexOverlay(VC_Control* panel, const IndexSeries& series, const ColorF& colour)
{
    if (!panel || series.points.empty())
        return;
    ChartPainter& painter = Painter();
    const ChartBox box = PriceChartBox(*panel);
    const float left = static_cast<float>(panel->GetLeft());
    const float scale = static_cast<float>(panel->GetWidth()) / static_cast<float>(config.daySeconds);
    const double reference = series.chartBase;
    const double amp = std::max(std::fabs(series.maxValue - reference), std::fabs(series.minValue - reference));
    // An index that has not moved, or has no reference yet, has no scale to draw on.
    if (!(amp > 0) || !(reference > 0) || !std::isfinite(amp))
        return;
    const float chartH = box.height;
    const float mid = std::trunc(chartH / 2);
    painter.SetColor(colour);
    m_fill.clear();
    float xPrev = 0, yPrev = 0;
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        const IndexPoint& point = series.points[i];
        const double v = point.value + 0.0005;
        const float x = point.seconds * scale;
        const float y = static_cast<float>((reference + amp - v) * chartH / (2 * amp));
        if (i > 0) {
            if ((yPrev - mid) * (y - mid) >= 0) {
                painter.Line(left + xPrev, box.top + yPrev, left + x, box.top + y, 1);
            } else if (y != yPrev) {
                const float xc = (x - xPrev) * (mid - yPrev) / (y - yPrev) + xPrev;
                painter.Line(left + xPrev, box.top + yPrev, left + xc, box.top + mid, 1);
                painter.Line(left + xc, box.top + mid, left + x, box.top + y, 1);
                m_fill.push_back(Vertex(left + xc, box.top + mid, colour, 0));
                m_fill.push_back(Vertex(left + xc, box.top + mid, colour, 0));
            }
        }
        const int sign = v > reference ? -255 : v < reference ? 255 : 0;
        const int alpha = chartH > 0 ? static_cast<int>(std::trunc((y - mid) * static_cast<float>(sign) / chartH)) : 0;
        m_fill.push_back(Vertex(left + x, box.top + y, colour, alpha));
        m_fill.push_back(Vertex(left + x, box.top + mid, colour, 0));
        xPrev = x;
        yPrev = y;
    }
    if (m_fill.size() >= 3)
        painter.ColorVertices(m_fill, kTriangleStrip);
}

void AnalyseRealtimeChartUI::DrawTseOverlay(VC_Control* panel)
{
    DrawIndexOverlay(panel, pageFrame->marketIndex1, kTseLine);
}

void AnalyseRealtimeChartUI::DrawOtcOverlay(VC_Control* panel)
{
    DrawIndexOverlay(panel, pageFrame->marketIndex2, kOtcLine);
}

void AnalyseRealtimeChartUI::DrawVolumeChart(VC_Control* panel)
{
    if (!panel || minutePoints.empty() || volumeAxisMax <= 0)
        return;
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel->GetLeft());
    const int top = panel->GetTop();
    const int height = panel->GetHeight();
    const float scale = static_cast<float>(panel->GetWidth()) / static_cast<float>(config.daySeconds);
    const auto offsetOf = [&](int32_t volume) {
        const int64_t clamped = std::clamp<int64_t>(volume, 0, volumeAxisMax);
        return static_cast<int>((volumeAxisMax - clamped) * height / volumeAxisMax);
    };
    if (config.volumeAsBars) {
        // Bars three quarters of a minute wide; the live point has no volume of its own.
        const float barWidth = scale * 60 * 0.75f;
        painter.SetColor(ColorF { 16 / 255.0f, 169 / 255.0f, 207 / 255.0f, 1 });
        for (const MinutePoint& point : minutePoints) {
            const int yOff = offsetOf(point.volume);
            painter.FillRect((static_cast<float>(point.seconds) + 0.0005f) * scale + left - barWidth / 2,
                static_cast<float>(top + yOff), barWidth, static_cast<float>(height - yOff));
        }
        return;
    }
    painter.SetColor(kVolume);
    const int count = PointCount();
    for (int i = 0; i < count; ++i) {
        const MinutePoint& point = PointAt(i);
        const float x = left + (static_cast<float>(point.seconds) + kMinuteOffset) * scale;
        painter.Line(x, static_cast<float>(top + offsetOf(point.volume)), x, static_cast<float>(top + height), 1);
    }
}
