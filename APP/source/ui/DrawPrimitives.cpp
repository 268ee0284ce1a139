/*
 * Turns lines, rectangles, candles and image fans into vertex arrays and hands them to the current
 * display. Shapes of a single colour go through DrawPointArray, which uses the colour last set on
 * the display, so SetDrawColor has to come first; the ColorVertex functions carry a colour in
 * every vertex instead. DrawCandle is composed of the simpler shapes and picks its colour itself.
 * When the current display is not a GLES one, nothing is drawn.
 */
#include "ui/DrawPrimitives.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/CanvasOwner.h"
#include "Plinth/display/DrawObserver.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/glesTexture.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

// Every entry starts as opaque black, so a palette entry that was not assigned yet still draws
// visibly opaque.
std::array<ColorF, kChartPaletteSize> ChartPalette = [] {
    std::array<ColorF, kChartPaletteSize> palette;
    palette.fill(ColorF(0.0f, 0.0f, 0.0f, 1.0f));
    return palette;
}();

namespace {

// The primitives are recorded into the current display's frame like every other draw, so they keep
// their place among the controls' drawing.
glesDisplay* Display()
{
    return dynamic_cast<glesDisplay*>(CurrentDisplay);
}

// The colour in the display's packed form, each channel rounded as GL rounds a float colour.
std::uint32_t Packed(const ColorF& colour)
{
    // Clamping comes before the conversion, so out-of-range channels cannot spill into their
    // neighbours: 1.5 gives 255, 0.5 gives 128 (127.5 rounded), and a NaN fails the first
    // comparison and gives 0.
    const auto channel = [](float value) {
        const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
        return static_cast<std::uint32_t>(std::lround(clamped * 255.0f));
    };
    return channel(colour.r) | channel(colour.g) << 8 | channel(colour.b) << 16 | channel(colour.a) << 24;
}

// Points of one colour: the display's current one.
void DrawPointArray(GLenum mode, const PointF* points, int count, float lineWidth)
{
    glesDisplay* display = Display();
    if (!display || !points || count <= 0)
        return;
    const std::uint32_t colour = display->GetColor();
    // The display call takes a colour per vertex, so the one colour is repeated for every point,
    // packed at 4 bytes each.
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(count), colour);
    display->SetLineWidth(lineWidth);
    // Blending with an opaque colour changes nothing; a translucent one blends as it always did.
    display->DrawColoredTriangles(&points->x, sizeof(PointF), reinterpret_cast<const std::uint8_t*>(colours.data()), 4,
        count, mode);
    // Sets the colour read before the draw again, so that several shapes can follow one
    // SetDrawColor.
    display->SetColor(colour);
}

void DrawColoredArray(GLenum mode, const ColorVertex* vertices, int count)
{
    glesDisplay* display = Display();
    if (!display || !vertices || count <= 0)
        return;
    display->DrawColoredTriangles(&vertices->x, sizeof(ColorVertex), &vertices->r, sizeof(ColorVertex), count, mode);
}

} // namespace

// Unpacks the colour into bytes with red in the lowest byte and alpha in the highest, the order in
// which DrawColoredArray passes them on from r.
ColorVertex ColorVertex::At(float x, float y, const ColorF& colour)
{
    const std::uint32_t packed = ColorF::ToPackedRGBA(colour);
    return { x, y, static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>((packed >> 8) & 0xFF),
        static_cast<std::uint8_t>((packed >> 16) & 0xFF), static_cast<std::uint8_t>(packed >> 24) };
}

void SetDrawColor(const ColorF& colour)
{
    if (glesDisplay* display = Display())
        display->SetColor(Packed(colour));
}

void DrawLine(float x1, float y1, float x2, float y2, float lineWidth)
{
    const PointF ends[2] = { { x1, y1 }, { x2, y2 } };
    DrawPointArray(GL_LINE_LOOP, ends, 2, lineWidth);
}

// GL_LINES takes the points in pairs: four points make two separate lines, and an odd last point
// is ignored.
void DrawLines(const std::vector<PointF>& points, float lineWidth)
{
    DrawPointArray(GL_LINES, points.data(), static_cast<int>(points.size()), lineWidth);
}

void DrawLineStrip(const std::vector<PointF>& points, float lineWidth)
{
    DrawPointArray(GL_LINE_STRIP, points.data(), static_cast<int>(points.size()), lineWidth);
}

// The end pointer is exclusive, as with iterators; a null start or an empty or reversed range
// draws nothing.
void DrawPolyline(const PointF* first, const PointF* end, float lineWidth)
{
    if (!first || end <= first)
        return;
    DrawPointArray(GL_LINE_STRIP, first, static_cast<int>(end - first), lineWidth);
}

void DrawPoints(const std::vector<PointF>& points, float width)
{
    DrawPointArray(GL_POINTS, points.data(), static_cast<int>(points.size()), width);
}

void DrawDashedLine(float x1, float y1, float x2, float y2, float lineWidth, int dashCount)
{
    // No dashes asked for is no line, rather than a division by zero.
    if (dashCount <= 0)
        return;
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // Dashes and gaps are equally long, so the line is cut into twice as many steps as dashes.
    // From (0, 0) to (100, 0) with 5 dashes the step is 10 and the points lie at 0, 10, ... 90;
    // taken in pairs they give dashes 0-10, 20-30, ... 80-90, and the last step stays a gap.
    const float step = std::fabs(std::hypot(dx, dy) / static_cast<float>(2 * dashCount));
    const float angle = std::atan2(dy, dx);
    const float stepX = std::cos(angle) * step;
    const float stepY = std::sin(angle) * step;
    std::vector<PointF> points(static_cast<std::size_t>(2 * dashCount));
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = { x1 + stepX * static_cast<float>(i), y1 + stepY * static_cast<float>(i) };
    DrawLines(points, lineWidth);
}

void DrawRect(float x, float y, float width, float height, float lineWidth)
{
    // The corners go round the outline, and the loop adds the closing fourth side.
    const PointF corners[4] = { { x, y }, { x, y + height }, { x + width, y + height }, { x + width, y } };
    DrawPointArray(GL_LINE_LOOP, corners, 4, lineWidth);
}

void FillRect(float x, float y, float width, float height)
{
    // A strip needs the corners in zigzag order, left and right alternating by pairs; the outline
    // order of DrawRect would not fill the rectangle.
    const PointF corners[4] = { { x, y }, { x, y + height }, { x + width, y }, { x + width, y + height } };
    DrawPointArray(GL_TRIANGLE_STRIP, corners, 4, 1.0f);
}

void DrawColorVertices(const ColorVertex* vertices, int count, unsigned mode)
{
    DrawColoredArray(mode, vertices, count);
}

void DrawColorTriangles(const std::vector<ColorVertex>& vertices)
{
    DrawColoredArray(GL_TRIANGLES, vertices.data(), static_cast<int>(vertices.size()));
}

void DrawColorLines(const std::vector<ColorVertex>& vertices, float lineWidth)
{
    if (glesDisplay* display = Display())
        display->SetLineWidth(lineWidth);
    DrawColoredArray(GL_LINES, vertices.data(), static_cast<int>(vertices.size()));
}

// Maps prices to the control's height, with topValue at the upper edge and bottomValue at the
// lower one. A negative height means the control's own, x is the candle's centre measured from the
// control's left edge, and the unnamed parameter is ignored. The candle's colour remains the
// current one afterwards.
void DrawCandle(const CanvasOwner& control, float x, float bodyWidth, float open, float high, float low, float close,
    float topValue, float bottomValue, float dx, float dy, int, int height)
{
    const float h = static_cast<float>(height < 0 ? control.GetHeight() : height);
    const float top = static_cast<float>(control.GetTop()) + dy;
    const float centre = static_cast<float>(control.GetLeft()) + dx + x;
    const float range = topValue - bottomValue;
    // Without a positive price range the scale below would divide by zero or turn over, so a flat
    // line at half height stands in, in the colour already set.
    if (range <= 0.0f) {
        DrawLine(centre - bodyWidth / 2.0f, top + h / 2.0f, centre + bodyWidth / 2.0f, top + h / 2.0f, 1.0f);
        return;
    }
    if (open > 0.0f) {
        // std::clamp requires ordered bounds, hence the min and max in case low and high come
        // swapped.
        close = std::clamp(close, std::min(low, high), std::max(low, high));
    } else {
        // Without an opening price the body starts from the low.
        open = low;
    }
    if (close > open)
        SetDrawColor(ColorF(225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f));
    else if (close < open)
        SetDrawColor(ColorF(49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f));
    else
        SetDrawColor(ColorF(1.0f, 1.0f, 1.0f, 1.0f));
    // With a range of 110 to 90 and a height of 200, a price of 105 lies 5 * 200 / 20 = 50 below
    // the top.
    const auto y = [&](float value) { return top + (topValue - value) * h / range; };
    DrawLine(centre, y(high), centre, y(low), 1.0f);
    // At least one pixel high, so that a candle with equal open and close still shows its body.
    const float body = std::max(std::fabs(open - close) * h / range, 1.0f);
    FillRect(centre - bodyWidth / 2.0f, y(std::max(open, close)), bodyWidth, body);
}

// The fan holds u, v pairs as fractions of the picture, and each pair gives both the place in the
// control's size and the texel read there, so the shape cuts the picture rather than distorting
// it. Points past the eighth are dropped, and so is an odd last value. x and y are the whole
// offset: the control's own position is not added.
void DrawImageFan(const CanvasOwner& control, Bitmap* image, float x, float y, const std::vector<float>& fan, float r,
    float g, float b, float a)
{
    constexpr std::size_t kMaxPoints = 8;
    const std::size_t count = std::min(fan.size() / 2, kMaxPoints);
    glesDisplay* display = Display();
    if (count == 0 || !image || !display)
        return;
    auto* texture = dynamic_cast<glesTexture*>(TextureToDraw(*image));
    if (!texture || !texture->GetName() || texture->GetTextureWidth() <= 0 || texture->GetTextureHeight() <= 0)
        return;
    // The picture may sit in a padded texture, read from its far end when the display made it.
    const float spanS = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetTextureWidth());
    const float spanT = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetTextureHeight());
    const bool flipped = texture->GetOwner() != nullptr;
    const float width = static_cast<float>(control.GetWidth());
    const float height = static_cast<float>(control.GetHeight());
    float vertices[2 * kMaxPoints];
    float coordinates[2 * kMaxPoints];
    for (std::size_t i = 0; i < count; ++i) {
        const float u = fan[2 * i];
        const float v = fan[2 * i + 1];
        vertices[2 * i] = width * u + x;
        vertices[2 * i + 1] = height * v + y;
        coordinates[2 * i] = u * spanS;
        // For a picture 192 high in a texture 256 high, spanT is 0.75: v from 0 to 1 reads 0 to
        // 0.75, or 1 down to 0.25 when flipped.
        coordinates[2 * i + 1] = flipped ? 1.0f - v * spanT : v * spanT;
    }
    display->SetColor(Packed(ColorF(r, g, b, a)));
    // Blended over what lies below and smoothed, whatever the picture's own blend mode.
    const int mode = texture->GetBlendMode();
    texture->SetBlendMode(ShapeTexture::BlendAlpha);
    display->DrawTexturedTriangles(texture, vertices, 8, coordinates, 8, static_cast<int>(count), GL_TRIANGLE_FAN);
    // The blend mode belongs to the texture, not to this draw, so the earlier one is put back for
    // its other uses.
    texture->SetBlendMode(mode);
}
