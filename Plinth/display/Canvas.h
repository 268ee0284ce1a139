#pragma once
// The drawing context every control owns: it turns control-local coordinates into screen pixels,
// holds a pen (position and colour), an overall alpha and a text style, and hands each primitive
// to the current display. Drawing fails silently: no display, no texture, a null picture or a
// transparent pen draw nothing.

#include "Plinth/base/Point.h"
#include "Plinth/base/Rect.h"
#include "Plinth/display/ColorF.h"
#include "Plinth/display/ImageProperty.h"
#include "Plinth/display/TextStyle.h"

#include <cstdint>
#include <string>
#include <vector>

class Bitmap;
class CanvasOwner;

class Canvas {
public:
    explicit Canvas(CanvasOwner* owner);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FillRect(int width, int height);
    void FrameRect(int width, int height);
    // A 3-D frame lit from the top left (sunken: from the bottom right) in pen-derived colours.
    void DrawBevel(int width, int height, bool sunken);
    // A convex polygon.
    void FillPolygon(const Point* points, int count);
    void DrawPolygon(const Point* points, int count);
    void DrawBitmap(int width, int height, Bitmap* bitmap);
    void DrawBitmapUnscaled(Bitmap* bitmap);
    // Stretched pictures fill the owner's size.
    void Draw(const ImageProperty* item, bool modulate);
    void StretchDraw(int width, int height, const ImageProperty* item, bool modulate);
    // Leaves width and height untouched without a display.
    void MeasureText(const std::string& text, int& width, int& height);
    void MeasureCharSize(int& width, int& height);
    // The text as it stands when it is no wider than width, else cut after its last whole character
    // that leaves room for "…" and ended with it (only "…" when not even one character fits).
    std::string Ellipsized(const std::string& text, int width);
    // Draws at the pen, aligned by the text style; the pen does not move.
    void TextOut(const std::string& text);
    void SetTextStyle(const TextStyle& style) { textStyle = style; }
    // Local rectangle, or null for the whole screen.
    void SetClipRect(const Rect* clip);
    void GetClipRect(Rect& clip) const;
    void GetPenPosition(int& x, int& y) const;
    // Copies pen position, pen colour and text style; alpha and owner stay.
    void AssignDrawingState(const Canvas& other);
    void ApplyPenColor();
    static std::uint32_t PackColor(const ColorF& colour);

    // Public drawing state, assigned directly by controls and draw handlers.
    int penX { 0 };
    int penY { 0 };
    ColorF penColor { 0.0f, 0.0f, 0.0f, 1.0f };
    float alpha { 1.0f };
    TextStyle textStyle;

private:
    bool PenDraws() const;
    void DrawItem(int width, int height, const ImageProperty* item, bool modulate);
    std::vector<Point> ToAbsolute(const Point* points, int count) const;
    int OwnerLeft() const;
    int OwnerTop() const;

    CanvasOwner* m_owner { nullptr };
};
