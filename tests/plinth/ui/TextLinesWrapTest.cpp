// Word wrap of text lines to a control's width with the ten-pixel font: breaks after blanks and
// between multi-byte characters, the rest moved before the next line unless a paragraph ends.

#include "Plinth/display/TextLines.h"
#include "Plinth/ui/VC_Panel.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using uitest::UiFixture;

namespace {

class WrapTest : public UiFixture {
protected:
    std::vector<std::string> Wrap(int width, std::vector<std::string> lines)
    {
        control.SetWidth(width);
        TextLines text(std::move(lines));
        text.WrapAll(control);
        return text.Lines();
    }

    VC_Panel control;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(WrapTest, LinesBreakAfterBlanksAndTheRestJoinsTheNextLineUnlessAParagraphEnds)
{
    struct Case {
        int width;
        Lines in;
        Lines out;
    };
    const Case cases[] = {
        { 50, { "hello world" }, { "hello ", "world" } },
        { 50, { "hello world", "next" }, { "hello ", "world", "next" } },
        { 60, { "hello world", "and more" }, { "hello ", "worlda", "nd ", "more" } },
        { 60, { "hello world\n", "and" }, { "hello ", "world\n", "and" } },
        { 200, { "hello world" }, { "hello world" } },
        { 80, { "      " }, { "      " } },
        { 40, { "abcdefghij" }, { "abcd", "efgh", "ij" } },
        { 5, { "ab" }, { "a", "b" } }, // a character wider than the control still keeps its line
        { 200, { "one\ntwo" }, { "one\n", "two" } },
        { 200, { "" }, { "" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.width, c.in), c.out) << c.in.front() << " in " << c.width;
}

TEST_F(WrapTest, MultiByteCharactersBreakBetweenThemNeverInside)
{
    // Ten three-byte characters of 30 pixels each in 100 pixels: three to a line.
    const Lines out = Wrap(100, { "台積電聯發科鴻海中華電信" });
    EXPECT_EQ(out, (Lines { "台積電", "聯發科", "鴻海中", "華電信" }));
}

TEST_F(WrapTest, ClosingPunctuationNeverStartsALineNorAnOpeningBracketEndsOne)
{
    // Three characters to a line: the comma, the full stop and the closing bracket go down with the
    // character before them, the opening bracket with the one after it.
    EXPECT_EQ(Wrap(100, { "台積電、聯發科。" }), (Lines { "台積", "電、聯", "發科。" }));
    EXPECT_EQ(Wrap(100, { "台積「聯發科」" }), (Lines { "台積", "「聯發", "科」" }));
}

TEST_F(WrapTest, WrapLineCountsTheLinesItProduced)
{
    control.SetWidth(40);
    TextLines text(Lines { "abcdefghij", "x" });
    EXPECT_EQ(text.WrapLine(control, 0), 2);
    EXPECT_EQ(text.Lines(), (Lines { "abcd", "efgh", "ijx" }));
    EXPECT_THROW(text.WrapLine(control, 5), std::out_of_range);
}
