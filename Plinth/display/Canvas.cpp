/*
 * Adds the owner's corner to local coordinates and passes the result to CurrentDisplay. Pen
 * primitives first ask PenDraws, then load the pen colour into the display, then draw. Pictures
 * take their texture from TextureToDraw, while text sets the font, measures, aligns and draws. The
 * pen itself is stored in screen pixels, so drawing at the pen adds no offset. Picture drawing
 * puts back the blend mode, scale and rotation it changes, but colour and font stay set on the
 * display.
 */
#include "Plinth/display/Canvas.h"

#include "Plinth/base/TextEncoding.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/CanvasOwner.h"
#include "Plinth/display/DrawObserver.h"
#include "Plinth/display/ShapeDisplay.h"

#include <vector>

namespace {

// NaN fails both comparisons and passes through; ToPackedRGBA then makes it 0.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

} // namespace

Canvas::Canvas(CanvasOwner* owner)
    : m_owner(owner)
{
}

// Without an owner the offset is 0, so local and screen coordinates are the same.
int Canvas::OwnerLeft() const { return m_owner ? m_owner->GetLeft() : 0; }
int Canvas::OwnerTop() const { return m_owner ? m_owner->GetTop() : 0; }

std::uint32_t Canvas::PackColor(const ColorF& colour)
{
    return ColorF::ToPackedRGBA({ Clamp01(colour.r), Clamp01(colour.g), Clamp01(colour.b), Clamp01(colour.a) });
}

void Canvas::ApplyPenColor()
{
    if (CurrentDisplay)
        CurrentDisplay->SetColor(PackColor(penColor));
}

// This includes the check for a display, so callers use CurrentDisplay without testing it again.
bool Canvas::PenDraws() const
{
    return penColor.a > 0.0f && alpha > 0.0f && CurrentDisplay;
}

void Canvas::MoveTo(int x, int y)
{
    // The offset is added now, so an owner that moves later does not take the pen along.
    penX = x + OwnerLeft();
    penY = y + OwnerTop();
}

// The pen ends at the new point, so successive calls draw a joined path; a call that draws nothing
// leaves the pen where it was.
void Canvas::LineTo(int x, int y)
{
    if (!PenDraws())
        return;
    ApplyPenColor();
    CurrentDisplay->DrawLine(penX, penY, x + OwnerLeft(), y + OwnerTop());
    MoveTo(x, y);
}

void Canvas::FillRect(int width, int height)
{
    if (!PenDraws())
        return;
    ApplyPenColor();
    CurrentDisplay->FillRect(penX, penY, width, height);
}

void Canvas::FrameRect(int width, int height)
{
    if (!PenDraws())
        return;
    ApplyPenColor();
    CurrentDisplay->DrawRect(penX, penY, width, height);
}

// Draws two nested outlines from the owner's corner, not from the pen. The pen colour is restored
// at the end, but the pen position is left on the inner outline.
void Canvas::DrawBevel(int width, int height, bool sunken)
{
    if (!PenDraws())
        return;
    const ColorF saved = penColor;
    // Components may leave 0..1 here and are clamped when packed: a pen grey of 0.7 gives 1.2, so
    // 1.0, for light and 0.2 for dark.
    ColorF light { saved.r + 0.5f, saved.g + 0.5f, saved.b + 0.5f, saved.a * 0.5f };
    ColorF dark { saved.r - 0.5f, saved.g - 0.5f, saved.b - 0.5f, saved.a * 0.5f };
    if (sunken)
        std::swap(light, dark);
    // The inner outline is fainter: a pen alpha of 1 gives 0.5 outside and 0.375 inside.
    const auto softer = [](ColorF c) {
        c.a *= 0.75f;
        return c;
    };
    penColor = light;
    MoveTo(0, height);
    LineTo(0, 0);
    LineTo(width, 0);
    penColor = softer(light);
    MoveTo(1, height - 1);
    LineTo(1, 1);
    LineTo(width - 1, 1);
    penColor = dark;
    MoveTo(width, 0);
    LineTo(width, height);
    LineTo(0, height);
    penColor = softer(dark);
    MoveTo(width - 1, 1);
    LineTo(width - 1, height - 1);
    LineTo(1, height - 1);
    penColor = saved;
}

// Works on a copy, leaving the caller's points alone. The pointer must be valid and count not
// negative, which both callers check first.
std::vector<Point> Canvas::ToAbsolute(const Point* points, int count) const
{
    std::vector<Point> absolute(points, points + count);
    for (Point& p : absolute) {
        p.x += OwnerLeft();
        p.y += OwnerTop();
    }
    return absolute;
}

void Canvas::FillPolygon(const Point* points, int count)
{
    if (!PenDraws() || !points || count <= 0)
        return;
    const std::vector<Point> absolute = ToAbsolute(points, count);
    ApplyPenColor();
    CurrentDisplay->FillPolygon(absolute.data(), count);
}

void Canvas::DrawPolygon(const Point* points, int count)
{
    if (!PenDraws() || !points || count <= 0)
        return;
    const std::vector<Point> absolute = ToAbsolute(points, count);
    ApplyPenColor();
    CurrentDisplay->DrawPolyline(absolute.data(), count);
}

// Unlike the pen primitives, this does not ask PenDraws, so a transparent pen does not stop it
// here.
void Canvas::DrawBitmap(int width, int height, Bitmap* bitmap)
{
    if (!bitmap || !CurrentDisplay)
        return;
    ShapeTexture* texture = TextureToDraw(*bitmap);
    if (!texture)
        return;
    ApplyPenColor();
    const Rect destination { penX, penY, penX + width, penY + height };
    CurrentDisplay->DrawTexture(texture, nullptr, &destination);
}

void Canvas::DrawBitmapUnscaled(Bitmap* bitmap)
{
    if (bitmap)
        DrawBitmap(bitmap->GetWidth(), bitmap->GetHeight(), bitmap);
}

void Canvas::Draw(const ImageProperty* item, bool modulate)
{
    DrawItem(m_owner ? m_owner->GetWidth() : 0, m_owner ? m_owner->GetHeight() : 0, item, modulate);
}

void Canvas::StretchDraw(int width, int height, const ImageProperty* item, bool modulate)
{
    DrawItem(width, height, item, modulate);
}

// width and height count only for stretched items; others take their size from the bitmap.
void Canvas::DrawItem(int width, int height, const ImageProperty* item, bool modulate)
{
    ShapeDisplay* display = CurrentDisplay;
    if (!display || !item || !item->bitmap)
        return;
    ShapeTexture* texture = TextureToDraw(*item->bitmap);
    if (!texture)
        return;
    ColorF colour = item->color;
    if (modulate) {
        colour.r *= penColor.r;
        colour.g *= penColor.g;
        colour.b *= penColor.b;
        colour.a *= penColor.a;
    }
    colour.a *= alpha;
    display->SetColor(ColorF::ToPackedRGBA(colour));

    // The blend mode belongs to the texture, not to this call, so it is saved here and put back
    // after drawing for whoever draws the texture next.
    const int savedBlend = texture->GetBlendMode();
    if (colour.a < 1.0f)
        texture->SetBlendMode(ShapeTexture::BlendAlpha);
    // Comes after the alpha test so that additive wins for a translucent item.
    if (item->additive)
        texture->SetBlendMode(ShapeTexture::BlendAdditive);

    // Fractions of the picture the texture holds.
    const float tw = static_cast<float>(texture->GetImageWidth());
    const float th = static_cast<float>(texture->GetImageHeight());
    // Left and top are cut down, right and bottom rounded. With u = 0.25, a width of 0.25 and a
    // texture image 50 wide, the source runs from 12 to 25.
    const Rect source { static_cast<int>(item->u * tw), static_cast<int>(item->v * th),
        static_cast<int>((item->u + item->width) * tw + 0.5f), static_cast<int>((item->v + item->height) * th + 0.5f) };
    Rect destination { penX, penY, 0, 0 };
    if (item->stretch) {
        destination.right = destination.left + width;
        destination.bottom = destination.top + height;
    } else {
        // The item's share of the bitmap at its own size: a quarter of a 200-pixel width covers 50
        // pixels.
        destination.right = static_cast<int>(static_cast<float>(item->bitmap->GetWidth()) * item->width + static_cast<float>(destination.left));
        destination.bottom = static_cast<int>(static_cast<float>(item->bitmap->GetHeight()) * item->height + static_cast<float>(destination.top));
    }
    if (item->flip == ImageProperty::FlipNone && item->rotation == 0.0f) {
        display->DrawTexture(texture, &source, &destination);
    } else {
        float scaleX, scaleY, angle, centreX, centreY;
        // Scale and rotation are the display's own state, read here so they can be restored after
        // the draw.
        display->GetScale(scaleX, scaleY);
        display->GetRotation(angle, centreX, centreY);
        display->SetScale(item->flip == ImageProperty::FlipHorizontal ? -1.0f : 1.0f,
            item->flip == ImageProperty::FlipVertical ? -1.0f : 1.0f);
        // Turns about the middle of the destination: edges at 10 and 50 give a centre of 30.
        display->SetRotation(item->rotation, static_cast<float>(destination.left + destination.right) * 0.5f,
            static_cast<float>(destination.top + destination.bottom) * 0.5f);
        display->DrawTexture(texture, &source, &destination);
        display->SetScale(scaleX, scaleY);
        display->SetRotation(angle, centreX, centreY);
    }
    texture->SetBlendMode(savedBlend);
}

// Leaves the text style's font set on the display.
void Canvas::MeasureText(const std::string& text, int& width, int& height)
{
    ShapeDisplay* display = CurrentDisplay;
    if (!display)
        return;
    display->SetFont(textStyle.fontName, textStyle.size, textStyle.DisplayFlags(false));
    display->MeasureText(text, width, height);
}

// Measures ever longer beginnings of the text until one plus the mark is too wide. With width 50
// and a mark of 8, beginnings of 38 and 47 keep the first, as 47 + 8 is over. Without a display
// everything measures 0, so the text comes back whole for any width from 0 up.
std::string Canvas::Ellipsized(const std::string& text, int width)
{
    static const std::string kEllipsis = "\u2026";
    int w = 0, h = 0;
    MeasureText(text, w, h);
    if (w <= width)
        return text;
    int mark = 0;
    MeasureText(kEllipsis, mark, h);
    std::size_t kept = 0;
    for (std::size_t end = 0; end < text.size();) {
        const std::size_t length = CharLengthAt(text, end);
        // A length of 0 still advances one byte, or the loop would never end.
        end += length == 0 ? 1 : length;
        w = 0;
        MeasureText(text.substr(0, end), w, h);
        if (w + mark > width)
            break;
        kept = end;
    }
    return text.substr(0, kept) + kEllipsis;
}

void Canvas::MeasureCharSize(int& width, int& height)
{
    MeasureText("W", width, height);
}

void Canvas::TextOut(const std::string& text)
{
    ShapeDisplay* display = CurrentDisplay;
    // Only a single space is skipped; longer runs of spaces go on to the display.
    if (text.empty() || text == " " || !display)
        return;
    ApplyPenColor();
    display->SetFont(textStyle.fontName, textStyle.size, textStyle.DisplayFlags(true));
    int w = 0, h = 0;
    display->MeasureText(text, w, h);
    // The pen is the anchor. With the pen at 100 and text 40 wide, right alignment starts at 60
    // and centring at 80.
    int x = penX, y = penY;
    if (textStyle.hAlign == TextStyle::AlignRight)
        x -= w;
    else if (textStyle.hAlign == TextStyle::AlignCentre)
        x -= w / 2;
    if (textStyle.vAlign == TextStyle::VAlignBottom)
        y -= h;
    else if (textStyle.vAlign == TextStyle::VAlignCentre
        || (textStyle.vAlign == TextStyle::VAlignAuto && textStyle.hAlign == TextStyle::AlignCentre))
        y -= h / 2;
    ColorF textColour = textStyle.textColor;
    ColorF shadowColour = textStyle.shadowColor;
    // Fades copies of the colours, so textStyle keeps its own alpha.
    textColour.a *= alpha;
    shadowColour.a *= alpha;
    display->SetTextColors(PackColor(textColour), PackColor(shadowColour));
    // Fetched once, so the same observer gets both Text before the drawing and EndText after it;
    // fully transparent text is not reported.
    DrawObserver* observer = textColour.a > 0.0f ? CurrentDrawObserver() : nullptr;
    if (observer)
        observer->Text(text, { x, y, x + w, y + h }, PackColor(textColour));
    display->DrawText(text, x, y);
    if (observer)
        observer->EndText();
}

void Canvas::SetClipRect(const Rect* clip)
{
    if (!CurrentDisplay)
        return;
    if (!clip) {
        CurrentDisplay->SetClipRect(nullptr);
        return;
    }
    const Rect absolute { clip->left + OwnerLeft(), clip->top + OwnerTop(), clip->right + OwnerLeft(), clip->bottom + OwnerTop() };
    CurrentDisplay->SetClipRect(&absolute);
}

// Turns the display's rectangle back into local coordinates; clip is untouched without a display.
void Canvas::GetClipRect(Rect& clip) const
{
    if (!CurrentDisplay)
        return;
    const Rect& stored = CurrentDisplay->GetClipRect();
    clip = { stored.left - OwnerLeft(), stored.top - OwnerTop(), stored.right - OwnerLeft(), stored.bottom - OwnerTop() };
}

void Canvas::GetPenPosition(int& x, int& y) const
{
    x = penX - OwnerLeft();
    y = penY - OwnerTop();
}

// The position is copied in screen pixels, so both pens mark the same spot even when their owners
// stand elsewhere.
void Canvas::AssignDrawingState(const Canvas& other)
{
    penX = other.penX;
    penY = other.penY;
    penColor = other.penColor;
    textStyle = other.textStyle;
}
