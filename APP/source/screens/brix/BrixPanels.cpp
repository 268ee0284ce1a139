/*
 * Draws the Brix page's sub-panels from one tail a bar, walking the visible slots of the area's
 * window from left to right. The float drawers share a path: leave when there are no bars, let
 * RangeFrame draw the grid and place zero, fetch a slot's tail through TailAt, then paint the
 * collected vertices after the loop. The indicator panel sets up its own integer grid, and the KDJ
 * panel is passed on to the shared induction drawer. Ranges come from the caller; the comparison
 * line relies on one that is symmetric around zero.
 */
#include "screens/brix/BrixPanels.h"

#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brix {

namespace {

using induction::SubPanelArea;

constexpr unsigned kLines = 1;
constexpr unsigned kTriangles = 4;
constexpr unsigned kTriangleStrip = 5;
constexpr ColorF kWeightedChangeColour { 248.0f / 255.0f, 201.0f / 255.0f, 28.0f / 255.0f, 1.0f };
constexpr ColorF kLevelColour { 1.0f, 1.0f, 0.3f, 1.0f };
constexpr int kIndicatorLevel = 500;

// The tail of a window slot, or null past either series' end.
const BrixTail* TailAt(const SubPanelArea& area, const std::vector<BrixTail>& tails, int slot)
{
    // With the window's first at 40, slot 3 is bar 43. Both lengths are tested because callers go
    // on to read the same slot's bar through BarAt.
    const int index = area.window.first + slot;
    if (index < 0 || static_cast<std::size_t>(index) >= tails.size() || static_cast<std::size_t>(index) >= area.bars.size())
        return nullptr;
    return &tails[static_cast<std::size_t>(index)];
}

// Has no bounds check of its own: call it only for a slot where TailAt gave a tail, since that
// test covers the bars as well.
const KBarRecord& BarAt(const SubPanelArea& area, int slot)
{
    return area.bars[static_cast<std::size_t>(area.window.first + slot)];
}

std::string Fixed(float value, int decimals)
{
    return StringPrintf("%.*f", decimals, static_cast<double>(value));
}

// The two range lines and, for a range that is not empty, the zero line; false for an empty one,
// whose lines carry no figure (nothing in view has one).
bool RangeFrame(const SubPanelArea& area, ValueRange<float> range, int decimals, float& zero, float& below)
{
    area.painter.ClipOff();
    // Equal limits must leave before the divisions below, which would divide by zero. The callers
    // stop on false, so zero and below may stay unwritten.
    if (range.max == range.min) {
        induction::PanelGridRule(area, 0);
        induction::PanelGridRule(area, area.height);
        return false;
    }
    induction::PanelGridLine(area, 0, Fixed(range.max, decimals));
    induction::PanelGridLine(area, area.height, Fixed(range.min, decimals));
    // Zero is measured down from the top and below up from the bottom, together the full height:
    // for 3 to -1 over a height of 80, zero is 60 and below 20.
    zero = range.max * area.height / (range.max - range.min);
    below = (0 - range.min) * area.height / (range.max - range.min);
    induction::PanelGridLine(area, zero, "0");
    return true;
}

ColorVertex Coloured(float x, float y, bool red, int alpha)
{
    const auto a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    return red ? ColorVertex { x, y, 0xe1, 0x3b, 0x3b, a } : ColorVertex { x, y, 0x31, 0xa9, 0x31, a };
}

} // namespace

void DrawWeightedChangePanel(const SubPanelArea& area, const std::vector<BrixTail>& tails, ValueRange<float> range)
{
    if (area.bars.empty())
        return;
    float zero = 0, below = 0;
    if (!RangeFrame(area, range, 3, zero, below))
        return;
    induction::PanelSeparators separators(area);
    std::vector<PointF> points;
    const float span = range.max - range.min;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        const BrixTail* tail = TailAt(area, tails, j);
        if (!tail || area.window.first + j == 0)
            continue;
        const float x = area.left + area.window.Centre(j);
        // Before the bar five back and the 20-bar average exist the change is 0, no figure (the
        // range leaves it out too): the line starts after those bars.
        if (tail->weightedPriceChange == 0) {
            separators.Slot(BarAt(area, j), x);
            continue;
        }
        // With a range of 2 to -2 and a height of 100, a change of 1 lies 25 below the top. The
        // points form one strip, so the neighbours of a skipped bar are joined directly.
        points.push_back({ x, area.top + (range.max - tail->weightedPriceChange) * area.height / span });
        separators.Slot(BarAt(area, j), x);
    }
    if (points.empty())
        return;
    area.painter.SetColor(kWeightedChangeColour);
    area.painter.LineStrip(points, 1.0f);
}

void DrawTailColumnsPanel(const SubPanelArea& area, const std::vector<BrixTail>& tails, float BrixTail::*field,
    ValueRange<float> range)
{
    if (area.bars.empty())
        return;
    float zero = 0, below = 0;
    if (!RangeFrame(area, range, 3, zero, below))
        return;
    induction::PanelSeparators separators(area);
    std::vector<ColorVertex> rects;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        const BrixTail* tail = TailAt(area, tails, j);
        if (!tail || area.window.first + j == 0)
            continue;
        const float x = area.left + area.window.Centre(j);
        induction::AppendSignedColumn(rects, area, x, tail->*field, zero, below, range.max, range.min);
        separators.Slot(BarAt(area, j), x);
    }
    if (!rects.empty())
        area.painter.ColorVertices(rects, kTriangles);
}

void DrawCompareLinePanel(const SubPanelArea& area, const std::vector<BrixTail>& tails, ValueRange<float> range)
{
    if (area.bars.empty())
        return;
    float zero = 0, below = 0;
    if (!RangeFrame(area, range, 1, zero, below))
        return;
    const float h = area.height;
    // The zero level is taken as half the height, which holds only for a symmetric range; the
    // crossing and colour tests below compare with this value.
    const float mid = h * 0.5f;
    const float span = range.max - range.min;
    const auto at = [&area](float x, float y) { return PointF { area.left + x, area.top + y }; };
    induction::PanelSeparators separators(area);
    std::vector<ColorVertex> segments;
    std::vector<ColorVertex> shade;
    const auto segment = [&segments, &at](float x1, float y1, float x2, float y2, const ColorVertex& colour) {
        for (const PointF p : { at(x1, y1), at(x2, y2) }) {
            ColorVertex v = colour;
            v.x = p.x;
            v.y = p.y;
            segments.push_back(v);
        }
    };
    bool started = false;
    float xPrev = 0, yPrev = 0, vPrev = 0;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        const BrixTail* tail = TailAt(area, tails, j);
        // A bar without a row of the series (today's, before the service has its value; days before
        // its first) has no figure: the line breaks there instead of falling to the zero line.
        if (!tail || !tail->hasCompare130) {
            // The next bar with a figure then only sets the previous point, and drawing resumes
            // with the one after it.
            started = false;
            continue;
        }
        const float v = tail->compare130Data;
        const float y = (range.max - v) * h / span;
        const float x = area.window.Centre(j);
        if (started) {
            // Opposite signs mean the line crosses zero between the two bars, so it is split there
            // by interpolation: from 20 to 80 with mid 50, over x 0 to 10, the crossing is at 5. A
            // point exactly on the zero line gives 0 and takes a branch below.
            if ((yPrev - mid) * (y - mid) < 0) {
                const float xc = xPrev + (x - xPrev) * (mid - yPrev) / (y - yPrev);
                segment(xPrev, yPrev, xc, mid, Coloured(0, 0, vPrev > 0, 255));
                segment(xc, mid, x, y, Coloured(0, 0, v > 0, 255));
                const PointF c = at(xc, mid);
                // Two vertices at the same place, one in each colour and both fully transparent,
                // let the strip change colour without blending red into green.
                shade.push_back(Coloured(c.x, c.y, vPrev > 0, 0));
                shade.push_back(Coloured(c.x, c.y, v > 0, 0));
            } else if (v == 0 && yPrev == mid) {
                segment(xPrev, yPrev, x, y, ColorVertex { 0, 0, 0xff, 0xff, 0xff, 0xff });
            } else {
                // On the zero line the segment keeps the colour of the side it comes from.
                const bool red = v == 0 ? yPrev < mid : v >= 0;
                segment(xPrev, yPrev, x, y, Coloured(0, 0, red, 255));
            }
            // Opacity grows with the distance from zero: 127 at the edge of the range, 63 halfway
            // there, 0 on the zero line. The base vertex has 0, which makes the fade.
            const int alpha = v > 0 ? static_cast<int>(127 * (mid - y) / mid) : static_cast<int>(127 * (y - mid) / (h - mid));
            const PointF p = at(x, y);
            const PointF base = at(x, mid);
            shade.push_back(Coloured(p.x, p.y, v > 0, alpha));
            shade.push_back(Coloured(base.x, base.y, v > 0, 0));
            separators.Slot(BarAt(area, j), area.left + x);
        }
        started = true;
        xPrev = x;
        yPrev = y;
        vPrev = v;
    }
    if (!segments.empty())
        area.painter.ColorVertices(segments, kLines);
    if (!shade.empty())
        area.painter.ColorVertices(shade, kTriangleStrip);
}

void DrawIndicatorValuePanel(const SubPanelArea& area, const std::vector<BrixTail>& tails, ValueRange<int> range)
{
    if (area.bars.empty())
        return;
    area.painter.ClipOff();
    const int h = static_cast<int>(area.height);
    induction::PanelGridLine(area, 0, StringPrintf("%d", range.max));
    induction::PanelGridLine(area, static_cast<float>(h), StringPrintf("%d", range.min));
    // The two limits are labelled even when no columns follow; a maximum of 0 must stop here
    // because the column height divides by it.
    if (range.max == range.min || range.max == 0)
        return;
    induction::PanelGridLine(area, static_cast<float>(h / 2), StringPrintf("%d", range.min + (range.max - range.min) / 2));
    std::vector<ColorVertex> rects;
    const float body = area.window.barWidth * 0.75f;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        const BrixTail* tail = TailAt(area, tails, j);
        if (!tail || area.window.first + j == 0)
            continue;
        // The product is formed in 64 bits so that a large value does not overflow: 300 under a
        // maximum of 602 and a height of 100 gives 49. Results of 0 or less draw no column.
        const auto height = static_cast<int>(static_cast<int64_t>(tail->indicatorValue32) * h / range.max);
        if (height <= 0)
            continue;
        const float x = area.left + area.window.Centre(j);
        induction::AppendRect(rects, x - body / 2, area.top + static_cast<float>(h - height), body,
            static_cast<float>(height), induction::RiseVertex(0, 0));
    }
    if (!rects.empty())
        area.painter.ColorVertices(rects, kTriangles);
    if (range.max > kIndicatorLevel) {
        // Measured down from the top: with a range of 602 to 0 and a height of 100 the level line
        // lies 16 below it.
        const float offset = std::trunc(static_cast<float>(static_cast<int64_t>(range.max - kIndicatorLevel) * h)
            / static_cast<float>(range.max - range.min));
        area.painter.SetColor(kLevelColour);
        area.painter.Line(area.left, area.top + offset, area.left + area.width, area.top + offset, 1.0f);
    }
}

void DrawKdjPanel(const SubPanelArea& area)
{
    induction::DrawKdPanel(area, true, induction::KdSeparators::Spaced);
}

} // namespace brix
