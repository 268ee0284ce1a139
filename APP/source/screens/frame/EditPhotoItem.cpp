/*
 * Holds one mark, either as a list of points with a line width or as a text with a bounds
 * rectangle; a non-empty text decides which. A stroke is fed through Begin, AddPoint and End.
 * These leave the bounds alone, so the caller runs UpdateBounds afterwards, because HitTest and
 * the selection tint read them. Move and Scale refresh the bounds themselves.
 */
#include "screens/frame/EditPhotoItem.h"

#include "ui/DrawPrimitives.h"

#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/CanvasOwner.h"
#include "Plinth/ui/VC_TextInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float SelectionAlpha = 0.25f;

} // namespace

EditPhotoItem::EditPhotoItem(float red, float green, float blue, float alpha, int width)
    : colour(red, green, blue, alpha)
    , width(width)
{
    textStyle.textColor = ColorF(1.0f, 1.0f, 1.0f, 1.0f);
    textStyle.shadowColor = ColorF(0.0f, 0.0f, 0.0f, 1.0f);
    textStyle.size = 12;
}

void EditPhotoItem::Begin(int x, int y)
{
    // This state lets the first AddPoint through even when it lies on the starting point, which a
    // two-point line relies on.
    state = StateBegun;
    startX = previousX = lastX = x;
    startY = previousY = lastY = y;
    changedAt = TimeGetTime();
    points.assign(1, PhotoPoint { static_cast<float>(x), static_cast<float>(y) });
}

bool EditPhotoItem::AddPoint(int x, int y, bool append)
{
    // Filters out jitter: after (50, 50) the point (52, 48) is dropped and (53, 50) is taken. The
    // distance is measured from the last accepted point, so slow movement adds up until it counts.
    if (state == StateDrawing && std::abs(x - lastX) <= 2 && std::abs(y - lastY) <= 2)
        return false;
    state = StateDrawing;
    StepTo(x, y, append);
    return true;
}

void EditPhotoItem::End(int x, int y, int arrowSize)
{
    state = StateFinished;
    // Goes past the jitter filter, so the release position is kept. Replacing the last point
    // leaves a straight line with two points, and the arrow head takes its direction from them.
    StepTo(x, y, false);
    AppendArrowHead(arrowSize);
}

void EditPhotoItem::StepTo(int x, int y, bool append)
{
    previousX = lastX;
    previousY = lastY;
    lastX = x;
    lastY = y;
    changedAt = TimeGetTime();
    const PhotoPoint point { static_cast<float>(x), static_cast<float>(y) };
    // With no point to move, the first one is appended whatever the caller asked for.
    if (append || points.empty())
        points.push_back(point);
    else
        points.back() = point;
}

// The polyline already ends at the tip, so adding barb, tip and barb draws both sides of the head
// in one continuous line.
void EditPhotoItem::AppendArrowHead(int arrowSize)
{
    if (arrowSize < 1 || points.size() < 2)
        return;
    const PhotoPoint end = points.back();
    const PhotoPoint before = points[points.size() - 2];
    const float dx = before.x - end.x;
    const float dy = before.y - end.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points give no direction, and the divisions below would be by zero.
    if (length == 0.0f)
        return;
    const float a = static_cast<float>(arrowSize);
    // The base sits a along the shaft from the tip; the barbs stand half the size to either side.
    const float baseX = end.x + dx * a / length + 0.5f;
    const float baseY = end.y + dy * a / length + 0.5f;
    const float half = a / 2.0f;
    const float nx = dy / length;
    const float ny = -dx / length;
    // For a line from (0, 0) to (100, 0) and size 20, the base is (80.5, 0.5) and half is 10. The
    // barbs land at (80, 10) and (80.5, -9.5).
    points.push_back({ std::trunc(baseX + nx * half), std::trunc(baseY + ny * half) });
    points.push_back(end);
    points.push_back({ baseX - nx * half, baseY - ny * half });
}

void EditPhotoItem::UpdateBounds()
{
    if (points.empty())
        return;
    float minX = points.front().x, maxX = minX;
    float minY = points.front().y, maxY = minY;
    for (const PhotoPoint& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A single point at (10, 10) with width 4 gets bounds from 6 to 14 both ways.
    const float grow = static_cast<float>(width);
    left = static_cast<int>(minX - grow);
    top = static_cast<int>(minY - grow);
    right = static_cast<int>(maxX + grow);
    bottom = static_cast<int>(maxY + grow);
}

void EditPhotoItem::Move(int dx, int dy)
{
    // A text has no points to derive bounds from, so its rectangle is shifted directly.
    if (IsText()) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return;
    }
    for (PhotoPoint& p : points) {
        p.x += static_cast<float>(dx);
        p.y += static_cast<float>(dy);
    }
    UpdateBounds();
}

void EditPhotoItem::Scale(float sx, float sy)
{
    if (IsText()) {
        left = static_cast<int>(static_cast<float>(left) * sx);
        right = static_cast<int>(static_cast<float>(right) * sx);
        top = static_cast<int>(static_cast<float>(top) * sy);
        bottom = static_cast<int>(static_cast<float>(bottom) * sy);
        return;
    }
    // The line width is not scaled; UpdateBounds adds it as it is.
    for (PhotoPoint& p : points) {
        p.x *= sx;
        p.y *= sy;
    }
    UpdateBounds();
}

bool EditPhotoItem::HitTest(int x, int y) const
{
    return left < x && x < right && top < y && y < bottom;
}

std::unique_ptr<EditPhotoItem> EditPhotoItem::FromTextInput(VC_TextInput& input)
{
    const TextStyle& style = input.GetFont();
    auto item = std::make_unique<EditPhotoItem>(style.textColor.r, style.textColor.g, style.textColor.b,
        style.textColor.a, 1);
    item->textStyle = style;
    item->textSize = style.size;
    item->text = input.GetText();
    item->state = StateFinished;
    int w = 0, h = 0;
    Canvas& canvas = input.GetCanvas();
    // Measuring depends on the style, so it is set first.
    canvas.SetTextStyle(style);
    canvas.MeasureText(item->text, w, h);
    // The input's place in the drawing panel's frame: the panel lies at the screen's origin.
    const int cx = input.GetLeft() + input.GetWidth() / 2;
    const int cy = input.GetTop() + input.GetHeight() / 2;
    // Halves are whole numbers: a text 41 wide centred at 100 runs from 80 to 120.
    item->left = cx - w / 2;
    item->top = cy - h / 2;
    item->right = cx + w / 2;
    item->bottom = cy + h / 2;
    return item;
}

void EditPhotoItem::Draw(Canvas& canvas, const CanvasOwner& panel, bool selected) const
{
    float fade = 1.0f;
    if (selected) {
        canvas.penColor = ColorF(colour.r, colour.g, colour.b, SelectionAlpha);
        canvas.MoveTo(left, top);
        canvas.FillRect(right - left, bottom - top);
        // Fading needs both flags, so a marked item that is not selected is drawn at full
        // strength.
        if (marked)
            fade = 0.5f;
    }
    if (IsText()) {
        TextStyle style = textStyle;
        style.size = textSize;
        style.hAlign = TextStyle::AlignLeft; // drawn from its top-left corner, wherever the input aligned it
        style.vAlign = TextStyle::VAlignTop;
        style.textColor.a *= fade;
        style.shadowColor.a *= fade;
        canvas.SetTextStyle(style);
        canvas.penColor = style.textColor;
        canvas.MoveTo(left, top);
        canvas.TextOut(text);
        return;
    }
    if (points.size() < 2)
        return;
    std::vector<PointF> screen;
    screen.reserve(points.size());
    const float ox = static_cast<float>(panel.GetLeft());
    const float oy = static_cast<float>(panel.GetTop());
    // The line helpers get the panel's position added, while the canvas calls above take the
    // panel's own coordinates.
    for (const PhotoPoint& p : points)
        screen.push_back({ p.x + ox, p.y + oy });
    SetDrawColor(ColorF(colour.r, colour.g, colour.b, colour.a * fade));
    DrawPolyline(screen.data(), screen.data() + screen.size(), static_cast<float>(width));
    // Wide lines leave notches where segments meet: a dot of the line's width fills each joint.
    if (width > 2)
        DrawPoints(screen, static_cast<float>(width));
}
