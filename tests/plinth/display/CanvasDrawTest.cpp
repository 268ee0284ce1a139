// A small quote panel drawn through canvases on the headless host: panel, bevels, a rise arrow,
// right-aligned and centred Traditional Chinese texts, a picture plain, mirrored, turned and
// faded, and a clipped row; compared with its golden image.

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/CanvasOwner.h"
#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "tests/plinth/display/GoldenImage.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

namespace {

// Draws one quote panel through a Canvas on a headless GL context and compares the frame read back
// with a golden image. The control supplies the origin that local coordinates are offset from, and
// the surface supplies the display's 400 by 200 size. The display needs its context, its surface,
// a font and CurrentDisplay in place before the canvas is used, and drawing sits between
// BeginFrame and EndFrame. Pixel checks at the end use frame coordinates, which are local ones
// plus 10.
class Control : public CanvasOwner {
public:
    Control(int left, int top, int width, int height)
        : m_left(left), m_top(top), m_width(width), m_height(height)
    {
    }
    int GetLeft() const override { return m_left; }
    int GetTop() const override { return m_top; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    Canvas canvas { this };

private:
    int m_left, m_top, m_width, m_height;
};

class Surface : public DisplaySurface {
public:
    void GetClientSize(int& width, int& height) const override
    {
        width = 400;
        height = 200;
    }
};

// Takes 0xRRGGBB, red high, unlike the packed 0xAABBGGRR value given to Clear: 0x181b23 becomes
// 24/255, 27/255, 35/255 with alpha 1.
ColorF Hex(std::uint32_t rgb) { return { ((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f }; }

} // namespace

TEST(CanvasDraw, QuotePanel)
{
    std::string error;
    // Declared before the display, so the context is destroyed after it.
    auto gl = testsupport::HeadlessGL::Create(400, 200, &error);
    ASSERT_NE(gl, nullptr) << error;
    glesDisplay display;
    Surface surface;
    ASSERT_TRUE(display.Init(surface));
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.Init(256, 256, 200);
    CurrentDisplay = &display;
    display.Clear(0xFF181210);
    display.BeginFrame();

    Control panel(10, 10, 380, 180);
    Canvas& c = panel.canvas;
    c.penColor = Hex(0x181b23);
    c.MoveTo(0, 0);
    c.FillRect(380, 180);
    c.penColor = Hex(0x222632);
    c.FillRect(380, 40);
    c.penColor = Hex(0x2f3442);
    // Bevel lines run to pen plus size inclusive, so 379 and 179 keep the far edges on the panel's
    // last column and row.
    c.DrawBevel(379, 179, false);

    c.textStyle.fontName = "Noto Sans CJK TC";
    c.textStyle.size = 16;
    c.textStyle.textColor = Hex(0xe6e8ee);
    c.textStyle.hAlign = TextStyle::AlignCentre;
    c.MoveTo(190, 20);
    c.TextOut("台積電 2330");

    c.textStyle.size = 27;
    c.textStyle.bold = true;
    c.textStyle.hAlign = TextStyle::AlignRight;
    c.textStyle.vAlign = TextStyle::VAlignTop;
    c.textStyle.textColor = Hex(0xe84a4a);
    c.MoveTo(370, 50);
    c.TextOut("612.00");
    c.penColor = Hex(0xe84a4a);
    // Polygon points are offset by the control's origin, not by the pen: 210, 70 lands at 220, 80
    // in the frame.
    const Point up[3] = { { 210, 70 }, { 226, 70 }, { 218, 56 } };
    c.FillPolygon(up, 3);

    c.textStyle.size = 12;
    c.textStyle.bold = false;
    c.textStyle.textColor = Hex(0x9aa0ae);
    c.textStyle.hAlign = TextStyle::AlignLeft;
    c.MoveTo(12, 96);
    c.TextOut("成交量 28,531 張");

    // A picture: plain, mirrored, turned a quarter, and at half opacity.
    std::vector<std::uint8_t> pixels(24 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Rows are packed without padding, 96 bytes each. The four quadrants get different
            // colours, so a flip or a turn shows in the frame.
            std::uint8_t* p = pixels.data() + (y * 24 + x) * 4;
            p[0] = x < 12 ? 0xf0 : 0x2d;
            p[1] = y < 8 ? 0xb4 : 0x5b;
            p[2] = x < 12 ? 0x29 : 0xd7;
            p[3] = 255;
        }
    }
    Bitmap picture;
    ASSERT_TRUE(picture.SetPixels(pixels.data(), 24, 16, Bitmap::FormatRGBA, true));
    ImageProperty item;
    item.bitmap = &picture;
    // The last picture is also flipped vertically, besides being half opaque.
    const int flips[4] = { ImageProperty::FlipNone, ImageProperty::FlipHorizontal, ImageProperty::FlipNone, ImageProperty::FlipVertical };
    for (int i = 0; i < 4; ++i) {
        item.flip = flips[i];
        item.rotation = i == 2 ? 90.0f : 0.0f;
        c.alpha = i == 3 ? 0.5f : 1.0f;
        c.MoveTo(12 + i * 40, 125);
        c.Draw(&item, false);
    }
    // Canvas alpha also fades text, so the clipped row below would otherwise come out at half
    // strength.
    c.alpha = 1.0f;

    // A row clipped to its cell.
    const Rect cell { 200, 120, 300, 150 };
    c.SetClipRect(&cell);
    c.textStyle.textColor = Hex(0x23b26b);
    c.MoveTo(200, 125);
    c.TextOut("外資賣超 -1,234 張 融券");
    c.SetClipRect(nullptr);
    c.penColor = Hex(0xf0b429);
    c.MoveTo(200, 120);
    c.FrameRect(100, 30);

    display.EndFrame();
    const auto frame = gl->ReadFrame();
    // The display is a local object, so the global pointer is cleared before an assertion can
    // leave the function.
    CurrentDisplay = nullptr;
    ASSERT_TRUE(frame.SavePng(testsupport::FramePath("canvas_quote_panel")));
    EXPECT_TRUE(testsupport::MatchesGolden(frame, "canvas_quote_panel"));
    // Nothing of the clipped row beyond its cell.
    for (int x = 312; x < 388; ++x) {
        for (int y = 131; y < 160; ++y) {
            const auto p = frame.At(x, y);
            ASSERT_LT(p[1], 120) << x << "," << y;
        }
    }
}
