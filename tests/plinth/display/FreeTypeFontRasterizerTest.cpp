// The FreeType rasteriser: sizes, canvas, coverage to alpha, outline and shadow colours, and the
// per-character fallback that lets Traditional Chinese draw whatever face a layout names.

#include "Plinth/display/FreeTypeFontRasterizer.h"

#include <gtest/gtest.h>

namespace {

struct Canvas {
    const std::uint8_t* pixels;
    int width;
    int height;
    // Canvas rows are bottom row first; y counts from the top.
    const std::uint8_t* At(int x, int y) const { return pixels + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4; }
};

Canvas Read(const FreeTypeFontRasterizer& font)
{
    Canvas c { font.GetPixels(), 0, 0 };
    font.GetCanvasSize(c.width, c.height);
    return c;
}

int InkedColumns(const Canvas& c, int fromX, int toX)
{
    int count = 0;
    for (int x = fromX; x < toX; ++x) {
        for (int y = 0; y < c.height; ++y) {
            if (c.At(x, y)[3] > 0) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

TEST(FreeTypeFontRasterizer, SizesInPointsBecomePixelHeights)
{
    const std::pair<int, int> cases[] = { { 12, 16 }, { 9, 12 }, { 10, 13 }, { 27, 36 }, { 0, 16 } };
    for (auto [size, pixels] : cases)
        EXPECT_EQ(FreeTypeFontRasterizer::PixelHeightForSize(size), pixels) << size;
}

TEST(FreeTypeFontRasterizer, FaceNamesUpTo31Bytes)
{
    FreeTypeFontRasterizer font;
    ASSERT_TRUE(font.SetFont("", 12, 0)); // no name: the default face
    EXPECT_EQ(font.CurrentFamily(), font.FallbackFamily());
    EXPECT_TRUE(font.SetFont(std::string(31, 'x'), 12, 0));
    ASSERT_TRUE(font.SetFont("DejaVu Sans", 12, 0));
    EXPECT_FALSE(font.SetFont(std::string(32, 'x'), 12, 0));
    EXPECT_EQ(font.CurrentFamily(), "DejaVu Sans"); // the refused name keeps the previous font
    EXPECT_TRUE(font.IsFont("anything", 3));
}

TEST(FreeTypeFontRasterizer, MissingFacesFallBackToTheChineseFace)
{
    FreeTypeFontRasterizer font;
    ASSERT_TRUE(font.SetFont("Noto Sans CJK TC", 18, 0));
    EXPECT_FALSE(font.CurrentFamily().empty());
    EXPECT_FALSE(font.FallbackFamily().empty());
    // With the Latin face that is installed, Chinese characters still come from the fallback.
    ASSERT_TRUE(font.SetFont("DejaVu Sans", 18, 0));
    ASSERT_TRUE(font.SetCanvasSize(256, 64));
    int w = 0, h = 0;
    ASSERT_TRUE(font.PrepareText("成交量", w, h));
    EXPECT_GT(w, 3 * 18 - 6); // three full-width characters, not empty boxes of zero width
    ASSERT_TRUE(font.RenderText(0));
    const Canvas c = Read(font);
    EXPECT_GE(InkedColumns(c, 0, w), w * 2 / 3);
    font.EndText();
}

TEST(FreeTypeFontRasterizer, CanvasIsRemadeWhenEitherDimensionChanges)
{
    FreeTypeFontRasterizer font;
    int w = 0, h = 0;
    EXPECT_FALSE(font.GetCanvasSize(w, h));
    EXPECT_TRUE(font.SetCanvasSize(128, 128));
    EXPECT_TRUE(font.SetCanvasSize(128, 256)); // only the height grows
    ASSERT_TRUE(font.GetCanvasSize(w, h));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 256);
    EXPECT_TRUE(font.SetCanvasSize(0, 10)); // refused: the canvas stays
    ASSERT_TRUE(font.GetCanvasSize(w, h));
    EXPECT_EQ(h, 256);
}

TEST(FreeTypeFontRasterizer, PlainTextIsWhiteWithCoverageAsAlphaInTheBottomRows)
{
    FreeTypeFontRasterizer font;
    ASSERT_TRUE(font.SetCanvasSize(128, 64));
    ASSERT_TRUE(font.SetFont("DejaVu Sans", 12, 0));
    EXPECT_FALSE(font.SetColors("Quote", 0, 0xFF0000FF, 0xFF000000));
    int w = 0, h = 0;
    ASSERT_TRUE(font.PrepareText("Quote", w, h));
    EXPECT_LT(h, 0); // bottom row first
    EXPECT_GT(w, 20);
    int mw = 0, mh = 0;
    ASSERT_TRUE(font.MeasureText("Quote", mw, mh));
    EXPECT_EQ(mw, w);
    EXPECT_EQ(mh, -h);
    ASSERT_TRUE(font.RenderText(0));
    const Canvas c = Read(font);
    int inked = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::uint8_t* p = c.At(x, y);
            if (p[3] == 0)
                continue;
            ++inked;
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 255);
            EXPECT_GE(y, c.height + h) << "ink above the text cell at " << x << "," << y;
            EXPECT_LT(x, w + 2);
        }
    }
    EXPECT_GT(inked, 40);
    font.EndText();
    EXPECT_FALSE(font.RenderText(0)); // nothing prepared
}

TEST(FreeTypeFontRasterizer, RendersTheStripAtAnOffset)
{
    FreeTypeFontRasterizer font;
    ASSERT_TRUE(font.SetCanvasSize(128, 32));
    ASSERT_TRUE(font.SetFont("DejaVu Sans", 12, 0));
    int w = 0, h = 0;
    ASSERT_TRUE(font.PrepareText("MMMMMMMMMMMMMMMMMMMMMMMM", w, h)); // wider than two canvases
    ASSERT_GT(w, 256);
    EXPECT_TRUE(font.RenderText(-128));
    EXPECT_GT(InkedColumns(Read(font), 0, 128), 100);
    EXPECT_FALSE(font.RenderText(128)); // starts beyond the canvas
    EXPECT_FALSE(font.RenderText(-w - 1)); // ends before it
    font.EndText();

    ASSERT_TRUE(font.PrepareText("ab", w, h));
    EXPECT_FALSE(font.RenderText(-128)); // a narrow text has nothing left at -128
    font.EndText();
    EXPECT_FALSE(font.PrepareText("", w, h));
}

TEST(FreeTypeFontRasterizer, OutlineRingsTheTextInTheOutlineColour)
{
    FreeTypeFontRasterizer font;
    ASSERT_TRUE(font.SetCanvasSize(128, 64));
    ASSERT_TRUE(font.SetFont("DejaVu Sans", 24, ShapeFont::StyleOutline | ShapeFont::StyleBold));
    ASSERT_TRUE(font.SetColors("I", ShapeFont::StyleOutline, 0xFF4A4AE8, 0xFF00FF00));
    int w = 0, h = 0;
    ASSERT_TRUE(font.PrepareText("I", w, h));
    ASSERT_TRUE(font.RenderText(0));
    const Canvas c = Read(font);
    // Walk the middle row from the left: the first inked pixel belongs to the ring (outline
    // colour), and the stem further in is solid text colour.
    const int y = c.height + h / 2;
    int x = 0;
    while (x < w && c.At(x, y)[3] == 0)
        ++x;
    ASSERT_LT(x, w);
    EXPECT_EQ(c.At(x, y)[1], 255) << "ring pixel is green";
    EXPECT_EQ(c.At(x, y)[0], 0);
    int solid = x;
    while (solid < w && c.At(solid, y)[3] != 255)
        ++solid;
    ASSERT_LT(solid, w);
    const std::uint8_t* stem = c.At(solid + 1, y);
    EXPECT_EQ(stem[0], 232);
    EXPECT_EQ(stem[1], 74);
    EXPECT_EQ(stem[2], 74);
    EXPECT_EQ(stem[3], 255);
    font.EndText();
}

TEST(FreeTypeFontRasterizer, ShadowIsOnePixelRightAndUp)
{
    FreeTypeFontRasterizer font;
    ASSERT_TRUE(font.SetCanvasSize(64, 64));
    ASSERT_TRUE(font.SetFont("DejaVu Sans", 24, ShapeFont::StyleShadow));
    ASSERT_TRUE(font.SetColors("l", ShapeFont::StyleShadow, 0xFFFFFFFF, 0xFF0000FF));
    int w = 0, h = 0;
    ASSERT_TRUE(font.PrepareText("l", w, h));
    ASSERT_TRUE(font.RenderText(0));
    const Canvas c = Read(font);
    // Right of the stem the shadow shows in the outline colour.
    const int y = c.height + h / 2;
    int right = w - 1;
    while (right > 0 && c.At(right, y)[3] == 0)
        --right;
    const std::uint8_t* edge = c.At(right, y);
    EXPECT_GT(edge[3], 0);
    EXPECT_EQ(edge[0], 255) << "shadow is red";
    EXPECT_EQ(edge[1], 0);
    font.EndText();
}

TEST(FreeTypeFontRasterizer, FourByteCharactersTakeTheColouredPath)
{
    FreeTypeFontRasterizer font;
    EXPECT_TRUE(font.SetColors("\xF0\x9F\x93\x88", 0, 0xFF112233, 0));
    EXPECT_FALSE(font.SetColors("\xE6\xBC\xB2", 0, 0xFF112233, 0)); // three bytes: plain
    EXPECT_TRUE(font.SetColors("a", ShapeFont::StyleShadow, 0xFF112233, 0));
}
