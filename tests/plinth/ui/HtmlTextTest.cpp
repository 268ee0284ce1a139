// The reader's text routines: tag names, attributes, style properties, colours, sizes, entities
// and the names of pictures a document may open.

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/html/HtmlText.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

// A name matches in either case, with spaces allowed before it and after the slash. It has to end
// at a space or at the end of the tag: "br /" matches, while "br/" and a name followed by a tab do
// not.
TEST(HtmlText, MatchTagName)
{
    struct Case {
        const char* tag;
        const char* name;
        bool matches;
        bool closing;
    } cases[] = {
        { "br", "br", true, false },
        { "BR", "br", true, false },
        { "br/", "br", false, false },
        { "br /", "br", true, false },
        { "/font", "font", true, true },
        { "/ font", "font", true, true },
        { "font color=red", "font", true, false },
        { "fonts", "font", false, false },
        { "font\tcolor=red", "font", false, false },
        { "", "br", false, false },
        { "  p", "p", true, false },
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if MatchTagName leaves
        // it untouched. For a tag that does not match, its value is not looked at.
        bool closing = !c.closing;
        EXPECT_EQ(MatchTagName(c.tag, c.name, closing), c.matches) << c.tag;
        if (c.matches) {
            EXPECT_EQ(closing, c.closing) << c.tag;
        }
    }
}

TEST(HtmlText, GetAttribute)
{
    // The name is found in either case and the value keeps its own. Only double quotes hold a
    // value with spaces together, so 'x y' ends at the space and keeps its opening quote. A letter
    // before the name rules it out, as in bgcolor, but a hyphen does not, and the "=" must follow
    // the name directly.
    struct Case {
        const char* tag;
        const char* name;
        const char* value;
    } cases[] = {
        { "font color=red size=3", "color", "red" },
        { "font COLOR=Red", "color", "Red" },
        { "a href=\"http://x/?a=1 b\" target=t", "href", "http://x/?a=1 b" },
        { "a href='x y'", "href", "'x" },
        { "img src=a.png", "width", "" },
        { "font bgcolor=red", "color", "" },
        { "font bgcolor=red color=blue", "color", "blue" },
        { "font x-color=red", "color", "red" },
        { "a href = x", "href", "" },
        { "a href=\"unterminated", "href", "unterminated" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAttribute(c.tag, c.name), c.value) << c.tag;
}

TEST(HtmlText, GetStyleProperty)
{
    // Spaces after the colon are dropped, but one before the semicolon stays in the value. Unlike
    // in GetAttribute, a hyphen before the name rules it out, so background-color does not answer
    // for color.
    struct Case {
        const char* style;
        const char* name;
        const char* value;
    } cases[] = {
        { "font-size: 16px; color:red", "font-size", "16px" },
        { "font-size: 16px; color:red", "color", "red" },
        { "Color: red ;", "color", "red " },
        { "background-color:red", "color", "" },
        { "x_color:red; color:blue", "color", "blue" },
        { "a:1;COLOR:red", "color", "" },
        { "text-align:center", "text-align", "center" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStyleProperty(c.style, c.name), c.value) << c.style;
}

TEST(HtmlText, ColoursSizesAndNumbers)
{
    // The result holds red in its lowest byte and blue in its highest, the reverse of the HTML
    // notation. Names are matched in lower case, and -1 marks text that is no colour.
    EXPECT_EQ(ParseHtmlColor("red"), 0x0000FF);
    EXPECT_EQ(ParseHtmlColor("#FF0000"), 0x0000FF);
    EXPECT_EQ(ParseHtmlColor("#0000ff"), 0xFF0000);
    EXPECT_EQ(ParseHtmlColor("orange"), 0x0080FF);
    // Read as 0x000FFF this has red 00, green 0F and blue FF, which reversed is 0xFF0F00.
    EXPECT_EQ(ParseHtmlColor("#FFF"), 0xFF0F00); // three digits are a number, not a short form
    EXPECT_EQ(ParseHtmlColor("Red"), -1);
    EXPECT_EQ(ParseHtmlColor("#"), -1);
    EXPECT_EQ(ParseHtmlColor("#zz"), -1);
    EXPECT_EQ(ParseHtmlColor("#FFFFFFFF"), -1);
    EXPECT_EQ(ParseHtmlColor(""), -1);

    struct Size {
        const char* text;
        // Plain 1 to 6 are steps of the HTML font scale, so 3 gives 12; from 7 on a plain number
        // is taken as points. Pixels count three quarters of a point, 16px giving 12, and "2pt" is
        // 2 points, not step 2. Text without a number gives 0.
        int points;
    } sizes[] = { { "3", 12 }, { "1", 8 }, { "6", 24 }, { "14", 14 }, { "16px", 12 }, { "12pt", 12 }, { "2pt", 2 }, { "", 0 }, { "x", 0 }, { "7", 7 } };
    for (const Size& s : sizes)
        EXPECT_EQ(ParseHtmlSize(s.text), s.points) << s.text;

    // Reading stops at the first character that is no digit, and a number too large for an int is
    // held at the limit.
    EXPECT_EQ(ParseHtmlInt("-12abc"), -12);
    EXPECT_EQ(ParseHtmlInt("+7"), 7);
    EXPECT_EQ(ParseHtmlInt("abc"), 0);
    EXPECT_EQ(ParseHtmlInt("99999999999999999999999"), INT_MAX);
    EXPECT_EQ(ParseHtmlInt("-99999999999999999999999"), INT_MIN);
}

TEST(HtmlText, Entities)
{
    // Names are case-sensitive, so "LT" yields nothing. Zero, a surrogate and a number beyond
    // Unicode yield the replacement character, EF BF BD in UTF-8, while a line feed or a malformed
    // number yields an empty string.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        { "lt", "<" }, { "gt", ">" }, { "amp", "&" }, { "quot", "\"" }, { "nbsp", " " }, { "LT", "" }, { "D", "" },
        { "#65", "A" }, { "#x41", "A" }, { "#X4e2d", "\xE4\xB8\xAD" }, { "#128512", "\xF0\x9F\x98\x80" },
        { "#0", "\xEF\xBF\xBD" }, { "#xD800", "\xEF\xBF\xBD" }, { "#99999999999999", "\xEF\xBF\xBD" },
        { "#10", "" }, { "#", "" }, { "#x", "" }, { "#12a", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeEntity(c.name), c.text) << c.name;
}

TEST(HtmlText, PercentEncode)
{
    // Letters, digits and the four marks - _ . ~ stay as they are. A space becomes %20, not a plus
    // sign.
    EXPECT_EQ(PercentEncode("abc-_.~09"), "abc-_.~09");
    EXPECT_EQ(PercentEncode("a b&c=d?"), "a%20b%26c%3Dd%3F");
    EXPECT_EQ(PercentEncode("\xE5\x8F\xB0"), "%E5%8F%B0");
}

TEST(HtmlText, PictureNamesOnPlainFiles)
{
    // What counts is where the path ends up: "a/../logo.png" stays inside, "a/../../logo.png"
    // climbs one folder too far.
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {
        { "ui/logo.png", true }, { "logo.png", true }, { "a/../logo.png", true }, { "../logo.png", false },
        { "a/../../logo.png", false }, { "/etc/passwd", false }, { "\\\\server\\share\\x.png", false },
        { "c:/x.png", false }, { "http://host/x.png", false }, { "file:///etc/passwd", false }, { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPictureNameAllowed(c.name), c.allowed) << c.name;
}

TEST(HtmlText, PictureNamesWithTheArchiveMounted)
{
    // The process id keeps runs at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("quorvex-html-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "user" / "cache");
    ZipBuilder zip;
    zip.Add("media/ui/logo.png", "not really a picture");
    const std::string archive = (folder / "media.zip").string();
    zip.Save(archive);
    const std::string user = (folder / "user").string();

    IFileSystem* before = GetFileSystem();
    ZipFileSystem files;
    ASSERT_TRUE(files.Mount(archive.c_str(), "media", user.c_str()));
    SetFileSystem(&files);
    // A name in the archive must exist there, in either case of letters, while one under the user
    // folder is allowed without a file. The user folder's path followed by "x/y.png" begins with
    // the same characters but names a sibling folder, so comparing prefixes alone would let it
    // through.
    struct Case {
        std::string name;
        bool allowed;
    } cases[] = {
        { "ui/logo.png", true },
        { "UI/Logo.PNG", true },
        { "ui/missing.png", false },
        { "../ui/logo.png", false },
        { user + "/cache/x.png", true },
        { user + "/cache/../../x.png", false },
        { user + "x/y.png", false },
        { user, false },
        { "/etc/passwd", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPictureNameAllowed(c.name), c.allowed) << c.name;
    // `files` is a local, so the earlier file system goes back before it is destroyed.
    SetFileSystem(before);
    std::filesystem::remove_all(folder);
}
