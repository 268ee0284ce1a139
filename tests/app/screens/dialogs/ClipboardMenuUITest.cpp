// The clipboard menu over a text field on the headless host: which items it offers, where it opens,
// what its items do to the field, how a click beside it closes it, and the whole way from a right
// click on a focused field to the open menu.
#include "screens/dialogs/ClipboardMenuUI.h"
#include "shell/ShellEvents.h"
#include "tests/app/screens/ScreenFixture.h"

#include "tests/plinth/ui/UiTestSupport.h"

#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"

#include <algorithm>
#include <vector>

namespace {

// The menu, noting the messages that reach it.
class ListeningMenu : public ClipboardMenuUI {
public:
    std::vector<std::pair<int, intptr_t>> heard;

protected:
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        // Noted before the base class handles it, so the record does not depend on what the menu
        // does with the message.
        heard.emplace_back(message.id, message.param1);
        ClipboardMenuUI::OnEvent(message, handled);
    }
};

class ClipboardMenu : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the window is used.
        if (HasFatalFailure())
            return;
        // The tests count on this width of 1920 when they work out where the menu meets the right
        // edge.
        Host(1920, 1024);
        menu = new ListeningMenu();
        ASSERT_TRUE(menu->Open(false));
        menu->SetStyle(UI::StyleStayOnTop, true);
        // The start-up test checks that InstallClipboardMenu sets this same hook; here it is set
        // by hand so that the listening menu can take the place of the usual one.
        clipboard.SetEditMenuHook(&ShowClipboardMenuForEdit);
        TextStyle font;
        font.size = 18;
        font.textColor = ColorF(0.9f, 0.91f, 0.93f, 1.0f);
        field.SetFont(font);
        field.SetBounds(800, 600, 320, 40);
        Desktop()->AddControl(&field);
    }
    void TearDown() override
    {
        // The field is a member of the fixture, not a control made for the desktop, so it is taken
        // off before the base class tears the window down. The context is checked because SetUp
        // may have stopped early.
        if (context && context->GetUIManager())
            Desktop()->RemoveControl(&field);
        ScreenFixture::TearDown();
    }
    ::Desktop* Desktop() { return context->GetUIManager()->GetDesktop(); }
    // The field with its text, the caret at the end, and the given selection.
    void Prepare(const std::string& text, int selStart = -1, int selEnd = -1)
    {
        field.SetText(text);
        // size() counts bytes, so the caret for "2330 台積" is set to 11 in UTF-8, not 7.
        field.SetCaret(static_cast<int>(text.size()));
        field.SetSelection(selStart, selEnd);
        Frames(1);
    }
    std::vector<std::string> ShownItems()
    {
        std::vector<std::pair<int, std::string>> shown;
        for (const char* name : { "PasteButton", "CopyButton", "CutButton", "SelectButton" }) {
            VC_Control* button = ControlOf(*menu, name);
            if (button && button->IsVisible())
                shown.emplace_back(button->GetLeft(), name);
        }
        // Sorting by left edge gives the items in the order seen on screen, whatever order the
        // names were looked up in.
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& item : shown)
            names.push_back(item.second);
        return names;
    }
    VC_Control* Panel() { return ControlOf(*menu, "BgPanel"); }
    bool Heard(int id, intptr_t a)
    {
        return std::find(menu->heard.begin(), menu->heard.end(), std::make_pair(id, a)) != menu->heard.end();
    }

    uitest::TestClipboard clipboard;
    VC_Edit field;
    ListeningMenu* menu { nullptr };
};

TEST_F(ClipboardMenu, OffersTheItemsThatFitTheField)
{
    struct Case {
        const char* text;
        int selStart, selEnd;
        std::vector<std::string> items;
    };
    // An empty field can only be pasted into. Text without a selection adds Select, and a
    // selection replaces Select with Copy and Cut.
    const Case cases[] = {
        { "", -1, -1, { "PasteButton" } },
        { "2330 台積", -1, -1, { "PasteButton", "SelectButton" } },
        { "2330 台積", 0, 4, { "PasteButton", "CopyButton", "CutButton" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prepare(c.text, c.selStart, c.selEnd);
        ShowClipboardMenuForEdit(&field);
        EXPECT_TRUE(menu->IsVisible());
        EXPECT_EQ(menu->GetTarget(), &field);
        ASSERT_EQ(ShownItems(), c.items);
        // The items sit side by side from the panel's left edge, the panel exactly as wide as they are,
        // with a divider between neighbours and none after the last.
        int x = Panel()->GetLeft();
        // Collects the right edge of each item, measured from the panel's left. Three items of 60
        // give 60, 120 and 180.
        std::vector<int> dividers;
        for (const std::string& name : c.items) {
            VC_Control* button = ControlOf(*menu, name);
            EXPECT_EQ(button->GetLeft(), x) << name;
            x += button->GetWidth();
            dividers.push_back(x - Panel()->GetLeft());
        }
        // The last edge is the panel's own right side and carries no divider, so 60 and 120
        // remain.
        dividers.pop_back();
        EXPECT_EQ(Panel()->GetWidth(), x - Panel()->GetLeft());
        EXPECT_EQ(menu->GetSeparators(), dividers);
        int w = 0, h = 0;
        menu->GetClientSize(w, h);
        EXPECT_EQ(w, Panel()->GetWidth());
        EXPECT_EQ(h, Panel()->GetHeight());
        if (c.selStart >= 0) {
            Frames(2);
            Save("clipboard_menu_selection");
        }
        menu->SetVisible(false);
        // Hiding the menu must let go of the field, so that a later action cannot reach a field it
        // was not opened for.
        EXPECT_EQ(menu->GetTarget(), nullptr);
    }
}

TEST_F(ClipboardMenu, OpensAboveTheCaretInsideTheWindow)
{
    struct Case {
        int fieldLeft;
        const char* where;
    };
    const Case cases[] = { { 800, "centred" }, { 1880, "right edge" }, { 2, "left edge" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        field.SetBounds(c.fieldLeft, 600, 320, 40);
        Prepare("");
        ShowClipboardMenuForEdit(&field);
        const int width = Panel()->GetWidth();
        // Centred on the caret, then held inside the window. With a panel 200 wide and the caret
        // at 0 in the field, a field at 800 gives 700, one at 1880 gives 1780 held to 1720, and
        // one at 2 gives -98 held to 0.
        const int expected = std::clamp(c.fieldLeft + field.GetCaretX() - width / 2, 0, 1920 - width);
        EXPECT_EQ(Panel()->GetLeft(), expected);
        EXPECT_EQ(Panel()->GetTop() + Panel()->GetHeight(), 600) << "directly above the field";
        // States the edge outright, as does the check for 1880, so the two outer cases are known
        // to have reached the window's border and not merely to agree with the formula.
        if (c.fieldLeft == 2) {
            EXPECT_EQ(Panel()->GetLeft(), 0);
        }
        if (c.fieldLeft == 1880) {
            EXPECT_EQ(Panel()->GetLeft() + width, 1920);
        }
        VC_Control* base = ControlOf(*menu, "BasePanel");
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->GetLeft(), 0);
        EXPECT_EQ(base->GetTop(), 0);
        menu->SetVisible(false);
    }
}

TEST_F(ClipboardMenu, ItemsActOnTheFieldAndAreAnnounced)
{
    struct Case {
        const char* button;
        int code;
        int selStart, selEnd;
        bool fieldShown;
        const char* clipboardBefore;
        const char* textAfter;
        const char* clipboardAfter;
    };
    // The cut from 0 to 5 takes the space along with the digits. The paste lands at the end
    // because Prepare leaves the caret there.
    const Case cases[] = {
        { "CopyButton", ClipboardMenuUI::ActionCopy, 0, 4, true, "old", "2330 台積", "2330" },
        { "CutButton", ClipboardMenuUI::ActionCut, 0, 5, true, "old", "台積", "2330 " },
        { "PasteButton", ClipboardMenuUI::ActionPaste, -1, -1, true, "2317", "2330 台積2317", "2317" },
        { "SelectButton", ClipboardMenuUI::ActionSelect, -1, -1, true, "2317", "2330 台積", "2317" },
        // The field went away while the menu was open: nothing happens to it.
        { "CutButton", ClipboardMenuUI::ActionCut, 0, 4, false, "old", "2330 台積", "old" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        field.Show();
        Prepare("2330 台積", c.selStart, c.selEnd);
        clipboard.text = c.clipboardBefore;
        if (c.code == ClipboardMenuUI::ActionSelect)
            field.SetCaret(0);
        ShowClipboardMenuForEdit(&field);
        // Hidden only after the menu has taken it as its target. The action is still recorded and
        // announced, but text and clipboard must stay as they were.
        if (!c.fieldShown)
            field.Hide();
        // Drops whatever came in while the menu opened, so only messages caused by the click are
        // searched.
        menu->heard.clear();
        VC_Control* button = ControlOf(*menu, c.button);
        ASSERT_NE(button, nullptr);
        button->Show(); // Select is offered only without a selection; its action is the same either way
        button->MouseUp(0, 1, 1, false);
        EXPECT_FALSE(menu->IsVisible());
        EXPECT_EQ(menu->GetLastAction(), c.code);
        EXPECT_EQ(field.GetText(), c.textAfter);
        EXPECT_EQ(clipboard.text, c.clipboardAfter);
        if (c.code == ClipboardMenuUI::ActionSelect) {
            EXPECT_TRUE(field.HasSelection());
            EXPECT_EQ(field.GetSelStart(), 0);
        }
        // The announcement is looked for after a frame has run, when queued messages have been
        // delivered.
        Frames(1);
        EXPECT_TRUE(Heard(EventClipboardAction, c.code));
    }
}

TEST_F(ClipboardMenu, APointerDownBesideTheMenuClosesItAndOnItKeepsItOpen)
{
    Prepare("2330 台積", 0, 4);
    ShowClipboardMenuForEdit(&field);
    // Between the first two items, on the panel.
    const int onPanel[2] = { Panel()->GetLeft() + ControlOf(*menu, "PasteButton")->GetWidth(), Panel()->GetTop() + 10 };
    UiMessage down;
    down.id = EventPointerDown;
    // The message carries the address of an x, y pair, so the array has to live until
    // DispatchMessage returns.
    down.param2 = reinterpret_cast<intptr_t>(onPanel);
    // A press on the panel is left unhandled and goes on to the items; the press beside it,
    // further down, is consumed by closing the menu.
    EXPECT_FALSE(context->GetUIManager()->DispatchMessage(down));
    EXPECT_TRUE(menu->IsVisible());
    const int beside[2] = { 200, 200 };
    down.param2 = reinterpret_cast<intptr_t>(beside);
    EXPECT_TRUE(context->GetUIManager()->DispatchMessage(down));
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_EQ(menu->GetLastAction(), ClipboardMenuUI::ActionNone);
}

TEST_F(ClipboardMenu, ARightClickOnTheFocusedFieldOpensIt)
{
    Prepare("2330 台積");
    // Without a focused control the right click opens nothing.
    context->OnMouseMove(0, 900, 620);
    // The pointer at 900, 620 is inside the field, which spans 800 to 1120 and 600 to 640, so only
    // the missing focus keeps the menu from opening.
    context->OnSecondaryButtonUp();
    EXPECT_FALSE(menu->IsVisible());

    Desktop()->SetFocus(&field);
    context->OnSecondaryButtonUp();
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(menu->GetTarget(), &field);
    EXPECT_EQ(ShownItems(), (std::vector<std::string> { "PasteButton", "SelectButton" }));
}

TEST_F(ClipboardMenu, StartUpMakesOneHiddenMenuAndInstallsTheHook)
{
    // The fixture's own menu must be gone before the search by name, or it could be found in place
    // of the installed one.
    menu->Close();
    Frames(1);
    // Cleared so that the last check can pass only if InstallClipboardMenu set the hook itself.
    clipboard.SetEditMenuHook(nullptr);
    InstallClipboardMenu();
    auto* installed = dynamic_cast<ClipboardMenuUI*>(context->GetUIManager()->FindByName("ClipboardMenuUI"));
    ASSERT_NE(installed, nullptr);
    EXPECT_FALSE(installed->IsVisible());
    EXPECT_TRUE(installed->HasStyle(UI::StyleStayOnTop));
    EXPECT_EQ(installed->CreateInstance(), nullptr);
    EXPECT_EQ(clipboard.GetEditMenuHook(), &ShowClipboardMenuForEdit);
}

} // namespace
