/*
 * Keeps a rectangle whose sides may be negative, moves, scales and paints it, and turns it into a
 * polyline mark. Normalize makes the sides positive, as HitTest expects, and records the base
 * sizes that Scale multiplies. Draw shows a text if there is one, else a picture, else an outline
 * built by ToRectangleStroke.
 */
#include "screens/frame/EditPhotoBox.h"

#include "screens/frame/EditPhotoItem.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/CanvasOwner.h"
#include "Plinth/ui/VC_Control.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LargestTextSize = 135;
constexpr float SelectionAlpha = 0.25f;

} // namespace

EditPhotoBox::EditPhotoBox(float x, float y, float width, float height, int strokeWidth, const ColorF& colour)
    : x(x)
    , y(y)
    , width(width)
    , height(height)
    , absWidth(static_cast<int>(width))
    , absHeight(static_cast<int>(height))
    , strokeWidth(strokeWidth)
{
    textStyle.textColor = colour;
    textStyle.size = 12;
}

void EditPhotoBox::ResizeTo(float px, float py)
{
    // The starting corner stays put, so a pointer left of it gives a negative width: x 100 and px
    // 40 give -60.
    width = px - x;
    height = py - y;
}

void EditPhotoBox::Normalize()
{
    baseFontSize = fontSize;
    absWidth = static_cast<int>(std::fabs(width));
    absHeight = static_cast<int>(std::fabs(height));
    // Same area, named by its left edge: x 100 with width -60 becomes x 40 with width 60.
    if (width < 0.0f) {
        x += width;
        width = -width;
    }
    if (height < 0.0f) {
        y += height;
        height = -height;
    }
}

void EditPhotoBox::Move(float dx, float dy)
{
    x += dx;
    y += dy;
}

bool EditPhotoBox::HitTest(float px, float py) const
{
    // The left and top edges count, the right and bottom ones do not. A negative side matches no
    // point.
    return x <= px && px < x + width && y <= py && py < y + height;
}

// The factor is relative to the last Normalize, not to the last call, so a pinch can pass its
// running ratio again and again: absWidth 80 gives 120 at 1.5 and then 160 at 2.0.
void EditPhotoBox::Scale(float factor)
{
    if (factor <= 0.0f)
        return;
    const float oldWidth = width;
    const float oldHeight = height;
    if (!text.empty() && measuringControl) {
        // A base of 100 at factor 1.5 would be 150 and is held at 135.
        fontSize = std::min(static_cast<int>(static_cast<float>(baseFontSize) * factor), LargestTextSize);
        TextStyle style = textStyle;
        style.size = fontSize;
        Canvas& canvas = measuringControl->GetCanvas();
        // The new size has to be on the canvas before the text is measured.
        canvas.SetTextStyle(style);
        int w = 0, h = 0;
        canvas.MeasureText(text, w, h);
        width = static_cast<float>(w);
        height = static_cast<float>(h);
    } else {
        width = static_cast<float>(absWidth) * factor;
        height = static_cast<float>(absHeight) * factor;
    }
    // Half the change in size goes to each side: x 100 with width 80 growing to 120 gives x 80,
    // and the centre stays at 140.
    x += oldWidth / 2.0f - width / 2.0f;
    y += oldHeight / 2.0f - height / 2.0f;
}

std::unique_ptr<EditPhotoItem> EditPhotoBox::ToRectangleStroke(int ox, int oy) const
{
    const ColorF& colour = textStyle.textColor;
    auto item = std::make_unique<EditPhotoItem>(colour.r, colour.g, colour.b, colour.a, strokeWidth);
    // Works on a box that was not normalized: x 100 with width -60 starts the stroke at 40.
    const int a = static_cast<int>(x - static_cast<float>(ox) + (width < 0.0f ? width : 0.0f));
    const int b = static_cast<int>(y - static_cast<float>(oy) + (height < 0.0f ? height : 0.0f));
    const int w = static_cast<int>(std::fabs(width));
    const int h = static_cast<int>(std::fabs(height));
    item->Begin(a, b);
    item->AddPoint(a + w, b, true);
    item->AddPoint(a + w, b + h, true);
    item->AddPoint(a, b + h, true);
    // Half a stroke past the start, so that the closing corner is filled.
    item->AddPoint(a, b - strokeWidth / 2, true);
    item->UpdateBounds();
    return item;
}

void EditPhotoBox::Draw(Canvas& canvas, const CanvasOwner& panel, bool selected) const
{
    const int left = static_cast<int>(x + (width < 0.0f ? width : 0.0f));
    const int top = static_cast<int>(y + (height < 0.0f ? height : 0.0f));
    const int w = static_cast<int>(std::fabs(width));
    const int h = static_cast<int>(std::fabs(height));
    const ColorF& colour = textStyle.textColor;
    float fade = 1.0f;
    if (selected) {
        canvas.penColor = ColorF(colour.r, colour.g, colour.b, SelectionAlpha);
        canvas.MoveTo(left, top);
        canvas.FillRect(w, h);
        if (marked)
            fade = 0.5f;
    }
    if (!text.empty()) {
        TextStyle style = textStyle;
        style.size = fontSize;
        style.hAlign = TextStyle::AlignLeft;
        style.vAlign = TextStyle::VAlignTop;
        style.textColor.a *= fade;
        canvas.SetTextStyle(style);
        canvas.penColor = style.textColor;
        canvas.MoveTo(left, top);
        canvas.TextOut(text);
    } else if (picture) {
        canvas.penColor = ColorF(1.0f, 1.0f, 1.0f, fade);
        canvas.MoveTo(left, top);
        canvas.DrawBitmap(w, h, picture);
    } else {
        std::unique_ptr<EditPhotoItem> stroke = ToRectangleStroke(0, 0);
        // The temporary stroke starts unmarked, so the flag is copied to get the same fading.
        stroke->marked = marked;
        stroke->Draw(canvas, panel, selected);
    }
}
