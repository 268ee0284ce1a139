// Reading HTML into styled runs: elements, attributes, entities, lists, forms and bad input.
// The metric display measures an ASCII character as half the font size and any other as the
// full size, so widths in these tests are exact.

#include "Plinth/html/HtmlDocument.h"
#include "tests/plinth/ui/HtmlTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Drives the HTML reader with small literal pages and compares the styled runs, fields and
// document properties that come out. A test usually builds its document through this helper, which
// sets the width before parsing because wrapping depends on it, then reads the result back through
// one of two views: line by line as plain strings, or one run looked up by its text. Every test
// first creates a metric display, so text sizes are fixed numbers. The last test swaps exact
// results for survival and a time bound.
std::unique_ptr<HtmlDocument> Parse(const std::string& text, int width = 400, int maxLines = 0)
{
    auto document = std::make_unique<HtmlDocument>();
    document->width = width;
    document->Parse(text, maxLines);
    return document;
}

// The texts of the lines that hold anything, runs separated by "|"; pictures as [name] and form
// fields as {type:text}.
std::vector<std::string> Texts(const HtmlDocument& document)
{
    // The result owns its strings, so it stays valid after the document is gone.
    std::vector<std::string> out;
    for (const auto& line : document.lines) {
        std::string text;
        for (const HtmlItem& item : line->items) {
            // Only text runs are skipped for being empty or without size. A picture or field is
            // listed even when its text is empty, for example as "[]".
            if (item.IsText() && (item.text.empty() || item.size <= 0))
                continue;
            // The separator goes in only once something has been written, so a skipped run leaves
            // no stray "|". Two runs on a line show where the style changed: "a<<b>c</b>" gives
            // "a<|c".
            if (!text.empty())
                text += "|";
            // Field types print as their numeric value, so renumbering the item types changes
            // expected strings such as "{3:q=abc}".
            if (item.type == HtmlItem::TypeImage)
                text += "[" + item.text + "]";
            else if (item.IsText())
                text += item.text;
            else
                text += "{" + std::to_string(item.type) + ":" + item.text + "}";
        }
        // Lines with nothing to show are dropped, so these lists cannot reveal blank lines.
        if (!text.empty())
            out.push_back(text);
    }
    return out;
}

// Returns the first run whose whole text matches, or null. The pointer refers to an item of the
// document, so it must not be used after that document is destroyed or its lines are cleared. Text
// split by wrapping or by a style change is not found as one piece.
const HtmlItem* FindRun(HtmlDocument& document, const std::string& text)
{
    for (HtmlItem* item : document.CollectItems()) {
        if (item->text == text)
            return item;
    }
    return nullptr;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(HtmlDocument, ReadsTextTagsAndEntities)
{
    MetricDisplay display;
    struct Case {
        const char* html;
        // Expected text is UTF-8: "&#x4E2D;" becomes the three bytes E4 B8 AD, and decimal 9731,
        // which is hex 2603, becomes E2 98 83. An unknown name closed by a semicolon vanishes,
        // while an ampersand that starts no entity stays as typed.
        Lines lines;
    } cases[] = {
        { "one<br>two", { "one", "two" } },
        { "one<BR>two", { "one", "two" } },
        { "one<br/>two", { "onetwo" } },
        { "one<br />two", { "one", "two" } },
        { "one\r\ntwo\tthree", { "onetwothree" } },
        { "a  b", { "a  b" } },
        { "&lt;b&gt; &amp; &quot;x&quot;&nbsp;y", { "<b> & \"x\" y" } },
        { "&D x", { "&D x" } },
        { "S&P 500 AT&T R&D&", { "S&P 500 AT&T R&D&" } },
        { "a & b &; c", { "a & b &; c" } },
        { "&lt", { "<" } },
        { "&#65;&#x42;&#x4E2D;&#9731;", { "AB\xE4\xB8\xAD\xE2\x98\x83" } },
        { "a&unknown;b", { "ab" } },
        { "shown<not closed", { "shown" } },
        { "a<<b>c</b>", { "a<|c" } },
        { "<>x", { "<>x" } },
        { "x<", { "x<" } },
        { "<unknown attr=1>x</unknown>", { "x" } },
        { "<a title=\"x>y\">z</a>", { "z" } },
        { "</b></br>x", { "x" } },
        { "<head><title>T</title></head>dropped<body>shown</body>", { "shown" } },
        { "<ol><li>a</li><li>b</li><li>c</li></ol>", { "  1.a", "  2.b", "  3.c" } },
        { "<ol style=\"list-style-type:upper-roman\"><li>a</li><li>b</li><li>c</li></ol>", { "  I.a", "  II.b", "  III.c" } },
        { "<ol style=\"list-style-type:lower-alpha\"><li>a</li><li>b</li></ol>", { "  a.a", "  b.b" } },
        { "<ul><li>a</li><li>b</li></ul>", { "  * a", "  * b" } },
        { "<ul style=\"list-style-type:square\"><li>a</li></ul>", { "  - a" } },
        { "<ul style=\"list-style-type:none\"><li>a</li></ul>", { "  a" } },
        { "<ol><li>a<ol><li>x</li></ol></li><li>b</li></ol>", { "  1.a", "  1.x", "b" } },
        { "<input type=text name=q value=abc><input type=HIDDEN name=id value=7><input type=submit name=go value=Go>",
            { "{3:q=abc}|{5:id=7}|{2:go=Go}" } },
        { "<textarea name=t cols=4 rows=2>hello</textarea>", { "{4:t=hello}" } },
        { "<img src=missing.png>x", { "[missing.png]|x" } },
    };
    for (const Case& c : cases) {
        auto document = Parse(c.html);
        // The source is printed on failure because all rows share this one check.
        EXPECT_EQ(Texts(*document), c.lines) << c.html;
    }
}

TEST(HtmlDocument, StylesRunsByTheOpenElements)
{
    MetricDisplay display;
    // All samples go into one document, each followed by a break, so a style that outlived its
    // closing tag would show up in the next sample. Each marker text must be unique, counting
    // case, since the lookup takes the first match.
    const char* parts[] = { "<font color=red>r</font>", "<font color=#FF0000>s</font>", "<font color=Red>t</font>",
        "<font size=3>u</font>", "<font size=14>v</font>", "<font size=14><font size=+2>w</font></font>",
        "<font size=-2>x</font>", "<span style=\"font-size:16px\">y</span>",
        "<span style=\"font-size:12pt; color:blue\">z</span>", "<b>B</b>", "<i>I</i>", "<strong><em>S</em></strong>",
        "<font face=Serif>F</font>", "<a href=go>L</a>N<a>M</a>",
        "<span style=\"font-style:italic;text-decoration:underline\">U</span>", "<h1>H</h1>", "<h6>h</h6>" };
    std::string html;
    for (const char* part : parts)
        html += std::string(part) + "<br>";
    auto document = Parse(html);
    struct Case {
        const char* text;
        // Colours hold red in the lowest byte: "#FF0000" is expected as 0x0000FF, and blue as
        // 0xFF0000.
        std::uint32_t colour;
        // The default size is 12. A signed size is relative to the enclosing one: "+2" inside 14
        // gives 16, and "-2" on the default gives 10.
        int size;
        bool bold, italic, underline;
        // An anchor without href starts no link and no new run, which is why N and M are looked up
        // together as "NM".
        const char* link;
        const char* font;
    } cases[] = {
        { "r", 0x0000FF, 12, false, false, false, "", "" },
        { "s", 0x0000FF, 12, false, false, false, "", "" },
        { "t", 0x000000, 12, false, false, false, "", "" },
        { "u", 0x000000, 12, false, false, false, "", "" },
        { "v", 0x000000, 14, false, false, false, "", "" },
        { "w", 0x000000, 16, false, false, false, "", "" },
        { "x", 0x000000, 10, false, false, false, "", "" },
        { "y", 0x000000, 12, false, false, false, "", "" },
        { "z", 0xFF0000, 12, false, false, false, "", "" },
        { "B", 0x000000, 12, true, false, false, "", "" },
        { "I", 0x000000, 12, false, true, false, "", "" },
        { "S", 0x000000, 12, true, true, false, "", "" },
        { "F", 0x000000, 12, false, false, false, "", "Serif" },
        { "L", 0x000000, 12, false, false, false, "go", "" },
        { "NM", 0x000000, 12, false, false, false, "", "" },
        { "U", 0x000000, 12, false, true, true, "", "" },
        { "H", 0x000000, 24, true, false, false, "", "" },
        { "h", 0x000000, 8, true, false, false, "", "" },
    };
    for (const Case& c : cases) {
        const HtmlItem* run = FindRun(*document, c.text);
        // Stops the test here, since the checks below dereference the run.
        ASSERT_NE(run, nullptr) << c.text;
        EXPECT_EQ(run->colour, c.colour) << c.text;
        EXPECT_EQ(run->size, c.size) << c.text;
        EXPECT_EQ(run->bold, c.bold) << c.text;
        EXPECT_EQ(run->italic, c.italic) << c.text;
        EXPECT_EQ(run->underline, c.underline) << c.text;
        EXPECT_EQ(run->link, c.link) << c.text;
        EXPECT_EQ(run->fontName, c.font) << c.text;
    }
}

TEST(HtmlDocument, BodyAndTitleSetTheDocument)
{
    MetricDisplay display;
    auto document = Parse("<html><head><title>News</title></head>"
                          "<body bgcolor=#102030 link=red alink=blue vlink=green text=white background=ui/bg.png>x</body></html>");
    EXPECT_EQ(document->title, "News");
    // The bytes swap ends: "#102030" is red 10, green 20, blue 30, stored as 0x302010.
    EXPECT_EQ(document->backgroundColor, 0x302010u);
    EXPECT_EQ(document->linkColor, 0x0000FFu);
    EXPECT_EQ(document->activeLinkColor, 0xFF0000u);
    EXPECT_EQ(document->visitedLinkColor, 0x00FF00u);
    EXPECT_EQ(document->defaultTextColor, 0xFFFFFFu);
    EXPECT_EQ(document->backgroundImage, "ui/bg.png");
    // The runs of this parse keep the colour the parse started with.
    EXPECT_EQ(FindRun(*document, "x")->colour, 0x000000u);

    // A body without runs changes nothing.
    auto empty = Parse("<body bgcolor=red></body>");
    // Red would read 0x0000FF here; white is what the document keeps when the body is not applied.
    EXPECT_EQ(empty->backgroundColor, 0xFFFFFFu);
}

TEST(HtmlDocument, FormFieldsTakeTheirSizes)
{
    MetricDisplay display; // "W" is 6 x 16 at size 12
    auto document = Parse("<input name=a size=5><input name=b><input type=checkbox name=c value=1>"
                          "<input type=submit name=go value=Send><textarea name=t></textarea><textarea name=u cols=3 rows=2>x</textarea>");
    std::vector<std::tuple<int, int, int>> sizes;
    for (HtmlItem* item : document->CollectItems()) {
        // Keeps only fields, in document order, so the expected list must follow the order of the
        // markup.
        if (item->type != HtmlItem::TypeText)
            sizes.emplace_back(item->type, item->width, item->height);
    }
    // Widths follow the character width of 6: size=5 gives 30, and cols=3 gives 18. The submit
    // button's 42 equals seven characters, the length of "go=Send". Two rows of 16 give 32.
    const std::vector<std::tuple<int, int, int>> expected {
        { HtmlItem::TypeTextField, 30, 24 },
        { HtmlItem::TypeTextField, 120, 24 },
        { HtmlItem::TypeCheckBox, 24, 20 },
        { HtmlItem::TypeSubmit, 6 * 7, 24 },
        { HtmlItem::TypeTextArea, 120, 80 },
        { HtmlItem::TypeTextArea, 18, 32 },
    };
    EXPECT_EQ(sizes, expected);
}

TEST(HtmlDocument, MaxLinesStopsTheReading)
{
    MetricDisplay display;
    auto document = Parse("a<br>b<br>c<br>d<br>e", 400, 2);
    // A limit of 2 still yields three lines; "d" and "e" are left out. With the 0 used elsewhere,
    // reading does not stop early.
    EXPECT_EQ(Texts(*document), (Lines { "a", "b", "c" }));
}

TEST(HtmlDocument, AppendingKeepsOpenElements)
{
    MetricDisplay display;
    // One document is kept across several parses here, because the helper would start a new one
    // each time.
    HtmlDocument document;
    document.width = 400;
    document.Parse("<a href=x><b>one", 0);
    document.width = 400; // the layout shrank it to the text
    document.Parse("two", 0);
    const HtmlItem* two = FindRun(document, "two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->link, "x");
    EXPECT_TRUE(two->bold);
    // The second parse begins a new line, although it inherits the link and bold left open by the
    // first.
    EXPECT_EQ(Texts(document), (Lines { "one", "two" }));

    // Both calls come before the next parse: open elements would otherwise style "three", and old
    // lines would remain beside it. The pointer held in "two" must not be used from here on.
    document.ClearOpenTags();
    document.ClearLines();
    EXPECT_TRUE(document.linkTarget.empty());
    document.width = 400;
    document.Parse("three", 0);
    EXPECT_TRUE(FindRun(document, "three")->link.empty());
}

TEST(HtmlDocument, BadInputRendersWhatItCan)
{
    MetricDisplay display;
    // The clock covers all the inputs below, so slow growth in any of them counts against one
    // limit.
    const auto started = std::chrono::steady_clock::now();

    std::string deep;
    // Leaves 15000 elements open at once, three per round, with the text at the innermost level.
    for (int i = 0; i < 5000; ++i)
        deep += "<b><font color=red><a href=x>";
    deep += "deep text";
    auto nested = Parse(deep);
    EXPECT_EQ(Texts(*nested), (Lines { "deep text" }));

    // The width does not fit a 32-bit int, the height is negative, and the field size is the
    // largest int, so multiplying it by a character width would overflow unless it is bounded
    // first.
    std::string huge = "<img src=\"" + std::string(1 << 20, 'x') + "\" width=99999999999 height=-5>"
        + "<font size=99999999999 color=#" + std::string(100000, 'F') + ">big</font>"
        + "<span style=\"line-height:99999999pt\">tall</span>"
        + "<input size=2147483647 name=n>";
    auto big = Parse(huge);
    ASSERT_FALSE(big->lines.empty());
    EXPECT_GT(big->height, 0);
    // Each character of the giant font is wider than the document: a line each.
    const HtmlItem* run = FindRun(*big, "b");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->size, HtmlDocument::kMaxFontSize);
    EXPECT_NE(FindRun(*big, "i"), nullptr);

    std::string unclosed;
    // Nothing is closed, so lists, headings and text areas pile up until the explicit clearing
    // below, which has to cope with them too.
    for (int i = 0; i < 1000; ++i)
        unclosed += "<ol><li><p><center><h1>x<textarea>y";
    auto open = Parse(unclosed);
    EXPECT_FALSE(open->lines.empty());
    open->ClearOpenTags();

    std::string entities;
    // Per round the first three entities disappear and "&;&" remains. The final ampersand survives
    // because a space follows it.
    for (int i = 0; i < 2000; ++i)
        entities += "&bogus;&#;&#x;&;&";
    entities += " end";
    std::string shown;
    for (int i = 0; i < 2000; ++i)
        shown += "&;&";
    // The 6004 characters wrap at width 400, so the lines are joined again before comparing.
    // Wrapping must not swallow the space before "end".
    std::string joined;
    for (const std::string& line : Texts(*Parse(entities)))
        joined += line;
    EXPECT_EQ(joined, shown + " end");

    // Searching to the end for a closing bracket from each of these would take over a billion
    // steps, so this input tests the time as much as the result.
    std::string tags(50000, '<');
    auto angles = Parse(tags + "x");
    EXPECT_FALSE(Texts(*angles).empty());

    std::string quotes;
    for (int i = 0; i < 20000; ++i)
        quotes += "<\"<";
    // The result is discarded: unmatched quotes inside unclosed tags only have to be read through
    // in time.
    Parse(quotes);

    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}
