#pragma once
// The price line of an intraday chart against its reference level: each segment red above the
// reference line and green below it, split where it crosses the line, over a fill that fades from
// the line (alpha 127 at the chart's top or bottom edge) to nothing at the reference. A point
// exactly at the reference keeps the colour of the side the line comes from. A chart without a
// reference (its middle only the middle of the day's prices) has no sides: its line is white and
// unsplit over a white fill. The chart screens feed the points in time order and draw the fill strip
// themselves afterwards (Fill()).
#include "ui/DrawPrimitives.h"

#include <vector>

class ChartPainter;

// A vertex with the colour's components rounded to bytes and the alpha given (clamped to 0..255).
ColorVertex RoundedVertex(float x, float y, const ColorF& colour, int alpha = 255);

class ReferenceSplitLine {
public:
    // Segments go to the painter; fill vertices are appended to `fill`, which the caller owns (and
    // keeps between frames, so that a frame allocates nothing it can keep).
    ReferenceSplitLine(ChartPainter& painter, std::vector<ColorVertex>& fill, float left, float top, float referenceY,
        float height, bool referenced);

    // The next point at (x, y) in chart-local pixels; side is 1 when its price is above the
    // reference, -1 below, 0 at it. A point left of the chart (x < 0) gets no segment.
    void Add(float x, float y, int side);

    bool HasPoint() const { return m_havePrevious; }
    float LastX() const { return m_x; }
    float LastY() const { return m_y; }
    const std::vector<ColorVertex>& Fill() const { return m_fill; }

private:
    ChartPainter& m_painter;
    std::vector<ColorVertex>& m_fill;
    float m_left;
    float m_top;
    float m_yRef;
    float m_height;
    bool m_referenced;
    bool m_havePrevious { false };
    float m_x { 0 };
    float m_y { 0 };
};
