#pragma once
// What the chart screens draw with from their paint handlers: a current colour, lines, strips,
// filled rectangles and vertex lists with a colour each, in display pixels (callers add their
// control's left and top), and hidden template controls stamped at a place with a caption. The
// program draws through GlChartPainter; tests put a recording painter in its place and read the
// geometry back. Main thread only.
#include "Plinth/display/ColorF.h"
#include "ui/DrawPrimitives.h"

#include <string>
#include <vector>

class VC_BitPanel;
class VC_Control;

class ChartPainter {
public:
    virtual ~ChartPainter() = default;

    virtual void SetColor(const ColorF& colour) = 0;
    virtual void Line(float x1, float y1, float x2, float y2, float width) = 0;
    virtual void LineStrip(const std::vector<PointF>& points, float width) = 0;
    virtual void FillRect(float x, float y, float width, float height) = 0;
    // mode: a GL primitive (4 triangles, 5 a triangle strip).
    virtual void ColorVertices(const std::vector<ColorVertex>& vertices, unsigned mode) = 0;
    // Paints the template at (left, top) with the caption (labels and buttons; null keeps the
    // control's own) and the text colour (null keeps it; a picture panel takes it as the tint of its
    // picture), then puts it back where it was. The caption and colour stay with the template.
    virtual void Stamp(VC_Control& control, int left, int top, const std::string* caption, const ColorF* textColor) = 0;
    // Lets the drawing that follows reach outside the control being painted.
    virtual void ClipOff() = 0;
    // The picture panel's picture cut to a triangle fan of unit-square points (BuildRadialWipeFan's
    // output), the square scaled to the panel's size with its top left corner at (left, top), tinted
    // by the colour: one sector of a pie whose shape is the picture's.
    virtual void ImageFan(VC_BitPanel& picture, float left, float top, const std::vector<float>& fan, const ColorF& tint) = 0;
    // Separate segments in the current colour, the points taken in pairs (one call for a series).
    virtual void Lines(const std::vector<PointF>& points, float width)
    {
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            Line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, width);
    }
    // Keeps the drawing that follows inside the rectangle (display pixels); painters that cannot
    // clip draw it whole.
    virtual void ClipTo(int left, int top, int width, int height)
    {
        (void)left;
        (void)top;
        (void)width;
        (void)height;
    }

    // The label stretched over the panel's box and stamped there with its own caption: the sign of
    // a chart without data. A null label draws nothing.
    void StampOver(VC_Control* label, const VC_Control& panel);

    // The rectangle's four sides as lines one pixel wide, clockwise from the top left corner.
    void Outline(float x, float y, float width, float height)
    {
        Line(x, y, x + width, y, 1);
        Line(x + width, y, x + width, y + height, 1);
        Line(x + width, y + height, x, y + height, 1);
        Line(x, y + height, x, y, 1);
    }
};

// Keeps what is drawn while it lives inside a panel's box (a line whose values run past the panel's
// fixed range, as the KD panels' J line, is cut at its border) and lets the drawing reach outside
// again when it ends. Grid labels stamped beside the panel are stamped before or after it.
class PanelClip {
public:
    PanelClip(ChartPainter& painter, float left, float top, float width, float height) : m_painter(painter)
    {
        m_painter.ClipTo(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
    }
    ~PanelClip() { m_painter.ClipOff(); }
    PanelClip(const PanelClip&) = delete;
    PanelClip& operator=(const PanelClip&) = delete;

private:
    ChartPainter& m_painter;
};

// The painter of the running program (OpenGL ES through the display).
ChartPainter& DefaultChartPainter();
