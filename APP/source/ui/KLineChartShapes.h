#pragma once
// Shapes and colours that the K-line charts draw alike: boxes as triangle pairs, the fill of the
// Bollinger and channel bands, the rows of the volume-by-price profile and the price ladder the
// profile is built on.
#include "Plinth/display/ColorF.h"
#include "shell/PriceFormat.h"
#include "ui/DrawPrimitives.h"

#include <string>
#include <vector>

class ChartPainter;
class VC_Control;

// A rectangle as two triangles: (left, top), (left, bottom), (right, bottom), (left, top),
// (right, bottom), (right, top).
void AppendBox(std::vector<ColorVertex>& list, float left, float top, float right, float bottom, const ColorF& colour);

// One row of a volume-by-price profile from left to right at y, `height` pixels thick: a line
// (a pair of vertices) while thinner than 1.3 pixels, else a box of 80 % of the height standing on y.
void AppendProfileRow(std::vector<ColorVertex>& lines, std::vector<ColorVertex>& boxes, float left, float right, float y,
    float height, const ColorF& colour);

// Chart palette entry 12 packed to bytes, at alpha 0x20.
ColorF BandFillColour();

// A profile row: light blue, opaque when highlighted, else half transparent.
ColorF ProfileRowColour(bool highlighted);

// The price levels of a volume-by-price profile from low to high, in hundredths, on the ladder of the
// instrument's tick bands (a stock's: 1 below 10.00, 5 below 50.00, 10 below 100.00, 50 below 500.00,
// 100 below 1000.00, 500 up to 9999.00): each level with its step.
struct ProfileLevel {
    int hundredths { 0 };
    int step { 0 };
};
std::vector<ProfileLevel> ProfileLadder(int low, int high, TickTable table = TickTable::Stock);

// The picture control (a picture panel, or a picture button's normal face) stamped at (left, top)
// in the tint, with the caption when one is given (its glyph's own colour put back after), with the
// painter's colour set to the tint: the marks of the average lines, the calendar tags.
void StampTinted(ChartPainter& painter, VC_Control& picture, int left, int top, const ColorF& tint,
    const std::string* caption = nullptr);
