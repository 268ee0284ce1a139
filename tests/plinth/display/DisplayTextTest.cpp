// Texts through the display's cache on the headless host: Latin and Traditional Chinese, plain,
// outlined and shadowed, clipped, and split into strips when wider than the font canvas.

#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "tests/plinth/display/GoldenImage.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HeadlessGL;
using testsupport::RgbaImage;

class HostSurface : public DisplaySurface {
public:
    HostSurface(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }
    void GetClientSize(int& width, int& height) const override
    {
        width = m_width;
        height = m_height;
    }

private:
    int m_width;
    int m_height;
};

// Pixels of a box that differ from the background by more than a little.
int Inked(const RgbaImage& frame, int left, int top, int right, int bottom, std::array<std::uint8_t, 4> background)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const auto p = frame.At(x, y);
            if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) > 60)
                ++count;
        }
    }
    return count;
}

// Counts pixels near a colour.
int Near(const RgbaImage& frame, int left, int top, int right, int bottom, std::array<int, 3> colour, int tolerance = 40)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const auto p = frame.At(x, y);
            if (std::abs(p[0] - colour[0]) <= tolerance && std::abs(p[1] - colour[1]) <= tolerance
                && std::abs(p[2] - colour[2]) <= tolerance)
                ++count;
        }
    }
    return count;
}

class DisplayTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        gl = HeadlessGL::Create(480, 200, &error);
        ASSERT_NE(gl, nullptr) << error;
        HostSurface surface(480, 200);
        ASSERT_TRUE(display.Init(surface));
        display.AddFont(CreateFreeTypeFontRasterizer());
        display.Init(256, 256, 200);
        display.Clear(0xFF181210);
        display.BeginFrame();
    }

    std::unique_ptr<HeadlessGL> gl;
    glesDisplay display;
};

const std::array<std::uint8_t, 4> kBackground { 16, 18, 24, 255 };

} // namespace

TEST_F(DisplayTextTest, LatinAndChineseWithOutlineAndShadow)
{
    // Plain white-strip text coloured when drawn: the primary text colour of the palette.
    ASSERT_TRUE(display.SetFont("Noto Sans CJK TC", 18, 0));
    display.SetTextColors(0xFFEEE8E6, 0xFF000000);
    display.DrawText("Quorvex 2330 TWSE", 10, 10);
    // Chinese through the same face, in the rise colour.
    display.SetTextColors(0xFF4A4AE8, 0xFF000000);
    display.DrawText("成交 漲跌 委買 委賣 三大法人", 10, 40);
    // Outlined: white text ringed in blue.
    ASSERT_TRUE(display.SetFont("Noto Sans CJK TC", 27, ShapeFont::StyleOutline | ShapeFont::StyleBold));
    display.SetTextColors(0xFFFFFFFF, 0xFFD75B2D);
    display.DrawText("漲幅 +3.25%", 10, 75);
    // Shadowed, in the accent colour with a black shadow.
    ASSERT_TRUE(display.SetFont("Noto Sans CJK TC", 27, ShapeFont::StyleShadow));
    display.SetTextColors(0xFF29B4F0, 0xFF000000);
    display.DrawText("融資 Margin", 10, 130);
    display.EndFrame();
    const RgbaImage frame = gl->ReadFrame();
    ASSERT_TRUE(frame.SavePng(testsupport::FramePath("display_texts")));
    EXPECT_TRUE(testsupport::MatchesGolden(frame, "display_texts"));

    int w = 0, h = 0;
    ASSERT_TRUE(display.SetFont("Noto Sans CJK TC", 18, 0));
    ASSERT_TRUE(display.MeasureText("Quorvex 2330 TWSE", w, h));
    EXPECT_GT(w, 120);
    EXPECT_GE(h, 24);
    EXPECT_LE(h, 32);
    // A word joiner, which only keeps a word on one line, takes no room.
    int joined = 0, plain = 0, high = 0;
    ASSERT_TRUE(display.MeasureText("\u5747\u2060\u50F9 24.32", joined, high));
    ASSERT_TRUE(display.MeasureText("\u5747\u50F9 24.32", plain, high));
    EXPECT_EQ(joined, plain);
    // Ink inside each text's box and none right of it.
    EXPECT_GT(Near(frame, 10, 10, 10 + w, 10 + h, { 230, 232, 238 }), 60);
    EXPECT_EQ(Inked(frame, 10 + w + 2, 10, 480, 10 + h, kBackground), 0);
    EXPECT_GT(Near(frame, 10, 40, 300, 70, { 232, 74, 74 }), 150); // the Chinese line in red
    EXPECT_GT(Near(frame, 10, 75, 300, 125, { 255, 255, 255 }), 150);
    EXPECT_GT(Near(frame, 10, 75, 300, 125, { 45, 91, 215 }), 100); // the blue ring
    EXPECT_GT(Near(frame, 10, 130, 300, 180, { 240, 180, 41 }), 150);
    EXPECT_GT(Near(frame, 10, 130, 300, 180, { 0, 0, 0 }, 8), 30); // the black shadow
}

TEST_F(DisplayTextTest, WideTextsDrawFromStripsAndClipCutsThem)
{
    display.Init(64, 64, 200); // a narrow canvas: the text needs several strips
    ASSERT_TRUE(display.SetFont("Noto Sans CJK TC", 16, 0));
    display.SetTextColors(0xFFFFFFFF, 0xFF000000);
    const std::string text = "台積電 2330 成交 1,234.50 漲 +15.00";
    int w = 0, h = 0;
    ASSERT_TRUE(display.MeasureText(text, w, h));
    ASSERT_GT(w, 3 * 64);
    display.DrawText(text, 5, 10);
    const Rect clip { 0, 60, 100, 200 };
    display.SetClipRect(&clip);
    display.DrawText(text, 5, 70);
    display.SetClipRect(nullptr);
    display.EndFrame();
    const RgbaImage frame = gl->ReadFrame();
    ASSERT_TRUE(frame.SavePng(testsupport::FramePath("display_text_strips")));
    EXPECT_TRUE(testsupport::MatchesGolden(frame, "display_text_strips"));

    // Every strip of the text has ink, so no strip is missing or misplaced.
    for (int strip = 0; strip * 64 < w; ++strip) {
        const int left = 5 + strip * 64;
        EXPECT_GT(Inked(frame, left, 10, std::min(left + 64, 5 + w), 10 + h, kBackground), 10) << "strip " << strip;
    }
    EXPECT_GT(Inked(frame, 5, 70, 100, 70 + h, kBackground), 20);
    EXPECT_EQ(Inked(frame, 100, 70, 480, 70 + h, kBackground), 0);
}

TEST_F(DisplayTextTest, ATextTallerThanTheFontCanvasDrawsWhole)
{
    // The same large text drawn from an ample canvas and from one lower than the text.
    const std::string text = "\xE2\x99\xAA 88";
    auto drawOn = [&](int canvas, int& w, int& h) {
        display.Init(canvas, canvas, 200);
        display.Clear(0xFF181210);
        display.BeginFrame();
        EXPECT_TRUE(display.SetFont("Noto Sans CJK TC", 72, 0));
        display.SetTextColors(0xFFFFFFFF, 0xFF000000);
        EXPECT_TRUE(display.MeasureText(text, w, h));
        display.DrawText(text, 10, 10);
        display.EndFrame();
        return gl->ReadFrame();
    };
    int w = 0, h = 0, smallW = 0, smallH = 0;
    const RgbaImage whole = drawOn(256, w, h);
    const RgbaImage fromLow = drawOn(64, smallW, smallH);
    ASSERT_GT(h, 64);
    EXPECT_EQ(smallW, w);
    EXPECT_EQ(smallH, h);
    const int inked = Inked(whole, 10, 10, 10 + w, 10 + h, kBackground);
    EXPECT_GT(inked, 100);
    int differing = 0;
    for (int y = 10; y < 10 + h; ++y) {
        for (int x = 10; x < 10 + w; ++x) {
            const auto a = whole.At(x, y);
            const auto b = fromLow.At(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60)
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}
