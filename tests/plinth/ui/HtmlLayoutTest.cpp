// Laying HTML out into lines: word breaks in Latin and Chinese text, alignment, line spacing,
// empty lines, page feeds and a second layout after a screen resized an item. The metric display
// makes an ASCII character of size 12 six pixels wide, any other character twelve, and every
// line sixteen high.

#include "Plinth/base/FolderStack.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/html/HtmlDocument.h"
#include "tests/plinth/ui/HtmlTestDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

std::unique_ptr<HtmlDocument> Layout(const std::string& html, int width, int lineSpacing = 0, int pageHeight = 0)
{
    auto document = std::make_unique<HtmlDocument>();
    document->width = width;
    document->lineSpacing = lineSpacing;
    document->pageHeight = pageHeight;
    document->Parse(html, 0);
    return document;
}

std::vector<std::string> Texts(const HtmlDocument& document)
{
    std::vector<std::string> out;
    for (const auto& line : document.lines) {
        std::string text;
        for (const HtmlItem& item : line->items) {
            if (item.type == HtmlItem::TypeImage)
                text += "[" + item.text + "]";
            else
                text += item.text;
        }
        if (!text.empty())
            out.push_back(text);
    }
    return out;
}

// x and y of the first item whose text is given.
std::pair<int, int> PlaceOf(HtmlDocument& document, const std::string& text)
{
    for (HtmlItem* item : document.CollectItems()) {
        if (item->text == text)
            return { item->x, item->y };
    }
    return { -1, -1 };
}

using Lines = std::vector<std::string>;

} // namespace

TEST(HtmlLayout, BreaksLinesAtWords)
{
    MetricDisplay display;
    struct Case {
        const char* html;
        int width;
        Lines lines;
    } cases[] = {
        { "hello world", 60, { "hello ", "world" } },
        { "hello world", 66, { "hello world" } },
        { "one two three four", 60, { "one two ", "three four" } },
        { "ab <b>cdefghij</b>", 60, { "ab ", "cdefghij" } },
        { "abcdefghij<b>k</b>", 60, { "abcdefghij", "k" } },
        { "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE6\xB8\xAC\xE8\xA9\xA6", 30,
            { "\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97\xE6\xB8\xAC", "\xE8\xA9\xA6" } },
        { "ab\xE4\xB8\xAD\xE6\x96\x87xyz", 36, { "ab\xE4\xB8\xAD\xE6\x96\x87", "xyz" } },
        { "abcd-efgh", 42, { "abcd", "-efgh" } },
        { "abc(defgh", 42, { "abc", "(defgh" } },
        { "abcdefghijkl", 30, { "abcde", "fghij", "kl" } },
        { "a b<br>c", 400, { "a b", "c" } },
        // Closing punctuation stays with the character before it, an opening bracket with the one after.
        { "中文字、測試", 36, { "中文", "字、測", "試" } },
        { "中文字。", 36, { "中文", "字。" } },
        { "中文「測試」", 36, { "中文", "「測", "試」" } },
        { "abc (def)", 48, { "abc ", "(def)" } },
        { "ab(cd)efgh", 42, { "ab", "(cd)efg", "h" } },
        // A word joiner keeps the word of two characters around it on one line.
        { "中文均&#x2060;價", 36, { "中文", "均\u2060價" } },
        // A figure keeps its bracketed percentage, a caption its value across a no-break space.
        { "x -23.00(-3.86%)", 90, { "x ", "-23.00(-3.86%)" } },
        { "xy 均&#x2060;價&#xA0;724.20", 90, { "xy ", "均\u2060價\u00A0724.20" } },
        // ... also when the value is written in a colour of its own.
        { "xy 均&#x2060;價&#xA0;<b>724.20</b>", 90, { "xy ", "均\u2060價\u00A0724.20" } },
        { "x <b>-23.00</b>(-3.86%)", 90, { "x ", "-23.00(-3.86%)" } },
        { "ab 中文<b>、測</b>", 42, { "ab 中", "文、測" } },
    };
    for (const Case& c : cases) {
        auto document = Layout(c.html, c.width);
        EXPECT_EQ(Texts(*document), c.lines) << c.html << " in " << c.width;
    }
}

TEST(HtmlLayout, PlacesLinesAndItems)
{
    MetricDisplay display;
    struct Case {
        const char* html;
        int width;
        int lineSpacing;
        const char* item;
        int x, y;
        int documentWidth, documentHeight;
    } cases[] = {
        { "hello world", 60, 0, "world", 0, 16, 36, 32 },
        { "a<br>", 400, 0, "a", 0, 0, 6, 16 },
        { "a<br><br>b", 400, 0, "b", 0, 32, 6, 48 },
        { "a<br>b", 400, 5, "b", 0, 21, 6, 37 },
        { "a<br><br>b", 400, 5, "b", 0, 37, 6, 53 },
        { "<center>ab</center>", 100, 0, "ab", 44, 0, 100, 16 },
        { "<p align=right>ab</p>", 100, 0, "ab", 88, 0, 100, 16 },
        { "<p style=\"text-align:center\">ab</p>", 100, 0, "ab", 44, 0, 100, 16 },
        { "ab<br>abcd", 400, 0, "abcd", 0, 16, 24, 32 },
        // The estimate (1.33 x the size) raised the big line to 31.
        { "<font size=24>A</font>b", 400, 0, "b", 12, 8, 18, 31 },
        // A line that refused an item counts as its whole width until it is measured again.
        { "<center>abcdefghi<b>\xE4\xB8\xAD</b></center>", 60, 0, "abcdefghi", 0, 0, 60, 32 },
    };
    for (const Case& c : cases) {
        auto document = Layout(c.html, c.width, c.lineSpacing);
        EXPECT_EQ(PlaceOf(*document, c.item), std::make_pair(c.x, c.y)) << c.html;
        EXPECT_EQ(document->width, c.documentWidth) << c.html;
        EXPECT_EQ(document->height, c.documentHeight) << c.html;
    }
}

TEST(HtmlLayout, VerticalAlignmentOfALine)
{
    MetricDisplay display;
    struct Case {
        int alignment;
        int y;
    } cases[] = { { HtmlLine::VAlignTop, 0 }, { HtmlLine::VAlignBottom, 15 }, { HtmlLine::VAlignCentre, 8 } };
    for (const Case& c : cases) {
        auto document = Layout("<font size=24>A</font>b", 400);
        document->lines.front()->verticalAlignment = c.alignment;
        document->LayoutLines(false);
        EXPECT_EQ(PlaceOf(*document, "b").second, c.y) << c.alignment;
    }
}

TEST(HtmlLayout, PageFeedsStartTheNextPage)
{
    MetricDisplay display;
    struct Case {
        int firstLineSize; // the first line is this + 4 high
        int lineSpacing;
        int nextTop;
    } cases[] = { { 26, 0, 100 }, { 26, 3, 103 }, { 196, 0, 300 } };
    for (const Case& c : cases) {
        auto document = Layout("<font size=" + std::to_string(c.firstLineSize) + ">a</font><br>b<pf>c", 400, c.lineSpacing, 100);
        EXPECT_EQ(PlaceOf(*document, "c").second, c.nextTop) << c.firstLineSize;
    }
    // A page feed on a line that starts a page moves a whole page on; without a page height
    // nothing moves.
    EXPECT_EQ(PlaceOf(*Layout("a<pf>b", 400, 0, 100), "b").second, 100);
    EXPECT_EQ(PlaceOf(*Layout("a<pf>b", 400, 0, 0), "b").second, 16);
}

TEST(HtmlLayout, SecondLayoutMovesWhatNoLongerFits)
{
    MetricDisplay display;
    auto document = Layout("ab<img src=pic.png width=10 height=10>cd", 400);
    EXPECT_EQ(Texts(*document), (Lines { "ab[pic.png]cd" }));
    for (HtmlItem* item : document->CollectItems()) {
        if (item->type == HtmlItem::TypeImage)
            item->width = 390;
    }
    document->LayoutLines(true);
    EXPECT_EQ(Texts(*document), (Lines { "ab", "[pic.png]", "cd" }));
    EXPECT_EQ(PlaceOf(*document, "pic.png"), std::make_pair(0, 16));
    EXPECT_EQ(PlaceOf(*document, "cd"), std::make_pair(0, 26));
}

TEST(HtmlLayout, MeasuresPreciselyOnlyNearTheEdge)
{
    MetricDisplay display;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "word ";
    auto document = Layout(text, 600);
    // 500 characters go through the line builder; the font is asked about the lines' ends only.
    EXPECT_LT(display.font->measures, 250);
    EXPECT_EQ(Texts(*document).size(), 5u);
}

TEST(HtmlLayout, PicturesTakeTheirSizeFromTheImage)
{
    MetricDisplay display;
    const auto folder = std::filesystem::temp_directory_path() / ("quorvex-html-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "pictures");
    PushCurrentFolder();
    GetFileSystem()->SetCurrentFolder((folder / "pictures").c_str());
    {
        Bitmap picture;
        std::vector<std::uint8_t> pixels(20 * 10 * 4, 0xFF);
        ASSERT_TRUE(picture.SetPixels(pixels.data(), 20, 10, Bitmap::FormatRGBA, true));
        ASSERT_TRUE(picture.SaveToFile("pic.bmp"));
        ASSERT_TRUE(picture.SaveToFile("../outside.bmp"));
    }
    ImageCache cache;
    ImageCache::SetCurrent(&cache);

    struct Case {
        const char* html;
        bool loaded;
        int width, height;
        float left, top, sourceWidth, sourceHeight;
    } cases[] = {
        { "<img src=pic.bmp>", true, 20, 10, 0.0f, 0.0f, 1.0f, 1.0f },
        { "<img src=pic.bmp left=5 top=2 width=10 height=5>", true, 10, 5, 0.25f, 0.2f, 0.5f, 0.5f },
        { "<img src=pic.bmp left=5>", true, 20, 10, 0.25f, 0.0f, 1.0f, 1.0f },
        { "<img src=missing.bmp width=7 height=8>", false, 7, 8, 0.0f, 0.0f, 1.0f, 1.0f },
        { "<img src=missing.bmp>", false, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f },
        // Names that lead out of where documents may look are never opened.
        { "<img src=../outside.bmp width=7 height=8>", false, 7, 8, 0.0f, 0.0f, 1.0f, 1.0f },
    };
    for (const Case& c : cases) {
        auto document = Layout(c.html, 400);
        const std::vector<HtmlItem*> items = document->CollectItems();
        ASSERT_EQ(items.size(), 1u) << c.html;
        const HtmlItem& item = *items.front();
        EXPECT_EQ(item.image != nullptr, c.loaded) << c.html;
        EXPECT_EQ(item.width, c.width) << c.html;
        EXPECT_EQ(item.height, c.height) << c.html;
        EXPECT_FLOAT_EQ(item.sourceLeft, c.left) << c.html;
        EXPECT_FLOAT_EQ(item.sourceTop, c.top) << c.html;
        EXPECT_FLOAT_EQ(item.sourceWidth, c.sourceWidth) << c.html;
        EXPECT_FLOAT_EQ(item.sourceHeight, c.sourceHeight) << c.html;
    }
    EXPECT_EQ(cache.Find("../outside.bmp"), nullptr);

    ImageCache::SetCurrent(nullptr);
    PopCurrentFolder();
    std::filesystem::remove_all(folder);
}
