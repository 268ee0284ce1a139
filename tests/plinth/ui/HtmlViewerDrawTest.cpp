// A news page in the HTML viewer on the headless host: a heading, a paragraph with links and
// coloured figures, a quote table in a fixed-width face, a picture, a list, a right-aligned link
// and the hot spot under the pointer, in Traditional Chinese, with the vertical bar beside it.

#include "Plinth/base/FolderStack.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/Desktop.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The Chinese text is written as UTF-8 byte escapes. Where digits follow an escape the literal is
// closed and reopened, as before 2330, since a hex escape would otherwise take in the digits too.
// NewsPage relies on the title, the news:otc link, the picture's name and the colour of 17,845.62,
// so they have to change together.
const char* const kNewsPage =
    "<html><head><title>\xE7\x9B\xA4\xE5\xBE\x8C\xE5\xBF\xAB\xE8\xA8\x8A</title></head><body>"
    "<h2>\xE5\x8F\xB0\xE8\x82\xA1\xE6\x94\xB6\xE7\x9B\xA4\xEF\xBC\x9A\xE5\x8A\xA0\xE6\xAC\x8A\xE6\x8C\x87\xE6\x95\xB8\xE4\xB8\x8A\xE6\xBC\xB2 152 \xE9\xBB\x9E</h2>"
    "<img src=\"spark.png\" align=center> "
    "\xE5\x8F\x97\xE6\x83\xA0\xE6\x96\xBC\xE7\xBE\x8E\xE8\x82\xA1\xE7\xA7\x91\xE6\x8A\x80\xE8\x82\xA1\xE8\xB5\xB0\xE5\xBC\xB7\xEF\xBC\x8C"
    "<a href=\"stock:2330\">\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB\xEF\xBC\x88""2330\xEF\xBC\x89</a>"
    "\xE9\xA0\x98\xE8\xBB\x8D\xE9\x9B\xBB\xE5\xAD\x90\xE6\xAC\x8A\xE5\x80\xBC\xE8\x82\xA1\xE5\x8F\x8D\xE5\xBD\x88\xEF\xBC\x8C"
    "\xE5\x8A\xA0\xE6\xAC\x8A\xE6\x8C\x87\xE6\x95\xB8\xE7\xB5\x82\xE5\xA0\xB4\xE6\x94\xB6\xE5\x9C\xA8 "
    "<font color=#E03030><b>17,845.62</b></font> \xE9\xBB\x9E\xEF\xBC\x8C\xE6\x88\x90\xE4\xBA\xA4\xE9\x87\x91\xE9\xA1\x8D 3,215 "
    "\xE5\x84\x84\xE5\x85\x83\xEF\xBC\x9B\xE5\xA4\x96\xE8\xB3\x87\xE8\xB2\xB7\xE8\xB6\x85 <font color=#E03030>128.5</font> "
    "\xE5\x84\x84\xE5\x85\x83\xEF\xBC\x8C<a href=\"news:fund\">\xE6\x8A\x95\xE4\xBF\xA1</a>\xE8\xB3\xA3\xE8\xB6\x85 "
    "<font color=#20A040>12.3</font> \xE5\x84\x84\xE5\x85\x83\xE3\x80\x82<br><br>"
    "<b>\xE7\x86\xB1\xE9\x96\x80\xE8\x82\xA1</b><font color=#606060>\xEF\xBC\x88\xE6\x88\x90\xE4\xBA\xA4\xE5\x83\xB9\xE3\x80\x81\xE6\xBC\xB2\xE8\xB7\x8C\xE3\x80\x81\xE6\xBC\xB2\xE5\xB9\x85\xEF\xBC\x89</font><br>"
    "<font face=\"WenQuanYi Micro Hei Mono\" color=#404040>"
    "2330 \xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB  585.00 <font color=#E03030>+12.00  +2.09%</font><br>"
    "2454 \xE8\x81\xAF\xE7\x99\xBC\xE7\xA7\x91  812.00 <font color=#20A040> -6.00  -0.73%</font><br>"
    "2412 \xE4\xB8\xAD\xE8\x8F\xAF\xE9\x9B\xBB  122.50 <font color=#E03030> +0.50  +0.41%</font><br>"
    "2881 \xE5\xAF\x8C\xE9\x82\xA6\xE9\x87\x91   66.30 <font color=#808080>  0.00   0.00%</font><br>"
    "</font>"
    "<ul><li><a href=\"news:otc\">\xE6\xAB\x83\xE8\xB2\xB7\xE6\x8C\x87\xE6\x95\xB8\xE5\xB0\x8F\xE6\xBC\xB2 0.8%\xEF\xBC\x8C"
    "\xE4\xB8\xAD\xE5\xB0\x8F\xE5\x9E\x8B\xE8\x82\xA1\xE8\xA1\xA8\xE7\x8F\xBE\xE6\xB4\xBB\xE8\xBA\x8D</a></li>"
    "<li><a href=\"news:fx\">\xE6\x96\xB0\xE5\x8F\xB0\xE5\xB9\xA3\xE5\x8D\x87\xE5\x80\xBC 1.2 \xE8\xA7\x92\xEF\xBC\x8C"
    "\xE6\x94\xB6 31.85 \xE5\x85\x83</a></li>"
    "<li>\xE6\x9C\x9F\xE8\xB2\xA8\xE6\xAD\xA3\xE4\xB8\x8B\xE5\x83\xB9\xE5\xB7\xAE <i>+18</i> \xE9\xBB\x9E</li></ul>"
    "<p align=right><a href=\"news:more\">\xE6\x9B\xB4\xE5\xA4\x9A\xE6\x96\xB0\xE8\x81\x9E &gt;&gt;</a></p>"
    "</body></html>";

// A small rising sparkline, red on light grey.
void WriteSparkline(const std::string& path)
{
    const int w = 48, h = 20;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // The stroke climbs from row 17 at the left towards the top right, with a ripple of 0
            // to 3 rows that repeats every 12 columns. At x = 24 it is 17 - 7 - 0 = 10, and at x =
            // 42 it is 17 - 12 - 3 = 2. With a row added above and below, it stays within rows 1
            // to 18 of the 20.
            const int line = h - 3 - (x * (h - 6)) / w - (x % 12 < 6 ? x % 6 : 6 - x % 6) / 2;
            const bool on = y >= line - 1 && y <= line + 1;
            p[0] = on ? 0xE0 : 0xEE;
            p[1] = on ? 0x30 : 0xEE;
            p[2] = on ? 0x30 : 0xF2;
            p[3] = 255;
        }
    }
    std::vector<std::uint8_t> png;
    // A failed ASSERT leaves only this helper; the caller goes on, and the missing picture shows
    // up in its later checks.
    ASSERT_TRUE(EncodePng(w, h, 4, w * 4, pixels.data(), false, png));
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Returns the first item that contains the text, or null. The item belongs to the viewer's
// document, so the pointer is not to be kept past the next ApplyDocument.
const HtmlItem* FindItem(const VC_HTMLViewer& viewer, const std::string& text)
{
    for (const HtmlItem* item : viewer.items) {
        if (item->text.find(text) != std::string::npos)
            return item;
    }
    return nullptr;
}

// Left and top are inclusive, right and bottom lie one past the last pixel: a single dark pixel at
// 5, 7 gives 5, 7, 6, 8. The starting values are turned inside out so that the first pixel found
// sets all four sides.
struct InkBox {
    int left { 1 << 30 };
    int top { 1 << 30 };
    int right { -1 };
    int bottom { -1 };
    bool operator==(const InkBox&) const = default;
};

// The box of every dark pixel of the frame.
InkBox FindInk(const testsupport::RgbaImage& frame)
{
    InkBox box;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const auto p = frame.At(x, y);
            // All three channels must be below 128, which leaves out coloured pixels with one
            // bright channel as well as light ones.
            if (p[0] < 128 && p[1] < 128 && p[2] < 128) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

} // namespace

// Draws through the real GL display on a headless host, so the tests can read back pixels. Each
// test calls Open itself, because each needs a frame of its own size, and Open makes the display
// current before anything is laid out or drawn.
class HtmlViewerDraw : public ::testing::Test {
protected:
    // The headless host at the given size, its display current with a font to draw with.
    void Open(int width, int height)
    {
        std::string error;
        gl = testsupport::HeadlessGL::Create(width, height, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        ASSERT_TRUE(display.Init(*surface));
        display.AddFont(CreateFreeTypeFontRasterizer());
        display.Init(256, 256, 200);
        CurrentDisplay = &display;
    }
    // The display is a member and is destroyed after this, so the global pointer is cleared first.
    void TearDown() override { CurrentDisplay = nullptr; }

    // The order matters: the surface is built on the host and the display on the surface, and
    // destruction in reverse takes the display down first.
    std::unique_ptr<testsupport::HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    glesDisplay display;
};

// Layout files give a viewer's font alignments as they give a label's; the document's layout has
// already placed every run, so the text is drawn inside its item's box whatever they say. A big
// heading on the first line shows a fault plainly: centred on its top edge it loses its upper half.
TEST_F(HtmlViewerDraw, TextStaysInsideItsBoxWhateverTheFontsAlignment)
{
    // A fatal failure inside Open returns from Open alone; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(Open(320, 120));

    struct Case {
        const char* name;
        int hAlign;
        int vAlign;
    };
    const Case cases[] = {
        { "top_left", TextStyle::AlignLeft, TextStyle::VAlignTop },
        { "vertical_centre", TextStyle::AlignLeft, TextStyle::VAlignCentre },
        { "bottom", TextStyle::AlignLeft, TextStyle::VAlignBottom },
        { "centred", TextStyle::AlignCentre, TextStyle::VAlignAuto },
        { "right", TextStyle::AlignRight, TextStyle::VAlignAuto },
    };
    // Holds the ink of the first case, top left; every later alignment has to produce exactly the
    // same box.
    std::optional<InkBox> plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop desktop;
        VC_HTMLViewer viewer;
        viewer.SetBounds(40, 30, 240, 70);
        // With a margin of 4 and no bevel the text area starts 4 pixels inside the viewer, at 44,
        // 34 for bounds at 40, 30. The limits worked out below depend on this.
        viewer.SetClientMargin(4);
        viewer.SetBevelStyle(VC_Panel::BevelNone);
        viewer.SetAutoScroll(false);
        TextStyle font = viewer.GetFont();
        font.size = 14;
        font.hAlign = c.hAlign;
        font.vAlign = c.vAlign;
        viewer.SetFont(font);
        desktop.AddControl(&viewer);
        viewer.documentText = { "<font size=28><b>Hg \xE6\xA2\x9D\xE6\xAC\xBE</b></font><br>Ag \xE5\x85\xA7\xE5\xAE\xB9" };
        viewer.ApplyDocument(false, 0);
        // One run on each of the two lines. The count is asserted because both are indexed next.
        ASSERT_EQ(viewer.items.size(), 2u);
        const HtmlItem& heading = *viewer.items[0];
        const HtmlItem& body = *viewer.items[1];

        // The grey is exactly 128 in each channel, just outside what FindInk takes for dark, so
        // the background adds no ink.
        display.Clear(0xFF808080);
        display.BeginFrame();
        desktop.Draw();
        display.EndFrame();
        const testsupport::RgbaImage frame = gl->ReadFrame();
        ASSERT_TRUE(frame.SavePng(testsupport::FramePath(std::string("html_first_line_") + c.name)));
        // Desktop and viewer are made anew for each case; the viewer leaves the Desktop before it
        // is destroyed at the end of the pass.
        desktop.RemoveControl(&viewer);

        // Every dark pixel lies within the two runs' boxes, and the first line is whole: its ink
        // starts in the upper third of the heading's box.
        const InkBox ink = FindInk(frame);
        const int left = viewer.GetLeft() + 4, top = viewer.GetTop() + 4;
        EXPECT_GE(ink.left, left);
        EXPECT_GE(ink.top, top + heading.y);
        EXPECT_LE(ink.bottom, top + body.y + body.height);
        // The lines differ in width, so the limit is the right edge of the one that reaches
        // further.
        EXPECT_LE(ink.right, left + std::max(heading.x + heading.width, body.x + body.width));
        // A frame without ink fails here too, since its top is still at the huge starting value.
        EXPECT_LT(ink.top, top + heading.y + heading.height / 3);
        if (!plain)
            plain = ink;
        else
            EXPECT_TRUE(ink == *plain) << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom;
    }
}

TEST_F(HtmlViewerDraw, NewsPage)
{
    ASSERT_NO_FATAL_FAILURE(Open(640, 480));
    // Cache, picture file and current folder are all in place before the document is applied,
    // because that is when the page's picture is looked up.
    ImageCache cache;
    ImageCache::SetCurrent(&cache);

    const auto folder = std::filesystem::temp_directory_path() / ("quorvex-news-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    WriteSparkline((folder / "spark.png").string());
    // Remembers the current folder for PopCurrentFolder below. The page names its picture without
    // a path, so it is found relative to the folder set next.
    PushCurrentFolder();
    GetFileSystem()->SetCurrentFolder(folder.c_str());

    Desktop desktop;
    {
        // The inner block ends the viewer's life before the cache is taken away and the folder
        // deleted.
        VC_HTMLViewer viewer;
        viewer.SetBounds(16, 16, 580, 400);
        TextStyle font = viewer.GetFont();
        font.size = 13;
        viewer.SetFont(font);
        viewer.SetLineSpacing(3);
        viewer.SetBevelStyle(VC_Panel::BevelFlat);
        desktop.AddControl(&viewer);
        viewer.documentText = { kNewsPage };
        viewer.ApplyDocument(false, 0);
        EXPECT_EQ(viewer.title, "\xE7\x9B\xA4\xE5\xBE\x8C\xE5\xBF\xAB\xE8\xA8\x8A");

        // The pointer rests on the first item of the list.
        const HtmlItem* hovered = FindItem(viewer, "\xE6\xAB\x83\xE8\xB2\xB7");
        ASSERT_NE(hovered, nullptr);
        // Document coordinates become Desktop coordinates by adding the viewer's corner and
        // subtracting the scroll offset; the point lies 10 pixels into the run and halfway down
        // it.
        const int hoverX = viewer.GetLeft() + hovered->x - viewer.HorizontalOffset() + 10;
        const int hoverY = viewer.GetTop() + hovered->y - viewer.VerticalOffset() + hovered->height / 2;
        desktop.PointerMove(hoverX, hoverY);
        // The link is known as soon as the pointer moves, so the frame drawn next already shows
        // the hot spot.
        EXPECT_EQ(viewer.GetHoveredLink(), "news:otc");

        // A dark background, so white found inside the viewer must have been painted by the
        // viewer.
        display.Clear(0xFF303030);
        display.BeginFrame();
        desktop.Draw();
        display.EndFrame();
        const testsupport::RgbaImage frame = gl->ReadFrame();
        ASSERT_TRUE(frame.SavePng(testsupport::FramePath("html_news_page")));

        // The picture came from the document's folder and shows at its own size.
        const HtmlItem* picture = FindItem(viewer, "spark.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->image, nullptr);
        // The tag gives no width or height, so these are the dimensions WriteSparkline used.
        EXPECT_EQ(std::make_pair(picture->width, picture->height), std::make_pair(48, 20));
        // The rising index in red, the hot spot in light yellow over white, the page white.
        const HtmlItem* index = FindItem(viewer, "17,845.62");
        ASSERT_NE(index, nullptr);
        // Where the strokes of the glyphs fall depends on the font, so the run's box is searched
        // for a single clearly red pixel. The page's #E03030 is 224, 48, 48 and passes, while
        // black text, grey and white do not.
        bool red = false;
        for (int x = 0; x < index->width && !red; ++x) {
            for (int y = 0; y < index->height && !red; ++y) {
                const auto p = frame.At(viewer.GetLeft() + index->x + 4 + x, viewer.GetTop() + index->y + 4 + y);
                red = p[0] > 180 && p[1] < 90 && p[2] < 90;
            }
        }
        EXPECT_TRUE(red);
        // Sampled near the top edge of the run to meet the background and not a glyph. White would
        // pass the check on red but fail the one on blue, which tells the yellow from the page.
        const auto spot = frame.At(hoverX, viewer.GetTop() + hovered->y + 4 + 1);
        EXPECT_GT(spot[0], 240);
        EXPECT_LT(spot[2], 215);
        const auto page = frame.At(viewer.GetLeft() + viewer.GetWidth() - 6, viewer.GetTop() + 6);
        EXPECT_EQ(page[0], 255);
        desktop.RemoveControl(&viewer);
    }
    // The earlier folder is restored before this one is deleted, and the global cache pointer is
    // cleared before the local cache goes out of scope.
    PopCurrentFolder();
    ImageCache::SetCurrent(nullptr);
    std::filesystem::remove_all(folder);
}
