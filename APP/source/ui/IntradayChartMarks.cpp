#include "ui/IntradayChartMarks.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr ColorF kUp { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
constexpr ColorF kDown { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
constexpr ColorF kWhite { 1, 1, 1, 1 };
constexpr ColorF kPriceGrid { 0.5f, 0.5f, 0.5f, 0.25f };
constexpr ColorF kReferenceBox { 0.18039216f, 0.654902f, 0.8745098f, 1 };
constexpr ColorF kCrossHair { 0.972549f, 0.7882353f, 0.10980392f, 1 };
// How far a mark beside its extreme stands from it.
constexpr float kMarkGap = 3;

// How far, in rows, the price line and its fill reach into a box (chart-local): over the box's
// width the fill covers the rows between the line and the centre line; 0 when the box is clear.
float SeriesDepth(const PriceSeries& series, float left, float top, float width, float height)
{
    const float right = left + width;
    const float bottom = top + height;
    float depth = 0;
    const auto reach = [&](float ya, float yb) {
        const float from = std::min({ ya, yb, series.yCentre });
        const float to = std::max({ ya, yb, series.yCentre });
        depth = std::max(depth, std::min(to, bottom) - std::max(from, top));
    };
    const std::vector<PointF>& closes = series.closes;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        const PointF& b = closes[i];
        if (b.x >= left && b.x <= right)
            reach(b.y, b.y);
        if (i == 0)
            continue;
        // The segment from the previous close, over the part of it above the box's width.
        const PointF& a = closes[i - 1];
        if (b.x <= a.x || b.x < left || a.x > right)
            continue;
        const auto yAt = [&](float xi) { return a.y + (b.y - a.y) * (xi - a.x) / (b.x - a.x); };
        reach(yAt(std::max(a.x, left)), yAt(std::min(b.x, right)));
    }
    return depth;
}

} // namespace

void DrawPriceGridLabels(ChartPainter& painter, const ChartArea& area, VC_Label& numLabel, const std::vector<AxisLabel>& labels,
    bool referenced, bool limitBoxes, const std::vector<std::pair<int, int>>& keepClear)
{
    const int n = static_cast<int>(labels.size());
    if (n < 2)
        return;
    const int half = n / 2;
    const float step = area.height / static_cast<float>(n - 1);
    const int labelLeft = numLabel.GetLeft();
    const int labelTop = static_cast<int>(area.top) - numLabel.GetHeight() / 2;
    for (int i = 0; i < n; ++i) {
        const int yi = static_cast<int>(std::trunc(static_cast<float>(i) * step));
        painter.SetColor(kPriceGrid);
        painter.Line(area.left, area.top + static_cast<float>(yi), area.left + area.width, area.top + static_cast<float>(yi), 1);
        const int boxTop = labelTop + yi;
        const auto meets = [&](const std::pair<int, int>& rows) { return rows.first < boxTop + numLabel.GetHeight() && boxTop < rows.second; };
        if (std::any_of(keepClear.begin(), keepClear.end(), meets))
            continue;
        ColorF text = !referenced ? kWhite : i < half ? kUp : i > half ? kDown : kWhite;
        const ColorF* box = nullptr;
        if (referenced && i == half)
            box = &kReferenceBox;
        else if (referenced && limitBoxes && i == 0)
            box = &kUp;
        else if (referenced && limitBoxes && i == n - 1)
            box = &kDown;
        if (box) {
            text = kWhite;
            painter.SetColor(*box);
            painter.FillRect(static_cast<float>(labelLeft), static_cast<float>(labelTop + yi), static_cast<float>(numLabel.GetWidth()),
                static_cast<float>(numLabel.GetHeight()));
        }
        painter.Stamp(numLabel, labelLeft, labelTop + yi, &labels[static_cast<std::size_t>(i)].text, &text);
    }
}

PointF ExtremeMarkPlace(const ChartArea& area, float markWidth, float markHeight, bool high, float x, float yExtreme,
    const PriceSeries& series, float clearance)
{
    const float gap = std::max(kMarkGap, clearance);
    const float rightmost = std::max(0.0f, area.width - markWidth);
    const float lowest = std::max(0.0f, area.height - markHeight);
    const float centred = std::clamp(std::trunc(x - markWidth / 2), 0.0f, rightmost);
    // Above the high, whose line and fill stand under it; a high under the centre line has the fill
    // over it up to that line, so the mark stands above the line. The low mirrors it.
    const float top = high ? std::trunc(std::min(yExtreme - clearance, series.yCentre) - markHeight)
                           : std::trunc(std::max(yExtreme + clearance, series.yCentre));
    if (top >= 0 && top <= lowest)
        return { centred, top };
    // No room between the extreme and the chart's edge: beside the extreme at that edge, right of
    // it (the newest minute's side, free of the line) or left, wherever the series reaches least
    // into the mark; over the extreme, inside the chart, when neither side does better.
    const float edge = high ? 0.0f : lowest;
    // The newest minute has nothing right of it: its mark goes there, or left where the window ends.
    if (clearance > 0) {
        const float right = std::trunc(x + gap);
        const float left = std::trunc(x - gap - markWidth);
        if (right <= rightmost || left < 0)
            return { std::min(right, rightmost), edge };
        return { left, edge };
    }
    PointF best { centred, std::clamp(top, 0.0f, lowest) };
    float bestDepth = SeriesDepth(series, best.x, best.y, markWidth, markHeight);
    for (const float left : { std::trunc(x + gap), std::trunc(x - gap - markWidth) }) {
        if (left < 0 || left > rightmost)
            continue;
        const float depth = SeriesDepth(series, left, edge, markWidth, markHeight);
        if (depth < bestDepth) {
            best = { left, edge };
            bestDepth = depth;
        }
    }
    return best;
}

void DrawExtremeMark(ChartPainter& painter, const ChartArea& area, VC_Label& mark, bool high, float x, float extreme,
    float yExtreme, float yClose, const ColorF& stemColour, const PriceSeries& series, const ColorF* ground, float clearance)
{
    const int markWidth = mark.GetWidth();
    const int markHeight = mark.GetHeight();
    const PointF place
        = ExtremeMarkPlace(area, static_cast<float>(markWidth), static_cast<float>(markHeight), high, x, yExtreme, series, clearance);
    const int labelX = static_cast<int>(area.left) + static_cast<int>(place.x);
    const int labelY = static_cast<int>(area.top) + static_cast<int>(place.y);
    const std::string text = StringPrintf("%.02f", static_cast<double>(extreme));
    if (ground) {
        painter.SetColor(*ground);
        painter.FillRect(static_cast<float>(labelX), static_cast<float>(labelY), static_cast<float>(markWidth), static_cast<float>(markHeight));
    }
    painter.Stamp(mark, labelX, labelY, &text, nullptr);
    painter.SetColor(high ? kUp : kDown);
    painter.Outline(static_cast<float>(labelX), static_cast<float>(labelY), static_cast<float>(markWidth), static_cast<float>(markHeight));
    // The stem from the close to the extreme, on to the mark where it stands off the extreme.
    const float stemEnd = high ? std::min(yExtreme, place.y + static_cast<float>(markHeight)) : std::max(yExtreme, place.y);
    painter.SetColor(stemColour);
    painter.Line(area.left + x, area.top + yClose, area.left + x, area.top + stemEnd, 1);
}

void DrawCrossHair(ChartPainter& painter, const ChartArea& area, float cx, float cy, float lineTop, float lineBottom,
    VC_Control* xPanel, VC_Control* xLabel, VC_Control* yPanel, VC_Control* yLabel)
{
    const float x = area.left + cx;
    const float y = area.top + cy;
    painter.SetColor(kCrossHair);
    painter.Line(x, lineTop, x, lineBottom, 1);
    painter.Line(area.left, y, area.left + area.width, y, 1);
    painter.ClipOff();
    const int left = static_cast<int>(area.left);
    const int bottom = static_cast<int>(area.top + area.height);
    if (xPanel) {
        const int stripWidth = xPanel->GetWidth();
        const int stripLeft = std::clamp(static_cast<int>(x) - stripWidth / 2, left, std::max(left, left + static_cast<int>(area.width) - stripWidth));
        painter.Stamp(*xPanel, stripLeft, bottom, nullptr, nullptr);
        if (xLabel)
            painter.Stamp(*xLabel, stripLeft, bottom + xPanel->GetHeight() - xLabel->GetHeight(), nullptr, nullptr);
    }
    if (yPanel) {
        const int boxTop = static_cast<int>(y) - yPanel->GetHeight() / 2;
        painter.Stamp(*yPanel, yPanel->GetLeft(), boxTop, nullptr, nullptr);
        if (yLabel)
            painter.Stamp(*yLabel, yLabel->GetLeft(), boxTop, nullptr, nullptr);
    }
}
