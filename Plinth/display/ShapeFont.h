#pragma once
// The font-rasteriser interface: renders one text at a time into an RGBA canvas whose alpha is the
// glyph coverage. The display uploads the canvas into texture strips and caches them.
//
// Sequence per text: SetFont, SetColors, PrepareText, RenderText at x offsets 0, -W, -2W ...,
// EndText. PrepareText gives a negative height when the canvas holds its rows bottom row first.

#include <cstdint>
#include <string>

class ShapeFont {
public:
    // Font style flags.
    enum : int { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4, StyleOutline = 8, StyleShadow = 16 };

    virtual ~ShapeFont() = default;

    virtual bool SetCanvasSize(int width, int height) = 0;
    virtual bool SetFont(const std::string& faceName, int size, int style) = 0;
    // True when the font must render the final colours itself (outline, shadow, or a character
    // outside the 16-bit range); false when it renders white and the display applies the colour.
    virtual bool SetColors(const std::string& text, int style, std::uint32_t textColor, std::uint32_t outlineColor);
    virtual bool PrepareText(const std::string& text, int& width, int& height) = 0;
    virtual bool RenderText(int x) = 0;
    virtual void EndText() = 0;
    virtual bool MeasureText(const std::string& text, int& width, int& height) = 0;
    virtual bool IsFont(const std::string& faceName, int size) = 0;
    virtual const std::uint8_t* GetPixels() const = 0;
    virtual bool GetCanvasSize(int& width, int& height) const = 0;
};
