/*
 * Paints one tile in layers: frame, hour lines, middle line, then the price line, and the fading
 * band last in one call. DrawChartUnit turns each bar into a point of the panel, joins it to the
 * last point drawn and gathers the band's vertices in the same pass. The scale of the bars and the
 * places of the hour lines both follow from the picture's axis, so changing one means changing the
 * other.
 */
#include "screens/dashboard/ChartUnitDrawing.h"

#include "Plinth/ui/VC_Control.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>

namespace {

const ColorF kRed { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kGreen { 0.192f, 0.663f, 0.192f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kGrey { 0.3f, 0.3f, 0.3f, 1.0f };

ColorVertex FillVertex(float x, float y, const ColorF& colour, int alpha)
{
    // Clamped before the narrowing: an alpha of -1 would otherwise wrap to 255 and be opaque.
    ColorVertex vertex = ColorVertex::At(x, y, colour);
    vertex.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    return vertex;
}

void HourLine(ChartPainter& painter, const PanelBox& panel, float x, const std::string& text, VC_Control* dateLabel)
{
    painter.SetColor(kGrey);
    painter.Line(x, panel.top, x, panel.top + panel.height, 1);
    if (!dateLabel)
        return;
    const int left = static_cast<int>(std::trunc(x - static_cast<float>(dateLabel->GetWidth() / 2)));
    painter.Stamp(*dateLabel, left, dateLabel->GetTop(), &text, nullptr);
}

void DrawTimeAxis(ChartPainter& painter, const PanelBox& panel, const ChartUnitPicture& picture, VC_Control* dateLabel)
{
    switch (picture.axis) {
    case ChartUnitAxis::Stock:
        if (picture.stockAxis) {
            for (const AxisLabel& label : picture.stockAxis->labels)
                HourLine(painter, panel, panel.left + static_cast<float>(label.position), label.text, dateLabel);
        }
        break;
    case ChartUnitAxis::Index:
        // The panel spans four and a half hours from 09:00, so at a width of 450 the hours are 100
        // apart and 13:00 falls at 400.
        for (int hour = 9; hour <= 13; ++hour)
            HourLine(painter, panel, panel.left + static_cast<float>(hour - 9) * panel.width / 4.5f, GetString(10, hour), dateLabel);
        break;
    case ChartUnitAxis::Future: {
        // Quarter hours from 08:45: the whole hours 09:00 to 13:00 have a line.
        const int step = static_cast<int>(panel.width) / 20;
        // Slot 0 is 08:45, so slots 1, 5, 9, 13 and 17 are the whole hours. Steps are whole
        // pixels: a width of 200 gives 10, and 10:00 stands at 50.
        int hour = 9;
        for (int b = 0; b < 20; ++b) {
            if (b % 4 == 1)
                HourLine(painter, panel, panel.left + static_cast<float>(b * step), GetString(10, hour++), dateLabel);
        }
        break;
    }
    }
}

float SecondsAcross(ChartUnitAxis axis)
{
    return axis == ChartUnitAxis::Future ? 18000.0f : 16200.0f;
}

} // namespace

ColorF ChartUnitPriceColour(float price, float reference)
{
    // Without a reference nothing rises or falls.
    if (!(reference > 0))
        return kWhite;
    if (price > reference)
        return kRed;
    if (price < reference)
        return kGreen;
    return kWhite;
}

void DrawChartUnit(ChartPainter& painter, const PanelBox& panel, const ChartUnitPicture& picture, VC_Control* dateLabel)
{
    painter.ClipOff();
    painter.SetColor(kWhite);
    painter.Outline(panel.left, panel.top, panel.width, panel.height);
    // Must come before the axis is drawn, as HourLine stamps the label at its current top.
    if (dateLabel)
        dateLabel->SetTop(static_cast<int>(panel.top + panel.height));
    DrawTimeAxis(painter, panel, picture, dateLabel);

    const float middleY = panel.top + static_cast<float>(static_cast<int>(panel.height) / 2);
    painter.SetColor(kGrey);
    painter.Line(panel.left, middleY, panel.left + panel.width, middleY, 1);

    if (!picture.bars || picture.bars->empty())
        return;
    const float span = picture.range.top - picture.range.bottom;
    const bool flat = !(span > 0) || !std::isfinite(span);
    // The centre of the range in panel pixels. With a range of 102 to 98 and a height of 200, a
    // close of 101 lies at 50 and the reference 100 lies here, at 100.
    const float mid = 0.5f * panel.height;
    const float ref = picture.reference;
    // A stock without a reference is drawn about the middle of its own range, in white.
    const bool referenced = ref > 0;
    float scale = 0;
    if (picture.axis == ChartUnitAxis::Stock)
        scale = picture.stockAxis ? picture.stockAxis->pixelsPerSecond : 0.0f;
    else
        scale = panel.width / SecondsAcross(picture.axis);

    std::vector<ColorVertex> fill;
    fill.reserve(picture.bars->size() * 2 + 8);
    float px = 0, py = 0;
    bool first = true;
    for (const ChartUnitBar& bar : *picture.bars) {
        // A price beyond the range (the range is the quote's day, the bar may be newer) is drawn at
        // the tile's edge, not on the tile above or below.
        const float y = flat ? mid : std::clamp((picture.range.top - bar.close) * panel.height / span, 0.0f, panel.height);
        const float x = (static_cast<float>(bar.timeOffset) + 0.005f) * scale;
        // A bar outside the session the axis spans (a row of another day or hour) has no place on
        // the panel: drawn, it would land on the neighbouring tiles.
        if (!(x >= 0) || x > panel.width + 0.5f)
            continue;
        const bool above = bar.close > ref;
        // Skipped bars leave px and py alone, so the line runs on from the last bar drawn.
        if (!first) {
            // Both ends on one side, or one of them on the middle: a single piece in one colour.
            if ((y - mid) * (py - mid) >= 0) {
                ColorF colour = ChartUnitPriceColour(bar.close, ref);
                // A close right at the reference takes the colour of the side the line comes from;
                // from below the middle that is green.
                if (referenced && bar.close == ref)
                    colour = py > mid ? kGreen : (py < mid ? kRed : kWhite);
                painter.SetColor(colour);
                painter.Line(panel.left + px, panel.top + py, panel.left + x, panel.top + y, 1);
            } else if (y != py) {
                // Where the line meets the middle, by proportion: from (10, 40) to (20, 80) with
                // the middle at 50, xc is 12.5.
                const float xc = (x - px) * (mid - py) / (y - py) + px;
                const ColorF& before = !referenced ? kWhite : above ? kGreen : kRed;
                const ColorF& after = !referenced ? kWhite : above ? kRed : kGreen;
                painter.SetColor(before);
                painter.Line(panel.left + px, panel.top + py, panel.left + xc, panel.top + mid, 1);
                painter.SetColor(after);
                painter.Line(panel.left + xc, panel.top + mid, panel.left + x, panel.top + y, 1);
                // Two vertices at the same spot, one in each colour and both transparent, so the
                // band changes sides without a blend of red and green.
                fill.push_back(FillVertex(panel.left + xc, panel.top + mid, before, 0));
                fill.push_back(FillVertex(panel.left + xc, panel.top + mid, after, 0));
            }
        }
        const ColorF& side = !referenced ? kWhite : above ? kRed : kGreen;
        // Opacity grows with the distance from the middle, up to 127 at the panel's edge; half way
        // out it is 63.
        int alpha = 0;
        if (above && mid > 0)
            alpha = static_cast<int>(std::trunc((mid - y) * 127.0f / mid));
        else if (!above && panel.height - mid > 0)
            alpha = static_cast<int>(std::trunc((y - mid) * 127.0f / (panel.height - mid)));
        fill.push_back(FillVertex(panel.left + x, panel.top + y, side, alpha));
        fill.push_back(FillVertex(panel.left + x, panel.top + mid, side, 0));
        px = x;
        py = y;
        first = false;
    }
    painter.ColorVertices(fill, 5);
}
