/*
 * Checks text helpers by calling them with fixed inputs and comparing the results: character
 * filters, UTF-8 decoding, video links, dotted version numbers, colour texts and HTML escaping.
 * Each test stands alone and shares no state with the others. The larger ones walk a local table
 * of cases and print the input when a row fails, so a new case is one more row.
 */
#include "shell/ColorText.h"
#include "shell/TextRoutines.h"
#include "shell/VersionCompare.h"
#include "shell/VideoLink.h"

#include <gtest/gtest.h>

TEST(TextRoutines, IsAsciiAlnum)
{
    EXPECT_TRUE(IsAsciiAlnum("AB12"));
    EXPECT_TRUE(IsAsciiAlnum(""));
    EXPECT_FALSE(IsAsciiAlnum("AB-12"));
    EXPECT_FALSE(IsAsciiAlnum("AB\xE4\xB8\xAD"));
    // The length 4 keeps the zero byte inside the string; built from the literal alone it would
    // end at AB and pass.
    EXPECT_FALSE(IsAsciiAlnum(std::string("AB\0C", 4)));
    EXPECT_FALSE(IsAsciiAlnum("A B"));
}

TEST(TextRoutines, RemoveAllCharsAndContainsId)
{
    std::string grouped = "1,234,567";
    EXPECT_TRUE(RemoveAllChars(grouped, ','));
    EXPECT_EQ(grouped, "1234567");
    std::string plain = "1234";
    // False says that there was nothing to remove.
    EXPECT_FALSE(RemoveAllChars(plain, ','));
    EXPECT_EQ(plain, "1234");

    EXPECT_TRUE(ContainsId(5, { 1, 5, 9 }));
    EXPECT_FALSE(ContainsId(4, { 1, 5, 9 }));
    EXPECT_FALSE(ContainsId(0, {}));
}

TEST(TextRoutines, DecodeUtf8Text)
{
    std::string out = "untouched";
    EXPECT_FALSE(DecodeUtf8Text("", out, true));
    EXPECT_EQ(out, "untouched");
    // The literal holds a backslash and u6587 as plain characters; the third argument true turns
    // them into the bytes E6 96 87, and a backslash with n into a line break. With false, as
    // below, escapes stay as they are.
    EXPECT_TRUE(DecodeUtf8Text("\xE4\xB8\xAD\\u6587\\n", out, true));
    EXPECT_EQ(out, "\xE4\xB8\xAD\xE6\x96\x87\n");
    EXPECT_TRUE(DecodeUtf8Text("a\\nb", out, false));
    EXPECT_EQ(out, "a\\nb");
    // A malformed sequence ends the text; so does a zero byte.
    EXPECT_TRUE(DecodeUtf8Text("ok\x80rest", out, false));
    EXPECT_EQ(out, "ok");
    EXPECT_TRUE(DecodeUtf8Text(std::string("ab\0cd", 5), out, false));
    EXPECT_EQ(out, "ab");
}

TEST(VideoLink, FindsTheVideoId)
{
    struct Case {
        const char* link;
        const char* id;
    };
    const Case cases[] = {
        { "https://youtu.be/abc_DEF-123?t=5", "abc_DEF-123" },
        { "https://www.youtube.com/watch?v=Xy_9-z&list=1", "Xy_9-z" },
        { "https://www.youtube.com/embed/EmB3d?autoplay=1", "EmB3d" },
        { "https://m.youtube.com/watch?feature=share&v=Q1", "Q1" },
        { "https://www.youtube.com/channel/abc", "" },
        { "https://youtu.be/", "" },
        { "https://example.com/watch?v=abc", "" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(YouTubeVideoId(c.link), c.id) << c.link;
    EXPECT_EQ(YouTubeThumbnailUrl("abc_DEF-123"), "https://img.youtube.com/vi/abc_DEF-123/hqdefault.jpg");
}

TEST(VersionCompare, ComparesInBaseHundred)
{
    struct Case {
        const char* version;
        bool newer;
    };
    const Case cases[] = {
        { "6.30.0", true },     // 6300000 against 6290101
        { "6.29.1", false },    // 6290100
        { "6.29.1.1", false },
        { "6.29.1.2", true },
        { "7", true },
        { "6.28.99.99", false },
        { "6.28.100.101", false },  // carries: 6.29.1.1 exactly
        { "6.28.100.102", true },
        { "", false },
        { "6.29.1.1.1", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVersionNewer(c.version), c.newer) << c.version;
    EXPECT_FALSE(IsVersionNewer("1.2", "1.2.0"));
    // Twelve parts in base hundred reach about 10^24, past what 64 bits hold, and must still
    // compare as larger.
    EXPECT_TRUE(IsVersionNewer("99.99.99.99.99.99.99.99.99.99.99.99", "1"));
}

TEST(ColorText, ParsesHexPairs)
{
    struct Case {
        const char* text;
        ColorF colour;
    };
    // Eight digits put alpha first: 80 is 128, so alpha is 128/255. A pair that is no hex number
    // leaves its channel at 1, while a text without the # gives opaque black.
    const Case cases[] = {
        { "#e13b3b", { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 } },
        { "#E13B3B", { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 } },
        { "#80ff0000", { 1, 0, 0, 128 / 255.0f } },
        { "#fff", { 1, 1, 1, 1 } },
        { "#", { 1, 1, 1, 1 } },
        { "#e13bzz", { 225 / 255.0f, 59 / 255.0f, 1, 1 } },
        { "e13b3b", { 0, 0, 0, 1 } },
        { "", { 0, 0, 0, 1 } },
    };
    for (const Case& c : cases) {
        const ColorF colour = ParseColorText(c.text);
        EXPECT_FLOAT_EQ(colour.r, c.colour.r) << c.text;
        EXPECT_FLOAT_EQ(colour.g, c.colour.g) << c.text;
        EXPECT_FLOAT_EQ(colour.b, c.colour.b) << c.text;
        EXPECT_FLOAT_EQ(colour.a, c.colour.a) << c.text;
    }
}

TEST(TextRoutines, HtmlEscapedShowsEveryMarkupCharacterAsItself)
{
    EXPECT_EQ(HtmlEscaped("A&B&C"), "A&amp;B&amp;C");
    // The ampersands that the entities bring in must not be escaped a second time.
    EXPECT_EQ(HtmlEscaped("<b>\"x\"</b>"), "&lt;b&gt;&quot;x&quot;&lt;/b&gt;");
    EXPECT_EQ(HtmlEscaped("台積電 2330"), "台積電 2330");
    EXPECT_EQ(HtmlEscaped(""), "");
}
