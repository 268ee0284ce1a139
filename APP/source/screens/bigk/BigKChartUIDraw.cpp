// The least drawing that shows a big-K chart: the candles of the visible window with the price
// axis and the period marks, and today's price line on the real-time panel; a panel without data
// says so.
#include "screens/bigk/BigKChartUI.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/bigk/BigKText.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/PanelBox.h"

#include "Plinth/base/TextConvert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNoBarsText = 14501;
constexpr int kNoTradesText = 14502;
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kSeparator { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
const ColorF kReference { 0.6f, 0.6f, 0.6f, 1.0f };
const ColorF kLine { 240.0f / 255.0f, 180.0f / 255.0f, 41.0f / 255.0f, 1.0f };

void AddRectangle(std::vector<ColorVertex>& vertices, float x0, float y0, float x1, float y1, const ColorF& colour)
{
    for (const auto& [x, y] : { std::pair { x0, y0 }, { x0, y1 }, { x1, y1 }, { x0, y0 }, { x1, y1 }, { x1, y0 } })
        vertices.push_back(ColorVertex::At(x, y, colour));
}

// The "no data" text in the middle of the panel.
void StampEmpty(ChartPainter& painter, VC_Label* label, const PanelBox& box, int text)
{
    if (!label)
        return;
    const std::string caption = GetString(text);
    painter.Stamp(*label, static_cast<int>(box.left + (box.width - static_cast<float>(label->GetWidth())) / 2),
        static_cast<int>(box.top + (box.height - static_cast<float>(label->GetHeight())) / 2), &caption, nullptr);
}

// Seconds after midnight of a "... hh:mm:ss" text (the time after the date and a blank).
int SecondsOfDay(const std::string& text)
{
    int h = 0, m = 0, s = 0;
    const std::string time = TextFrom(text, 11);
    if (time.size() < 5)
        return -1;
    ExtractInt(TextPart(time, 0, 2), h);
    ExtractInt(TextPart(time, 3, 2), m);
    ExtractInt(TextPart(time, 6, 2), s);
    return h * 3600 + m * 60 + s;
}

} // namespace

void BigKChartUI::PaintPriceChart(VC_Control& panel)
{
    ChartPainter& painter = *painter_;
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(panel);
    const auto [left, top, width, height] = box;
    if (bars.empty()) {
        StampEmpty(painter, c.EmptyLabel, box, kNoBarsText);
        return;
    }
    const float range = priceAxisTop - priceAxisBottom;
    // Four grid lines with their prices right of the panel.
    for (int j = 0; j <= 4; ++j) {
        const float y = top + height * static_cast<float>(j) / 4;
        painter.SetColor(kGrid);
        painter.Line(left, y, left + width, y, 1);
        if (c.NumLabel) {
            const std::string text = StringPrintf("%.2f", static_cast<double>(priceAxisTop - range * static_cast<float>(j) / 4));
            painter.Stamp(*c.NumLabel, static_cast<int>(left + width) + 4, static_cast<int>(y) - c.NumLabel->GetHeight() / 2,
                &text, &kEven);
        }
    }
    if (range <= 0 || barSpacing <= 0)
        return;
    const auto yOf = [&](float value) { return top + (priceAxisTop - value) * height / range; };
    std::vector<ColorVertex> triangles;
    triangles.reserve(static_cast<std::size_t>(std::max(0, visibleBarCount)) * 12);
    const int first = FirstVisibleBar();
    const int count = static_cast<int>(bars.size());
    float lastMark = -1e9f;
    for (int i = 0; i < visibleBarCount && first + i < count; ++i) {
        const KBarRecord& bar = bars[static_cast<std::size_t>(first + i)];
        const float cx = left + (static_cast<float>(i) + 0.5f) * barSpacing;
        if (cx - barSpacing * 0.5f > left + width)
            break;
        const ColorF& colour = bar.close > bar.open ? kRise : (bar.close < bar.open ? kFall : kEven);
        const float half = std::max(0.5f, barSpacing * 0.375f);
        const float openY = yOf(bar.open), closeY = yOf(bar.close);
        const float bodyTop = std::min(openY, closeY);
        const float bodyBottom = std::max(std::max(openY, closeY), bodyTop + 1);
        AddRectangle(triangles, cx - half, bodyTop, cx + half, bodyBottom, colour);
        AddRectangle(triangles, cx - 0.5f, yOf(bar.high), cx + 0.5f, yOf(bar.low), colour);
        const std::string& mark = bar.periodLabel.empty() ? bar.dateLabel2 : bar.periodLabel;
        if (!mark.empty() && c.DateLabel && cx - lastMark >= static_cast<float>(c.DateLabel->GetWidth())) {
            painter.SetColor(kSeparator);
            painter.Line(cx, top, cx, top + height, 1);
            painter.Stamp(*c.DateLabel, static_cast<int>(cx) - c.DateLabel->GetWidth() / 2, static_cast<int>(top + height),
                &mark, &kEven);
            lastMark = cx;
        }
    }
    painter.ColorVertices(triangles, 4);
}

void BigKChartUI::PaintRealtimeChart(VC_Control& panel)
{
    ChartPainter& painter = *painter_;
    painter.ClipOff();
    PanelBox box = PanelBox::Of(panel);
    // The volume strip that sits on the panel's bottom is not the price's.
    for (const VC_Control* volume : { c.RealVolumePanel, c.FullRealVolumePanel }) {
        if (volume && volume->IsVisible() && volume->GetTop() > panel.GetTop()
            && volume->GetTop() < panel.GetTop() + panel.GetHeight())
            box.height = static_cast<float>(volume->GetTop() - panel.GetTop());
    }
    const auto [left, top, width, height] = box;
    if (liveBars.empty()) {
        StampEmpty(painter, c.EmptyMinuteLabel, box, kNoTradesText);
        return;
    }
    float highest = previousClose, lowest = previousClose;
    for (const KBarRecord& bar : liveBars) {
        if (bar.close <= 0)
            continue;
        highest = highest > 0 ? std::max(highest, bar.close) : bar.close;
        lowest = lowest > 0 ? std::min(lowest, bar.close) : bar.close;
    }
    const float range = highest - lowest;
    const float start = static_cast<float>(SessionStartSeconds());
    const float length = static_cast<float>(std::max(1, SessionLengthSeconds()));
    const auto yOf = [&](float value) { return range > 0 ? top + (highest - value) * height / range : top + height / 2; };
    if (previousClose > 0) {
        painter.SetColor(kReference);
        painter.Line(left, yOf(previousClose), left + width, yOf(previousClose), 1);
    }
    std::vector<PointF> line;
    line.reserve(liveBars.size());
    for (const KBarRecord& bar : liveBars) {
        const int seconds = SecondsOfDay(bar.label);
        if (seconds < 0 || bar.close <= 0)
            continue;
        // The after-hours session runs past midnight.
        float t = static_cast<float>(seconds) - start;
        if (t < 0)
            t += 86400;
        line.push_back({ left + std::clamp(t / length, 0.0f, 1.0f) * width, yOf(bar.close) });
    }
    if (!line.empty()) {
        painter.SetColor(kLine);
        painter.LineStrip(line, 1);
    }
}
