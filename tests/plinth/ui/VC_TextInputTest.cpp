// Edit boxes driven through the Desktop with the ten-pixels-a-byte font: typing with a selection
// and a maximum length in multi-byte text, caret keys, Shift and pointer selections, the clipboard
// shortcuts, the edit menu, password masking and keeping the caret in view.

#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Edit.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using uitest::TestClipboard;
using uitest::UiFixture;

namespace {

// Caret and selection offsets in these tests are byte offsets, while the maximum length counts
// characters. One of these characters therefore moves the caret by 3, takes 30 pixels in the test
// font and uses up 1 of the limit.
const std::string Zhong = "\xE4\xB8\xAD"; // three bytes each
const std::string Wen = "\xE6\x96\x87";
const std::string Zi = "\xE5\xAD\x97";
const std::string Dian = "\xE5\x85\xB8";

// The menu hook captures nothing, so it collects here and not in the fixture. SetUp empties the
// list, or menus from one test would be counted in the next.
std::vector<VC_Control*> g_menus;

// Each test starts with an empty, focused edit box whose left edge is at x = 100, so a pointer at
// x points x - 100 pixels into the box. The handlers count the changes and record the keys that
// get through to the owner.
class TextInputTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        clipboard.SetEditMenuHook([](VC_Control* control) { g_menus.push_back(control); });
        g_menus.clear();
        edit.SetBounds(100, 100, 200, 20);
        ControlHandlers h;
        h.userData = this;
        h.OnChange = [this](VC_Control*) { ++changes; };
        h.OnKeyDown = [this](VC_Control*, int key) { keysSeen.push_back(key); };
        edit.SetHandlers(h);
        desktop().AddControl(&edit);
        // The click gives the box the focus; without it the keys and texts sent by the helpers
        // would not reach it.
        Click(150, 105);
        desktop().Draw();
    }
    void TearDown() override
    {
        // The box belongs to the fixture, so it leaves the Desktop before the base class tears
        // down.
        desktop().RemoveControl(&edit);
        UiFixture::TearDown();
    }
    // Text arrives as an event of its own, apart from the keys, and the whole string is handed
    // over in one event. That matters for the maximum length, which accepts or refuses it as a
    // unit.
    void Type(const std::string& text) { manager->HandleInput(UIManager::InputText, nullptr, text.c_str()); }
    // A key alone inserts nothing: Press('A') runs the key handling, but the letter would have to
    // come through Type.
    void Press(int key)
    {
        Key(UIManager::InputKeyDown, key);
        Key(UIManager::InputKeyUp, key);
    }
    // The letter goes down and up while Ctrl is held, so each call sends exactly one Ctrl key
    // down.
    void Ctrl(char letter)
    {
        Key(UIManager::InputKeyDown, VC_TextInput::KeyControl);
        Press(letter);
        Key(UIManager::InputKeyUp, VC_TextInput::KeyControl);
    }
    // Texts the display was asked to draw since the last call.
    std::vector<std::string> DrawnTexts()
    {
        // Reading also empties the display's record, so a second call returns only what was drawn
        // in between.
        std::vector<std::string> texts;
        for (const RecordedPrimitive& p : display.primitives) {
            if (p.kind == "text")
                texts.push_back(p.text);
        }
        display.primitives.clear();
        return texts;
    }

    TestClipboard clipboard;
    VC_Edit edit;
    int changes { 0 };
    std::vector<int> keysSeen;
};

} // namespace

TEST_F(TextInputTest, ClickFocusesAndTypingInsertsAtTheCaret)
{
    EXPECT_TRUE(edit.IsFocused());
    EXPECT_EQ(edit.GetHeight(), 19); // 16-pixel "W" times 1.2, rounded
    Type("a");
    Type(Zhong);
    Type("b");
    EXPECT_EQ(edit.GetText(), "a" + Zhong + "b");
    // The caret counts bytes: 1 + 3 + 1. Each text event reported one change, whatever its length
    // in bytes.
    EXPECT_EQ(edit.GetCaret(), 5);
    EXPECT_EQ(changes, 3);
    Press(VC_TextInput::KeyHome);
    Type("x");
    EXPECT_EQ(edit.GetText(), "xa" + Zhong + "b");
    EXPECT_EQ(edit.GetCaret(), 1);
}

TEST_F(TextInputTest, MaximumLengthCountsCharactersAndASelectionIsReplaced)
{
    // Selection offsets are in bytes, and the pair -1, -1 stands for no selection. The last field
    // is the number of changes that the typing alone may report.
    struct Case {
        std::string start;
        int selStart, selEnd;
        std::string typed;
        std::string result;
        int changes;
    };
    const Case cases[] = {
        { "abc", -1, -1, "d", "abc", 0 },
        { "abc", 1, 2, "d", "adc", 1 },
        { Zhong + Wen, -1, -1, Zi, Zhong + Wen + Zi, 1 }, // three 3-byte characters fill 3
        { Zhong + Wen + Zi, -1, -1, "d", Zhong + Wen + Zi, 0 },
        { Zhong + Wen + Zi, 3, 6, Dian, Zhong + Dian + Zi, 1 },
    };
    edit.SetMaxLength(3);
    for (const Case& c : cases) {
        edit.SetText(c.start);
        // With the caret at the end, the cases without a selection append their text.
        Press(VC_TextInput::KeyEnd);
        edit.SetSelection(c.selStart, c.selEnd);
        // SetText reports a change of its own, so the count restarts after it.
        changes = 0;
        Type(c.typed);
        EXPECT_EQ(edit.GetText(), c.result) << c.result;
        EXPECT_EQ(changes, c.changes) << c.result;
    }
    // A refused character still removes the selection it was typed over.
    edit.SetText(Zhong + Wen + Zi);
    edit.SetSelection(0, 3);
    // Removing the first character leaves two. Two more would make four against a limit of 3, so
    // "ab" is refused as a whole and not cut to "a"; a paste, in contrast, takes as much as fits.
    Type("ab");
    EXPECT_EQ(edit.GetText(), Wen + Zi);
    EXPECT_EQ(edit.GetCaret(), 0);
}

TEST_F(TextInputTest, CaretKeysStepOverWholeCharacters)
{
    // In bytes, the text has blanks at 2 and 9, the two wide characters at 3 and 6, and "cd" at
    // 10, which makes 12 in all.
    edit.SetText("ab " + Zhong + Wen + " cd");
    Press(VC_TextInput::KeyEnd);
    EXPECT_EQ(edit.GetCaret(), 12);
    struct Step {
        int key;
        bool control;
        int caret;
        std::string text;
    };
    const std::string full = "ab " + Zhong + Wen + " cd";
    // The steps build on each other: each one starts from the text and caret that the one before
    // left, so a step can't be moved or dropped without recalculating those after it.
    const Step steps[] = {
        { VC_TextInput::KeyLeftArrow, true, 10, full }, // word start of "cd"
        { VC_TextInput::KeyLeftArrow, false, 9, full },
        { VC_TextInput::KeyLeftArrow, false, 6, full }, // over a whole 3-byte character
        { VC_TextInput::KeyBackspace, false, 3, "ab " + Wen + " cd" },
        { VC_TextInput::KeyDelete, false, 3, "ab  cd" },
        { VC_TextInput::KeyRightArrow, true, 4, "ab  cd" }, // past the run of blanks
        { VC_TextInput::KeyLeftArrow, true, 0, "ab  cd" }, // to the word before
        { VC_TextInput::KeyEnd, false, 6, "ab  cd" },
        { VC_TextInput::KeyHome, false, 0, "ab  cd" },
        { VC_TextInput::KeyBackspace, false, 0, "ab  cd" },
    };
    for (const Step& s : steps) {
        if (s.control)
            Key(UIManager::InputKeyDown, VC_TextInput::KeyControl);
        Press(s.key);
        if (s.control)
            Key(UIManager::InputKeyUp, VC_TextInput::KeyControl);
        EXPECT_EQ(edit.GetCaret(), s.caret) << s.key;
        EXPECT_EQ(edit.GetText(), s.text) << s.key;
    }
}

TEST_F(TextInputTest, ShiftWithCaretKeysSelectsFromWhereShiftWentDown)
{
    edit.SetText("a" + Zhong + Wen + "b");
    Press(VC_TextInput::KeyHome);
    Press(VC_TextInput::KeyRightArrow);
    // The caret is at 1 when Shift goes down, and that offset stays the fixed end. Two steps over
    // 3-byte characters then take the other end to 7.
    Key(UIManager::InputKeyDown, VC_TextInput::KeyShift);
    Press(VC_TextInput::KeyRightArrow);
    Press(VC_TextInput::KeyRightArrow);
    Key(UIManager::InputKeyUp, VC_TextInput::KeyShift);
    EXPECT_EQ(edit.GetSelStart(), 1);
    EXPECT_EQ(edit.GetSelEnd(), 7);
    std::string selected;
    edit.GetSelectedText(selected);
    EXPECT_EQ(selected, Zhong + Wen);
    // Shift alone leaves an empty selection at (0, 0); a plain caret key ends a selection.
    Press(VC_TextInput::KeyEnd);
    EXPECT_FALSE(edit.HasSelection());
    Key(UIManager::InputKeyDown, VC_TextInput::KeyShift);
    Key(UIManager::InputKeyUp, VC_TextInput::KeyShift);
    EXPECT_EQ(edit.GetSelStart(), 0);
    EXPECT_EQ(edit.GetSelEnd(), 0);
}

TEST_F(TextInputTest, ClipboardShortcutsCopyCutAndPasteWithinTheLimit)
{
    edit.SetText("hello " + Zhong + Wen);
    edit.SetSelection(6, 12);
    keysSeen.clear();
    Ctrl('C');
    EXPECT_EQ(clipboard.text, Zhong + Wen);
    EXPECT_EQ(edit.GetText(), "hello " + Zhong + Wen);
    // The copy left the selection of 6 to 12 in place, so the cut needs no new one.
    Ctrl('X');
    EXPECT_EQ(edit.GetText(), "hello ");
    Press(VC_TextInput::KeyHome);
    Ctrl('V');
    EXPECT_EQ(edit.GetText(), Zhong + Wen + "hello ");
    EXPECT_EQ(edit.GetCaret(), 6);
    // The shortcut letters never reach the owner's key handler; Ctrl itself does.
    EXPECT_EQ(std::count(keysSeen.begin(), keysSeen.end(), 'C') + std::count(keysSeen.begin(), keysSeen.end(), 'V')
            + std::count(keysSeen.begin(), keysSeen.end(), 'X'),
        0);
    // Three shortcuts were sent, each with its own Ctrl key down.
    EXPECT_EQ(std::count(keysSeen.begin(), keysSeen.end(), VC_TextInput::KeyControl), 3);

    struct Case {
        std::string pasted;
        std::string result;
        int caret;
    };
    // A paste is cut at a character boundary: four wide characters against a limit of 3 leave
    // three, which is 9 bytes and also the caret. An empty clipboard changes nothing.
    const Case cases[] = { { "hello", "hel", 3 }, { Zhong + Wen + Zi + Dian, Zhong + Wen + Zi, 9 }, { "", "", 0 } };
    edit.SetMaxLength(3);
    for (const Case& c : cases) {
        edit.SetText("");
        clipboard.text = c.pasted;
        Ctrl('V');
        EXPECT_EQ(edit.GetText(), c.result);
        EXPECT_EQ(edit.GetCaret(), c.caret);
    }
}

TEST_F(TextInputTest, APasteThatDoesNotFitKeepsTheTextAroundTheCaret)
{
    // Both caret fields are byte offsets. The pasted text is what gets shortened; the text already
    // in the box is kept on both sides of the caret.
    struct Case {
        const char* name;
        std::string text;
        int caret;
        std::string pasted;
        std::string result;
        int resultCaret;
        int changes;
    };
    // With a limit of 6, "2330" leaves room for two characters, so only "00" of "0050" goes in. In
    // the second case two wide characters fit, and the caret moves from 2 to 2 + 6.
    const Case cases[] = {
        { "at the start", "2330", 0, "0050", "002330", 2, 1 },
        { "in the middle", "23" + Zhong + "0", 2, Wen + Zi + Dian, "23" + Wen + Zi + Zhong + "0", 8, 1 },
        { "already full", "233000", 3, "5", "233000", 3, 0 },
        { "longer than the limit", "23300050", 8, "1", "23300050", 8, 0 },
    };
    edit.SetMaxLength(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetText does not apply the limit, which is how the last case gets eight characters into
        // the box. The room is then negative, and the paste must neither insert nor shorten
        // anything.
        edit.SetText(c.text);
        edit.SetCaret(c.caret);
        clipboard.text = c.pasted;
        changes = 0;
        Ctrl('V');
        EXPECT_EQ(edit.GetText(), c.result);
        EXPECT_EQ(edit.GetCaret(), c.resultCaret);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(TextInputTest, KeysReleasedWhileAnotherControlHadTheFocusAreNotHeldOnReturn)
{
    VC_Edit other;
    other.SetBounds(100, 140, 200, 20);
    desktop().AddControl(&other);
    // This text is the telltale: if Ctrl still counted as held, the V below would paste it.
    clipboard.text = "2330";
    struct Case {
        const char* name;
        int held;
    };
    const Case cases[] = { { "Ctrl", VC_TextInput::KeyControl }, { "Shift", VC_TextInput::KeyShift } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetText("ab");
        edit.SetCaret(2);
        // The box sees the key go down, but the click moves the focus before the key comes up, so
        // the release goes to the other box. The first box has to forget the held key by itself.
        Key(UIManager::InputKeyDown, c.held);
        Click(150, 145); // the key goes up in the other box
        Key(UIManager::InputKeyUp, c.held);
        ASSERT_TRUE(other.IsFocused());
        Click(150, 105);
        ASSERT_TRUE(edit.IsFocused());
        // End sets the caret to a known place, whatever the returning click chose.
        Press(VC_TextInput::KeyEnd);
        // Key and text are both sent for the one letter, so a shortcut taken by mistake and a
        // letter lost by mistake would both show in the text.
        Key(UIManager::InputKeyDown, 'V');
        Type("v");
        Key(UIManager::InputKeyUp, 'V');
        EXPECT_EQ(edit.GetText(), "abv");
        // A Shift that still counted as held would turn this step into a selection.
        Press(VC_TextInput::KeyLeftArrow);
        EXPECT_EQ(edit.GetCaret(), 2);
        EXPECT_FALSE(edit.HasSelection());
    }
    // The second box is a local object, so it must leave the Desktop before the test returns.
    desktop().RemoveControl(&other);
}

TEST_F(TextInputTest, WithoutAllowPasteTheClipboardAndMenusAreSilent)
{
    edit.SetAllowPaste(false);
    edit.SetText("secret");
    edit.SetSelection(0, 6);
    clipboard.text = "x";
    // There is a selection to copy, so only the switch can keep the clipboard at "x": it stops
    // copying as well as pasting.
    Ctrl('C');
    Ctrl('V');
    EXPECT_EQ(clipboard.text, "x");
    EXPECT_EQ(edit.GetText(), "secret");
    // The selection has to go first, or the double click could not be shown to select nothing.
    edit.ClearSelection();
    Input(UIManager::InputPrimaryDoubleClick, 150, 105);
    EXPECT_FALSE(edit.HasSelection());
    Input(UIManager::InputSecondaryDown, 150, 105);
    Input(UIManager::InputSecondaryUp, 150, 105);
    EXPECT_TRUE(g_menus.empty());
}

TEST_F(TextInputTest, PointerDragSelectsFromThePressAndTheReleaseOpensTheEditMenu)
{
    edit.SetText("abcdefgh");
    Type("x"); // an edit leaves the empty selection (0, 0) behind
    EXPECT_EQ(edit.GetSelStart(), 0);
    Input(UIManager::InputPointerMove, 124, 105); // boundary 2 of "abcdefghx"
    // The pointer takes the nearest character boundary: 24 pixels into the box gives 2, and the
    // release at 63 pixels gives 6.
    Input(UIManager::InputPrimaryDown, 124, 105);
    Input(UIManager::InputPointerMove, 131, 105);
    Input(UIManager::InputPointerMove, 400, 105); // captured: beyond the control still selects
    // Coming back from beyond the edge shrinks the selection again; only the last pointer place
    // counts, not the farthest.
    Input(UIManager::InputPointerMove, 163, 105);
    Input(UIManager::InputPrimaryUp, 163, 105);
    EXPECT_EQ(edit.GetSelStart(), 2);
    EXPECT_EQ(edit.GetSelEnd(), 6);
    ASSERT_EQ(g_menus.size(), 1u);
    EXPECT_EQ(g_menus[0], &edit);
    // The release has to give up the capture, or later pointer input would go on to this box.
    EXPECT_EQ(desktop().GetCaptureControl(), nullptr);
    // A plain click elsewhere ends the selection and opens nothing.
    Click(110, 105);
    EXPECT_FALSE(edit.HasSelection());
    EXPECT_EQ(edit.GetCaret(), 1);
    EXPECT_EQ(g_menus.size(), 1u);
    // The secondary button always offers the menu; a double click selects everything.
    Input(UIManager::InputSecondaryDown, 150, 105);
    Input(UIManager::InputSecondaryUp, 150, 105);
    EXPECT_EQ(g_menus.size(), 2u);
    Input(UIManager::InputPrimaryDoubleClick, 150, 105);
    EXPECT_EQ(edit.GetSelStart(), 0);
    EXPECT_EQ(edit.GetSelEnd(), 9);
}

TEST_F(TextInputTest, PasswordMaskShowsAndCopiesOneMaskPerCharacter)
{
    edit.SetPasswordChar("*");
    // Capturing starts before the first letter is typed, so the log lines of the typing itself are
    // included.
    testing::internal::CaptureStdout();
    Type("a");
    Type("b");
    Type(Zhong);
    desktop().Draw();
    // The mask is one byte, hence 10 pixels, and it is drawn once for each of the three
    // characters.
    EXPECT_EQ(edit.GetCaretX(), 30); // three masks, not nine bytes' worth
    Input(UIManager::InputPrimaryDoubleClick, 150, 105);
    // The double click selected everything, yet the copy takes the masks and not the text behind
    // them.
    Ctrl('C');
    EXPECT_EQ(clipboard.text, "***");
    // Frames drawn before this point are dropped, so the search covers one fresh frame.
    display.primitives.clear();
    desktop().Draw();
    const std::vector<std::string> texts = DrawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "***"), texts.end());
    for (const std::string& text : texts)
        EXPECT_EQ(text.find('a'), std::string::npos) << text;
    // Nothing the user typed reaches the log.
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("ab"), std::string::npos);
}

TEST_F(TextInputTest, CaretStaysInViewAndNeverFollowsAFinalLineFeed)
{
    edit.SetText(std::string(30, 'w')); // 300 pixels in a 200-pixel box
    Press(VC_TextInput::KeyEnd);
    desktop().Draw();
    // The caret would be at 300, outside the box. The text is shifted by -110 so that the caret
    // shows at 190, 10 pixels short of the right edge.
    EXPECT_EQ(edit.GetCaretX(), 200 - 10);
    EXPECT_EQ(edit.GetScrollOffset(), 190 - 300);
    // Clicking then maps the pointer through the scroll offset.
    Input(UIManager::InputPointerMove, 100 + 188, 105);
    // 188 pixels into the box plus the 110 scrolled away is 298, and the nearest boundary is 30.
    // Without the offset the click would give 19.
    Input(UIManager::InputPrimaryDown, 100 + 188, 105);
    Input(UIManager::InputPrimaryUp, 100 + 188, 105);
    EXPECT_EQ(edit.GetCaret(), 30);
    edit.SetText("ab\n");
    // The text is 3 bytes long, but End stops at 2, in front of the line feed.
    Press(VC_TextInput::KeyEnd);
    desktop().Draw();
    EXPECT_EQ(edit.GetCaret(), 2);
}

TEST_F(TextInputTest, SetTextReportsOnlyRealChangesAndTheCaretHookFollowsTheCaret)
{
    std::vector<int> carets;
    desktop().SetCaretHook([&carets](VC_Control* control) { carets.push_back(static_cast<VC_TextInput*>(control)->GetCaret()); });
    edit.SetText("abc");
    edit.SetText("abc");
    // The second call sets the same text and so reports nothing.
    EXPECT_EQ(changes, 1);
    Press(VC_TextInput::KeyEnd);
    // Two frames with the caret at 3 give one call: the hook follows changes of the caret, not
    // frames.
    desktop().Draw();
    desktop().Draw();
    EXPECT_EQ(carets, std::vector<int> { 3 });
    // The hook writes to a local vector and the Desktop outlives this function, so it is taken out
    // before the vector goes.
    desktop().SetCaretHook(nullptr);
}

TEST_F(TextInputTest, PropertiesReadAndWriteInTheirOrderWithSoundsAsFileNames)
{
    LayoutObject object(nullptr, ControlEdit, "e");
    const std::vector<std::string> keys = { "Text", "Font", "AutoSize", "MaxLength", "InputType", "ShowHintWhenEmpty", "ShowCaret",
        "AllowPaste", "CaretColor", "CaretBlinkTime", "PasswordChar", "BackKeyDownSound", "BufferEndSound", "KeyDownSound" };
    // Starting at -1 makes the first key need an index of at least 0, and each later key has to
    // come after the one before, so a missing key fails as well as a misplaced one.
    int previous = -1;
    for (const std::string& key : keys) {
        const int index = object.FindProperty(key);
        EXPECT_GT(index, previous) << key;
        previous = index;
    }
    EXPECT_EQ(object.GetProperty(object.FindProperty("KeyDownSound"))->type, PropertyRecord::TypeFileName);
    EXPECT_EQ(object.GetProperty(object.FindProperty("MaxLength"))->intValue, 80);
    object.GetProperty(object.FindProperty("PasswordChar"))->stringValue = "#";
    object.GetProperty(object.FindProperty("Text"))->stringValue = "pin";
    object.ApplyProperties();
    auto* read = static_cast<VC_Edit*>(object.GetControl());
    EXPECT_EQ(read->GetText(), "pin");
    EXPECT_EQ(read->GetPasswordChar(), "#");
}

TEST_F(TextInputTest, KeysPlayTheirSoundsAndTheEndOfTheTextIsHeard)
{
    std::vector<std::string> sounds;
    desktop().SetSoundHook([&sounds](const std::string& name) { sounds.push_back(name); });
    edit.SetKeyDownSound("key.wav");
    edit.SetBackKeyDownSound("back.wav");
    edit.SetBufferEndSound("end.wav");
    edit.SetText("ab");
    desktop().Draw();
    ASSERT_EQ(edit.GetCaret(), 0);
    struct Step {
        int key;
        std::vector<std::string> sounds;
    };
    // The steps run on from each other, starting with "ab" and the caret at 0. A key that erases
    // plays the back sound in place of the key sound, and the end sound follows whenever the caret
    // is at the end of the text afterwards. Backspace leaves "a" with the caret at 1, so both are
    // heard; Home then leaves the end and is silent.
    const Step steps[] = {
        { VC_TextInput::KeyRightArrow, {} },
        { 'A', { "key.wav" } }, // an ordinary key; the caret is not at the end
        { VC_TextInput::KeyShift, {} },
        { VC_TextInput::KeyEnd, { "end.wav" } },
        { VC_TextInput::KeyBackspace, { "back.wav", "end.wav" } },
        { VC_TextInput::KeyHome, {} },
        { VC_TextInput::KeyDelete, { "back.wav", "end.wav" } },
        { VC_TextInput::KeyDelete, { "end.wav" } }, // nothing left to erase
        { 'B', { "key.wav", "end.wav" } },
    };
    for (const Step& s : steps) {
        sounds.clear();
        Press(s.key);
        EXPECT_EQ(sounds, s.sounds) << "key " << s.key;
    }
    EXPECT_EQ(edit.GetText(), "");
    // Unnamed sounds are not played at all.
    edit.SetKeyDownSound("");
    edit.SetBufferEndSound("");
    sounds.clear();
    // In the empty text the caret is at the end, so this key would play both sounds if they still
    // had names.
    Press('C');
    EXPECT_TRUE(sounds.empty());
}

TEST_F(TextInputTest, TheEditMenusSelectStartsAtTheCaretAndTheCaretKeysExtendIt)
{
    edit.SetText("a" + Zhong + "b");
    Press(VC_TextInput::KeyHome);
    Press(VC_TextInput::KeyRightArrow);
    // The focus is taken away to show that BeginSelection brings it back, which the caret keys
    // below depend on.
    desktop().SetFocus(nullptr);
    ASSERT_FALSE(edit.IsFocused());
    edit.BeginSelection();
    EXPECT_TRUE(edit.IsFocused());
    EXPECT_EQ(edit.GetSelStart(), 1);
    EXPECT_EQ(edit.GetSelEnd(), 4); // the whole character at the caret
    // No Shift is needed here: after BeginSelection the plain caret keys move the end of the
    // selection, while its start stays at 1.
    Press(VC_TextInput::KeyRightArrow);
    Press(VC_TextInput::KeyRightArrow);
    EXPECT_EQ(edit.GetSelStart(), 1);
    EXPECT_EQ(edit.GetSelEnd(), 5);
    // The shortcut works with the lower-case letter as well as with the upper-case one.
    Ctrl('c');
    EXPECT_EQ(clipboard.text, Zhong + "b");

    // At the end there is no character to take: everything before the caret is selected.
    edit.BeginSelection();
    EXPECT_EQ(edit.GetSelStart(), 0);
    EXPECT_EQ(edit.GetSelEnd(), 5);

    edit.SetText("xyz");
    edit.SetAllowPaste(false);
    // With pasting switched off, BeginSelection selects nothing, and the earlier selection of 0 to
    // 5 has not survived the new text either.
    edit.BeginSelection();
    EXPECT_FALSE(edit.HasSelection());
}

TEST_F(TextInputTest, TheHintShowsOnlyInAnEmptyEnabledBoxThatAsksForIt)
{
    edit.SetHint("Code");
    // The record is emptied before drawing, so a hint left from an earlier frame can't count.
    const auto hintDrawn = [this] {
        display.primitives.clear();
        desktop().Draw();
        const std::vector<std::string> texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), "Code") != texts.end();
    };
    // Setting the hint text is not enough: showing it is off by default.
    EXPECT_FALSE(hintDrawn());
    edit.SetShowHintWhenEmpty(true);
    // The box has had the focus since SetUp, so the focus does not hide the hint; only text in the
    // box does.
    EXPECT_TRUE(hintDrawn());
    Type("a");
    EXPECT_FALSE(hintDrawn());
    Press(VC_TextInput::KeyBackspace);
    EXPECT_TRUE(hintDrawn());
    // The text is empty and the hint still switched on, so being disabled is the one reason left
    // for it to disappear.
    edit.SetEnabled(false);
    EXPECT_FALSE(hintDrawn());
}
