// The chart primitives drawn on the headless host and read back from its frame: candles by their
// colour and extent, dashes, pairs against strips, blending of the colour and the coloured vertex
// lists, and a picture cut by a fan.

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/CanvasOwner.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/glesTexture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "ui/DrawPrimitives.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::HeadlessGL;
using testsupport::RgbaImage;
using Rgb = std::array<int, 3>;

// Tests compare against these by channel, 0 to 255. The rise and fall colours are never passed to
// DrawCandle, so they must match what it picks by itself.
constexpr Rgb kBlack { 0, 0, 0 };
constexpr Rgb kRise { 225, 59, 59 };
constexpr Rgb kFall { 49, 169, 49 };
constexpr Rgb kWhite { 255, 255, 255 };

// A control reduced to a fixed rectangle. The candle and fan calls get their origin from it, so a
// test can work out pixel positions by hand.
struct Box : CanvasOwner {
    Box(int l, int t, int w, int h)
        : left(l), top(t), width(w), height(h)
    {
    }
    int GetLeft() const override { return left; }
    int GetTop() const override { return top; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    int left, top, width, height;
};

// Alpha is not compared. The tolerance is inclusive and applies to each channel by itself: with 3,
// a 252 passes for 255 and a 251 does not.
bool Near(const RgbaImage& frame, int x, int y, const Rgb& colour, int tolerance = 3)
{
    const auto p = frame.At(x, y);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(p[i]) - colour[i]) > tolerance)
            return false;
    }
    return true;
}

// A vertical line at a whole-pixel x lands in the column on either side of it.
bool EitherColumn(const RgbaImage& frame, int x, int y, const Rgb& colour)
{
    // For x 40 this reads columns 39 and 40, and one match is enough.
    return Near(frame, x - 1, y, colour) || Near(frame, x, y, colour);
}

std::string At(const RgbaImage& frame, int x, int y)
{
    const auto p = frame.At(x, y);
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") = " + std::to_string(p[0]) + "," +
        std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// A test draws into the frame SetUp opened, or calls NewFrame for a different background, then
// calls Frame once to get the pixels. Members are destroyed in reverse order, so the display goes
// before the surface it was initialised on, and the surface before the GL host it was built from.
// Keep the declarations in that order.
class DrawPrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        gl = HeadlessGL::Create(200, 120, &error);
        // A fatal failure returns from SetUp and GoogleTest then skips the test body, so nothing
        // below dereferences a null host.
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        ASSERT_TRUE(display.Init(*surface));
        // The primitives take no display argument, so this global has to be set before a test
        // draws.
        CurrentDisplay = &display;
        NewFrame();
    }
    // Runs before the fixture's members are destroyed, so the global does not outlive the display
    // it points to.
    void TearDown() override { CurrentDisplay = nullptr; }

    void NewFrame(std::uint32_t colour = 0xFF000000)
    {
        display.Clear(colour);
        display.BeginFrame();
    }
    // The frame as drawn: the display submits what it recorded when the frame ends.
    RgbaImage Frame()
    {
        // This closes the frame, so a test that wants a second picture calls NewFrame before it
        // draws again.
        display.EndFrame();
        return gl->ReadFrame();
    }

    std::unique_ptr<HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    glesDisplay display;
};

TEST_F(DrawPrimitivesTest, CandlesTakeTheirColourAndSpanFromTheValues)
{
    // A 100-pixel control at (20, 10) with the value range 12..8: y(v) = 10 + (12 - v) * 25.
    const Box panel(20, 10, 40, 100);
    struct Case {
        const char* name;
        float open, high, low, close;
        Rgb colour;
        // The bottom edge itself is not covered. For 10 to 11 the edges are y(11) = 35 and y(10) =
        // 60, which gives rows 35 to 59.
        int bodyTop, bodyBottom; // rows covered by the body, inclusive
    };
    // Out-of-range values are pulled in before the body is placed: a close of 13 becomes 12, so
    // the body starts at y 10, and an open of 0 becomes 9, so it ends at y(9) = 85 with 84 as its
    // last row. Equal open and close would give no height, yet one row at y(10) = 60 is still
    // expected.
    const Case cases[] = {
        { "rising", 10, 12, 9, 11, kRise, 35, 59 },
        { "falling", 11, 12, 9, 10, kFall, 35, 59 },
        { "close above the high is drawn at the high", 10, 12, 9, 13, kRise, 10, 59 },
        { "an open of 0 counts as the low", 0, 12, 9, 11, kRise, 35, 84 },
        { "unchanged is white with a one-pixel body", 10, 12, 9, 10, kWhite, 60, 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFrame();
        // The x of 20 counts from the control's left, so the centre is 20 + 20 = 40, and a width
        // of 10 gives columns 35 to 44. The final -1 leaves the control's own height of 100 in
        // force.
        DrawCandle(panel, 20, 10, c.open, c.high, c.low, c.close, 12, 8, 0, 0, -1, -1);
        const RgbaImage frame = Frame();
        // The body: columns 35 to 44.
        EXPECT_TRUE(Near(frame, 36, c.bodyTop, c.colour)) << At(frame, 36, c.bodyTop);
        EXPECT_TRUE(Near(frame, 43, c.bodyBottom, c.colour)) << At(frame, 43, c.bodyBottom);
        // Column 36 lies inside the body's width but clear of the wick at 39 or 40, so black here
        // means that the body has ended even where the wick goes on.
        EXPECT_TRUE(Near(frame, 36, c.bodyTop - 2, kBlack)) << At(frame, 36, c.bodyTop - 2);
        EXPECT_TRUE(Near(frame, 36, c.bodyBottom + 2, kBlack)) << At(frame, 36, c.bodyBottom + 2);
        EXPECT_TRUE(Near(frame, 33, (c.bodyTop + c.bodyBottom) / 2, kBlack));
        // The wick at the centre, x 40, from the high (row 10) to the low (row 85).
        EXPECT_TRUE(EitherColumn(frame, 40, 11, c.colour)) << At(frame, 40, 11);
        EXPECT_TRUE(EitherColumn(frame, 40, 83, c.colour)) << At(frame, 40, 83);
        // The wick may sit in either column, so both must be black to show that it stops.
        EXPECT_TRUE(Near(frame, 40, 7, kBlack) && Near(frame, 39, 7, kBlack));
        EXPECT_TRUE(Near(frame, 40, 88, kBlack) && Near(frame, 39, 88, kBlack));
    }
}

TEST_F(DrawPrimitivesTest, ACandleWithoutARangeIsOneLineAcrossTheMiddle)
{
    const Box panel(20, 10, 40, 100);
    SetDrawColor(ColorF(0.0f, 0.0f, 1.0f, 1.0f));
    // Highest and lowest are both 8, so no value can be scaled to a row. The line goes to half the
    // height, 10 + 100 / 2 = 60, and stays blue although the close is above the open.
    DrawCandle(panel, 20, 10, 10, 12, 9, 11, 8, 8, 0, 0, -1, -1);
    const RgbaImage frame = Frame();
    int lit = 0;
    // A line at a whole y may fall in the row on either side, so the lit rows are counted. A count
    // of exactly 1 also rejects a thicker line.
    for (int y = 58; y <= 62; ++y)
        lit += Near(frame, 40, y, { 0, 0, 255 }) ? 1 : 0;
    EXPECT_EQ(lit, 1) << "one row near y 60 in the current colour";
    EXPECT_TRUE(Near(frame, 40, 30, kBlack)) << "no wick";
    EXPECT_TRUE(Near(frame, 30, 60, kBlack) && Near(frame, 50, 60, kBlack)) << "only the body's width";
}

TEST_F(DrawPrimitivesTest, ACandleFollowsItsOffsetsAndGivenHeight)
{
    // Half the range over 40 pixels from 5 below the control's top, 7 right of its left.
    const Box panel(100, 20, 40, 100);
    // The centre is 100 + 10 + 7 = 117 and the width of 6 covers columns 114 to 119, so column 115
    // tests the body without touching the wick.
    DrawCandle(panel, 10, 6, 10, 12, 9, 11, 12, 8, 7, 5, -1, 40);
    const RgbaImage frame = Frame();
    // y(v) = 25 + (12 - v) * 10: body 35..45, wick 25..55, centre x 117.
    EXPECT_TRUE(Near(frame, 115, 36, kRise)) << At(frame, 115, 36);
    EXPECT_TRUE(Near(frame, 115, 44, kRise));
    EXPECT_TRUE(Near(frame, 115, 47, kBlack));
    EXPECT_TRUE(EitherColumn(frame, 117, 53, kRise));
    EXPECT_TRUE(Near(frame, 117, 58, kBlack) && Near(frame, 116, 58, kBlack));
}

TEST_F(DrawPrimitivesTest, DashesAndGapsAlternateAlongTheSegment)
{
    SetDrawColor(ColorF(1.0f, 1.0f, 1.0f, 1.0f));
    // The half in y centres the one-pixel line on row 100. Five dashes over 100 pixels make ten
    // pieces of 10 pixels each, starting with a dash.
    DrawDashedLine(0, 100.5f, 100, 100.5f, 1, 5);
    DrawDashedLine(0, 110.5f, 100, 110.5f, 1, 0); // no dashes: nothing
    const RgbaImage frame = Frame();
    // Samples the middle of each piece, away from its ends: x 25 is in piece 2, a dash, and x 35
    // in piece 3, a gap.
    for (int x = 5; x < 100; x += 10) {
        const bool dash = (x / 10) % 2 == 0;
        EXPECT_TRUE(Near(frame, x, 100, dash ? kWhite : kBlack)) << At(frame, x, 100);
    }
    for (int x = 0; x < 100; x += 7)
        EXPECT_TRUE(Near(frame, x, 110, kBlack));
}

TEST_F(DrawPrimitivesTest, PairsStripsAndOutlines)
{
    SetDrawColor(ColorF(1.0f, 1.0f, 1.0f, 1.0f));
    // Taken as pairs, these are two horizontal segments. Taken as a strip, the second and third
    // points are joined too, by a diagonal through (30, 30.5), or (130, 30.5) once shifted.
    const std::vector<PointF> zigzag { { 10, 20.5f }, { 50, 20.5f }, { 10, 40.5f }, { 50, 40.5f } };
    DrawLines(zigzag, 1);
    std::vector<PointF> shifted = zigzag;
    for (PointF& p : shifted)
        p.x += 100;
    DrawLineStrip(shifted, 1);
    DrawRect(20.5f, 60.5f, 40, 30, 1);
    FillRect(120, 60, 20, 10);
    DrawLines({}, 1);
    DrawLineStrip({}, 1);
    // Equal begin and end pointers form an empty range, the counterpart of the two empty vectors
    // above.
    DrawPolyline(shifted.data(), shifted.data(), 1);
    const RgbaImage frame = Frame();
    EXPECT_TRUE(Near(frame, 30, 20, kWhite) && Near(frame, 30, 40, kWhite));
    EXPECT_TRUE(Near(frame, 30, 30, kBlack)) << "separate segments do not join";
    auto diagonalLit = [&](int x, int y) {
        // The slanted line may light a neighbouring column or only tint a pixel, so anything not
        // black within one column counts.
        for (int dx = -1; dx <= 1; ++dx) {
            if (!Near(frame, x + dx, y, kBlack))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(diagonalLit(130, 30)) << "a strip joins its points";
    // The middle of each side: the outline runs from 20.5 to 60.5 across and from 60.5 to 90.5
    // down, hence columns 20 and 60 and rows 60 and 90.
    EXPECT_TRUE(Near(frame, 40, 60, kWhite) && Near(frame, 40, 90, kWhite) && Near(frame, 20, 75, kWhite) &&
        Near(frame, 60, 75, kWhite));
    EXPECT_TRUE(Near(frame, 40, 75, kBlack)) << "an outline is not filled";
    // A fill covers its left and top edges but not its right and bottom ones: 120 + 20 ends at
    // column 139, and 60 + 10 at row 69.
    EXPECT_TRUE(Near(frame, 120, 60, kWhite) && Near(frame, 139, 69, kWhite));
    EXPECT_TRUE(Near(frame, 140, 69, kBlack) && Near(frame, 139, 70, kBlack));
}

TEST_F(DrawPrimitivesTest, ColourAlphaSwitchesBlending)
{
    // Red over white: opaque replaces, anything below 1 blends.
    struct Case {
        float alpha;
        Rgb expected;
    };
    // Over white, red keeps its channel at 255 and the others become 255 * (1 - alpha), so 0.5
    // gives about 128. The last case returns to opaque after blended ones.
    const Case cases[] = { { 1.0f, { 255, 0, 0 } }, { 0.99f, { 255, 2, 2 } }, { 0.5f, { 255, 128, 128 } }, { 1.0f, { 255, 0, 0 } } };
    NewFrame(0xFFFFFFFF);
    for (int i = 0; i < 4; ++i) {
        SetDrawColor(ColorF(1.0f, 0.0f, 0.0f, cases[i].alpha));
        // The squares start 20 apart and are 10 wide, so each lies on untouched white and none
        // blends with its neighbour.
        FillRect(static_cast<float>(20 * i), 0, 10, 10);
    }
    SetDrawColor(ColorF(0.0f, 0.0f, 0.0f, 0.5f));
    FillRect(0, 20, 10, 10);
    const RgbaImage frame = Frame();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(frame, 20 * i + 5, 5, cases[i].expected, 3)) << cases[i].alpha << ": " << At(frame, 20 * i + 5, 5);
    EXPECT_TRUE(Near(frame, 5, 25, { 127, 127, 127 }, 3)) << At(frame, 5, 25);
}

TEST_F(DrawPrimitivesTest, ColouredVerticesBlendEachVertexAndLeaveBlendingOff)
{
    NewFrame(0xFFFFFFFF);
    SetDrawColor(ColorF(0.0f, 1.0f, 0.0f, 1.0f));
    const ColorF halfBlue(0.0f, 0.0f, 1.0f, 0.5f);
    const ColorF red(1.0f, 0.0f, 0.0f, 1.0f);
    // Two triangles share the diagonal from (50, 10) to (10, 30): the upper left one is
    // half-transparent blue, the lower right one opaque red. Each has a single colour, so the
    // samples near the corners are not mixtures of vertex colours.
    std::vector<ColorVertex> quad { ColorVertex::At(10, 10, halfBlue), ColorVertex::At(10, 30, halfBlue),
        ColorVertex::At(50, 10, halfBlue), ColorVertex::At(50, 10, red), ColorVertex::At(10, 30, red),
        ColorVertex::At(50, 30, red) };
    DrawColorTriangles(quad);
    const std::vector<ColorVertex> strip { ColorVertex::At(60, 10, red), ColorVertex::At(60, 30, red),
        ColorVertex::At(80, 10, red), ColorVertex::At(80, 30, red) };
    DrawColorVertices(strip.data(), 4, GL_TRIANGLE_STRIP);
    DrawColorVertices(strip.data(), 0, GL_TRIANGLE_STRIP);
    DrawColorTriangles({});
    DrawColorLines({ ColorVertex::At(0, 50.5f, red), ColorVertex::At(100, 50.5f, red) }, 1);
    const RgbaImage frame = Frame();
    EXPECT_TRUE(Near(frame, 12, 12, { 127, 127, 255 }, 3)) << At(frame, 12, 12); // half blue over white
    EXPECT_TRUE(Near(frame, 48, 28, { 255, 0, 0 })) << At(frame, 48, 28);
    EXPECT_TRUE(Near(frame, 70, 20, { 255, 0, 0 }));
    EXPECT_TRUE(Near(frame, 50, 50, { 255, 0, 0 }));
    EXPECT_TRUE(Near(frame, 90, 20, kWhite));
    // The current colour is the caller's again for the next single-colour primitive, and blending
    // is off again: a display fill with an opaque colour that is not followed by a colour change
    // covers what lies below.
    NewFrame(0xFFFFFFFF);
    SetDrawColor(ColorF(0.0f, 1.0f, 0.0f, 1.0f));
    FillRect(150, 10, 10, 10);
    DrawColorTriangles(quad);
    // The quad's last vertices are red, so a green square here shows that vertex colours did not
    // replace the current one.
    FillRect(150, 30, 10, 10);
    const RgbaImage after = Frame();
    EXPECT_TRUE(Near(after, 155, 15, { 0, 255, 0 })) << At(after, 155, 15);
    EXPECT_TRUE(Near(after, 155, 35, { 0, 255, 0 })) << At(after, 155, 35);
}

TEST_F(DrawPrimitivesTest, AFanCutsThePictureToItsSector)
{
    // A picture green in its upper half, red and blue in its lower half, 12 pixels square (padded
    // to 16 where textures must be powers of two), on a 64-pixel control.
    constexpr int kSide = 12;
    std::vector<std::uint8_t> pixels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Rows are stored one after another with four bytes per pixel: x 2, y 6 starts at (6 *
            // 12 + 2) * 4 = 296 and is red.
            std::uint8_t* p = &pixels[(y * kSide + x) * 4];
            p[0] = y >= kSide / 2 && x < kSide / 2 ? 255 : 0;
            p[1] = y < kSide / 2 ? 255 : 0;
            p[2] = y >= kSide / 2 && x >= kSide / 2 ? 255 : 0;
            p[3] = 255;
        }
    }
    // The flag is global, so it is put back after the loop for the tests that follow.
    const bool savedNpot = NpotTexturesSupported;
    for (const bool npot : { true, false }) {
        SCOPED_TRACE(npot ? "textures of any size" : "padded textures");
        // Set before the picture is created. When padded, the picture fills only 12 / 16 = 0.75 of
        // the texture's side, so a fan coordinate of 1.0 has to be mapped to 0.75 for the same
        // colours to appear.
        NpotTexturesSupported = npot;
        NewFrame();
        // Drawing is only recorded until the frame ends, so the picture has to stay alive until
        // Frame has returned.
        Bitmap picture;
        ASSERT_TRUE(picture.SetPixels(pixels.data(), kSide, kSide, Bitmap::FormatRGBA, true));
        const Box control(0, 0, 64, 64);
        // The lower half of the square, clockwise from the right edge's middle.
        const std::vector<float> lowerHalf { 0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.5f };
        // The list holds x, y pairs as fractions of the square, with the fan's centre first. On a
        // 64-pixel square at (100, 40), the centre 0.5, 0.5 is the point (132, 72).
        DrawImageFan(control, &picture, 100, 40, lowerHalf, 1, 1, 1, 1);
        // This call and the one with no picture aim at the same square, 20 to 84 by 40 to 104, so
        // the one sample at (40, 90) covers both.
        DrawImageFan(control, &picture, 20, 40, {}, 1, 1, 1, 1);
        DrawImageFan(control, nullptr, 20, 40, lowerHalf, 1, 1, 1, 1);
        const RgbaImage frame = Frame();
        if (npot)
            frame.SavePng(testsupport::FramePath("draw_primitives_fan"));
        EXPECT_TRUE(Near(frame, 110, 95, { 255, 0, 0 }, 40)) << At(frame, 110, 95);
        EXPECT_TRUE(Near(frame, 154, 95, { 0, 0, 255 }, 40)) << At(frame, 154, 95);
        EXPECT_TRUE(Near(frame, 110, 50, kBlack)) << "the upper half is not drawn";
        EXPECT_TRUE(Near(frame, 154, 50, kBlack));
        EXPECT_TRUE(Near(frame, 40, 90, kBlack)) << "an empty fan draws nothing";
    }
    NpotTexturesSupported = savedNpot;
}

// What the primitives look like together: a small candle chart with a dashed grid and an area.
TEST_F(DrawPrimitivesTest, ChartSample)
{
    display.Clear(0xFF181210);
    display.BeginFrame();
    const Box chart(10, 10, 180, 100);
    SetDrawColor(ColorF(0x2f / 255.0f, 0x34 / 255.0f, 0x42 / 255.0f, 1.0f));
    for (int i = 1; i < 4; ++i)
        DrawDashedLine(10, 10.5f + i * 25, 190, 10.5f + i * 25, 1, 30);
    // Vertices alternate between the closing price and the base line, the order a triangle strip
    // needs. Alpha falls from 0.35 to 0, so the area fades out downwards.
    std::vector<ColorVertex> area;
    const float closes[] = { 100, 102, 101, 104, 103, 99, 98, 100, 105, 107, 106, 108 };
    for (int i = 0; i < 12; ++i) {
        const float x = 10 + 7.5f + i * 15;
        // This repeats the scale the candles get below, 110 to 95 over 100 pixels, so the area's
        // edge meets their closes: a close of 100 lies at 10 + 10 * 100 / 15, about 76.7.
        const float y = 10 + (110 - closes[i]) * 100 / 15;
        area.push_back(ColorVertex::At(x, y, ColorF(0.94f, 0.71f, 0.16f, 0.35f)));
        area.push_back(ColorVertex::At(x, 110, ColorF(0.94f, 0.71f, 0.16f, 0.0f)));
    }
    DrawColorVertices(area.data(), static_cast<int>(area.size()), GL_TRIANGLE_STRIP);
    for (int i = 0; i < 12; ++i) {
        const float open = i == 0 ? 100 : closes[i - 1];
        // Each candle opens at the previous close, and its wick reaches one unit beyond the body.
        // That spans 97 to 109, inside the 95 to 110 range. The x leaves out the chart's left of
        // 10, which the area adds itself.
        DrawCandle(chart, 7.5f + i * 15, 9, open, std::max(open, closes[i]) + 1, std::min(open, closes[i]) - 1,
            closes[i], 110, 95, 0, 0, -1, -1);
    }
    const RgbaImage frame = Frame();
    // Only the writing of the image is checked; how the chart looks is left to the eye.
    EXPECT_TRUE(frame.SavePng(testsupport::FramePath("draw_primitives_chart")));
}

} // namespace
