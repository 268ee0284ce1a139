#include "screens/market/MiniChartDrawing.h"

#include "Plinth/ui/VC_Control.h"
#include "screens/market/MiniChartData.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <vector>

namespace {

const ColorF kGrid { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };

ColorVertex Vertex(float x, float y, const ColorF& colour, int alpha)
{
    ColorVertex vertex = ColorVertex::At(x, y, colour);
    vertex.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    return vertex;
}

// A value label centred on its grid line, kept inside the chart: the top and bottom ones would
// otherwise run into the caption row above and the time labels below.
int ValueLabelTop(const MiniChartFrame& frame, const VC_Control& label, int lineOffset)
{
    const int centred = frame.top + lineOffset - label.GetHeight() / 2;
    return std::max(frame.top, std::min(centred, frame.top + frame.height - label.GetHeight()));
}

void DrawValueLabels(ChartPainter& painter, const MiniChartData& chart, const MiniChartFrame& frame, VC_Control* label)
{
    const int half = static_cast<int>(chart.labels.size()) / 2;
    for (int i = 0; i < static_cast<int>(chart.labels.size()); ++i) {
        const AxisLabel& axis = chart.labels[static_cast<std::size_t>(i)];
        const float y = static_cast<float>(frame.top + axis.position);
        painter.SetColor(kGrid);
        painter.Line(static_cast<float>(frame.left), y, static_cast<float>(frame.left + frame.width), y, 1);
        if (!label)
            continue;
        const ColorF& colour = !chart.referenced ? kEven : i < half ? kRise : (i == half ? kEven : kFall);
        painter.Stamp(*label, label->GetLeft(), ValueLabelTop(frame, *label, axis.position), &axis.text, &colour);
    }
}

// Before the first point: the grid with the range's labels once it is known (around the reference
// before the open), else the grid alone: no label reads 0 on every line.
void DrawEmptyChart(ChartPainter& painter, const MiniChartData& chart, const MiniChartFrame& frame, const MiniChartStamps& stamps)
{
    if (!chart.labels.empty()) {
        DrawValueLabels(painter, chart, frame, stamps.valueLabel);
    } else {
        const int step = frame.height / 4;
        for (int k = 0; k <= 4; ++k) {
            const float y = static_cast<float>(frame.top + k * step);
            painter.SetColor(kGrid);
            painter.Line(static_cast<float>(frame.left), y, static_cast<float>(frame.left + frame.width), y, 1);
        }
    }
    painter.SetColor(kGrid);
    painter.Line(static_cast<float>(frame.left), static_cast<float>(frame.top), static_cast<float>(frame.left),
        static_cast<float>(frame.top + frame.height), 1);
    // The caption sits in the middle of the chart it speaks for.
    if (VC_Control* label = stamps.emptyLabel) {
        painter.Stamp(*label, frame.left + (frame.width - label->GetWidth()) / 2,
            frame.top + (frame.height - label->GetHeight()) / 2, nullptr, nullptr);
    }
}

} // namespace

ColorF MiniChartSideColor(float top, float bottom, float value)
{
    const float middle = (top - bottom) * 0.5f + bottom;
    if (value > middle)
        return kRise;
    if (value < middle)
        return kFall;
    return kEven;
}

void DrawMiniChart(ChartPainter& painter, const MiniChartData& chart, const MiniChartFrame& frame, const MiniChartStamps& stamps)
{
    painter.ClipOff();
    if (chart.points.empty()) {
        DrawEmptyChart(painter, chart, frame, stamps);
        return;
    }
    DrawValueLabels(painter, chart, frame, stamps.valueLabel);

    const float x = static_cast<float>(frame.left);
    const float y = static_cast<float>(frame.top);
    const float w = static_cast<float>(frame.width);
    const float h = static_cast<float>(frame.height);
    const float range = chart.top - chart.bottom;
    const float xScale = frame.spanSeconds > 0 ? w / frame.spanSeconds : 0;
    const float middleY = frame.exactMiddle ? h / 2 : static_cast<float>(frame.height / 2);
    const float middleValue = chart.bottom + range * 0.5f;
    const int timeTop = frame.top + frame.height;

    std::vector<ColorVertex> fill;
    fill.reserve(chart.points.size() * 2 + 8);
    bool havePrevious = false;
    float previousX = 0;
    float previousY = 0;
    for (const MiniChartPoint& point : chart.points) {
        const float px = (static_cast<float>(point.seconds) + 0.005f) * xScale;
        // A range without extent (no high and low yet, or a day that never moved) is a flat line
        // on the middle.
        // A value beyond the range (the range is the quote's day, the point may be newer) is drawn
        // at the chart's edge, not on the band above or below.
        const float py = range > 0 && h > 0 ? std::clamp((chart.top - point.value) * h / range, 0.0f, h) : middleY;
        if (px < 0 || px > w)
            continue;
        if (!point.label.empty() && stamps.timeLabel) {
            VC_Control& label = *stamps.timeLabel;
            painter.Stamp(label, static_cast<int>(x + px - static_cast<float>(label.GetWidth()) / 2), timeTop, &point.label,
                nullptr);
        }
        const bool above = point.value > middleValue;
        const ColorF& rise = chart.referenced ? kRise : kEven;
        const ColorF& fall = chart.referenced ? kFall : kEven;
        if (havePrevious) {
            if ((py - middleY) * (previousY - middleY) >= 0) {
                ColorF colour = MiniChartSideColor(chart.top, chart.bottom, point.value);
                if (point.value == middleValue)
                    colour = previousY > middleY ? kFall : (previousY < middleY ? kRise : kEven);
                painter.SetColor(chart.referenced ? colour : kEven);
                painter.Line(x + previousX, y + previousY, x + px, y + py, 1);
            } else {
                const float crossX = (px - previousX) * (middleY - previousY) / (py - previousY) + previousX;
                painter.SetColor(above ? fall : rise);
                painter.Line(x + previousX, y + previousY, x + crossX, y + middleY, 1);
                painter.SetColor(above ? rise : fall);
                painter.Line(x + crossX, y + middleY, x + px, y + py, 1);
                fill.push_back(Vertex(x + crossX, y + middleY, above ? fall : rise, 0));
                fill.push_back(Vertex(x + crossX, y + middleY, above ? rise : fall, 0));
            }
        }
        const ColorF& side = above ? rise : fall;
        // Opaque at the panel's edge, clear on the middle line; limited so that a point on the far
        // edge of an odd-height panel cannot wrap round to clear.
        const float alpha = h > 0 ? (py - middleY) * (above ? -511.0f : 511.0f) / h : 0;
        fill.push_back(Vertex(x + px, y + py, side, static_cast<int>(alpha)));
        fill.push_back(Vertex(x + px, y + middleY, side, 0));
        havePrevious = true;
        previousX = px;
        previousY = py;
    }
    if (!fill.empty())
        painter.ColorVertices(fill, 5);
}
