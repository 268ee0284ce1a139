// The canvas over a recording display: local to absolute coordinates, the pen gate, bevels, text
// alignment and colours, pictures with their source rectangles, flips, rotation and blending,
// and the packed style flags.

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/CanvasOwner.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

namespace {

// Checks the canvas's arithmetic against a display that records primitives and picture draws
// instead of rendering them. The owner sits at 100, 50 and measures 80 by 30, so expected
// positions are local ones plus that origin, and stretched pictures take that size. The fixture
// makes its display current before each test and clears the pointer afterwards. Tests set up the
// pen, style or picture item, call the canvas, then read the newest or an indexed record.
class Owner : public CanvasOwner {
public:
    int GetLeft() const override { return left; }
    int GetTop() const override { return top; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    int left { 100 };
    int top { 50 };
    int width { 80 };
    int height { 30 };
};

class CanvasTest : public ::testing::Test {
protected:
    // The null viewport and clip come after the screen size because a null clip stands for the
    // whole screen, here 800 by 600. The canvas draws through CurrentDisplay, so that is set too.
    void SetUp() override
    {
        display.SetScreenSize(800, 600);
        display.SetViewport(nullptr);
        display.SetClipRect(nullptr);
        display.AddFont(std::make_unique<FakeFont>());
        display.Init(128, 32, 200);
        CurrentDisplay = &display;
    }
    // The display is a member of the fixture, so the global pointer must not outlive it. This also
    // runs after a failed ASSERT in a test body.
    void TearDown() override { CurrentDisplay = nullptr; }

    // Builds a uniform picture with tightly packed rows: 10 by 10 RGB takes 300 bytes. In RGBA the
    // alpha byte is 200 as well. The caller owns the bitmap and must keep it alive while an item
    // points to it.
    std::unique_ptr<Bitmap> Picture(int width, int height, int format)
    {
        auto bitmap = std::make_unique<Bitmap>();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * (format == Bitmap::FormatRGBA ? 4 : 3), 200);
        EXPECT_TRUE(bitmap->SetPixels(pixels.data(), width, height, format, false));
        return bitmap;
    }

    RecordingDisplay display;
    Owner owner;
    // Declared after the owner it points to, so the owner is built first and destroyed last.
    Canvas canvas { &owner };
};

} // namespace

TEST_F(CanvasTest, DefaultsAndLocalCoordinates)
{
    EXPECT_EQ(Canvas::PackColor(canvas.penColor), 0xFF000000u); // opaque black lines
    EXPECT_EQ(canvas.textStyle.size, 12);
    EXPECT_EQ(ColorF::ToPackedRGBA(canvas.textStyle.textColor), 0xFFFFFFFFu); // opaque white text

    canvas.MoveTo(5, 6);
    int x = 0, y = 0;
    canvas.GetPenPosition(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // MoveTo stored 105 as the absolute x, so with the control at 300 the local reading is 105 -
    // 300 = -195.
    owner.left = 300; // the pen holds absolute pixels: moving the control does not move it
    canvas.GetPenPosition(x, y);
    EXPECT_EQ(x, -195);
    owner.left = 100;
    canvas.LineTo(20, 16);
    ASSERT_EQ(display.primitives.size(), 1u);
    EXPECT_EQ(display.primitives[0].points, (std::vector<Point> { { 105, 56 }, { 120, 66 } }));

    const Point triangle[3] = { { 0, 0 }, { 10, 0 }, { 0, 10 } };
    canvas.FillPolygon(triangle, 3);
    // The pen plays no part here; each point is just the local one plus 100, 50.
    EXPECT_EQ(display.primitives.back().points, (std::vector<Point> { { 100, 50 }, { 110, 50 }, { 100, 60 } }));
    canvas.DrawPolygon(triangle, 3);
    EXPECT_EQ(display.primitives.back().kind, "polyline");

    canvas.MoveTo(0, 0);
    canvas.FillRect(10, 5);
    // A filled rectangle is recorded as two corners, the pen and the pen plus the size.
    EXPECT_EQ(display.primitives.back().points, (std::vector<Point> { { 100, 50 }, { 110, 55 } }));
}

TEST_F(CanvasTest, PenGateStopsPrimitivesButNotPictures)
{
    canvas.MoveTo(1, 1);
    canvas.penColor.a = 0.0f;
    canvas.LineTo(9, 9);
    canvas.FillRect(3, 3);
    canvas.DrawBevel(10, 10, false);
    EXPECT_TRUE(display.primitives.empty());
    int x = 0, y = 0;
    canvas.GetPenPosition(x, y);
    EXPECT_EQ(x, 1); // the pen did not move either

    // The gate has a second condition: with an opaque pen, a canvas alpha of zero stops primitives
    // as well.
    canvas.penColor.a = 1.0f;
    canvas.alpha = 0.0f;
    canvas.FrameRect(3, 3);
    EXPECT_TRUE(display.primitives.empty());

    // Half canvas alpha draws lines at the pen's full alpha ...
    canvas.alpha = 0.5f;
    canvas.LineTo(2, 2);
    EXPECT_EQ(display.primitives.back().colour >> 24, 0xFFu);
    // ... and halves pictures and text.
    auto picture = Picture(4, 4, Bitmap::FormatRGB);
    ImageProperty item;
    item.bitmap = picture.get();
    canvas.Draw(&item, false);
    ASSERT_EQ(display.draws.size(), 1u);
    // 0.5 x 255 = 127.5 is truncated to 127.
    EXPECT_EQ(display.draws[0].colour >> 24, 127u);
    canvas.TextOut("ab");
    EXPECT_EQ(display.GetTextColor() >> 24, 127u);

    // Without a display nothing is drawn and measuring leaves its outputs alone.
    CurrentDisplay = nullptr;
    // Pen and canvas are both opaque again, so the missing display is the one thing left to stop
    // the line.
    canvas.alpha = 1.0f;
    canvas.LineTo(3, 3);
    int w = -1, h = -1;
    canvas.MeasureText("abc", w, h);
    EXPECT_EQ(w, -1);
}

TEST_F(CanvasTest, BevelLightsTopLeftUnlessSunken)
{
    canvas.penColor = { 0.2f, 0.2f, 0.2f, 1.0f };
    canvas.MoveTo(0, 0);
    canvas.DrawBevel(10, 8, false);
    // The lit side's four lines come first and the dark side starts at index 4. Light is 0.2 + 0.5
    // = 0.7, and 0.7 x 255 = 178.5 gives 0xB2. Alpha 0.5 gives 0x7F, and the inner line's 0.375 x
    // 255 = 95.6 gives 0x5F.
    ASSERT_EQ(display.primitives.size(), 8u);
    // First two lines: light (0.7 grey at half alpha), left edge up then top edge right.
    EXPECT_EQ(display.primitives[0].colour, 0x7FB2B2B2u);
    EXPECT_EQ(display.primitives[0].points, (std::vector<Point> { { 100, 58 }, { 100, 50 } }));
    EXPECT_EQ(display.primitives[1].points, (std::vector<Point> { { 100, 50 }, { 110, 50 } }));
    EXPECT_EQ(display.primitives[2].colour, 0x5FB2B2B2u); // the inner light line, alpha x 0.75
    EXPECT_EQ(display.primitives[4].colour, 0x7F000000u); // dark: 0.2 - 0.5 clamps to 0
    EXPECT_EQ(display.primitives[4].points, (std::vector<Point> { { 110, 50 }, { 110, 58 } }));
    // The bevel draws with colours of its own but must hand the pen colour back unchanged.
    EXPECT_EQ(ColorF::ToPackedRGBA(canvas.penColor), ColorF::ToPackedRGBA({ 0.2f, 0.2f, 0.2f, 1.0f }));
    int x = 0, y = 0;
    canvas.GetPenPosition(x, y);
    // The pen position is not restored: after a 10 by 8 bevel it rests at 1, 7, so a caller must
    // use MoveTo before drawing from the old corner.
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 7);

    display.primitives.clear();
    // This bevel starts from the moved pen, which does not matter because just the colours are
    // compared.
    canvas.DrawBevel(10, 8, true);
    EXPECT_EQ(display.primitives[0].colour, 0x7F000000u); // sunken: top and left dark
    EXPECT_EQ(display.primitives[4].colour, 0x7FB2B2B2u);
}

TEST_F(CanvasTest, TextAlignmentAndFlags)
{
    // With VAlignAuto the vertical placement follows the horizontal one: centred text is also
    // centred in height, 60 - 8 = 52, while left and right aligned text hangs from the pen. An
    // explicit vertical value works independently of the horizontal one.
    struct Case { int hAlign, vAlign; Point at; } cases[] = {
        { TextStyle::AlignLeft, TextStyle::VAlignAuto, { 110, 60 } },
        { TextStyle::AlignCentre, TextStyle::VAlignAuto, { 110 - 35, 60 - 8 } }, // 7 letters: 70 wide, 16 high
        { TextStyle::AlignRight, TextStyle::VAlignAuto, { 110 - 70, 60 } },
        { TextStyle::AlignRight, TextStyle::VAlignBottom, { 110 - 70, 60 - 16 } },
        { TextStyle::AlignLeft, TextStyle::VAlignCentre, { 110, 60 - 8 } },
        { 7, 9, { 110, 60 } }, // unknown values act as left and top
    };
    for (const auto& c : cases) {
        canvas.textStyle.hAlign = c.hAlign;
        canvas.textStyle.vAlign = c.vAlign;
        canvas.MoveTo(10, 10);
        canvas.TextOut("abcdefg");
        ASSERT_FALSE(display.primitives.empty());
        EXPECT_EQ(display.primitives.back().points[0], c.at) << c.hAlign << "," << c.vAlign;
    }
    // Centred: half the width to the left.
    display.primitives.clear();
    // The cast holds because SetUp registers a FakeFont and nothing else. It gives access to the
    // style bits of the last request.
    auto& font = static_cast<FakeFont&>(*display.FindFont("", 12));
    canvas.textStyle.hAlign = TextStyle::AlignCentre;
    canvas.textStyle.bold = canvas.textStyle.outline = canvas.textStyle.shadow = true;
    canvas.TextOut("x");
    // There is no MoveTo after the loop, so 105 also shows that drawing text leaves the pen at
    // 110.
    EXPECT_EQ(display.primitives.back().points[0].x, 110 - 5);
    // These are the display's style bits, where shadow is 16; the packed style flags use 64 for
    // it.
    EXPECT_EQ(font.lastStyle, 1 | 8 | 16);

    display.primitives.clear();
    // Only the empty text and a single space are skipped. Two spaces are still drawn, as is a
    // space followed by a letter, hence two primitives below.
    canvas.TextOut("");
    canvas.TextOut(" ");
    EXPECT_TRUE(display.primitives.empty());
    canvas.TextOut("  ");
    canvas.TextOut(" a");
    EXPECT_EQ(display.primitives.size(), 2u);

    int w = 0, h = 0;
    canvas.MeasureCharSize(w, h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 16);
}

// A text wider than its room is cut after a whole character and ends with "…" (ten pixels a byte:
// the mark takes 30, a Chinese character 30).
TEST_F(CanvasTest, ATextTooWideEndsWithAnEllipsis)
{
    // The full text is 4 x 30 + 10 + 2 x 30 = 190 wide, so 190 fits uncut. Four characters and the
    // mark need 150, and the hyphen needs 10 more, so 159 still drops it and 160 keeps it. For 45,
    // "a" and the mark take 40 and "ab" would need 50. When even the mark is too wide, as in 20,
    // it is returned alone.
    struct Case {
        const char* text;
        int width;
        std::string expected;
    } cases[] = {
        { "花旗環球-台北", 190, "花旗環球-台北" },
        { "花旗環球-台北", 150, "花旗環球…" },
        { "花旗環球-台北", 159, "花旗環球…" },
        { "花旗環球-台北", 160, "花旗環球-…" },
        { "abcdef", 45, "a…" },
        { "花旗", 20, "…" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas.Ellipsized(c.text, c.width), c.expected) << c.text << " in " << c.width;
}

TEST_F(CanvasTest, PictureSourceRectanglesAndDestinations)
{
    auto picture = Picture(64, 32, Bitmap::FormatRGBA);
    ImageProperty item;
    item.bitmap = picture.get();
    // The item's width is a fraction of the bitmap: 0.5 x 64 selects 32 columns. Unstretched, the
    // destination takes the size of the source, 32 by 32.
    item.width = 0.5f;
    canvas.MoveTo(0, 0);
    canvas.Draw(&item, false);
    ASSERT_EQ(display.draws.size(), 1u);
    EXPECT_EQ(display.draws[0].source, (Rect { 0, 0, 32, 32 }));
    EXPECT_EQ(display.draws[0].destination, (Rect { 100, 50, 132, 82 }));

    auto narrow = Picture(10, 10, Bitmap::FormatRGB);
    item.bitmap = narrow.get();
    // The width of 0.5 still applies, so the span is 2.5 to 7.5 of ten columns. It comes out as 2
    // to 8, taking in the partly covered column on either side.
    item.u = 0.25f;
    item.stretch = true;
    canvas.Draw(&item, false); // stretched to the owner's size
    EXPECT_EQ(display.draws.back().source, (Rect { 2, 0, 8, 10 }));
    EXPECT_EQ(display.draws.back().destination, (Rect { 100, 50, 180, 80 }));
    // The explicit size wins over the owner's size although the item still asks to be stretched.
    canvas.StretchDraw(20, 10, &item, false);
    EXPECT_EQ(display.draws.back().destination, (Rect { 100, 50, 120, 60 }));

    // Modulated by the pen, faded: drawn with alpha blending, the texture's mode restored.
    item.color = { 1.0f, 0.5f, 1.0f, 1.0f };
    // Passing true multiplies pen and item colour channel by channel: 0.5 x 1, 1 x 0.5, 1 x 1 and
    // alpha 0.8 x 1. That alpha makes an opaque RGB texture need blending for this one draw.
    canvas.penColor = { 0.5f, 1.0f, 1.0f, 0.8f };
    canvas.Draw(&item, true);
    EXPECT_EQ(display.draws.back().colour, ColorF::ToPackedRGBA({ 0.5f, 0.5f, 1.0f, 0.8f }));
    EXPECT_EQ(display.draws.back().blendMode, ShapeTexture::BlendAlpha);
    // The blend mode belongs to the texture, which other draws may share, so a changed mode must
    // not stay behind.
    EXPECT_EQ(narrow->GetTexture()->GetBlendMode(), ShapeTexture::BlendOpaque);
    item.additive = true;
    canvas.Draw(&item, false);
    EXPECT_EQ(display.draws.back().blendMode, ShapeTexture::BlendAdditive);
    EXPECT_EQ(narrow->GetTexture()->GetBlendMode(), ShapeTexture::BlendOpaque);

    // An item without a bitmap and a null item are both ignored without a record.
    ImageProperty empty;
    const std::size_t before = display.draws.size();
    canvas.Draw(&empty, false);
    canvas.Draw(nullptr, false);
    EXPECT_EQ(display.draws.size(), before);
}

TEST_F(CanvasTest, FlipsAndRotationGoThroughTheDisplayAndAreRestored)
{
    auto picture = Picture(20, 10, Bitmap::FormatRGBA);
    ImageProperty item;
    item.bitmap = picture.get();
    // The display starts with a scale and rotation of its own, so a draw that reset them to
    // neutral values would fail. The picture's transform replaces them rather than combining: the
    // angle is 90, not 95, and the scale -1, not -2.
    display.SetScale(2.0f, 3.0f);
    display.SetRotation(5.0f, 1.0f, 1.0f);
    struct Case { int flip; float rotation; float sx, sy, angle; } cases[] = {
        { ImageProperty::FlipHorizontal, 0.0f, -1, 1, 0 },
        { ImageProperty::FlipVertical, 0.0f, 1, -1, 0 },
        { 3, 0.0f, 1, 1, 0 }, // any other flip takes the transform path unmirrored
        { ImageProperty::FlipNone, 90.0f, 1, 1, 90 },
    };
    canvas.MoveTo(0, 0);
    for (const auto& c : cases) {
        // Flip and rotation are both set on each pass, so no case inherits from the one before.
        item.flip = c.flip;
        item.rotation = c.rotation;
        canvas.Draw(&item, false);
        const RecordedDraw& d = display.draws.back();
        EXPECT_EQ(d.scaleX, c.sx);
        EXPECT_EQ(d.scaleY, c.sy);
        EXPECT_EQ(d.angle, c.angle);
        EXPECT_EQ(d.centreX, 110.0f); // the middle of the destination
        EXPECT_EQ(d.centreY, 55.0f);
        float sx, sy, angle, cx, cy;
        display.GetScale(sx, sy);
        display.GetRotation(angle, cx, cy);
        EXPECT_EQ(sx, 2.0f);
        EXPECT_EQ(sy, 3.0f);
        EXPECT_EQ(angle, 5.0f);
    }
}

TEST_F(CanvasTest, ClipRectanglesAreLocal)
{
    const Rect local { 0, 0, 20, 10 };
    canvas.SetClipRect(&local);
    EXPECT_EQ(display.GetClipRect(), (Rect { 100, 50, 120, 60 }));
    Rect back;
    canvas.GetClipRect(back);
    EXPECT_EQ(back, local);
    // The right edge would be 790 + 20 = 810 and is cut at 800, so reading it back gives a local
    // width of 10.
    owner.left = 790; // clamped by the screen
    canvas.SetClipRect(&local);
    canvas.GetClipRect(back);
    EXPECT_EQ(back, (Rect { 0, 0, 10, 10 }));
    canvas.SetClipRect(nullptr);
    EXPECT_EQ(display.GetClipRect(), (Rect { 0, 0, 800, 600 }));
}

TEST(TextStyleFlags, PackAndUnpack)
{
    TextStyle style;
    style.bold = style.italic = style.shadow = true;
    style.hAlign = TextStyle::AlignCentre;
    style.vAlign = TextStyle::VAlignBottom;
    const int packed = PackStyleFlags(style);
    // Bold is 1, italic 4 and shadow 64; the horizontal alignment starts at bit 4 and the vertical
    // one at bit 8. The sum is 1 + 4 + 64 + 32 + 512 = 613.
    EXPECT_EQ(packed, 1 | 4 | 64 | (2 << 4) | (2 << 8));
    TextStyle back;
    UnpackStyleFlags(packed, back);
    EXPECT_TRUE(back.bold && back.italic && back.shadow);
    EXPECT_FALSE(back.underline || back.outline);
    EXPECT_EQ(back.hAlign, 2);
    EXPECT_EQ(back.vAlign, 2);
    // Alignments are added unmasked and read back two bits each.
    TextStyle wide;
    wide.hAlign = 5;
    // 5 << 4 is 80, or 64 + 16: the 16 reads back as alignment 1 and the 64 falls on the shadow
    // bit.
    EXPECT_EQ(PackStyleFlags(wide), 5 << 4);
    UnpackStyleFlags(PackStyleFlags(wide), back);
    EXPECT_EQ(back.hAlign, 1);
    EXPECT_TRUE(back.shadow); // the carry reached bit 6
    // The display numbers its styles differently, italic being 2 and shadow 16. The argument
    // decides whether shadow is included.
    EXPECT_EQ(style.DisplayFlags(true), 1 | 2 | 16);
    EXPECT_EQ(style.DisplayFlags(false), 1 | 2);
}
