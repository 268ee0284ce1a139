// The shared pages of text strips on the headless host: slots as wide as their strips side by side on
// shelves of one height class with a free column and row between them, freed slots joining their
// free neighbours and taken again, a new page when one is full, a fresh start once every slot is
// free; and texts spread over several pages drawn right, a page's texts in one call.

#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/glesTexture.h"
#include "Plinth/display/TextAtlas.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using testsupport::HeadlessGL;
constexpr auto kRgba = TextAtlas::Format::Rgba;
constexpr auto kAlpha = TextAtlas::Format::Alpha;

class TextAtlasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        gl = HeadlessGL::Create(320, 200, &error);
        ASSERT_NE(gl, nullptr) << error;
    }
    std::unique_ptr<HeadlessGL> gl;
};

TEST_F(TextAtlasTest, SlotsFillShelvesOfOneHeightAndComeBackWhenFreed)
{
    TextAtlas atlas;
    TextAtlas::Slot a, b, c, d;
    ASSERT_TRUE(atlas.Allocate(255, 17, kRgba, a));
    ASSERT_TRUE(atlas.Allocate(30, 20, kRgba, b)) << "the same height class: 17 and 20 rows both take 20";
    ASSERT_TRUE(atlas.Allocate(100, 30, kRgba, c));
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.width, 256) << "the width with its free column, in steps of 8";
    EXPECT_EQ(b.x, a.x + 256) << "a free column between neighbours";
    EXPECT_EQ(b.width, 32);
    EXPECT_EQ(a.height, 20);
    EXPECT_EQ(c.y, a.y + 21) << "a new shelf, a free row above the last one";
    EXPECT_EQ(c.height, 32);
    EXPECT_FALSE(atlas.Allocate(2048, 20, kRgba, d)) << "no room for the free column";
    EXPECT_FALSE(TextAtlas::Holds(b, 32, 20)) << "the free column stays free";
    EXPECT_TRUE(TextAtlas::Holds(b, 31, 20));
    EXPECT_FALSE(TextAtlas::Holds(b, 31, 21));

    // A freed slot joins the free span right of it, and the slot left of it joins both.
    atlas.Free(b);
    atlas.Free(a);
    ASSERT_TRUE(atlas.Allocate(2000, 19, kRgba, d));
    EXPECT_EQ(d.x, 0) << "the whole shelf is one span again";
    EXPECT_EQ(d.y, a.y);
    EXPECT_EQ(atlas.SlotsInUse(), 2);
    atlas.Free(d);

    // Spans freed apart join when the slot between them goes: three 600-column slots, the outer
    // two freed, then the middle one, leave room for one of 1800.
    std::vector<TextAtlas::Slot> three(3);
    for (auto& slot : three)
        ASSERT_TRUE(atlas.Allocate(599, 20, kRgba, slot));
    EXPECT_EQ(three[2].x, 1200);
    atlas.Free(three[0]);
    atlas.Free(three[2]);
    ASSERT_TRUE(atlas.Allocate(1000, 20, kRgba, d));
    EXPECT_NE(d.y, three[0].y) << "two free spans of 600 hold no 1000";
    atlas.Free(d);
    atlas.Free(three[1]);
    ASSERT_TRUE(atlas.Allocate(1799, 20, kRgba, d));
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, three[0].y);
    atlas.Free(d);

    // More than a page: slots of 288 columns, seven a shelf, as many shelves of 32 rows as 512
    // rows hold.
    std::vector<TextAtlas::Slot> more(7 * (512 / 33));
    for (auto& slot : more)
        ASSERT_TRUE(atlas.Allocate(287, 32, kRgba, slot));
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_EQ(more.back().page, 1);
    ASSERT_TRUE(atlas.Allocate(30, 32, kRgba, d)) << "a narrow slot still fits the end of a shelf";
    EXPECT_EQ(d.page, 0);
    atlas.Free(d);

    atlas.Free(c);
    for (const auto& slot : more)
        atlas.Free(slot);
    EXPECT_EQ(atlas.SlotsInUse(), 0);
    ASSERT_TRUE(atlas.Allocate(128, 40, kRgba, d)) << "every slot free: the shelves start anew";
    EXPECT_EQ(d.page, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(atlas.PageCount(), 2) << "the pages themselves stay until released";
    atlas.Free(d);

    // White pictures go to pages of their own, which keep only the alpha.
    ASSERT_TRUE(atlas.Allocate(40, 20, kAlpha, d));
    EXPECT_EQ(d.page, 2);
    EXPECT_EQ(atlas.PageFormat(2), kAlpha);
    EXPECT_EQ(atlas.PageFormat(0), kRgba);
    atlas.Free(d);
    atlas.Release();
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST_F(TextAtlasTest, TextureUploadsKeepTheirSlotWhenTheyFitAndTheirOwnTextureWhenNot)
{
    glesDisplay display;
    testsupport::HeadlessSurface surface(*gl);
    ASSERT_TRUE(display.Init(surface));
    TextAtlas atlas;
    const std::vector<std::uint8_t> pixels(256 * 40 * 4, 255);
    glesTexture strip(&display, &atlas);
    ASSERT_TRUE(strip.Upload(pixels.data(), 256, 20, true));
    const unsigned page = atlas.PageName(0);
    EXPECT_EQ(strip.GetName(), page);
    const std::uint64_t before = strip.GetContentId();
    ASSERT_TRUE(strip.Upload(pixels.data(), 256, 18, true));
    EXPECT_EQ(strip.GetName(), page);
    EXPECT_EQ(atlas.SlotsInUse(), 1) << "the same slot, in place";
    EXPECT_NE(strip.GetContentId(), before) << "the page holds other pixels now";

    EXPECT_EQ(atlas.PageFormat(0), kAlpha) << "white pixels";

    // A picture of other colours cannot stay on the page of white ones.
    std::vector<std::uint8_t> outlined = pixels;
    outlined[0] = 0;
    EXPECT_EQ(TextAtlas::FormatOf(outlined.data(), 256, 18), kRgba);
    EXPECT_EQ(TextAtlas::FormatOf(outlined.data() + 4, 255, 18), kAlpha);
    ASSERT_TRUE(strip.Upload(outlined.data(), 256, 18, true));
    EXPECT_NE(strip.GetName(), page);
    EXPECT_EQ(atlas.SlotsInUse(), 1) << "the white slot was given back";
    EXPECT_EQ(atlas.PageFormat(1), kRgba);

    glesTexture opaque(&display, &atlas);
    ASSERT_TRUE(opaque.Upload(pixels.data(), 256, 20, false));
    EXPECT_NE(opaque.GetName(), page) << "pictures without alpha get a texture of their own";
    EXPECT_EQ(opaque.GetFlipBase(), opaque.GetTextureHeight());

    strip.Release();
    EXPECT_EQ(atlas.SlotsInUse(), 0);
    EXPECT_EQ(strip.GetName(), 0u);
}

TEST_F(TextAtlasTest, TextsOverSeveralPagesDrawRightAndAPageTakesOneCall)
{
    auto big = HeadlessGL::Create(640, 480);
    ASSERT_NE(big, nullptr);
    glesDisplay display;
    testsupport::HeadlessSurface surface(*big);
    ASSERT_TRUE(display.Init(surface));
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.Init(256, 256, 1000);
    display.SetFont("Noto Sans CJK TC", 12, 0);
    // 400 numbers in a grid of 20 by 20 cells of 32 by 24 pixels; the trailing spaces widen their
    // slots so that they need more than a page.
    const std::string blanks(40, ' ');
    const auto frame = [&] {
        display.Clear(0xFF000000);
        display.BeginFrame();
        display.SetTextColors(0xFFFFFFFF, 0xFF000000);
        for (int i = 0; i < 400; ++i)
            display.DrawText(std::to_string(1000 + i) + blanks, (i % 20) * 32, (i / 20) * 24);
        display.EndFrame();
    };
    frame();
    const int pages = display.TextAtlasPages();
    ASSERT_GE(pages, 2);
    // The first frame saw its pages change as it went; the next one shows them as they are.
    frame();
    frame();
    EXPECT_FALSE(display.LastFrameDrawn());
    display.Invalidate();
    frame();
    // The clear, and one call a page: the texts went into the pages in the order they are drawn.
    EXPECT_EQ(display.LastFrameBatches(), 1 + pages);
    const auto image = big->ReadFrame();
    const auto inked = [&](int cell) {
        int count = 0;
        for (int y = (cell / 20) * 24; y < (cell / 20) * 24 + 24; ++y) {
            for (int x = (cell % 20) * 32; x < (cell % 20) * 32 + 32; ++x)
                count += image.At(x, y)[0] > 128 ? 1 : 0;
        }
        return count;
    };
    for (int cell : { 0, 199, 399 })
        EXPECT_GT(inked(cell), 20) << "the number in cell " << cell;
}

// A plain text on an alpha page takes the draw colour; an outlined one, on a page of full colour,
// keeps its black ring around the same colour.
TEST_F(TextAtlasTest, PlainAndOutlinedTextsDrawInTheirColours)
{
    glesDisplay display;
    testsupport::HeadlessSurface surface(*gl);
    ASSERT_TRUE(display.Init(surface));
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.Init(128, 128, 200);
    display.Clear(0xFF808080);
    display.BeginFrame();
    display.SetTextColors(0xFF0000FF, 0xFF000000);
    display.SetFont("Noto Sans CJK TC", 24, 0);
    display.DrawText("HH", 10, 10);
    display.SetFont("Noto Sans CJK TC", 24, ShapeFont::StyleOutline);
    display.DrawText("HH", 10, 60);
    display.EndFrame();
    ASSERT_EQ(display.TextAtlasPages(), 2);

    const auto image = gl->ReadFrame();
    const auto count = [&](int top, std::array<std::uint8_t, 4> colour) {
        int found = 0;
        for (int y = top; y < top + 40; ++y) {
            for (int x = 0; x < 100; ++x)
                found += image.At(x, y) == colour ? 1 : 0;
        }
        return found;
    };
    const std::array<std::uint8_t, 4> red { 255, 0, 0, 255 };
    const std::array<std::uint8_t, 4> black { 0, 0, 0, 255 };
    EXPECT_GT(count(10, red), 30) << "the plain text's inside";
    EXPECT_LT(count(10, red), 400) << "only the letters, not their slot";
    EXPECT_EQ(count(10, black), 0) << "no ring, no darkened edge";
    EXPECT_GT(count(60, red), 10) << "the outlined text's inside";
    EXPECT_GT(count(60, black), 30) << "its ring";
}

} // namespace
