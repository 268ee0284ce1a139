// Labels: lazy layout, lines, truncation with and without an ellipsis, auto size with its
// follower, scaling down to fit, cells painted by one shared label, alignment of the drawn block, and bit labels' cells.

#include "Plinth/display/Bitmap.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_BitLabel.h"
#include "Plinth/ui/VC_Label.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using uitest::UiFixture;
using uitest::XmlLayout;
using uitest::XmlObject;

namespace {

// The ten-pixel font at size 12, scaled with the size: size 6 is five pixels a byte.
class ScalingFont : public FakeFont {
public:
    // Multiplies before dividing, so integer division drops just the last fraction: three bytes at
    // size 12 give 3 × 12 × 10 / 12 = 30 pixels, fourteen bytes at size 1 give 140 / 12 = 11. The
    // height is 16 at size 12, 8 at size 6 and 1 at size 1. The width counts bytes, so a Chinese
    // character of three UTF-8 bytes takes 30 pixels at size 12.
    bool MeasureText(const std::string& text, int& width, int& height) override
    {
        ++measures;
        width = static_cast<int>(text.size()) * lastSize * 10 / 12;
        height = lastSize * 16 / 12;
        return true;
    }
    bool PrepareText(const std::string& text, int& width, int& height) override
    {
        // Going through MeasureText makes a prepared text count as a measurement too, so an
        // expected count of zero rules out both calls.
        MeasureText(text, width, height);
        height = -height;
        return true;
    }
    int measures { 0 };
};

class LabelTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        auto font = std::make_unique<ScalingFont>();
        // The raw pointer is taken before the move, since the display owns the font afterwards. It
        // serves to read the counter and must not be deleted here.
        scalingFont = font.get();
        display.AddFont(std::move(font));
        display.Init(256, 32, 200);
        label.SetBounds(100, 50, 200, 40);
    }
    // Gives the bit label a strip of eleven 10x10 cells, "0123456789.", kept by the fixture.
    void UseDigitStrip(VC_BitLabel& bits)
    {
        std::vector<std::uint8_t> pixels(110 * 10 * 4, 255);
        // A failed ASSERT returns from this helper alone, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_TRUE(digitStrip.SetPixels(pixels.data(), 110, 10, Bitmap::FormatRGBA, true));
        // A character's place in the index text picks its cell: '6' is at 6 and starts at x = 60,
        // '.' is at 10 and starts at x = 100.
        bits.SetIndexText("0123456789.");
        ImageProperty glyph;
        // The glyph holds the address of the fixture's bitmap, so that bitmap must outlive the bit
        // label. A label local to a test body is destroyed before the fixture.
        glyph.bitmap = &digitStrip;
        bits.SetGlyph(glyph);
    }
    std::vector<std::string> Lines()
    {
        // Setters leave the old lines in place until the next layout, so a Tick comes first.
        // GetLines alone can return an earlier layout, which the last test of this fixture relies
        // on.
        label.Tick();
        return label.GetLines();
    }
    // The texts drawn, with where they were drawn (after their alignment).
    std::vector<std::pair<std::string, Point>> Drawn()
    {
        // Emptied first so that the result holds this Paint alone. Callers need no Tick, because
        // Paint lays out a pending change itself.
        display.primitives.clear();
        label.Paint();
        std::vector<std::pair<std::string, Point>> texts;
        for (const RecordedPrimitive& p : display.primitives) {
            if (p.kind == "text")
                texts.emplace_back(p.text, p.points[0]);
        }
        return texts;
    }

    VC_Label label;
    Bitmap digitStrip;
    ScalingFont* scalingFont { nullptr };
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(LabelTest, CaptionsSplitIntoLinesWithoutCarriageReturnsAndLayOutLazily)
{
    label.SetCaption("成交\r\n612.00");
    EXPECT_EQ(Lines(), (Texts { "成交", "612.00" }));
    EXPECT_EQ(label.GetLineHeight(), 16);
    label.SetCaption("one line");
    EXPECT_EQ(Lines(), (Texts { "one line" }));
    label.SetCaption("");
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(LabelTest, TruncationCutsWholeCharactersAndMayAddAnEllipsis)
{
    struct Case {
        int type;
        int width;
        const char* caption;
        const char* line;
    };
    // At size 12 a byte is 10 pixels. Seven letters need 70 and are cut to six in 60. The Chinese
    // characters are 30 pixels each, so 100 and 119 both hold three of them (90) and a fourth
    // would need 120; a cut by bytes would split a character instead.
    const Case cases[] = {
        { VC_Label::TruncateBlank, 60, "abcdef", "abcdef" },
        { VC_Label::TruncateBlank, 60, "abcdefg", "abcdef" },
        { VC_Label::TruncateEllipsis, 60, "abcdefg", "abc..." }, // 30 pixels left after the 30 of "..."
        { VC_Label::TruncateBlank, 100, "台積電聯發科", "台積電" },
        { VC_Label::TruncateBlank, 119, "台積電聯發科", "台積電" },
        { VC_Label::TruncateNone, 60, "abcdefg", "abcdefg" },
    };
    for (const Case& c : cases) {
        label.SetTruncateType(c.type);
        label.SetWidth(c.width);
        label.SetCaption(c.caption);
        // Neighbouring cases may share a caption and differ in mode alone. Invalidate makes each
        // start from the full caption and not from lines the previous case has cut.
        label.Invalidate();
        EXPECT_EQ(Lines(), Texts { c.line }) << c.caption << " in " << c.width;
    }
    // The padding is taken off both sides: 70 - 2 × 5 leaves 60 pixels, again six letters of the
    // "abcdefg" left over from the last case.
    label.SetFitCaptionPadding(5); // 10 pixels less room
    label.SetTruncateType(VC_Label::TruncateBlank);
    label.SetWidth(70);
    label.Invalidate();
    EXPECT_EQ(Lines(), Texts { "abcdef" });
}

TEST_F(LabelTest, AFontChangeCutsTheCutLinesAgainUntilInvalidated)
{
    label.SetTruncateType(VC_Label::TruncateBlank);
    label.SetWidth(60);
    label.SetCaption("abcdefghij");
    EXPECT_EQ(Lines(), Texts { "abcdef" });
    TextStyle font;
    font.size = 24; // twenty pixels a byte
    label.SetFont(font);
    // The new layout starts from the lines already cut: "abcdef" would be 120 pixels at size 24,
    // and 60 hold three letters. Going back to size 12 therefore can't bring back "def";
    // Invalidate does, because it splits the caption afresh.
    EXPECT_EQ(Lines(), Texts { "abc" });
    font.size = 12;
    label.SetFont(font);
    EXPECT_EQ(Lines(), Texts { "abc" });
    label.Invalidate();
    EXPECT_EQ(Lines(), Texts { "abcdef" });
}

TEST_F(LabelTest, AutoSizeFitsTheLinesAndLeavesCuttingAndScalingAlone)
{
    label.SetAutoSize(true);
    label.SetFitCaptionPadding(4);
    label.SetTruncateType(VC_Label::TruncateEllipsis);
    label.SetCaptionAutoScale(true);
    // Ten pixels would force a cut or a smaller size if auto size did not win. The width becomes 8
    // × 10 + 2 × 4 = 88 from the longest line, and the height 2 × 16 + 2 × 4 = 40.
    label.SetWidth(10);
    label.SetCaption("abc\nabcdefgh");
    EXPECT_EQ(Lines(), (Texts { "abc", "abcdefgh" }));
    EXPECT_EQ(label.GetWidth(), 88);
    EXPECT_EQ(label.GetHeight(), 40);
    EXPECT_EQ(label.GetEffectiveFontSize(), 12);
}

TEST_F(LabelTest, WrappingTakesThePaddingOffTheWidth)
{
    label.SetCaptionAutoWrap(true);
    label.SetWidth(70);
    label.SetCaption("ab cd ef\nxyz");
    // "ab cd " is 60 pixels and fits in 70, while adding "ef" would make 80. Wrapped lines keep
    // their trailing space and line feed, unlike the lines of a caption that is split without
    // wrapping.
    EXPECT_EQ(Lines(), (Texts { "ab cd ", "ef\n", "xyz" }));
    // A line as wide as the room breaks too.
    label.SetFitCaptionPadding(10);
    label.Invalidate();
    // The room is now 70 - 2 × 10 = 50. "ab cd" is exactly 50 wide and still breaks, so wrapping
    // needs a line to be narrower than the room.
    EXPECT_EQ(Lines(), (Texts { "ab ", "cd ", "ef\n", "xyz" }));
}

TEST_F(LabelTest, ScalingLowersTheSizeUntilEveryLineFitsButNeverBelowOne)
{
    label.SetCaptionAutoScale(true);
    label.SetBounds(0, 0, 50, 40);
    label.SetCaption("abcdefghij"); // 100 pixels at size 12
    label.Tick();
    // Size 7 gives 10 × 7 × 10 / 12 = 58 pixels, too wide for 50; size 6 gives exactly 50. Unlike
    // in wrapping, an exact fit is accepted here.
    EXPECT_EQ(label.GetEffectiveFontSize(), 6);
    EXPECT_EQ(label.GetLineHeight(), 8);

    // Too tall first: size × room / total height, rounded, then down to fit the width.
    label.SetBounds(0, 0, 400, 24);
    label.SetCaption("a\nb\nc");
    label.Tick();
    // Three lines of 16 are 48 high in a room of 24, so 12 × 24 / 48 = 6. One letter is then 5
    // pixels wide and the width asks for no further step.
    EXPECT_EQ(label.GetEffectiveFontSize(), 6);

    label.SetBounds(0, 0, 3, 3);
    label.SetCaption("a long caption");
    label.Tick();
    // Fourteen bytes are still 11 pixels wide at size 1, more than the 3 available. The search has
    // to stop there anyway, and the text is painted although it doesn't fit.
    EXPECT_EQ(label.GetEffectiveFontSize(), 1);

    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(static_cast<const ScalingFont*>(display.FindFont("", 1))->lastSize, 1);
}

TEST_F(LabelTest, TheBlockIsPlacedByTheFontsAlignments)
{
    label.SetBounds(100, 50, 200, 100);
    label.SetFitCaptionPadding(4);
    label.SetCaption("ab\ncd");
    TextStyle font;
    struct Case {
        int hAlign;
        int vAlign;
        Point first;
        Point second;
    };
    // The control spans x 100 to 300 and y 50 to 150; the block is 20 wide and 32 high. Left is
    // 100 + 4 = 104, right 300 - 4 - 20 = 276, centre 200 - 10 = 190. Top is 50 + 4 = 54, bottom
    // 150 - 4 - 32 = 114, and automatic centres at 100 - 16 = 84. The second line is 16 lower each
    // time.
    const Case cases[] = {
        // Left, automatic: centred block, each line's top at the pen.
        { TextStyle::AlignLeft, TextStyle::VAlignAuto, { 104, 84 }, { 104, 100 } },
        // Right, bottom: the last line's bottom 4 pixels above the control's.
        { TextStyle::AlignRight, TextStyle::VAlignBottom, { 276, 114 }, { 276, 130 } },
        // Centred both ways around the middle.
        { TextStyle::AlignCentre, TextStyle::VAlignAuto, { 190, 84 }, { 190, 100 } },
        { TextStyle::AlignLeft, TextStyle::VAlignTop, { 104, 54 }, { 104, 70 } },
    };
    for (const Case& c : cases) {
        font.hAlign = c.hAlign;
        font.vAlign = c.vAlign;
        label.SetFont(font);
        const auto drawn = Drawn();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].second, c.first) << c.hAlign << "/" << c.vAlign;
        EXPECT_EQ(drawn[1].second, c.second) << c.hAlign << "/" << c.vAlign;
    }
}

TEST_F(LabelTest, AnAutoSizedLabelPlacesItsFollowerAfterItself)
{
    // "Name" refers to a follower that comes later in the file and "Other" to one that comes
    // earlier, so both orders are covered. "Unit" is a panel: despite the key's name, the follower
    // need not be a label.
    const std::string path = Write("follow.xml",
        XmlLayout({ XmlObject("Name", ControlLabel,
                        { { "Left", "10" }, { "Top", "10" }, { "AutoSize", "true" }, { "Caption", "abc" },
                            { "FollowLabelName", "Value" }, { "FollowPadding", "5" } }),
            XmlObject("Value", ControlLabel, { { "AutoSize", "true" }, { "Caption", "xy" }, { "Height", "4" } }),
            XmlObject("Unit", ControlPanel, { { "Height", "30" } }),
            XmlObject("Other", ControlLabel,
                { { "Left", "400" }, { "AutoSize", "true" }, { "Caption", "q" }, { "FollowLabelName", "Unit" } }) }));
    LayoutProject project(&desktop());
    ASSERT_TRUE(project.LoadXml(path));
    VC_Control* value = project.FindObject("Value")->GetControl();
    // The follower ticks first so that its own auto size has replaced the height of 4 with 16
    // before it is centred on "Name". Its left is then 10 + 30 + 5 = 45 and its top 10 + (16 - 16)
    // / 2 = 10.
    value->Tick();
    project.FindObject("Name")->GetControl()->Tick();
    EXPECT_EQ(value->GetLeft(), 45);
    EXPECT_EQ(value->GetTop(), 10);
    EXPECT_EQ(value->GetWidth(), 20);

    project.FindObject("Other")->GetControl()->Tick();
    VC_Control* unit = project.FindObject("Unit")->GetControl();
    // "Other" ends at 400 + 10 = 410, so without a FollowPadding the gap is one pixel. The
    // follower is moved but not resized, and may end up above the top edge.
    EXPECT_EQ(unit->GetLeft(), 411);
    EXPECT_EQ(unit->GetTop(), -7); // (16 - 30) / 2 truncated toward zero
    EXPECT_EQ(unit->GetHeight(), 30);
}

TEST_F(LabelTest, ABitLabelDrawsOneCellOfTheStripPerCharacter)
{
    VC_BitLabel bits;
    bits.SetBounds(0, 0, 200, 10);
    ASSERT_NO_FATAL_FAILURE(UseDigitStrip(bits));
    bits.SetCaption("61.2x");
    display.draws.clear();
    bits.Paint();
    ASSERT_EQ(display.draws.size(), 4u); // x is not in the strip and leaves a gap
    const int expectedSource[] = { 60, 10, 100, 20 };
    const int expectedLeft[] = { 0, 10, 20, 30 };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(display.draws[i].source.left, expectedSource[i]);
        EXPECT_EQ(display.draws[i].source.Width(), 10);
        EXPECT_EQ(display.draws[i].destination.left, expectedLeft[i]);
        EXPECT_EQ(display.draws[i].destination.Width(), 10);
    }
    bits.SetAutoSize(true);
    bits.AutoSizeToCaption();
    // The width counts all five characters, 5 × 10, so the unknown x takes up a cell's room here
    // although nothing is drawn for it.
    EXPECT_EQ(bits.GetWidth(), 50);
    EXPECT_EQ(bits.GetHeight(), 10);
}

TEST_F(LabelTest, ABitLabelLaidOutLargerThanItsStripScalesItsCellsAndTheirSpacingAlike)
{
    // A window twice the design's size: the label twice the strip's height.
    VC_BitLabel bits;
    bits.SetBounds(0, 0, 200, 20);
    ASSERT_NO_FATAL_FAILURE(UseDigitStrip(bits));
    bits.SetIndexTextPadding(-2.0f);
    bits.SetCaption("61.");
    display.draws.clear();
    bits.Paint();
    ASSERT_EQ(display.draws.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(display.draws[i].source.Width(), 10);
        // The scale is 20 / 10 = 2. A negative padding widens the spacing: (10 + 2) × 2 = 24. If
        // the padding were left unscaled, the step would be 22.
        EXPECT_EQ(display.draws[i].destination.left, static_cast<int>(i) * 24) << i;
        EXPECT_EQ(display.draws[i].destination.top, 0) << i;
        EXPECT_EQ(display.draws[i].destination.Width(), 20) << i;
        EXPECT_EQ(display.draws[i].destination.Height(), 20) << i;
    }
}

TEST_F(LabelTest, CellsPaintedByOneLabelDrawWhatTheLabelDrawsAndLayOutOnlyWhenTheirInputsChange)
{
    label.SetTruncateType(VC_Label::TruncateEllipsis);
    label.SetWidth(60);
    label.SetCaption("own caption");
    EXPECT_EQ(Lines(), Texts { "own..." });
    // The reference is a new label that copies the shared label's bounds, cutting and font at the
    // moment of the call, so it follows each change below. A property added to the changes must be
    // copied here too if it affects drawing.
    const auto drawnAlone = [&](const std::string& caption) {
        VC_Label alone;
        alone.SetBounds(label.GetLeft(), label.GetTop(), label.GetWidth(), label.GetHeight());
        alone.SetTruncateType(label.GetTruncateType());
        alone.SetFont(label.GetFont());
        alone.SetCaption(caption);
        display.primitives.clear();
        alone.Paint();
        return display.primitives;
    };
    // The shared label lends its settings and the caption, while the cell keeps the layout between
    // paints. The caption must be set before PaintCell.
    const auto drawnInCell = [&](LabelCellLayout& cell, const std::string& caption) {
        label.SetCaption(caption);
        display.primitives.clear();
        label.PaintCell(cell);
        return display.primitives;
    };
    const auto sameTexts = [](const std::vector<RecordedPrimitive>& a, const std::vector<RecordedPrimitive>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].points != b[i].points)
                return false;
        }
        return true;
    };
    LabelCellLayout first, second;
    // Every change that can lay a caption out differently, made between two rounds of the cells.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        { "the first paint", [] {} },
        { "nothing", [] {} },
        { "the first cell's text", [] {} },
        { "the width", [&] { label.SetWidth(80); } },
        { "the font size", [&] { TextStyle font = label.GetFont(); font.size = 6; label.SetFont(font); } },
        { "the cutting", [&] { label.SetTruncateType(VC_Label::TruncateBlank); } },
        { "an invalidation", [&] { label.Invalidate(); } },
        { "the display's text scale", [&] { display.SetTextScale(2.0f, 2.0f); } },
    };
    std::string firstText = "abcdefghij";
    for (const auto& [what, change] : changes) {
        change();
        // The change list can't do this through its empty function, because firstText is declared
        // after it. The new text stays in use for the later changes.
        if (std::string(what) == "the first cell's text")
            firstText = "台積電聯發科";
        const bool relayout = std::string(what) != "nothing";
        // Two rounds: the first lays out what changed, the second measures nothing.
        for (int round = 0; round < 2; ++round) {
            // The count is closed before drawnAlone runs, because the throwaway labels measure
            // with the same font and would be counted too. It covers both cells together, so one
            // cell laid out again is enough for the first round.
            const int before = scalingFont->measures;
            const auto a = drawnInCell(first, firstText);
            const auto b = drawnInCell(second, "xy");
            const int measured = scalingFont->measures - before;
            const auto alone = drawnAlone(firstText);
            EXPECT_TRUE(sameTexts(a, alone)) << what << ", round " << round;
            EXPECT_TRUE(sameTexts(b, drawnAlone("xy"))) << what << ", round " << round;
            if (round == 1 || !relayout)
                EXPECT_EQ(measured, 0) << what << ", round " << round;
            else
                EXPECT_GT(measured, 0) << what;
        }
    }
    // The label's own layout is the one it had before the cells passed through it.
    label.SetCaption("own caption");
    // Read without a Tick on purpose: the width, size and cutting have changed since, and a new
    // layout could replace these lines. Getting "own..." back shows that painting cells left the
    // label's stored lines alone.
    EXPECT_EQ(label.GetLines(), Texts { "own..." });
}
