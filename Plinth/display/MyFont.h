#pragma once
// A font drawn from a glyph sheet: a picture of hand-made glyphs of a limited character set,
// described by an XML file. Texts whose characters are all single bytes are composed from the
// sheet; any other text goes to the fallback rasteriser, in "Arial". The font answers to the face
// name its description gives.
//
// Description: <Name>, <Size>, <Kerning>, <Bitmap> (the sheet, relative to the description's
// folder), <CharSet> with one child "c x y w h" per glyph (y from the sheet's top), and
// <SpaceCharWidth> and <UnknownCharWidth>, the advances of characters without a glyph.

#include "Plinth/display/ShapeFont.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Bitmap;

class MyFont : public ShapeFont {
public:
    struct Glyph {
        unsigned char character { 0 };
        int x { 0 };
        int y { 0 };
        int width { 0 }; // also the advance
        int height { 0 };
    };

    // The fallback is not owned and must outlive this font.
    explicit MyFont(ShapeFont* fallback);
    ~MyFont() override;

    // False when the description cannot be read or its sheet cannot be loaded.
    bool LoadDescription(const std::string& fileName);
    // Every character is one byte (an empty text is covered).
    static bool CoversText(const std::string& text);

    bool SetCanvasSize(int width, int height) override;
    bool SetFont(const std::string& faceName, int size, int style) override;
    bool PrepareText(const std::string& text, int& width, int& height) override;
    bool RenderText(int x) override;
    void EndText() override;
    bool MeasureText(const std::string& text, int& width, int& height) override;
    bool IsFont(const std::string& faceName, int size) override;
    const std::uint8_t* GetPixels() const override;
    bool GetCanvasSize(int& width, int& height) const override;

    const std::string& GetName() const { return m_name; }
    int GetSize() const { return m_size; }
    int GetKerning() const { return m_kerning; }
    const Glyph& GetGlyph(unsigned char character) const { return m_glyphs[character]; }
    bool HasSheet() const { return m_sheet != nullptr; }

private:
    void ReadGlyph(const std::string& text);
    void Compose(int x);

    std::unique_ptr<Bitmap> m_sheet;
    int m_size { 0 };
    std::string m_name;
    int m_kerning { 0 };
    int m_canvasWidth { 0 };
    int m_canvasHeight { 0 };
    std::vector<std::uint8_t> m_canvas; // RGBA, top row first
    std::array<Glyph, 256> m_glyphs {};
    std::string m_preparedText;
    bool m_prepared { false };
    bool m_own { false };
    ShapeFont* m_fallback { nullptr };
};

// Loads the fonts described by "ui/myfont1.xml" to "ui/myfont3.xml" and registers each one that
// loads with the current display, in front of the fonts it has.
void LoadBitmapFonts(ShapeFont* fallback);
