// The shared pages of text strips on the headless host: slots of one width side by side on shelves
// of one height class with a free column and row between them, freed slots taken again, a new page
// when one is full, a fresh start once every slot is free; and texts spread over several pages
// drawn right, a page's texts in one call.

#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/glesTexture.h"
#include "Plinth/display/TextAtlas.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::HeadlessGL;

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
    ASSERT_TRUE(atlas.Allocate(256, 17, a));
    ASSERT_TRUE(atlas.Allocate(256, 20, b)) << "the same height class: 17 and 20 rows both take 20";
    ASSERT_TRUE(atlas.Allocate(256, 30, c));
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(b.x, a.x + 257) << "a free column between neighbours";
    EXPECT_EQ(a.height, 20);
    EXPECT_EQ(c.y, a.y + 21) << "a new shelf, a free row above the last one";
    EXPECT_EQ(c.height, 32);
    EXPECT_FALSE(atlas.Allocate(128, 20, d)) << "one strip width while any slot is taken";

    atlas.Free(a);
    ASSERT_TRUE(atlas.Allocate(256, 19, d));
    EXPECT_EQ(d.x, a.x);
    EXPECT_EQ(d.y, a.y);
    EXPECT_EQ(atlas.SlotsInUse(), 3);

    // A full page: seven slots a shelf, as many shelves of 32 rows as 512 rows hold.
    std::vector<TextAtlas::Slot> more(7 * (512 / 33));
    for (auto& slot : more)
        ASSERT_TRUE(atlas.Allocate(256, 32, slot));
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_EQ(more.back().page, 1);

    for (const auto* slot : { &b, &c, &d })
        atlas.Free(*slot);
    for (const auto& slot : more)
        atlas.Free(slot);
    EXPECT_EQ(atlas.SlotsInUse(), 0);
    ASSERT_TRUE(atlas.Allocate(128, 40, d)) << "every slot free: the shelves start anew for another width";
    EXPECT_EQ(d.page, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(atlas.PageCount(), 2) << "the pages themselves stay until released";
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
    // 400 numbers in a grid of 20 by 20 cells of 32 by 24 pixels.
    const auto frame = [&] {
        display.Clear(0xFF000000);
        display.BeginFrame();
        display.SetTextColors(0xFFFFFFFF, 0xFF000000);
        for (int i = 0; i < 400; ++i)
            display.DrawText(std::to_string(1000 + i), (i % 20) * 32, (i / 20) * 24);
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

} // namespace
