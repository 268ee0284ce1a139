// The OpenGL ES display on the headless host: primitives, clipping, textures with their blend
// modes, the padded upload path for devices without textures of any size, flipped and rotated
// pictures. Expectations are computed per pixel; the frames are saved as PNG to look at.

#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/glesTexture.h"
#include "tests/plinth/display/GoldenImage.h"
#include "tests/support/HeadlessGL.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using testsupport::HeadlessGL;
using testsupport::RgbaImage;
using Pixel = std::array<std::uint8_t, 4>;

// Gives the display the size of the headless host as its window size. Both numbers are read from
// the host at each call, nothing is copied.
class HostSurface : public DisplaySurface {
public:
    explicit HostSurface(const HeadlessGL& gl)
        : m_gl(gl)
    {
    }
    void GetClientSize(int& width, int& height) const override
    {
        width = m_gl.Width();
        height = m_gl.Height();
    }

private:
    // Not owned: the host must outlive this surface.
    const HeadlessGL& m_gl;
};

// Compares all four channels, alpha included, and the tolerance is inclusive: with 2, 127 matches
// 129 but not 130.
bool Near(const Pixel& a, const Pixel& b, int tolerance = 2)
{
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > tolerance)
            return false;
    }
    return true;
}

// Written as numbers, since streaming the bytes themselves would print characters.
std::string Show(const Pixel& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

// A picture whose every pixel tells where it is: red = x, green = y, blue = 200, bottom row first.
std::vector<std::uint8_t> Gradient(int width, int height, int channels)
{
    // The cast comes first so that the whole product is computed as size_t and not as int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    for (int row = 0; row < height; ++row) {
        // Memory row 0 is the bottom of the picture: at height 30 it gets y = 29, and the last row
        // gets y = 0. Green therefore counts down from the top, as the window coordinates in the
        // tests do.
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(row) * width + x) * channels;
            // Kept to one byte, so positions from 256 on wrap to 0. Tests that read pixels back
            // use pictures smaller than that.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
            if (channels == 4)
                p[3] = 255;
        }
    }
    return pixels;
}

// Every test gets its own 200 x 120 host and starts inside an open frame, so it can draw at once.
// Frame() closes that frame; a test that wants another must call Clear and BeginFrame again.
class GlesDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        gl = HeadlessGL::Create(200, 120, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<HostSurface>(*gl);
        ASSERT_TRUE(display.Init(*surface));
        // Colours are packed with alpha in the top byte, then blue, green and red: 0xFF181210 is
        // red 16, green 18, blue 24, the same as kBackground.
        display.Clear(0xFF181210); // #101218
        display.BeginFrame();
    }
    // These two are globals that tests overwrite to act as another device; without putting them
    // back the change would reach the tests that run later.
    void TearDown() override
    {
        NpotTexturesSupported = savedNpot;
        MaxTextureSize = savedMax;
    }
    // Ends the frame before reading it, because the draws must have been submitted for their
    // pixels to be there. The picture is saved before any pixel is checked, so it is there to look
    // at when a check fails.
    RgbaImage Frame(const std::string& name)
    {
        display.EndFrame();
        RgbaImage frame = gl->ReadFrame();
        EXPECT_TRUE(frame.SavePng(testsupport::FramePath(name)));
        return frame;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // display goes before the surface it was given, and the surface before the host it refers to.
    std::unique_ptr<HeadlessGL> gl;
    std::unique_ptr<HostSurface> surface;
    glesDisplay display;
    // Initialised when the fixture is constructed, thus before SetUp calls Init: TearDown puts
    // back the values from before the display was set up.
    bool savedNpot { NpotTexturesSupported };
    int savedMax { MaxTextureSize };
};

const Pixel kBackground { 16, 18, 24, 255 };

} // namespace

TEST_F(GlesDisplayTest, InitReadsTheDeviceAndTheWindow)
{
    int w = 0, h = 0;
    display.GetScreenSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 120);
    // Until a test sets them, the viewport and the clip are both the whole window.
    EXPECT_EQ(display.GetViewport(), (Rect { 0, 0, 200, 120 }));
    EXPECT_EQ(display.GetClipRect(), (Rect { 0, 0, 200, 120 }));
    EXPECT_TRUE(NpotTexturesSupported); // llvmpipe makes textures of any size
    EXPECT_GE(MaxTextureSize, 2048);
}

TEST_F(GlesDisplayTest, DrawsPrimitivesWhereTheyAreAsked)
{
    display.SetColor(0xFF4A4AE8); // up red #e84a4a
    display.FillRect(10, 10, 30, 20);
    display.SetColor(0xFF6BB223); // down green #23b26b
    display.DrawLine(50, 10, 90, 10);
    // Unlike FillRect, whose right and bottom edges are exclusive, the outline passes through x +
    // w and y + h: it covers columns 100 to 140 and rows 10 to 30, one more each way than a filled
    // rectangle of that size.
    display.DrawRect(100, 10, 40, 20);
    // The long side runs from (60, 50) to (10, 100), where x + y = 110. Of the pixels checked,
    // (15, 55) sums to 70 and is inside; (55, 95) sums to 150 and is outside.
    const Point triangle[3] = { { 10, 50 }, { 60, 50 }, { 10, 100 } };
    display.SetColor(0xFF29B4F0); // accent #f0b429
    display.FillPolygon(triangle, 3);
    // Only three points are given, and the last is not the first again. The side that closes the
    // figure runs up x = 100 from (100, 110) to (100, 50), where (100, 80) is checked.
    const Point open[3] = { { 100, 50 }, { 180, 50 }, { 100, 110 } };
    display.SetColor(0xFFEEE8E6);
    display.DrawPolyline(open, 3);
    auto frame = Frame("display_primitives");
    EXPECT_TRUE(testsupport::MatchesGolden(frame, "display_primitives", 8, 0.0));

    const Pixel red { 232, 74, 74, 255 }, green { 35, 178, 107, 255 }, accent { 240, 180, 41, 255 },
        text { 230, 232, 238, 255 };
    struct Case { int x, y; Pixel expected; const char* what; } cases[] = {
        { 10, 10, red, "rectangle top-left pixel" },
        { 39, 29, red, "rectangle bottom-right pixel" },
        { 40, 29, kBackground, "right edge is exclusive" },
        { 39, 30, kBackground, "bottom edge is exclusive" },
        { 70, 10, green, "horizontal line" },
        { 70, 11, kBackground, "one pixel thick" },
        { 100, 20, green, "outline left side" },
        { 140, 20, green, "outline runs through x + w" },
        { 120, 30, green, "outline runs through y + h" },
        { 120, 20, kBackground, "outline is hollow" },
        { 15, 55, accent, "inside the triangle" },
        { 55, 95, kBackground, "beyond the hypotenuse" },
        { 140, 80, text, "the polyline closes back to its first point" },
        { 100, 80, text, "the polyline's left side" },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(frame.At(c.x, c.y), c.expected)) << c.what << ": " << Show(frame.At(c.x, c.y));
}

TEST_F(GlesDisplayTest, HalfTransparentColourBlendsAndClipStopsAtItsEdges)
{
    display.SetColor(0xFFFFFFFF);
    display.FillRect(0, 0, 200, 120);
    display.SetColor(0x80000000); // black at alpha 0x80
    display.FillRect(0, 0, 100, 120);
    // Left, top, right, bottom, with right and bottom exclusive: the red rectangle below is wider
    // and higher than this, yet only columns 120 to 159 and rows 20 to 49 may turn red.
    const Rect clip { 120, 20, 160, 50 };
    display.SetClipRect(&clip);
    display.SetColor(0xFF0000FF);
    display.FillRect(100, 0, 100, 120);
    display.SetClipRect(nullptr);
    auto frame = Frame("display_blend_clip");

    // Black at 128/255 over white leaves 255 * 127 / 255 = 127. Alpha is blended by the same
    // factors: 128 * 128 / 255 + 127 is about 191, so the surface does not stay opaque.
    EXPECT_TRUE(Near(frame.At(50, 60), Pixel { 127, 127, 127, 191 }, 2)) << Show(frame.At(50, 60));
    EXPECT_EQ(frame.At(120, 20), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(frame.At(159, 49), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(frame.At(160, 49), (Pixel { 255, 255, 255, 255 }));
    EXPECT_EQ(frame.At(159, 50), (Pixel { 255, 255, 255, 255 }));
    EXPECT_EQ(frame.At(119, 30), (Pixel { 255, 255, 255, 255 }));
}

TEST_F(GlesDisplayTest, ScissorFollowsTheViewportAndScreenHeight)
{
    // The clip below is relative to this viewport: its left and top are 10 + 20 = 30 and 20 + 10 =
    // 30, its right and bottom 110 + 20 = 130 and 70 + 10 = 80. OpenGL counts scissor rows from
    // the bottom of the window, so the box has to start at 120 - 80 = 40 there, which takes the
    // screen height and not the viewport's.
    const Rect viewport { 20, 10, 180, 110 };
    display.SetViewport(&viewport);
    const Rect clip { 10, 20, 110, 70 };
    display.SetClipRect(&clip);
    display.SetColor(0xFFFFFFFF);
    // Larger than the viewport and the window, so that only the clip can set the edges seen.
    display.FillRect(0, 0, 1000, 1000);
    display.SetClipRect(nullptr);
    auto frame = Frame("display_viewport_clip");
    EXPECT_EQ(frame.At(30, 30), (Pixel { 255, 255, 255, 255 })); // clip's top-left in window pixels
    EXPECT_EQ(frame.At(129, 79), (Pixel { 255, 255, 255, 255 }));
    EXPECT_EQ(frame.At(29, 30), kBackground);
    EXPECT_EQ(frame.At(130, 79), kBackground);
    EXPECT_EQ(frame.At(30, 29), kBackground);
    EXPECT_EQ(frame.At(129, 80), kBackground);
}

TEST_F(GlesDisplayTest, TexturesDrawTheSamePixelsWithAndWithoutPadding)
{
    const auto pixels = Gradient(100, 30, 4);
    for (bool npot : { true, false }) {
        // Set before the upload, which picks the texture's size by it. Without textures of any
        // size, 100 x 30 goes into the next powers of two, 128 x 32, while the image size stays
        // 100 x 30.
        NpotTexturesSupported = npot;
        auto texture = display.CreateTexture();
        ASSERT_TRUE(texture->Upload(pixels.data(), 100, 30, true));
        auto& gles = static_cast<glesTexture&>(*texture);
        EXPECT_EQ(gles.GetTextureWidth(), npot ? 100 : 128);
        EXPECT_EQ(gles.GetTextureHeight(), npot ? 30 : 32);
        EXPECT_EQ(gles.GetImageWidth(), 100);
        EXPECT_EQ(gles.GetImageHeight(), 30);

        // Frame() closed the frame of the first pass, so the second needs one of its own, cleared
        // of the first picture.
        display.Clear(0xFF181210);
        display.BeginFrame();
        EXPECT_TRUE(display.DrawTextureAt(texture.get(), 40, 50));
        auto frame = Frame(npot ? "display_texture_npot" : "display_texture_padded");
        // The four corners and one pixel inside. An error of one row or column in the texture
        // coordinates would show in red or green, since these hold the position itself.
        for (auto [x, y] : { std::pair { 0, 0 }, { 99, 0 }, { 0, 29 }, { 99, 29 }, { 37, 11 } })
            EXPECT_EQ(frame.At(40 + x, 50 + y), (Pixel { std::uint8_t(x), std::uint8_t(y), 200, 255 })) << x << "," << y;
        // Nothing of the padding shows around the picture.
        EXPECT_EQ(frame.At(140, 50), kBackground);
        // The picture covers columns 40 to 139 and rows 50 to 79, so this is the first row below
        // it; with padding, two more rows of the texture lie there.
        EXPECT_EQ(frame.At(40, 80), kBackground);
        EXPECT_EQ(frame.At(39, 49), kBackground);
    }
}

TEST_F(GlesDisplayTest, TooLargePicturesAreStretchedIntoTheLargestTexture)
{
    NpotTexturesSupported = false;
    MaxTextureSize = 2048;
    // 3000 is over the limit of 2048 and is reduced to it; 200 is under it and goes up to 256. The
    // picture is stretched over the whole texture rather than padded, which is why the image size
    // below equals the texture size.
    const auto pixels = Gradient(3000, 200, 3);
    auto texture = display.CreateTexture();
    ASSERT_TRUE(texture->Upload(pixels.data(), 3000, 200, false));
    auto& gles = static_cast<glesTexture&>(*texture);
    EXPECT_EQ(gles.GetTextureWidth(), 2048);
    EXPECT_EQ(gles.GetTextureHeight(), 256);
    EXPECT_EQ(gles.GetImageWidth(), 2048);
    EXPECT_EQ(gles.GetImageHeight(), 256);

    // Uploading a smaller picture of the same format reuses the texture in place.
    const auto small = Gradient(10, 10, 3);
    ASSERT_TRUE(texture->Upload(small.data(), 10, 10, false));
    // The texture keeps its 2048 columns but only 10 of them are the picture now. Drawing must go
    // by the image size, or what lies beyond the small picture would show at (10, 9).
    EXPECT_EQ(gles.GetTextureWidth(), 2048);
    EXPECT_EQ(gles.GetImageWidth(), 10);
    display.DrawTextureAt(texture.get(), 0, 0);
    auto frame = Frame("display_texture_in_place");
    EXPECT_EQ(frame.At(9, 9), (Pixel { 9, 9, 200, 255 }));
    EXPECT_EQ(frame.At(10, 9), kBackground);
}

TEST_F(GlesDisplayTest, BlendModesAndColourModulation)
{
    std::vector<std::uint8_t> half(4 * 4 * 4);
    for (std::size_t i = 0; i < half.size(); i += 4) {
        half[i] = 200;
        half[i + 1] = 100;
        half[i + 2] = 0;
        half[i + 3] = 128;
    }
    auto texture = display.CreateTexture();
    ASSERT_TRUE(texture->Upload(half.data(), 4, 4, true));
    display.SetColor(0xFFFFFFFF);
    display.FillRect(0, 0, 200, 120);
    // A dark lower half for the additive draw: over white every sum would stop at 255 and show
    // nothing.
    display.SetColor(0xFF404040);
    display.FillRect(0, 60, 200, 60);

    display.SetColor(0xFFFFFFFF);
    // The mode belongs to the texture, and one texture serves four draws in this frame: each draw
    // must keep the mode that was set when it was called, not the one set last.
    texture->SetBlendMode(ShapeTexture::BlendOpaque);
    display.DrawTextureAt(texture.get(), 10, 10);
    texture->SetBlendMode(ShapeTexture::BlendAlpha);
    display.DrawTextureAt(texture.get(), 20, 10);
    texture->SetBlendMode(ShapeTexture::BlendAdditive);
    display.DrawTextureAt(texture.get(), 30, 70);
    display.SetColor(0xFF00FFFF); // yellow modulation: blue goes, red and green stay
    texture->SetBlendMode(ShapeTexture::BlendOpaque);
    display.DrawTextureAt(texture.get(), 40, 10);
    auto frame = Frame("display_blend_modes");

    // Opaque writes the texel as it is, its alpha of 128 included.
    EXPECT_TRUE(Near(frame.At(11, 11), Pixel { 200, 100, 0, 128 }, 1)) << Show(frame.At(11, 11));
    // Over white: 200 * 128 / 255 + 127 is about 227, 100 gives 50 + 127 = 177, and 0 leaves 127.
    EXPECT_TRUE(Near(frame.At(21, 11), Pixel { 227, 177, 127, 191 }, 2)) << Show(frame.At(21, 11));
    // The texel is weighted by its alpha and added to the full grey of 64: 100 + 64 = 164, 50 + 64
    // = 114, 0 + 64 = 64. Alpha stops at 255.
    EXPECT_TRUE(Near(frame.At(31, 71), Pixel { 164, 114, 64, 255 }, 2)) << Show(frame.At(31, 71));
    // Modulation multiplies by colour / 255: red, green and alpha are multiplied by one and stay
    // 200, 100 and 128.
    EXPECT_TRUE(Near(frame.At(41, 11), Pixel { 200, 100, 0, 128 }, 1)) << Show(frame.At(41, 11));
}

TEST_F(GlesDisplayTest, FlippedAndRotatedPictures)
{
    const auto pixels = Gradient(40, 20, 4);
    auto texture = display.CreateTexture();
    ASSERT_TRUE(texture->Upload(pixels.data(), 40, 20, true));
    const Rect source { 0, 0, 40, 20 };

    const Rect plain { 10, 10, 50, 30 };
    display.DrawTexture(texture.get(), &source, &plain);

    const Rect mirrored { 60, 10, 100, 30 };
    display.SetScale(-1, 1);
    // The angle is 0, but the point matters: the flip is made about it. (80, 20) is the centre of
    // the box, so the mirrored picture stays within the same 40 x 20 pixels.
    display.SetRotation(0, 80, 20);
    display.DrawTexture(texture.get(), &source, &mirrored);

    const Rect upsideDown { 110, 10, 150, 30 };
    display.SetScale(1, -1);
    display.SetRotation(0, 130, 20);
    display.DrawTexture(texture.get(), &source, &upsideDown);

    // A quarter turn about the centre: the picture stands upright, its top row on the left.
    const Rect turned { 30, 60, 70, 80 };
    // Scale and rotation stay set on the display until changed, so the flip has to be taken back
    // before the turn.
    display.SetScale(1, 1);
    // (50, 70) is the centre of the 40 x 20 box; turned about it, the picture covers 20 x 40
    // pixels.
    display.SetRotation(90, 50, 70);
    display.DrawTexture(texture.get(), &source, &turned);
    display.SetRotation(0, 0, 0);
    auto frame = Frame("display_flip_rotate");
    EXPECT_TRUE(testsupport::MatchesGolden(frame, "display_flip_rotate", 8, 0.002));

    EXPECT_EQ(frame.At(10, 10), (Pixel { 0, 0, 200, 255 }));
    EXPECT_EQ(frame.At(49, 29), (Pixel { 39, 19, 200, 255 }));
    EXPECT_EQ(frame.At(60, 10), (Pixel { 39, 0, 200, 255 }));  // mirrored left to right
    EXPECT_EQ(frame.At(99, 29), (Pixel { 0, 19, 200, 255 }));
    EXPECT_EQ(frame.At(110, 10), (Pixel { 0, 19, 200, 255 })); // mirrored top to bottom
    EXPECT_EQ(frame.At(149, 29), (Pixel { 39, 0, 200, 255 }));
    // Turned counter-clockwise on the screen: the picture's top-right corner is now top-left,
    // over the box (40, 50)-(60, 90).
    const Pixel topLeft = frame.At(41, 51);
    // The picture's top row runs up the left side, so its top-left corner is at the bottom here:
    // row 88 is one pixel from the end and shows x = 1. At the other end, row 51 shows x = 38. The
    // checks leave a few steps of room for the sampling of a turned picture.
    const Pixel bottomLeft = frame.At(41, 88);
    EXPECT_GE(topLeft[0], 35) << Show(topLeft);
    EXPECT_LE(topLeft[1], 3) << Show(topLeft);
    EXPECT_LE(bottomLeft[0], 3) << Show(bottomLeft);
    EXPECT_LE(bottomLeft[1], 3) << Show(bottomLeft);
    // Inside the box that was passed in but outside the turned picture: nothing may be drawn at
    // the unturned place.
    EXPECT_EQ(frame.At(35, 70), kBackground);
}

TEST_F(GlesDisplayTest, TexturesWithoutANameDrawNothing)
{
    auto texture = display.CreateTexture();
    // A texture object exists before it has any pixels; drawing it then reports false instead of
    // drawing.
    EXPECT_FALSE(display.DrawTextureAt(texture.get(), 0, 0));
    EXPECT_FALSE(display.DrawTexture(nullptr, nullptr, nullptr));
    const auto pixels = Gradient(4, 4, 4);
    ASSERT_TRUE(texture->Upload(pixels.data(), 4, 4, true));
    // Release brings an uploaded texture back to the state of one never uploaded: no image size
    // and nothing to draw.
    texture->Release();
    EXPECT_EQ(texture->GetImageWidth(), 0);
    EXPECT_FALSE(display.DrawTextureAt(texture.get(), 0, 0));
}

TEST_F(GlesDisplayTest, AMaskTakesAwayThePicturesAlphaWhereItIsTransparent)
{
    // An opaque orange picture at alpha 200 and a mask whose left half is transparent, its right
    // half opaque, each 40 x 40.
    std::vector<std::uint8_t> orange(40 * 40 * 4);
    std::vector<std::uint8_t> halfMask(40 * 40 * 4);
    for (int i = 0; i < 40 * 40; ++i) {
        std::uint8_t* p = orange.data() + i * 4;
        p[0] = 240, p[1] = 140, p[2] = 20, p[3] = 200;
        std::uint8_t* m = halfMask.data() + i * 4;
        m[0] = m[1] = m[2] = 90; // the mask's colour never shows
        // i % 40 is the column, so columns 0 to 19 are transparent in every row. The order of the
        // rows makes no difference, only a turn of the mask does.
        m[3] = i % 40 < 20 ? 0 : 255;
    }
    auto picture = display.CreateTexture();
    ASSERT_TRUE(picture->Upload(orange.data(), 40, 40, true));
    auto mask = display.CreateTexture();
    ASSERT_TRUE(mask->Upload(halfMask.data(), 40, 40, true));
    // Never uploaded: used below once as a mask, where it counts as no mask, and once as the
    // picture, where the draw is refused.
    auto unloaded = display.CreateTexture();

    display.SetColor(0xFFFFFFFF);
    display.FillRect(0, 60, 200, 60);
    const Rect upright { 10, 10, 50, 50 };
    const Rect turned { 60, 10, 100, 50 };
    const Rect noMask { 110, 10, 150, 50 };
    const Rect unloadedMask { 150, 10, 190, 50 };
    const Rect overWhite { 10, 70, 50, 110 };
    EXPECT_TRUE(display.DrawMaskedTexture(picture.get(), nullptr, mask.get(), nullptr, 0.0f, &upright));
    // The angle turns the mask alone: the picture still fills its upright box, and the mask's
    // opaque right half comes to lie on top.
    EXPECT_TRUE(display.DrawMaskedTexture(picture.get(), nullptr, mask.get(), nullptr, 90.0f, &turned));
    EXPECT_TRUE(display.DrawMaskedTexture(picture.get(), nullptr, nullptr, nullptr, 0.0f, &noMask));
    EXPECT_TRUE(display.DrawMaskedTexture(picture.get(), nullptr, unloaded.get(), nullptr, 0.0f, &unloadedMask));
    EXPECT_TRUE(display.DrawMaskedTexture(picture.get(), nullptr, mask.get(), nullptr, 0.0f, &overWhite));
    // Only the picture is required: without one, or with one not uploaded, the call returns false
    // even though the mask is good.
    EXPECT_FALSE(display.DrawMaskedTexture(nullptr, nullptr, mask.get(), nullptr, 0.0f, &upright));
    EXPECT_FALSE(display.DrawMaskedTexture(unloaded.get(), nullptr, mask.get(), nullptr, 0.0f, &upright));
    // Draws after a masked one are not masked.
    display.DrawTextureAt(picture.get(), 60, 70);
    auto frame = Frame("display_masked_texture");

    // The picture blended at its own alpha 200 (the mask's 255 multiplies it by one) over the
    // dark background and over white; without a mask (or with one not uploaded) the picture is
    // drawn as it is, opaque blending not asked for.
    const Pixel blended { 192, 114, 21, 212 };
    const Pixel blendedOverWhite { 243, 165, 71, 212 };
    const Pixel plain { 240, 140, 20, 200 };
    // The mask's halves meet in the middle of each 40-pixel box: at column 30 in the upright one,
    // at row 30 in the turned one, with pixels checked on both sides. (70, 80) lies in the left
    // half of the last picture, which a mask still in force would have hidden.
    struct Case { int x, y; Pixel expected; const char* what; } cases[] = {
        { 15, 30, kBackground, "the mask's transparent left half" },
        { 45, 30, blended, "its opaque right half" },
        { 29, 12, kBackground, "left of the middle" },
        { 31, 48, blended, "right of the middle" },
        { 80, 15, blended, "turned a quarter: the opaque half on top" },
        { 80, 45, kBackground, "and the transparent half below" },
        { 62, 25, blended, "the upper half across its width" },
        { 98, 35, kBackground, "the lower half across its width" },
        { 120, 30, plain, "no mask: the picture itself" },
        { 160, 30, plain, "a mask without a texture: the picture itself" },
        { 15, 90, Pixel { 255, 255, 255, 255 }, "over white, the transparent half shows it" },
        { 45, 90, blendedOverWhite, "and the opaque half blends over it" },
        { 70, 80, plain, "a later draw is not masked" },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(frame.At(c.x, c.y), c.expected, 3)) << c.what << ": " << Show(frame.At(c.x, c.y));
}
