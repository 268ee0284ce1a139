#include "ui/GlChartPainter.h"

#include "Plinth/display/DrawObserver.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Label.h"

void GlChartPainter::SetColor(const ColorF& colour)
{
    SetDrawColor(colour);
}

void GlChartPainter::Line(float x1, float y1, float x2, float y2, float width)
{
    DrawLine(x1, y1, x2, y2, width);
}

void GlChartPainter::LineStrip(const std::vector<PointF>& points, float width)
{
    DrawLineStrip(points, width);
}

void GlChartPainter::FillRect(float x, float y, float width, float height)
{
    ::FillRect(x, y, width, height);
}

void GlChartPainter::ColorVertices(const std::vector<ColorVertex>& vertices, unsigned mode)
{
    DrawColorVertices(vertices.data(), static_cast<int>(vertices.size()), mode);
}

void GlChartPainter::Stamp(VC_Control& control, int left, int top, const std::string* caption, const ColorF* textColor)
{
    if (auto* label = dynamic_cast<VC_Label*>(&control)) {
        if (caption)
            label->SetCaption(*caption);
        if (textColor) {
            TextStyle font = label->GetFont();
            font.textColor = *textColor;
            label->SetFont(font);
        }
    } else if (auto* picture = dynamic_cast<VC_BitPanel*>(&control); picture && textColor) {
        // A picture panel takes the colour as the tint of its glyph.
        ImageProperty glyph = picture->GetGlyph();
        glyph.color = *textColor;
        picture->SetGlyph(glyph);
    }
    const int savedLeft = control.GetLeft();
    const int savedTop = control.GetTop();
    control.SetLeft(left);
    control.SetTop(top);
    // A new caption is laid out (and an auto-sized label measured) before it paints.
    control.Tick();
    {
        const ObservedPaint observed(control);
        control.Paint();
    }
    control.SetLeft(savedLeft);
    control.SetTop(savedTop);
}

void GlChartPainter::ClipOff()
{
    if (CurrentDisplay)
        CurrentDisplay->SetClipRect(nullptr);
}

void GlChartPainter::ImageFan(VC_BitPanel& picture, float left, float top, const std::vector<float>& fan, const ColorF& tint)
{
    DrawImageFan(picture, picture.GetGlyph().bitmap, left, top, fan, tint.r, tint.g, tint.b, tint.a);
}

void GlChartPainter::Lines(const std::vector<PointF>& points, float width)
{
    DrawLines(points, width);
}

void GlChartPainter::ClipTo(int left, int top, int width, int height)
{
    if (!CurrentDisplay)
        return;
    const Rect clip { left, top, left + width, top + height };
    CurrentDisplay->SetClipRect(&clip);
}

ChartPainter& DefaultChartPainter()
{
    static GlChartPainter painter;
    return painter;
}
