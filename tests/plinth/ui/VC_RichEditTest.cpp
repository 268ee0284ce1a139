// Rich edits driven through the Desktop with the ten-pixels-a-byte font and ten-pixel lines:
// typing into an empty box, the keys that join, split and cross lines, the line limit, Shift+Enter,
// selections dragged or extended across lines with their highlight, copy, cut and multi-line paste,
// wrapping that carries the caret along, and loading a layout without losing its first line.

#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/RichEditLineEditor.h"
#include "Plinth/ui/VC_RichEdit.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using uitest::TestClipboard;
using uitest::UiFixture;

namespace {

using Lines = std::vector<std::string>;

class RichEditTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        edit.SetBounds(100, 100, 200, 60);
        edit.SetAutoLineHeight(false);
        edit.SetLineHeight(10);
        ControlHandlers h;
        h.userData = this;
        h.OnChange = [this](VC_Control*) { ++changes; };
        h.OnKeyDown = [this](VC_Control*, int key) { keysSeen.push_back(key); };
        edit.SetHandlers(h);
        desktop().AddControl(&edit);
    }
    void TearDown() override
    {
        desktop().RemoveControl(&edit);
        UiFixture::TearDown();
    }
    void SetLines(Lines lines)
    {
        edit.GetLines().Lines() = std::move(lines);
        edit.WrapAll();
    }
    // Clicks the box at a point inside it (box-local) and lets a frame pass.
    void ClickAt(int x, int y)
    {
        Click(100 + x, 100 + y);
        desktop().Draw();
    }
    void Type(const std::string& text) { manager->HandleInput(UIManager::InputText, nullptr, text.c_str()); }
    void Press(int key)
    {
        Key(UIManager::InputKeyDown, key);
        Key(UIManager::InputKeyUp, key);
    }
    void WithKeyHeld(int held, int key)
    {
        Key(UIManager::InputKeyDown, held);
        Press(key);
        Key(UIManager::InputKeyUp, held);
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        Input(UIManager::InputPointerMove, 100 + x0, 100 + y0);
        Input(UIManager::InputPrimaryDown, 100 + x0, 100 + y0);
        Input(UIManager::InputPointerMove, 100 + x1, 100 + (y0 + y1) / 2);
        Input(UIManager::InputPointerMove, 100 + x1, 100 + y1);
        Input(UIManager::InputPrimaryUp, 100 + x1, 100 + y1);
    }
    std::pair<int, int> Caret()
    {
        desktop().Draw();
        return edit.GetCaretPosition();
    }

    TestClipboard clipboard;
    VC_RichEdit edit;
    int changes { 0 };
    std::vector<int> keysSeen;
};

} // namespace

TEST_F(RichEditTest, TypingIntoAnEmptyBoxMakesItsFirstLine)
{
    edit.Clear();
    EXPECT_TRUE(edit.IsEmpty());
    EXPECT_EQ(edit.GetLines().Count(), 0);
    ClickAt(50, 5);
    EXPECT_TRUE(edit.GetEditor().IsFocused());
    Type("a");
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "a" }));
    EXPECT_EQ(Caret(), std::make_pair(0, 1));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(edit.IsEmpty());
}

// The feedback boxes centre their font vertically, as one-line boxes do: the hint, the typed first
// line and the lines below it are each drawn whole inside their own line, whatever the alignment.
TEST_F(RichEditTest, EveryVerticalAlignmentDrawsEachLineInsideItsBand)
{
    const std::pair<int, const char*> alignments[] = {
        { TextStyle::VAlignAuto, "auto" },
        { TextStyle::VAlignTop, "top" },
        { TextStyle::VAlignCentre, "centre" },
        { TextStyle::VAlignBottom, "bottom" },
    };
    for (const auto& [alignment, name] : alignments) {
        SCOPED_TRACE(name);
        TextStyle font;
        font.vAlign = alignment;
        edit.SetFont(font);
        edit.SetLineHeight(20); // the fixture font's text is 16 high
        edit.SetHint("hint");
        edit.SetShowHintWhenEmpty(true);
        edit.Clear();
        // Each drawn text's top must lie within its line, with the whole text inside the box.
        const auto expectInside = [this](const std::string& text, int line) {
            bool seen = false;
            for (const RecordedPrimitive& p : display.primitives) {
                if (p.kind != "text" || p.text != text)
                    continue;
                seen = true;
                EXPECT_GE(p.points[0].y, 100 + line * 20) << text;
                EXPECT_LE(p.points[0].y + 16, 100 + (line + 1) * 20 + 1) << text;
            }
            EXPECT_TRUE(seen) << text << " not drawn";
        };
        display.primitives.clear();
        desktop().Draw();
        expectInside("hint", 0);
        ClickAt(50, 5);
        Type("ab");
        Press(VC_TextInput::KeyEnter);
        Type("cd");
        display.primitives.clear();
        desktop().Draw();
        expectInside("ab", 0);
        expectInside("cd", 1);
    }
}

TEST_F(RichEditTest, KeysJoinSplitAndCrossLines)
{
    struct Case {
        const char* name;
        Lines lines;
        int line, caret;
        int key;
        Lines result;
        std::pair<int, int> caretAfter;
    };
    const Case cases[] = {
        { "delete on the line feed joins", { "ab\n", "cd" }, 0, 2, VC_TextInput::KeyDelete, { "abcd" }, { 0, 2 } },
        { "delete inside the line", { "abc\n", "de" }, 0, 1, VC_TextInput::KeyDelete, { "ac\n", "de" }, { 0, 1 } },
        { "backspace at a line start joins", { "ab\n", "cd" }, 1, 0, VC_TextInput::KeyBackspace, { "abcd" }, { 0, 2 } },
        { "backspace inside a middle line", { "ab\n", "cd\n", "ef" }, 1, 1, VC_TextInput::KeyBackspace, { "ab\n", "d\n", "ef" }, { 1, 0 } },
        { "enter in the middle splits", { "abcd" }, 0, 2, VC_TextInput::KeyEnter, { "ab\n", "cd" }, { 1, 0 } },
        { "enter at a paragraph's end adds an empty one", { "ab\n", "cd" }, 0, 2, VC_TextInput::KeyEnter, { "ab\n", "\n", "cd" }, { 1, 0 } },
        { "right at a paragraph's end goes to the next line", { "ab\n", "cd" }, 0, 2, VC_TextInput::KeyRightArrow, { "ab\n", "cd" }, { 1, 0 } },
        { "left at a line start goes to the previous end", { "ab\n", "cd" }, 1, 0, VC_TextInput::KeyLeftArrow, { "ab\n", "cd" }, { 0, 2 } },
        { "down keeps the column", { "abc\n", "defg" }, 0, 2, VC_TextInput::KeyDownArrow, { "abc\n", "defg" }, { 1, 2 } },
        { "up is cut to a shorter line", { "a\n", "defg" }, 1, 3, VC_TextInput::KeyUpArrow, { "a\n", "defg" }, { 0, 1 } },
    };
    ClickAt(10, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLines(c.lines);
        edit.GotoLine(c.line, c.caret);
        changes = 0;
        Press(c.key);
        EXPECT_EQ(edit.GetLines().Lines(), c.result);
        EXPECT_EQ(Caret(), c.caretAfter);
        const bool edits = c.lines != c.result;
        EXPECT_EQ(changes > 0, edits);
    }
}

TEST_F(RichEditTest, DeleteAtTheEndOfAWrappedLineTakesTheNextCharacter)
{
    edit.SetWidth(60); // "aaa " fits, "bbb" moves on
    SetLines({ "aaa bbb\n" });
    ASSERT_EQ(edit.GetLines().Lines(), Lines({ "aaa ", "bbb\n" }));
    ClickAt(10, 5);
    edit.GotoLine(0, 4);
    Press(VC_TextInput::KeyDelete);
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "aaa ", "bb\n" }));
}

TEST_F(RichEditTest, TypingPastTheWidthCarriesTheWordAndCaretToTheNextLine)
{
    edit.SetWidth(90); // "abc def" and its line feed just fit
    SetLines({ "abc def\n" });
    ASSERT_EQ(edit.GetLines().Count(), 1);
    ClickAt(10, 5);
    edit.GotoLine(0, 7);
    Type("g");
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "abc ", "defg\n" }));
    EXPECT_EQ(Caret(), std::make_pair(1, 4));
    EXPECT_TRUE(keysSeen.empty()); // the move to the next line is no key of the user's
    Type("h");
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "abc ", "defgh\n" }));
}

TEST_F(RichEditTest, LineLimitRefusesBreaksAndCutsPastes)
{
    edit.SetMaxLines(2);
    SetLines({ "abcd" });
    ClickAt(10, 5);
    edit.GotoLine(0, 2);
    Press(VC_TextInput::KeyEnter);
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "ab\n", "cd" }));
    Press(VC_TextInput::KeyEnter);
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "ab\n", "cd" }));

    SetLines({ "x" });
    edit.GotoLine(0, 1);
    clipboard.text = "1\n2\n3";
    WithKeyHeld(VC_TextInput::KeyControl, 'V');
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "x1\n", "2\n" }));
    const auto [line, caret] = Caret();
    EXPECT_EQ(line, 1);
    EXPECT_EQ(caret, 0);

    // What the box held after the caret stays; the pasted lines that find no room are left out.
    struct Case {
        Lines before;
        int line;
        int caret;
        Lines after;
        std::pair<int, int> caretAfter;
    };
    const Case cases[] = {
        { { "abcd" }, 0, 2, { "ab1\n", "2\n", "3cd" }, { 2, 1 } },
        { { "ab\n", "cd" }, 0, 1, { "a1\n", "2b\n", "cd" }, { 1, 1 } },
        // Nothing follows the caret: only pasted lines go.
        { { "ab\n", "cd" }, 1, 2, { "ab\n", "cd1\n", "2\n" }, { 2, 0 } },
    };
    edit.SetMaxLines(3);
    clipboard.text = "1\n2\n3\n4";
    for (const Case& c : cases) {
        SetLines(c.before);
        edit.GotoLine(c.line, c.caret);
        WithKeyHeld(VC_TextInput::KeyControl, 'V');
        EXPECT_EQ(edit.GetLines().Lines(), c.after) << c.before[0];
        EXPECT_EQ(Caret(), c.caretAfter) << c.before[0];
    }
}

TEST_F(RichEditTest, ShiftReturnLeavesPlainEnterToTheScreen)
{
    edit.SetShiftReturn(true);
    SetLines({ "abcd" });
    ClickAt(10, 5);
    edit.GotoLine(0, 2);
    keysSeen.clear();
    Press(VC_TextInput::KeyEnter);
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "abcd" }));
    EXPECT_EQ(keysSeen, std::vector<int>({ VC_TextInput::KeyEnter }));
    keysSeen.clear();
    WithKeyHeld(VC_TextInput::KeyShift, VC_TextInput::KeyEnter);
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "ab\n", "cd" }));
    EXPECT_EQ(Caret(), std::make_pair(1, 0));
}

TEST_F(RichEditTest, DraggedSelectionAcrossLinesIsHighlightedCopiedAndDeleted)
{
    SetLines({ "abc\n", "def\n", "ghi" });
    ClickAt(10, 5);
    // From line 0 between "a" and "b" to line 2 between "g" and "h".
    Drag(10, 5, 10, 25);
    EXPECT_EQ(edit.GetAnchorLine(), 0);
    EXPECT_EQ(edit.GetAnchorPos(), 1);
    EXPECT_EQ(Caret(), std::make_pair(2, 1));

    display.primitives.clear();
    desktop().Draw();
    std::vector<std::pair<int, int>> highlights; // left and top of each filled band
    for (const RecordedPrimitive& p : display.primitives) {
        if (p.kind == "fill" && p.points.size() >= 1)
            highlights.emplace_back(p.points[0].x, p.points[0].y);
    }
    // Line 0 from "b", all of line 1, and line 2 up to "h".
    EXPECT_NE(std::find(highlights.begin(), highlights.end(), std::make_pair(111, 100)), highlights.end());
    EXPECT_NE(std::find(highlights.begin(), highlights.end(), std::make_pair(101, 110)), highlights.end());
    EXPECT_NE(std::find(highlights.begin(), highlights.end(), std::make_pair(101, 120)), highlights.end());

    WithKeyHeld(VC_TextInput::KeyControl, 'C');
    EXPECT_EQ(clipboard.text, "bc\ndef\ng");
    Press(VC_TextInput::KeyDelete);
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "ahi" }));
    EXPECT_EQ(Caret(), std::make_pair(0, 1));
    EXPECT_EQ(edit.GetAnchorLine(), -1);
}

TEST_F(RichEditTest, ShiftAndDownSelectUpwardAndTypingReplacesTheSelection)
{
    SetLines({ "abc\n", "def\n", "ghi" });
    ClickAt(10, 15);
    edit.GotoLine(1, 2);
    Key(UIManager::InputKeyDown, VC_TextInput::KeyShift);
    Press(VC_TextInput::KeyUpArrow);
    Key(UIManager::InputKeyUp, VC_TextInput::KeyShift);
    EXPECT_EQ(edit.GetAnchorLine(), 1);
    EXPECT_EQ(Caret(), std::make_pair(0, 2));
    EXPECT_EQ(edit.GetSelectedTextAcrossLines(), "c\nde");
    WithKeyHeld(VC_TextInput::KeyControl, 'X');
    EXPECT_EQ(clipboard.text, "c\nde");
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "abf\n", "ghi" }));

    // Back down across the lines and overtype: the selection goes, the letter stays.
    edit.GotoLine(0, 1);
    Key(UIManager::InputKeyDown, VC_TextInput::KeyShift);
    Press(VC_TextInput::KeyDownArrow);
    Key(UIManager::InputKeyUp, VC_TextInput::KeyShift);
    Type("X");
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "aXhi" }));
    EXPECT_EQ(Caret(), std::make_pair(0, 2));
}

TEST_F(RichEditTest, MultiLinePasteSplitsAtTheCaret)
{
    SetLines({ "abcd\n", "z" });
    ClickAt(10, 5);
    edit.GotoLine(0, 2);
    clipboard.text = "12\r\n34\n5";
    WithKeyHeld(VC_TextInput::KeyControl, 'v');
    EXPECT_EQ(edit.GetLines().Lines(), Lines({ "ab12\n", "34\n", "5cd\n", "z" }));
    EXPECT_EQ(Caret(), std::make_pair(2, 1));
    EXPECT_TRUE(keysSeen.empty() || keysSeen.back() != 'v');
}

TEST_F(RichEditTest, ClickPicksTheLineUnderThePointerAndScrolledLinesFollow)
{
    Lines lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back("l" + std::to_string(i) + "\n");
    SetLines(lines);
    ClickAt(15, 35);
    EXPECT_EQ(Caret(), std::make_pair(3, 1));
    // Moving down past the bottom scrolls so that the current line stays in the box.
    for (int i = 0; i < 6; ++i)
        Press(VC_TextInput::KeyDownArrow);
    EXPECT_EQ(Caret().first, 9);
    EXPECT_EQ(edit.GetVScrollBar().GetPosition(), 9 * 10 - 50);
    EXPECT_EQ(edit.GetEditor().GetTop(), 150);
    // The wheel over the current line scrolls the box too.
    Input(UIManager::InputPointerMove, 110, 155);
    desktop().MouseWheel(-10);
    EXPECT_EQ(edit.GetVScrollBar().GetPosition(), 30);
    desktop().MouseWheel(10);
    ClickAt(15, 5); // the first visible line is 4
    EXPECT_EQ(Caret().first, 4);
    // Scrolled out of the box, the current line's editor takes no clicks meant for what lies there.
    edit.GetVScrollBar().SetPosition(70);
    desktop().Draw();
    EXPECT_LT(edit.GetEditor().GetTop(), edit.GetTop());
    EXPECT_NE(desktop().ControlAt(110, edit.GetEditor().GetTop() + 2), &edit.GetEditor());
}

TEST_F(RichEditTest, ZeroLineHeightPicksTheFirstLine)
{
    edit.SetLineHeight(0);
    SetLines({ "ab\n", "cd" });
    ClickAt(10, 30);
    EXPECT_EQ(Caret().first, 0);
}

TEST_F(RichEditTest, LayoutLinesSurviveLoadingAndTheLimitsAreRead)
{
    LayoutObject object(nullptr, ControlRichEdit, "notes");
    const auto set = [&object](const std::string& key) { return object.GetProperty(object.FindProperty(key)); };
    ASSERT_NE(set("MaxLines"), nullptr);
    ASSERT_LT(object.FindProperty("ShowHintWhenEmpty"), object.FindProperty("InputType"));
    set("Lines")->stringList = { "one\n", "two" };
    set("Width")->intValue = 200;
    set("MaxLines")->intValue = 3;
    set("ShiftReturn")->boolValue = true;
    set("InputType")->intValue = 4;
    auto* read = static_cast<VC_RichEdit*>(object.GetControl());
    // Text left in the editor from earlier use must not land on the first line.
    read->GetEditor().SetText("left over");
    object.ApplyProperties();
    EXPECT_EQ(read->GetLines().Lines(), Lines({ "one\n", "two" }));
    EXPECT_EQ(read->GetMaxLines(), 3);
    EXPECT_TRUE(read->GetShiftReturn());
    EXPECT_EQ(read->GetInputType(), 4);
    EXPECT_TRUE(read->GetEditor().GetText().empty());
    EXPECT_FALSE(read->GetEditor().IsVisible());
}
