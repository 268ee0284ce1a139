// Memos with the ten-pixels-a-byte font: wrapping and re-flowing on a width change, the attached
// bars' ranges, visibility and edges, the wheel, scrolling by the bar through the Desktop, and the
// guards against a zero line height or character width.

#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Memo.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using uitest::UiFixture;

namespace {

// Holds a memo 200 wide and 50 high with lines fixed at 10 pixels, so exactly five lines fit and
// every vertical range is the line count times 10, less 50.
class MemoTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        memo.SetBounds(100, 100, 200, 50);
        memo.SetAutoLineHeight(false);
        memo.SetLineHeight(10);
        desktop().AddControl(&memo);
    }
    void TearDown() override
    {
        desktop().RemoveControl(&memo);
        UiFixture::TearDown();
    }
    // Overwrites the memo's own line list and then wraps it at the current width. A test that
    // needs another width sets it and draws once before calling this.
    void SetLines(std::vector<std::string> lines)
    {
        memo.GetLines().Lines() = std::move(lines);
        memo.WrapAll();
    }
    // Drawn texts with their absolute top.
    std::vector<std::pair<std::string, int>> Drawn()
    {
        std::vector<std::pair<std::string, int>> texts;
        for (const RecordedPrimitive& p : display.primitives) {
            if (p.kind == "text")
                texts.emplace_back(p.text, p.points[0].y);
        }
        // Emptying the record means a later call returns only what was drawn since this one.
        display.primitives.clear();
        return texts;
    }

    VC_Memo memo;
};

} // namespace

TEST_F(MemoTest, VerticalRangeCoversTheLinesBelowTheBoxAndScrollsByPixels)
{
    SetLines({ "l0\n", "l1\n", "l2\n", "l3\n", "l4\n", "l5\n", "l6\n", "l7\n", "l8\n", "l9\n" });
    desktop().Draw();
    EXPECT_EQ(memo.GetVScrollBar().GetMax(), 50);
    EXPECT_TRUE(memo.GetVScrollBar().IsVisible());
    EXPECT_FALSE(memo.GetHScrollBar().IsVisible());
    memo.GetVScrollBar().SetPosition(20);
    // The first draw left its texts in the record; without this, Drawn would return the unscrolled
    // lines as well.
    display.primitives.clear();
    desktop().Draw();
    EXPECT_EQ(memo.FirstVisibleLine(), 2);
    const auto drawn = Drawn();
    // Lines 1 to 6 touch the box; line 2 starts at its top (+1), and no line feed is drawn.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), std::make_pair(std::string("l1"), 100 - 9));
    EXPECT_EQ(drawn[1], std::make_pair(std::string("l2"), 101));
    EXPECT_EQ(drawn.back().first, "l6");
}

TEST_F(MemoTest, BarsShowByAutoScrollAndScrollType)
{
    struct Case {
        bool autoScroll;
        int type;
        bool vShown, hShown;
    };
    const Case cases[] = {
        { true, AttachedScrollHost::ScrollNone, false, false },
        { true, AttachedScrollHost::ScrollBoth, true, true },
        { false, AttachedScrollHost::ScrollVertical, true, false },
        { false, AttachedScrollHost::ScrollHorizontal, false, true },
    };
    // With no lines both ranges stay 0, so a bar that shows does so because of its scroll type or
    // the flag, not because there is something to scroll.
    memo.GetLines().Lines().clear();
    for (const Case& c : cases) {
        memo.SetAutoScroll(c.autoScroll);
        memo.SetScrollType(c.type);
        desktop().Draw();
        EXPECT_EQ(memo.GetVScrollBar().GetMax(), 0);
        EXPECT_EQ(memo.GetHScrollBar().GetMax(), 0);
        EXPECT_EQ(memo.GetVScrollBar().IsVisible(), c.vShown) << c.type;
        EXPECT_EQ(memo.GetHScrollBar().IsVisible(), c.hShown) << c.type;
    }
}

TEST_F(MemoTest, NarrowWidthWrapsAndWideningJoinsTheParagraphAgain)
{
    memo.SetWidth(25); // two letters do not fit
    desktop().Draw();
    SetLines({ "a b c" });
    // Each piece keeps its trailing space and only a real paragraph end carries a line feed. That
    // is what lets the pieces be joined again without losing a character.
    EXPECT_EQ(memo.GetLines().Lines(), (std::vector<std::string> { "a ", "b ", "c" }));
    // Four characters take 40 pixels and five take 50, so "a b " fits in 45 and "c" does not.
    // Nothing calls WrapAll here: the draw after the width change re-flows the text.
    memo.SetWidth(45);
    desktop().Draw();
    EXPECT_EQ(memo.GetLines().Lines(), (std::vector<std::string> { "a b ", "c" }));
    memo.SetWidth(200);
    desktop().Draw();
    EXPECT_EQ(memo.GetLines().Lines(), (std::vector<std::string> { "a b c" }));
}

TEST_F(MemoTest, HorizontalRangeStepsByTheCharacterWidthAndTheTextFollowsAFrameLater)
{
    memo.SetAutoLineHeight(true); // "W" is 10 wide and 16 high
    // Lines are wrapped to the memo; a bar placed by the layout may be shorter than they are.
    SetLines({ std::string(15, 'x') });
    // Without an alignment the bar keeps the bounds given next. At 100 pixels it is shorter than
    // the 150 pixels of text, which makes a range.
    memo.GetHScrollBar().SetParentAlign(AttachedScrollBar::AlignNone);
    memo.GetHScrollBar().SetBounds(100, 150, 100, 16);
    desktop().Draw(); // the bars tick before the memo measures "W"
    desktop().Draw();
    EXPECT_EQ(memo.GetLineHeight(), 19);
    EXPECT_EQ(memo.GetHScrollBar().GetMax(), 6); // (150 - 100) / 10 + 1
    memo.GetHScrollBar().SetPosition(4);
    desktop().Draw();
    // The horizontal position counts characters, not pixels: 4 steps of 10 move the text 40 to the
    // left.
    EXPECT_EQ(memo.GetHScrollOffset(), -40);
}

TEST_F(MemoTest, WheelAndBarDragScrollTheLinesAndAreClampedAtTheEnd)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back("line " + std::to_string(i) + "\n");
    SetLines(lines);
    desktop().Draw();
    const int max = 40 * 10 - 50;
    EXPECT_EQ(memo.GetVScrollBar().GetMax(), max);
    Input(UIManager::InputPointerMove, 150, 120);
    desktop().MouseWheel(1000);
    // Unlike the list box, the memo lets the wheel push the position past its range of 350; the
    // next draw brings it back.
    EXPECT_EQ(memo.GetVScrollBar().GetPosition(), 1000);
    desktop().Draw();
    EXPECT_EQ(memo.GetVScrollBar().GetPosition(), max);
    // The vertical bar stands right of the memo; drag its bar back to the top.
    VC_ScrollbarDragBar& bar = memo.GetVScrollBar().GetDragBar();
    EXPECT_EQ(memo.GetVScrollBar().GetLeft(), 300);
    // The grab point lies 5 pixels inside the drag bar, in screen coordinates like the pointer
    // input.
    const int x = bar.GetLeft() + 5, y = bar.GetTop() + 5;
    Input(UIManager::InputPointerMove, x, y);
    Input(UIManager::InputPrimaryDown, x, y);
    // The pull of 200 pixels is far longer than the 50-pixel memo is high, so the bar ends at its
    // top however its travel maps to lines.
    Input(UIManager::InputPointerMove, x, y - 200);
    Input(UIManager::InputPrimaryUp, x, y - 200);
    desktop().Draw();
    EXPECT_EQ(memo.GetVScrollBar().GetPosition(), 0);
    EXPECT_EQ(memo.FirstVisibleLine(), 0);
}

TEST_F(MemoTest, ParentAlignLeftAndNonePlaceTheVerticalBar)
{
    SetLines({ "a\n", "b\n", "c\n", "d\n", "e\n", "f\n" });
    memo.GetVScrollBar().SetParentAlign(AttachedScrollBar::AlignFar);
    desktop().Draw();
    // The bar now stands left of the memo, its right edge touching it: 100 - 16.
    EXPECT_EQ(memo.GetVScrollBar().GetLeft(), 84);
    EXPECT_EQ(memo.GetVScrollBar().GetHeight(), 50);
    memo.GetVScrollBar().SetParentAlign(AttachedScrollBar::AlignNone);
    memo.GetVScrollBar().SetBounds(10, 20, 16, 30);
    desktop().Draw();
    EXPECT_EQ(memo.GetVScrollBar().GetLeft(), 10);
    EXPECT_EQ(memo.GetVScrollBar().GetTop(), 20);
    EXPECT_TRUE(memo.GetVScrollBar().IsVisible());
}

TEST_F(MemoTest, ZeroLineHeightAndCharacterWidthDoNotTrap)
{
    // The derived type is needed to reach the protected character width. The memo is never put on
    // the desktop, so the test calls Tick and Paint itself.
    struct ZeroMemo : VC_Memo {
        void ZeroCharWidth() { m_charWidth = 0; }
    } zero;
    zero.SetBounds(0, 0, 50, 50);
    zero.SetAutoLineHeight(false);
    zero.SetLineHeight(0);
    zero.ZeroCharWidth();
    zero.GetLines().Lines() = { "xxx" };
    zero.GetHScrollBar().SetParentAlign(AttachedScrollBar::AlignNone);
    // Three letters at ten pixels each are wider than this bar, so the range has to be worked out
    // with the character width instead of staying 0.
    zero.GetHScrollBar().SetWidth(10);
    zero.Tick();
    zero.Tick();
    EXPECT_EQ(zero.FirstVisibleLine(), 0);
    EXPECT_GT(zero.GetHScrollBar().GetMax(), 0);
    zero.Paint();
}

TEST_F(MemoTest, PropertiesCarryTheBarsUnderTheirPrefixesAndScrollTypeByName)
{
    LayoutObject object(nullptr, ControlMemo, "m");
    // The bars have no layout object of their own; their properties sit in the memo's list, and a
    // button inside a bar adds a second prefix. FindProperty returns an index, so 0 is a valid
    // hit.
    EXPECT_GE(object.FindProperty("VScrollBar.ParentAlign"), 0);
    EXPECT_GE(object.FindProperty("HScrollBar.MinusButton.Width"), 0);
    PropertyRecord* type = object.GetProperty(object.FindProperty("ScrollType"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->choice.options[3], "SCROLL_BOTH");
    type->choice.selected = 3;
    object.GetProperty(object.FindProperty("VScrollBar.ParentAlign"))->choice.selected = 1;
    object.GetProperty(object.FindProperty("Lines"))->stringList = { "one\n", "two" };
    // Wide enough that neither line wraps, which keeps the count at 2.
    object.GetProperty(object.FindProperty("Width"))->intValue = 200;
    object.ApplyProperties();
    auto* read = static_cast<VC_Memo*>(object.GetControl());
    EXPECT_EQ(read->GetScrollType(), 3);
    EXPECT_EQ(read->GetVScrollBar().GetParentAlign(), AttachedScrollBar::AlignFar);
    EXPECT_EQ(read->GetLines().Count(), 2);
}
