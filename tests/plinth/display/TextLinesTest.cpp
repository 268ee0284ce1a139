// Texts as lists of lines: splitting and joining, files, name=value lines and sections.

#include "Plinth/display/TextLines.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(TextLines, SplitAndJoin)
{
    // With drop false each line keeps its "\n" but loses the "\r"; with drop true both go.
    struct Case { std::string text; bool drop; Lines lines; } cases[] = {
        { "a\r\nb", false, { "a\n", "b" } },
        { "a\r\nb", true, { "a", "b" } },
        { "a\nb\n", true, { "a", "b" } }, // no empty last line
        { "\n\nx", true, { "", "", "x" } },
        { "", false, {} },
        { std::string("ab\0cd\nef", 8), true, { "ab", "ef" } }, // each piece up to its first 0 byte
    };
    for (const auto& c : cases) {
        TextLines lines;
        lines.Split(c.text, c.drop);
        EXPECT_EQ(lines.Lines(), c.lines) << c.text;
    }
    TextLines kept;
    kept.Split("a\r\nb\n", false);
    // Filled beforehand, so a Join that appended instead of replacing would fail.
    std::string out = "stale";
    kept.Join(out, false);
    EXPECT_EQ(out, "a\nb\n"); // back without carriage returns
    TextLines dropped;
    dropped.Split("a\nb\n", true);
    dropped.Join(out, true);
    EXPECT_EQ(out, "a\nb"); // the final line feed is lost
}

TEST(TextLines, ValuesKeysAndSections)
{
    // "sizes" guards against matching "size" as a prefix; "size" stands in two sections.
    TextLines lines(Lines { "[font]", "size=12", "sizes=1", "=x", "[color]", "red=1", "size=13", "[a=b]", "[]" });
    EXPECT_EQ(lines.GetValue("size"), "12");
    EXPECT_EQ(lines.GetValue("missing"), "");
    Lines values;
    lines.GetValues("size", values);
    EXPECT_EQ(values, (Lines { "12", "13" }));
    Lines keys;
    lines.GetKeyNames(keys);
    // "=x" has an empty name and gives no key. "[a=b]" counts as a value line with the key "[a",
    // so it is missing from the section names below.
    EXPECT_EQ(keys, (Lines { "size", "sizes", "red", "size", "[a" }));
    Lines sections;
    lines.GetSectionNames(sections);
    EXPECT_EQ(sections, (Lines { "font", "color", "" }));
    Lines body;
    lines.GetSectionLines("font", body);
    EXPECT_EQ(body, (Lines { "size=12", "sizes=1", "=x" }));
    // body still holds the three lines of "font", so an unknown section must empty it.
    lines.GetSectionLines("fonts", body);
    EXPECT_TRUE(body.empty());

    // Only the first match is replaced, in its place; a name not found is added at the end, as
    // other shows.
    lines.SetValue("size", "14");
    EXPECT_EQ(lines.Lines()[1], "size=14");
    TextLines other(Lines { "a=1" });
    other.SetValue("size", "14");
    EXPECT_EQ(other.Lines(), (Lines { "a=1", "size=14" }));
}

TEST(TextLines, FilesRoundTripWithAndWithoutMark)
{
    TempFolder folder;
    // Two lines carry their own line feed, and saving adds no second one.
    TextLines lines(Lines { "成交\n", "漲跌\n", "量" });
    const std::string path = folder / "lines.txt";
    ASSERT_TRUE(lines.SaveToFile(path, true));
    EXPECT_EQ(TempFolder::Read(path), "\xEF\xBB\xBF成交\n漲跌\n量");
    TextLines back;
    ASSERT_TRUE(back.LoadFromFile(path, true));
    EXPECT_EQ(back.Lines(), (Lines { "成交", "漲跌", "量" }));

    // A failed load must leave the earlier lines alone.
    TextLines untouched(Lines { "keep" });
    EXPECT_FALSE(untouched.LoadFromFile(folder / "missing.txt", true));
    EXPECT_EQ(untouched.Lines(), (Lines { "keep" }));
    EXPECT_FALSE(lines.SaveToFile(folder / "no/such/folder.txt", false));
}

TEST(TextLines, AppendRelativePathClimbsOneFolderPerStep)
{
    // Without a final backslash the last part of the base is a file name and goes first:
    // "a\b\file.xml" becomes "a\b\", then ".." takes away "b".
    struct Case { std::string base, relative, expected; } cases[] = {
        { "a\\b\\c\\", "..\\x.txt", "a\\b\\x.txt" },
        { "a\\b\\file.xml", "..\\x.txt", "a\\x.txt" },
        { "a\\b\\file.xml", "y.txt", "a\\b\\y.txt" },
        { "a\\b\\c\\", "..\\..\\z", "a\\z" },
    };
    for (const auto& c : cases) {
        std::string base = c.base;
        AppendRelativePath(base, c.relative);
        EXPECT_EQ(base, c.expected) << c.base << " + " << c.relative;
    }
}
