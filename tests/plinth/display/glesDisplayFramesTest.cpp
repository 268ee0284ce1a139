// Frames of the OpenGL ES display on the headless host: a frame equal to the last one is not
// submitted (the surface keeps the last one's pixels, and whatever else was put there stays), any
// change of geometry, colour, clip, clear colour or texture contents draws it again, a redraw asked
// for draws it whatever it holds; quads of one state go in one call and keep their order; a texture
// that changes or goes in the middle of a frame leaves the draws recorded before it as they were;
// on a surface that keeps its pixels a changed frame is drawn only where it changed, and frames drawn
// so add up to the frames drawn whole; a frame of many calls leaves the software renderer holding
// only a few of them at a time.

#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/glesTexture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>
#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include <cmath>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::HeadlessGL;
using testsupport::RgbaImage;
using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel kRed { 255, 0, 0, 255 };
constexpr Pixel kBlue { 0, 0, 255, 255 };
constexpr Pixel kMagenta { 255, 0, 255, 255 };
constexpr Pixel kBackground { 16, 18, 24, 255 };

std::vector<std::uint8_t> Solid(int width, int height, Pixel colour)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        std::copy(colour.begin(), colour.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i));
    return pixels;
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes the process has allocated, the GL library's included.
std::size_t AllocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

class DisplayFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        gl = HeadlessGL::Create(200, 120, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        ASSERT_TRUE(display.Init(*surface));
        picture = display.CreateTexture();
        ASSERT_TRUE(picture->Upload(Solid(8, 8, kRed).data(), 8, 8, true));
    }

    // One frame of the scene as a screen would draw it.
    void Frame(const std::function<void()>& draw)
    {
        display.Clear(0xFF181210);
        display.BeginFrame();
        draw();
        display.EndFrame();
    }
    // Puts magenta on the surface behind the display's back.
    static void Smear()
    {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::unique_ptr<HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    glesDisplay display;
    std::unique_ptr<ShapeTexture> picture;
};

TEST_F(DisplayFrames, AnUnchangedFrameIsNotSubmittedAndAnyChangeIsDrawn)
{
    struct Scene {
        std::uint32_t clear { 0xFF181210 };
        std::uint32_t colour { 0xFF0000FF };
        int x { 10 };
        bool clipped { false };
    };
    const auto draw = [this](const Scene& scene) {
        display.Clear(scene.clear);
        display.BeginFrame();
        if (scene.clipped) {
            const Rect clip { 0, 0, 100, 100 };
            display.SetClipRect(&clip);
        }
        display.SetColor(scene.colour);
        display.FillRect(scene.x, 10, 30, 20);
        display.SetColor(0xFFFFFFFF);
        display.DrawTextureAt(picture.get(), 60, 10);
        display.SetClipRect(nullptr);
        display.EndFrame();
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool drawn;
    };
    const Case cases[] = {
        { "nothing changed", [](Scene&) {}, false },
        { "a rectangle moved", [](Scene& s) { s.x = 11; }, true },
        { "a colour changed", [](Scene& s) { s.colour = 0xFF00FF00; }, true },
        { "the clear colour changed", [](Scene& s) { s.clear = 0xFF000000; }, true },
        { "a clip was set", [](Scene& s) { s.clipped = true; }, true },
        { "the picture got new pixels of the same size",
            [this](Scene&) { picture->Upload(Solid(8, 8, kBlue).data(), 8, 8, true); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        draw(scene);
        ASSERT_TRUE(picture->Upload(Solid(8, 8, kRed).data(), 8, 8, true));
        draw(scene);
        draw(scene);
        EXPECT_FALSE(display.LastFrameDrawn());
        Smear();
        c.change(scene);
        draw(scene);
        EXPECT_EQ(display.LastFrameDrawn(), c.drawn);
        // A frame that was not submitted put nothing on the surface.
        EXPECT_EQ(gl->ReadFrame().At(150, 100) == kMagenta, !c.drawn);
    }
}

TEST_F(DisplayFrames, ARedrawAskedForDrawsTheSameFrameAgain)
{
    const auto scene = [this] {
        display.SetColor(0xFF0000FF);
        display.FillRect(10, 10, 30, 20);
    };
    Frame(scene);
    Frame(scene);
    EXPECT_FALSE(display.LastFrameDrawn());
    Smear();
    display.Invalidate();
    Frame(scene);
    EXPECT_TRUE(display.LastFrameDrawn());
    const RgbaImage frame = gl->ReadFrame();
    EXPECT_EQ(frame.At(15, 15), kRed);
    EXPECT_EQ(frame.At(150, 100), kBackground);
    // An empty frame changes nothing, and a redraw asked for before it still stands.
    display.Invalidate();
    display.BeginFrame();
    display.EndFrame();
    EXPECT_FALSE(display.LastFrameDrawn());
    Frame(scene);
    EXPECT_TRUE(display.LastFrameDrawn());
}

TEST_F(DisplayFrames, QuadsOfOneStateAreOneCallAndKeepTheirOrder)
{
    auto second = display.CreateTexture();
    ASSERT_TRUE(second->Upload(Solid(8, 8, kBlue).data(), 8, 8, true));
    Frame([&] {
        // 40 rectangles in 40 colours: one call. Each overlaps the one before, which must lie below.
        for (int i = 0; i < 40; ++i) {
            display.SetColor(0xFF000000u | static_cast<std::uint32_t>(i * 6));
            display.FillRect(i * 4, 10, 8, 8);
        }
    });
    EXPECT_EQ(display.LastFrameBatches(), 2) << "the clear and one call for the rectangles";
    RgbaImage frame = gl->ReadFrame();
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(frame.At(i * 4 + 1, 12)[0], i * 6) << "rectangle " << i << " lies below the next";

    Frame([&] {
        display.SetColor(0xFFFFFFFF);
        for (int i = 0; i < 10; ++i)
            display.DrawTextureAt(picture.get(), i * 10, 40);
        for (int i = 0; i < 10; ++i)
            display.DrawTextureAt(i % 2 ? second.get() : picture.get(), i * 10, 60);
        // Blending: a state of its own.
        picture->SetBlendMode(ShapeTexture::BlendAlpha);
        display.SetColor(0x80FFFFFF);
        display.DrawTextureAt(picture.get(), 0, 80);
        picture->SetBlendMode(ShapeTexture::BlendOpaque);
    });
    // The clear; the ten pictures with the first of the alternating row; the other nine; the blended one.
    EXPECT_EQ(display.LastFrameBatches(), 1 + 1 + 9 + 1);
    frame = gl->ReadFrame();
    EXPECT_EQ(frame.At(91, 41), kRed);
    EXPECT_EQ(frame.At(11, 61), kBlue);
    EXPECT_EQ(frame.At(21, 61), kRed);
    EXPECT_NEAR(frame.At(1, 81)[0], (255 + 16) / 2, 2) << "half of the red over the background";
}

TEST_F(DisplayFrames, ATextureChangedOrGoneInTheMiddleOfAFrameLeavesEarlierDrawsAsTheyWere)
{
    auto going = display.CreateTexture();
    ASSERT_TRUE(going->Upload(Solid(8, 8, kBlue).data(), 8, 8, true));
    Frame([&] {
        display.DrawTextureAt(picture.get(), 10, 10);
        ASSERT_TRUE(picture->Upload(Solid(8, 8, kBlue).data(), 8, 8, true));
        display.DrawTextureAt(picture.get(), 30, 10);
        display.DrawTextureAt(going.get(), 50, 10);
        going.reset();
        display.SetColor(0xFF00FF00);
        display.FillRect(70, 10, 8, 8);
    });
    EXPECT_TRUE(display.LastFrameDrawn());
    const RgbaImage frame = gl->ReadFrame();
    EXPECT_EQ(frame.At(12, 12), kRed) << "drawn before its new pixels";
    EXPECT_EQ(frame.At(32, 12), kBlue);
    EXPECT_EQ(frame.At(52, 12), kBlue) << "drawn before the texture went";
    EXPECT_EQ(frame.At(72, 12), (Pixel { 0, 255, 0, 255 }));
    EXPECT_EQ(frame.At(150, 100), kBackground);
    // The same calls again are a new frame: it is drawn.
    Frame([&] { display.DrawTextureAt(picture.get(), 30, 10); });
    EXPECT_TRUE(display.LastFrameDrawn());
}

TEST_F(DisplayFrames, TextsBeyondTheCacheLimitInOneFrameAllShow)
{
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.Init(256, 256, 2);
    display.SetFont("Noto Sans CJK TC", 12, 0);
    const char* const texts[] = { "台積電", "鴻海", "聯發科", "富邦金", "國泰金" };
    Frame([&] {
        display.SetTextColors(0xFFFFFFFF, 0xFF000000);
        for (int i = 0; i < 5; ++i)
            display.DrawText(texts[i], 10, 10 + 20 * i);
    });
    EXPECT_EQ(display.GetTextCacheCount(), 5) << "a frame's texts are kept over the limit";
    // The next frame draws others: the five go as soon as they are two frames old.
    for (int k = 0; k < 3; ++k)
        Frame([&] { display.DrawText(std::string("x") + std::to_string(k), 10, 10); });
    EXPECT_EQ(display.GetTextCacheCount(), 3);
    Frame([&] {
        for (int i = 0; i < 5; ++i)
            display.DrawText(texts[i], 10, 10 + 20 * i);
    });
    const RgbaImage frame = gl->ReadFrame();
    for (int i = 0; i < 5; ++i) {
        int inked = 0;
        for (int y = 10 + 20 * i; y < 28 + 20 * i; ++y) {
            for (int x = 10; x < 60; ++x)
                inked += frame.At(x, y)[0] > 128 ? 1 : 0;
        }
        EXPECT_GT(inked, 20) << texts[i];
    }
}

TEST_F(DisplayFrames, FiguresBeyondOneBatchAreDrawnWhole)
{
    // A disc of 20,000 points and 17,000 small rectangles: more vertices than 16-bit indices reach.
    Frame([&] {
        std::vector<Point> disc(20000);
        for (std::size_t i = 0; i < disc.size(); ++i) {
            const double a = 2.0 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(disc.size());
            disc[i] = { 150 + static_cast<int>(std::lround(30 * std::cos(a))), 60 + static_cast<int>(std::lround(30 * std::sin(a))) };
        }
        display.SetColor(0xFF00FF00);
        display.FillPolygon(disc.data(), static_cast<int>(disc.size()));
        display.SetColor(0xFF0000FF);
        for (int i = 0; i < 17000; ++i)
            display.FillRect(i % 100, 10 + i / 100 % 2 * 20, 1, 1);
        display.FillRect(5, 100, 10, 10);
    });
    const RgbaImage frame = gl->ReadFrame();
    EXPECT_EQ(frame.At(150, 60), (Pixel { 0, 255, 0, 255 }));
    EXPECT_EQ(frame.At(99, 30), kRed);
    EXPECT_EQ(frame.At(10, 105), kRed) << "the last rectangle, past the first run of vertices";
}

} // namespace

TEST_F(DisplayFrames, ASurfaceThatKeepsItsPixelsIsDrawnOnlyWhereTheFrameChanged)
{
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.SetFont("Noto Sans CJK TC", 12, 0);
    display.SetPartialRedraw(true);
    // A mask whose left half is transparent.
    auto halfMask = Solid(8, 8, kBlue);
    for (std::size_t i = 0; i < halfMask.size(); i += 4)
        halfMask[i + 3] = (i / 4) % 8 < 4 ? 0 : 255;
    auto mask = display.CreateTexture();
    ASSERT_TRUE(mask->Upload(halfMask.data(), 8, 8, true));
    struct Scene {
        int x { 10 };
        const char* clock { "10:30:01" };
        std::uint32_t colour { 0xFF0000FF };
        float maskAngle { 0.0f };
    };
    const Rect masked { 150, 10, 182, 42 };
    const auto draw = [&](const Scene& scene) {
        Frame([&] {
            display.SetColor(scene.colour);
            display.FillRect(scene.x, 10, 30, 20);
            display.SetColor(0xFFFFFFFF);
            display.DrawTextureAt(picture.get(), 150, 80);
            display.DrawMaskedTexture(picture.get(), nullptr, mask.get(), nullptr, scene.maskAngle, &masked);
            display.SetTextColors(0xFFFFFFFF, 0xFF000000);
            display.DrawText(scene.clock, 100, 40);
            display.DrawText("2330", 10, 90);
        });
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        // Two changes apart: the pixels between them are not drawn again either.
        bool apart { false };
        // Only the masked picture changed: the rectangle is not drawn again.
        bool onlyMasked { false };
    };
    const Case cases[] = {
        { "a rectangle moved", [](Scene& s) { s.x = 14; } },
        { "a text changed in place", [](Scene& s) { s.clock = "10:30:02"; } },
        { "a colour and a text changed", [](Scene& s) { s.colour = 0xFF00FF00; s.clock = "10:31:00"; }, true },
        { "a mask turned", [](Scene& s) { s.maskAngle = 90.0f; }, false, true },
        { "a mask got new pixels",
            [&](Scene&) { mask->Upload(Solid(8, 8, kBlue).data(), 8, 8, true); }, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        ASSERT_TRUE(mask->Upload(halfMask.data(), 8, 8, true));
        display.Invalidate();
        draw(scene);
        draw(scene);
        Smear();
        c.change(scene);
        draw(scene);
        ASSERT_TRUE(display.LastFrameDrawn());
        const std::vector<DamageBox> damage = display.LastFrameDamage();
        ASSERT_FALSE(damage.empty());
        EXPECT_LT(AreaOf(damage) * 2, 200 * 120) << "a part of the window";
        const RgbaImage partial = gl->ReadFrame();
        EXPECT_EQ(partial.At(190, 115), kMagenta) << "left as it was";
        if (c.apart) {
            EXPECT_EQ(damage.size(), 2u);
            EXPECT_EQ(partial.At(70, 20), kMagenta) << "between the rectangle and the text";
        }
        if (c.onlyMasked) {
            EXPECT_EQ(partial.At(20, 15), kMagenta) << "the rectangle is not drawn again";
            EXPECT_NE(partial.At(175, 20), kMagenta) << "the masked picture is";
        }
        // Inside the boxes, the pixels of the frame drawn whole.
        display.Invalidate();
        draw(scene);
        EXPECT_TRUE(display.LastFrameDamage().empty());
        const RgbaImage whole = gl->ReadFrame();
        int differing = 0;
        for (const DamageBox& box : damage) {
            for (int y = box.bottom; y < box.top; ++y) {
                for (int x = box.left; x < box.right; ++x)
                    differing += partial.At(x, 119 - y) != whole.At(x, 119 - y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(DisplayFrames, FramesDrawnInPartsAddUpToTheFramesDrawnWhole)
{
    // A scene of rectangles, lines, pictures and texts changed a little at random in every frame:
    // after a run of frames drawn only where they changed, the surface holds what drawing the last
    // frame whole gives.
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.SetFont("Noto Sans CJK TC", 12, 0);
    display.SetPartialRedraw(true);
    struct Item {
        int kind { 0 };
        int x { 0 };
        int y { 0 };
        std::uint32_t colour { 0xFFFFFFFF };
        int number { 0 };
    };
    std::mt19937 random(20261213);
    const auto roll = [&random](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    std::vector<Item> items(24);
    for (Item& item : items)
        item = { roll(4), roll(180), roll(100), 0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFF), roll(1000) };
    const auto draw = [&] {
        Frame([&] {
            for (const Item& item : items) {
                display.SetColor(item.colour);
                switch (item.kind) {
                case 0:
                    display.FillRect(item.x, item.y, 14, 9);
                    break;
                case 1:
                    display.DrawLine(item.x, item.y, item.x + 20, item.y + 7);
                    break;
                case 2:
                    display.DrawTextureAt(picture.get(), item.x, item.y);
                    break;
                default:
                    display.SetTextColors(item.colour, 0xFF000000);
                    display.DrawText(std::to_string(item.number), item.x, item.y);
                    break;
                }
            }
        });
    };
    draw();
    int partlyDrawn = 0;
    for (int step = 1; step <= 60; ++step) {
        for (int change = roll(3) + 1; change > 0; --change) {
            Item& item = items[static_cast<std::size_t>(roll(static_cast<int>(items.size())))];
            switch (roll(4)) {
            case 0:
                item.x = roll(180);
                break;
            case 1:
                item.colour ^= 0x00404040u;
                break;
            case 2:
                item.number = roll(1000);
                break;
            default:
                // One comes or goes, shifting the primitives after it.
                if (items.size() > 12 && roll(2) == 0)
                    items.erase(items.begin() + roll(static_cast<int>(items.size())));
                else
                    items.insert(items.begin() + roll(static_cast<int>(items.size())), Item { roll(4), roll(180), roll(100), 0xFF30C0F0u, roll(1000) });
                break;
            }
        }
        draw();
        partlyDrawn += display.LastFrameDrawn() && !display.LastFrameDamage().empty() ? 1 : 0;
        if (step % 6 != 0)
            continue;
        SCOPED_TRACE("step " + std::to_string(step));
        const RgbaImage parts = gl->ReadFrame();
        display.Invalidate();
        draw();
        const RgbaImage whole = gl->ReadFrame();
        ASSERT_EQ(parts.pixels.size(), whole.pixels.size());
        EXPECT_TRUE(parts.pixels == whole.pixels);
    }
    EXPECT_GT(partlyDrawn, 20) << "most frames were drawn in part";
}

TEST_F(DisplayFrames, AFrameOfManyCallsLeavesTheSoftwareRendererHoldingOnlyAFewAtATime)
{
    // Mesa's software renderer keeps a copy of the draw state (some 64 KB) for every call that
    // changes texture until the frame is drawn; 600 such calls, as a full trading screen makes,
    // held 38 MB. The headless host draws with that renderer.
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "not the software renderer: " << renderer;
    const auto draw = [&](int calls) {
        // A picture, then a plain rectangle, and so on: every call changes the texture.
        for (int i = 0; i < calls / 2; ++i) {
            const int x = i % 20 * 10;
            const int y = i / 20 % 5 * 20;
            display.SetColor(0xFFFFFFFF);
            display.DrawTextureAt(picture.get(), x, y);
            display.SetColor(0xFFFF0000);
            display.FillRect(x, y + 10, 8, 8);
        }
    };
    // A frame of two calls makes the renderer's programs for both kinds, and is drawn.
    Frame([&] { draw(2); });
    gl->ReadFrame();
    const std::size_t before = AllocatedBytes();
    constexpr int kCalls = 600;
    Frame([&] { draw(kCalls); });
    const std::size_t after = AllocatedBytes();
    EXPECT_EQ(display.LastFrameBatches(), 1 + kCalls);
    EXPECT_LT(after, before + (8u << 20)) << "the frame's calls still held by the renderer: "
                                          << (after - before) / 1024 << " KB";
    // Drawn all the same: the red pictures, and the blue rectangles below them.
    const RgbaImage frame = gl->ReadFrame();
    for (int x : { 1, 101, 191 }) {
        EXPECT_EQ(frame.At(x, 81), kRed) << x;
        EXPECT_EQ(frame.At(x, 91), kBlue) << x;
    }
}
