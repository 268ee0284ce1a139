#pragma once
// The immediate-mode kit the chart and list screens draw with from their paint handlers, next to
// the controls' canvas: a current colour, lines, dashed lines, strips, points, rectangles, vertex
// lists with a colour per vertex, the candlestick of the K-line charts and a picture cut by a
// triangle fan. Coordinates are display pixels of the frame's projection, so callers add their
// control's absolute left and top themselves. They are recorded into the current display's frame
// (glesDisplay) in their place among the controls' drawing, and share its current colour. Main
// thread only, between the display's begin and end of frame. Nothing is reported; empty input draws
// nothing.
#include "Plinth/display/ColorF.h"

#include <array>
#include <cstdint>
#include <vector>

class Bitmap;
class CanvasOwner;

struct PointF {
    float x { 0.0f };
    float y { 0.0f };
};

// One vertex of the batched fills: position, then the colour's bytes in ColorF::ToPackedRGBA order.
struct ColorVertex {
    float x { 0.0f };
    float y { 0.0f };
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };
    std::uint8_t a { 255 };

    static ColorVertex At(float x, float y, const ColorF& colour);
};
static_assert(sizeof(PointF) == 8 && sizeof(ColorVertex) == 12, "GL reads these arrays as they stand");

// The chart colours, entry i read from the string table's text 7001 + i by the main frame; opaque
// black until then.
inline constexpr int kChartPaletteSize = 33;
extern std::array<ColorF, kChartPaletteSize> ChartPalette;

// The display's current colour; blending is on while its alpha is below 1.
void SetDrawColor(const ColorF& colour);

void DrawLine(float x1, float y1, float x2, float y2, float lineWidth);
// Separate segments, the points taken in pairs.
void DrawLines(const std::vector<PointF>& points, float lineWidth);
void DrawLineStrip(const std::vector<PointF>& points, float lineWidth);
void DrawPolyline(const PointF* first, const PointF* end, float lineWidth);
void DrawPoints(const std::vector<PointF>& points, float width);
// n dashes, each followed by a gap of its own length; the last ends one gap before (x2, y2).
void DrawDashedLine(float x1, float y1, float x2, float y2, float lineWidth, int dashCount);
void DrawRect(float x, float y, float width, float height, float lineWidth);
void FillRect(float x, float y, float width, float height);

// Vertex lists with a colour each, blended; mode is a GL primitive (4 triangles, 5 a strip).
void DrawColorVertices(const ColorVertex* vertices, int count, unsigned mode);
void DrawColorTriangles(const std::vector<ColorVertex>& vertices);
void DrawColorLines(const std::vector<ColorVertex>& vertices, float lineWidth);

// One candlestick inside the control: the value range top..bottom maps onto height pixels from
// the control's top + dy (a negative height: the control's height); the centre is at the control's
// left + dx + x. Rising red, falling green, unchanged white. The twelfth argument is unused; the
// chart screens pass -1.
void DrawCandle(const CanvasOwner& control, float x, float bodyWidth, float open, float high, float low, float close,
    float topValue, float bottomValue, float dx, float dy, int unused, int height);

// The picture drawn through a triangle fan of at most 8 unit-square points, given as x, y pairs
// (BuildRadialWipeFan's output): point (u, v) samples the picture at (u, v) and lands at
// (x + width * u, y + height * v), width and height being the control's. Tinted by the colour.
void DrawImageFan(const CanvasOwner& control, Bitmap* image, float x, float y, const std::vector<float>& fan, float r,
    float g, float b, float a);
