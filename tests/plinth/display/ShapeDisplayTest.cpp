// The display's drawing state and its text cache, over a recording display and a fake font
// (no GL): what is rendered once, what is drawn from strips, what is evicted.

#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using Draw = RecordedDraw;

struct Fixture {
    Fixture(int canvasWidth = 128, int limit = 200)
    {
        auto owned = std::make_unique<FakeFont>();
        font = owned.get();
        display.AddFont(std::move(owned));
        display.Init(canvasWidth, 32, limit);
        display.SetFont("Sans", 12, 0);
    }
    RecordingDisplay display;
    FakeFont* font { nullptr };
};

} // namespace

TEST(ShapeDisplayTextCache, EvictsTheLeastRecentlyUsedBeyondTheLimit)
{
    Fixture f;
    // One text a frame: only the texts of the last two frames are safe from eviction.
    for (int i = 0; i < 250; ++i) {
        f.display.DrawText("t" + std::to_string(i), 0, 0);
        f.display.EndTextFrame();
    }
    // The limit is checked before adding, so the cache holds one more than the limit.
    EXPECT_EQ(f.display.GetTextCacheCount(), 201);
    EXPECT_EQ(f.font->prepares, 250);
    f.display.DrawText("t49", 0, 0); // the 50th text drawn is still there
    EXPECT_EQ(f.font->prepares, 250);
    f.display.DrawText("t48", 0, 0); // the 49th is gone
    EXPECT_EQ(f.font->prepares, 251);
}

// A screen that draws more texts than the limit must not render them all again every frame.
TEST(ShapeDisplayTextCache, KeepsEveryTextOfTheLastFrameOverTheLimitAndShrinksBackLater)
{
    Fixture f(128, 20);
    const auto drawFrame = [&f](int from, int count) {
        for (int i = from; i < from + count; ++i)
            f.display.DrawText("t" + std::to_string(i), 0, 0);
        f.display.EndTextFrame();
    };
    drawFrame(0, 50);
    EXPECT_EQ(f.display.GetTextCacheCount(), 50);
    drawFrame(0, 50);
    drawFrame(0, 50);
    EXPECT_EQ(f.font->prepares, 50) << "the texts of the frame before are drawn from the cache";

    // The screen changes to five texts: the fifty are evicted once two frames went by without them.
    drawFrame(100, 5);
    EXPECT_EQ(f.display.GetTextCacheCount(), 55) << "the last frame's texts are kept";
    drawFrame(100, 5);
    drawFrame(200, 1);
    EXPECT_EQ(f.display.GetTextCacheCount(), 21);
    f.display.DrawText("t100", 0, 0);
    f.display.DrawText("t104", 0, 0);
    EXPECT_EQ(f.font->prepares, 56) << "the texts still drawn stay";
}

TEST(ShapeDisplayTextCache, AHitMovesTheTextToTheFront)
{
    Fixture f(128, 2);
    // A frame each, so that only the last two frames' texts are kept whatever the limit.
    for (const char* text : { "A", "B", "C", "A" }) { // A is now the most recent; B is the oldest
        f.display.DrawText(text, 0, 0);
        f.display.EndTextFrame();
    }
    f.display.DrawText("D", 0, 0); // three entries held: D evicts B
    const int before = f.font->prepares;
    f.display.DrawText("A", 0, 0);
    EXPECT_EQ(f.font->prepares, before);
    f.display.DrawText("B", 0, 0);
    EXPECT_EQ(f.font->prepares, before + 1);
}

TEST(ShapeDisplayTextCache, KeysPlainTextsWithoutColourAndEffectTextsWithIt)
{
    Fixture f;
    f.display.SetTextColors(0xFF0000FF, 0xFF000000);
    f.display.DrawText("plain", 0, 0);
    f.display.SetTextColors(0xFFFF0000, 0xFF000000);
    f.display.DrawText("plain", 0, 0);
    EXPECT_EQ(f.font->prepares, 1);
    ASSERT_EQ(f.display.draws.size(), 2u);
    EXPECT_EQ(f.display.draws[0].colour, 0xFF0000FFu); // strips are white; the colour is applied
    EXPECT_EQ(f.display.draws[1].colour, 0xFFFF0000u);

    f.display.SetFont("Sans", 12, ShapeFont::StyleOutline);
    f.display.SetTextColors(0x80FFFFFF, 0xFF000000);
    f.display.DrawText("plain", 0, 0);
    f.display.SetTextColors(0x80FFFFFF, 0xFFFFFFFF);
    f.display.DrawText("plain", 0, 0);
    f.display.SetTextColors(0x40FFFFFF, 0xFFFFFFFF); // alpha is no part of the key
    f.display.DrawText("plain", 0, 0);
    EXPECT_EQ(f.font->prepares, 3);
    // Coloured strips are drawn white with the text colour's alpha.
    EXPECT_EQ(f.display.draws.back().colour, 0x40FFFFFFu);

    // Size and style are part of the key; the text scale is not.
    f.display.SetFont("Sans", 13, ShapeFont::StyleOutline);
    f.display.DrawText("plain", 0, 0);
    EXPECT_EQ(f.font->prepares, 4);
    f.display.SetTextScale(2.0f, 2.0f);
    f.display.DrawText("plain", 0, 0);
    EXPECT_EQ(f.font->prepares, 4);
}

TEST(ShapeDisplayTextCache, CutsWideTextsIntoCanvasWideStrips)
{
    Fixture f;
    f.display.DrawText("abcdefghijklmnopqrstuvwxyz01234", 5, 7); // 310 pixels on a 128 canvas
    EXPECT_EQ(f.font->renders, (std::vector<int> { 0, -128, -256 }));
    ASSERT_EQ(f.display.draws.size(), 3u);
    // The last strip is as wide as the 54 pixels left of the text.
    const Rect expected[] = { { 5, 7, 133, 23 }, { 133, 7, 261, 23 }, { 261, 7, 315, 23 } };
    const int widths[] = { 128, 128, 54 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.display.draws[i].destination, expected[i]) << i;
        EXPECT_EQ(f.display.draws[i].source, (Rect { 0, 0, widths[i], 16 })) << i;
        EXPECT_EQ(f.display.draws[i].stripWidth, widths[i]);
    }
}

TEST(ShapeDisplayTextCache, FailuresLeaveNoEntryAndMeasuringAddsNone)
{
    Fixture f;
    f.display.DrawText("fail", 0, 0);
    f.display.DrawText("fail", 0, 0);
    EXPECT_EQ(f.font->prepares, 2);
    EXPECT_EQ(f.display.GetTextCacheCount(), 0);

    int w = 0, h = 0;
    ASSERT_TRUE(f.display.MeasureText("hello", w, h));
    EXPECT_EQ(f.font->measures, 1);
    EXPECT_EQ(f.display.GetTextCacheCount(), 0);
    f.display.DrawText("hello", 0, 0);
    ASSERT_TRUE(f.display.MeasureText("hello", w, h));
    EXPECT_EQ(f.font->measures, 1); // answered from the cache
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 16);

    f.display.SetTextScale(1.5f, 1.0f);
    f.display.SetFont("Sans", 9, 0);
    f.display.MeasureText("x", w, h);
    EXPECT_EQ(f.font->lastSize, 13); // 9 x 1.5 truncated
}

TEST(ShapeDisplayFonts, RegistryOrderAndRefusedNames)
{
    RecordingDisplay display;
    display.Init(64, 64, 10);
    auto general = std::make_unique<FakeFont>();
    auto special = std::make_unique<FakeFont>();
    special->accepts = "Digits";
    FakeFont* generalRaw = general.get();
    FakeFont* specialRaw = special.get();
    display.AddFont(std::move(general));
    display.AddFont(std::move(special));
    EXPECT_EQ(specialRaw->canvasSets, 1);
    EXPECT_EQ(display.FindFont("Digits", 12), specialRaw); // added later, asked first
    EXPECT_EQ(display.FindFont("Sans", 12), generalRaw);

    display.ClearFonts();
    EXPECT_FALSE(display.SetFont("Sans", 12, 0));
    display.DrawText("nothing", 0, 0);
    EXPECT_TRUE(display.draws.empty());
    int w = -1, h = -1;
    EXPECT_FALSE(display.MeasureText("nothing", w, h));
}

TEST(ShapeDisplayState, ClipRotationAndTransform)
{
    RecordingDisplay display;
    display.SetScreenSize(800, 600);
    display.SetViewport(nullptr);
    const Rect wild { -10, 5, 5000, 2 };
    display.SetClipRect(&wild);
    EXPECT_EQ(display.GetClipRect(), (Rect { 0, 5, 800, 5 }));
    display.SetClipRect(nullptr);
    EXPECT_EQ(display.GetClipRect(), (Rect { 0, 0, 800, 600 }));

    float angle = 0, cx = 0, cy = 0;
    display.SetRotation(370, 1, 2);
    display.GetRotation(angle, cx, cy);
    EXPECT_FLOAT_EQ(angle, 10.0f);
    display.SetRotation(-30, 0, 0);
    display.GetRotation(angle, cx, cy);
    EXPECT_FLOAT_EQ(angle, -30.0f);

    // A quarter turn about (10, 10): on the screen (y down) a positive angle turns counter-clockwise.
    display.SetRotation(90, 10, 10);
    float v[4] = { 20, 10, 10, 0 };
    display.ApplyTransform(v, 2, 8);
    EXPECT_NEAR(v[0], 10, 1e-4);
    EXPECT_NEAR(v[1], 0, 1e-4);
    EXPECT_NEAR(v[2], 0, 1e-4);
    EXPECT_NEAR(v[3], 10, 1e-4);

    display.SetRotation(0, 5, 0);
    display.SetScale(-1, 1);
    float m[2] = { 7, 3 };
    display.ApplyTransform(m, 1, 8);
    EXPECT_FLOAT_EQ(m[0], 3);
    EXPECT_FLOAT_EQ(m[1], 3);

    display.DrawRect(1, 2, 10, 20);
    EXPECT_EQ(display.polyline, (std::vector<Point> { { 1, 2 }, { 1, 22 }, { 11, 22 }, { 11, 2 } }));
}
