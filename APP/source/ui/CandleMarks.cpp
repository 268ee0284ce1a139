/*
 * Works out where price marks and event tags stand on a candle chart, in whole pixels with y
 * growing downwards, and draws the marks. A mark's width comes from its text, then it is placed at
 * its price and clamped into the panel, then stamped. The paths that avoid obstacles add a search
 * before the box is final. The caller owns the obstacle list, and placed tags are appended to it,
 * so the order of calls decides which box gives way.
 */
#include "ui/CandleMarks.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ColorF kHighFrame { 1, 0, 0, 1 };
constexpr ColorF kLowFrame { 0, 1, 0, 1 };
// The K-line charts' panels' colour.
constexpr ColorF kChartGround { 0x12 / 255.0f, 0x16 / 255.0f, 0x1c / 255.0f, 1 };

} // namespace

// The corners may come in either order. Edges round outwards, so 10.2 to 14.5 becomes left 10,
// width 5. A flat body still gets one pixel, because the obstacle search skips boxes without width
// or height.
CandleMarkBox CandleBoxOf(float left, float top, float right, float bottom)
{
    const int l = static_cast<int>(std::floor(std::min(left, right)));
    const int t = static_cast<int>(std::floor(std::min(top, bottom)));
    const int r = static_cast<int>(std::ceil(std::max(left, right)));
    const int b = static_cast<int>(std::ceil(std::max(top, bottom)));
    return { l, t, std::max(1, r - l), std::max(1, b - t) };
}

int CandleMarkWidth(VC_Label& label, const std::string& text)
{
    Canvas& canvas = label.GetCanvas();
    canvas.SetTextStyle(label.GetFont());
    int width = 0, height = 0;
    canvas.MeasureText(text, width, height);
    // A template 20 pixels high gives 5 at either end, so a text 60 wide needs 70.
    const int room = std::max(2, label.GetHeight() / 4);
    return std::max(label.GetWidth(), width + 2 * room);
}

CandleMarkBox PlaceCandleMark(const PanelBox& panel, int width, int height, float x, float y, bool high, float gap)
{
    const int left = static_cast<int>(panel.left);
    const int top = static_cast<int>(panel.top);
    const int right = static_cast<int>(panel.left + panel.width);
    const int bottom = static_cast<int>(panel.top + panel.height);
    CandleMarkBox box { 0, 0, width, height };
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow; a mark wider than the panel starts at its left edge. In a panel from 0 to 100, width
    // 40 at x 95 wants 75 and gets 60.
    box.left = std::clamp(static_cast<int>(std::floor(x - static_cast<float>(width) / 2)), left, std::max(left, right - width));
    const float wanted = high ? y - gap - static_cast<float>(height) : y + gap;
    box.top = std::clamp(static_cast<int>(std::floor(wanted)), top, std::max(top, bottom - height));
    return box;
}

bool CandleMarkBoxesOverlap(const CandleMarkBox& a, const CandleMarkBox& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

namespace {

// The box moved up (or down) past every obstacle it meets, one gap pixel clear of each; false when
// it would leave the panel on the way.
bool StepClear(CandleMarkBox& box, int panelTop, int panelBottom, bool up, const std::vector<CandleMarkBox>& obstacles)
{
    constexpr int kGap = 1;
    // Each step passes one obstacle: never more steps than obstacles.
    for (std::size_t step = 0; step <= obstacles.size(); ++step) {
        // Of the obstacles met, the one reaching farthest in the direction of travel is taken, so
        // one move clears them all. Going up with a box 10 high, tops at 50 and 40 give 40 - 1 -
        // 10 = 29.
        const CandleMarkBox* met = nullptr;
        for (const CandleMarkBox& obstacle : obstacles) {
            if (obstacle.width > 0 && obstacle.height > 0 && CandleMarkBoxesOverlap(box, obstacle)
                && (!met || (up ? obstacle.top < met->top : obstacle.top + obstacle.height > met->top + met->height)))
                met = &obstacle;
        }
        if (!met)
            return true;
        box.top = up ? met->top - kGap - box.height : met->top + met->height + kGap;
        // Bounds are tested after a move; a box that meets nothing is accepted where it stands, so
        // callers clamp it into the panel first.
        if (box.top < panelTop || box.top + box.height > panelBottom)
            return false;
    }
    return false;
}

} // namespace

CandleMarkBox PlaceClearOf(const PanelBox& panel, const CandleMarkBox& placed, float x, bool high,
    const std::vector<CandleMarkBox>& obstacles)
{
    const int left = static_cast<int>(panel.left);
    const int right = static_cast<int>(panel.left + panel.width);
    const int top = static_cast<int>(panel.top);
    const int bottom = static_cast<int>(panel.top + panel.height);
    const auto inside = [&](int l) { return std::clamp(l, left, std::max(left, right - placed.width)); };
    // For x 50.5 and width 20 the side columns start at 30 and 52, leaving pixels 50 and 51
    // uncovered.
    const int lefts[3] = { placed.left, inside(static_cast<int>(std::floor(x)) - placed.width),
        inside(static_cast<int>(std::ceil(x)) + 1) };
    for (const bool up : { high, !high }) {
        for (const int l : lefts) {
            // Each try starts from a fresh copy, since a failed search leaves its box moved.
            CandleMarkBox box = placed;
            box.left = l;
            if (StepClear(box, top, bottom, up, obstacles))
                return box;
        }
    }
    return placed;
}

void PlaceTagsClearOf(const PanelBox& panel, std::vector<CandleTag>& tags, std::vector<CandleMarkBox>& obstacles)
{
    const int left = static_cast<int>(panel.left);
    const int right = static_cast<int>(panel.left + panel.width);
    const int top = static_cast<int>(panel.top);
    const int bottom = static_cast<int>(panel.top + panel.height);
    for (CandleTag& tag : tags) {
        // The first and last candles' tags stand centred past the chart's edges: kept inside, whole.
        tag.box.left = std::clamp(tag.box.left, left, std::max(left, right - tag.box.width));
        tag.box.top = std::clamp(tag.box.top, top, std::max(top, bottom - tag.box.height));
        tag.box = PlaceClearOf(panel, tag.box, tag.x, tag.above, obstacles);
        obstacles.push_back(tag.box);
    }
}

CandleMarkBox DrawCandleMarkClearOf(ChartPainter& painter, VC_Label& label, const PanelBox& panel, float x, float y,
    bool high, const std::string& text, const ColorF& ground, const std::vector<CandleMarkBox>& obstacles)
{
    const CandleMarkBox placed = PlaceCandleMark(panel, CandleMarkWidth(label, text), label.GetHeight(), x, y, high, 1);
    return StampCandleMark(painter, label, PlaceClearOf(panel, placed, x, high, obstacles), high, text, ground);
}

CandleMarkBox DrawCandleMark(ChartPainter& painter, VC_Label& label, const PanelBox& panel, float x, float y, bool high,
    const std::string& text, const ColorF& ground, float gap)
{
    return StampCandleMark(
        painter, label, PlaceCandleMark(panel, CandleMarkWidth(label, text), label.GetHeight(), x, y, high, gap), high, text,
        ground);
}

CandleMarkBox StampCandleMark(ChartPainter& painter, VC_Label& label, const CandleMarkBox& box, bool high,
    const std::string& text, const ColorF& ground)
{
    const float left = static_cast<float>(box.left), top = static_cast<float>(box.top);
    const float width = static_cast<float>(box.width), height = static_cast<float>(box.height);
    painter.SetColor(ground);
    painter.FillRect(left, top, width, height);
    // The template stamped at the box's width, then given its own back.
    const int own = label.GetWidth();
    label.SetWidth(box.width);
    label.Invalidate();
    painter.Stamp(label, box.left, box.top, &text, nullptr);
    // The width must go back before the next mark is measured: CandleMarkWidth takes it as the
    // minimum, so one wide figure would widen the marks after it.
    label.SetWidth(own);
    label.Invalidate();
    painter.SetColor(high ? kHighFrame : kLowFrame);
    painter.Outline(left, top, width, height);
    return box;
}

ColorF ChartGroundOf(const VC_Control* panel)
{
    // A null panel fails the cast and gets the default ground. So does a translucent one, whose
    // colour would let the candles show through the mark.
    if (const auto* shown = dynamic_cast<const VC_Panel*>(panel); shown && shown->GetColor().a >= 1.0f)
        return shown->GetColor();
    return kChartGround;
}
