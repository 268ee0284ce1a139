#pragma once
// The font rasteriser of the display: FreeType glyphs from faces that fontconfig finds by name,
// with a per-character fallback to a Traditional Chinese face, so CJK text always draws. Renders
// into a bottom-up RGBA canvas whose alpha is the coverage, with an optional one-pixel outline
// or shadow in the outline colour. An empty face name selects the design face, "Noto Sans CJK TC"
// (where it is not installed, the closest face that draws Traditional Chinese).

#include "Plinth/display/ShapeFont.h"

#include <memory>
#include <string>
#include <vector>

class FreeTypeFontRasterizer : public ShapeFont {
public:
    FreeTypeFontRasterizer();
    ~FreeTypeFontRasterizer() override;

    FreeTypeFontRasterizer(const FreeTypeFontRasterizer&) = delete;
    FreeTypeFontRasterizer& operator=(const FreeTypeFontRasterizer&) = delete;

    bool SetCanvasSize(int width, int height) override;
    bool SetFont(const std::string& faceName, int size, int style) override;
    bool SetColors(const std::string& text, int style, std::uint32_t textColor, std::uint32_t outlineColor) override;
    bool PrepareText(const std::string& text, int& width, int& height) override;
    bool RenderText(int x) override;
    void EndText() override;
    bool MeasureText(const std::string& text, int& width, int& height) override;
    bool IsFont(const std::string& faceName, int size) override;
    const std::uint8_t* GetPixels() const override;
    bool GetCanvasSize(int& width, int& height) const override;

    // The character height in pixels that a font size in points asks for (16 per 12 points).
    static int PixelHeightForSize(int size);
    // The family of the face that the current font draws Latin text with; empty without a font.
    std::string CurrentFamily() const;
    std::string FallbackFamily() const;

private:
    struct Impl;
    struct PlacedGlyph;

    bool Layout(const std::string& text, std::vector<PlacedGlyph>* glyphs, int& width, int& ascent, int& descent);
    void Rasterise(int x, int top, std::uint8_t* coverage, bool orInto) const;

    std::unique_ptr<Impl> m_impl;
    std::vector<std::uint8_t> m_canvas;
    std::vector<std::uint8_t> m_coverage;
    std::vector<std::uint8_t> m_effect;
    int m_canvasWidth { 0 };
    int m_canvasHeight { 0 };
    int m_style { 0 };
    std::uint32_t m_textColor { 0xFFFFFF };
    std::uint32_t m_outlineColor { 0 };
    bool m_prepared { false };
    int m_extentX { 0 };
    int m_extentY { 0 };
    int m_ascent { 0 };
    // Rows from here down (top-down numbering) may hold an earlier text; those above are clear.
    int m_dirtyTop { 0 };
};

// Creates the rasteriser a window registers with its display.
std::unique_ptr<ShapeFont> CreateFreeTypeFontRasterizer();
