#pragma once
// The chart painter of the running program: the drawing primitives and the controls' own paint.
#include "ui/ChartPainter.h"

class GlChartPainter : public ChartPainter {
public:
    void SetColor(const ColorF& colour) override;
    void Line(float x1, float y1, float x2, float y2, float width) override;
    void LineStrip(const std::vector<PointF>& points, float width) override;
    void FillRect(float x, float y, float width, float height) override;
    void ColorVertices(const std::vector<ColorVertex>& vertices, unsigned mode) override;
    void Stamp(VC_Control& control, int left, int top, const std::string* caption, const ColorF* textColor) override;
    void ClipOff() override;
    void ImageFan(VC_BitPanel& picture, float left, float top, const std::vector<float>& fan, const ColorF& tint) override;
    void Lines(const std::vector<PointF>& points, float width) override;
    void ClipTo(int left, int top, int width, int height) override;
};
