// Screens and message boxes: loading and binding, visibility with the Desktop, enabling, modal
// use with its answer, dialog buttons, alignment and dragging, styles, closing, and the queue of
// message-box questions.

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Control.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

using uitest::DialogLayout;
using uitest::TestBox;
using uitest::TestScreen;
using uitest::UiFixture;
using uitest::XmlLayout;
using uitest::XmlObject;

namespace {

// The values index the name table in Press, so the two lists must keep the same order. They are
// not the modal results: Ok is 0 here but is reported as 1, and CloseIt is 4 but is reported as 0.
enum Button { Ok = 0, Cancel = 1, Yes = 2, No = 3, CloseIt = 4 };

class ScreenTest : public UiFixture {
protected:
    // A loaded screen (owned by the manager from then on) on the dialog layout at (left, top).
    TestScreen* Dialog(const std::string& name, int left, int top, int width = 600, int height = 300)
    {
        auto* screen = new TestScreen(name);
        // The file is named after the screen, so two screens of one name in a test write to the
        // same path. That works because each layout is loaded right after it is written.
        const std::string path = Write(name + ".xml", DialogLayout(left, top, width, height));
        // The ASSERT macros of GoogleTest need a function that returns void, so a failed load is
        // only recorded here and the pointer is returned all the same.
        EXPECT_TRUE(screen->LoadProject(path));
        return screen;
    }
    TestBox* Box()
    {
        auto* box = new TestBox();
        // Every box starts at x = 100 and is 600 wide, which puts its centre at x = 400; tests
        // that need another rectangle resize and move it afterwards.
        const std::string path = Write("box.xml", DialogLayout(100, 100, 600, 200));
        EXPECT_TRUE(box->LoadProject(path));
        return box;
    }
    // Reads the button's position at the moment of the press, so it still hits after the screen
    // has moved. The screen argument serves only to find the button: the click itself carries
    // nothing but coordinates, so a screen lying over that point can receive it instead.
    void Press(UI& screen, Button button)
    {
        int x = 0, y = 0;
        // In the order of the Button enum, which is the index into this table.
        const char* names[] = { "OkButton", "CancelButton", "YesButton", "NoButton", "CloseButton" };
        // Neither the object nor its control is checked for null, so the screen must be loaded
        // from a layout that holds all the buttons a test presses.
        VC_Control* control = screen.GetLayout().FindObject(names[button])->GetControl();
        x = control->GetLeft() + 5;
        y = control->GetTop() + 5;
        Click(x, y);
    }
};

} // namespace

TEST_F(ScreenTest, AMissingLayoutLeavesTheScreenAsItWas)
{
    // Held by a unique_ptr, unlike the screens in the other tests: the manager takes a screen over
    // only when its layout loads, so after a failed load the test still has to delete it.
    auto screen = std::make_unique<TestScreen>("Quote");
    EXPECT_FALSE(screen->LoadProject(folder / "absent.xml"));
    EXPECT_EQ(screen->GetName(), "Quote");
    // The path of a failed load is not kept.
    EXPECT_TRUE(screen->GetLayoutFile().empty());
    EXPECT_FALSE(manager->Contains(screen.get()));
    EXPECT_FALSE(screen->IsLoaded());
}

TEST_F(ScreenTest, ALoadedScreenIsHiddenEnabledAndSizedByItsControls)
{
    TestScreen* screen = Dialog("Order", 100, 50, 600, 300);
    EXPECT_TRUE(manager->Contains(screen));
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_TRUE(screen->IsEnabled());
    // Compares the whole style value, so a style added to or dropped from the defaults shows up
    // here.
    EXPECT_EQ(screen->GetStyle(), 9);
    int w = 0, h = 0, x = 0, y = 0;
    screen->GetClientSize(w, h);
    screen->GetAnchorPoint(x, y);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(600, 300));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(100, 50));
    // Loading creates the controls but does not put them on the Desktop; showing the screen does
    // that.
    EXPECT_FALSE(desktop().Contains(screen->GetLayout().GetObject(0)->GetControl()));
    screen->SetVisible(true);
    EXPECT_TRUE(desktop().Contains(screen->GetLayout().GetObject(0)->GetControl()));
    EXPECT_EQ(screen->events, (std::vector<std::string> { "show" }));

    // With an Anchor, its rectangle is the screen's.
    auto* anchored = new TestScreen("Anchored");
    // Far spans x = 700 to 710, well outside the Anchor. If the controls still set the size, the
    // width would run from 20 to 710 and give 690, not 301.
    const std::string path = Write("anchored.xml",
        XmlLayout({ XmlObject("Anchor", ControlPanel, { { "Left", "20" }, { "Top", "30" }, { "Width", "301" }, { "Height", "99" } }),
            XmlObject("Far", ControlPanel, { { "Left", "700" }, { "Width", "10" } }) }));
    ASSERT_TRUE(anchored->LoadProject(path));
    anchored->GetClientSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(301, 99));
    // Centred in the 800 by 600 client: (800 - 301) / 2 truncated.
    anchored->SetAlignment(UI::AlignCentre, UI::AlignCentre);
    EXPECT_EQ(anchored->GetLayout().FindObject("Anchor")->GetControl()->GetLeft(), 249);
    // (600 - 99) / 2 is 250.5, truncated like the horizontal value.
    EXPECT_EQ(anchored->GetLayout().FindObject("Anchor")->GetControl()->GetTop(), 250);
    // The other controls move by the same distance as the Anchor: it went from 20 to 249, which is
    // 229 to the right, so Far goes from 700 to 929, even though that is outside the 800-pixel
    // client.
    EXPECT_EQ(anchored->GetLayout().FindObject("Far")->GetControl()->GetLeft(), 929);

    // An empty layout takes the manager's client size.
    auto* empty = new TestScreen("Empty");
    ASSERT_TRUE(empty->LoadProject(Write("empty.xml", "<VCProject></VCProject>")));
    empty->GetClientSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(800, 600));
}

TEST_F(ScreenTest, ScreensWithoutTheActivatableStyleNeverBecomeActive)
{
    TestScreen* screen = Dialog("Plain", 0, 0);
    // The style comes off before the screen is first shown, so nothing can have activated it
    // earlier. The null active screen at the end then covers both SetActive and the press.
    screen->SetStyle(UI::StyleActivatable, false);
    screen->SetVisible(true);
    screen->SetActive(true);
    EXPECT_FALSE(screen->IsActive());
    Press(*screen, Ok); // a press on it does not activate it either
    EXPECT_EQ(manager->GetActiveScreen(), nullptr);
}

TEST_F(ScreenTest, EnablingRestoresTheStatesBeforeTheScreenWasDisabled)
{
    TestScreen* screen = Dialog("Form", 0, 0);
    LayoutProject& layout = screen->GetLayout();
    // One control is switched off beforehand, so that an enable which simply turned everything on
    // would be caught.
    layout.FindObject("YesButton")->GetControl()->SetEnabled(false);
    screen->SetEnabled(false);
    for (int i = 0; i < layout.GetCount(); ++i)
        EXPECT_FALSE(layout.GetObject(i)->GetControl()->IsEnabled());
    screen->SetEnabled(true);
    EXPECT_TRUE(layout.FindObject("OkButton")->GetControl()->IsEnabled());
    EXPECT_FALSE(layout.FindObject("YesButton")->GetControl()->IsEnabled());

    // What the screen's own code set meanwhile (a countdown ended under a notice, a reply came)
    // stands when the screen is enabled again; untouched controls get their states back.
    VC_Control* yes = layout.FindObject("YesButton")->GetControl();
    VC_Control* ok = layout.FindObject("OkButton")->GetControl();
    VC_Control* cancel = layout.FindObject("CancelButton")->GetControl();
    // The second round starts with Yes enabled state off, and OK and Cancel on. Yes and OK are
    // then set by hand while the screen is disabled, and Cancel is left alone as the control whose
    // old state must return.
    screen->SetEnabled(false);
    yes->SetEnabled(true);
    // OK is already off because its screen is, so this call changes nothing that can be seen. It
    // must count all the same: the state remembered for OK is enabled and would otherwise be put
    // back.
    ok->SetEnabled(false);
    screen->SetEnabled(true);
    EXPECT_TRUE(yes->IsEnabled());
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_TRUE(cancel->IsEnabled());
}

TEST_F(ScreenTest, AModalDialogDisablesItsOwnersAndReportsTheButtonPressed)
{
    struct Case {
        Button button;
        int result;
    };
    // The results are what the owner is told, and CloseIt stands for leaving without an answer.
    const Case cases[] = { { Ok, 1 }, { Cancel, 2 }, { Yes, 3 }, { No, 4 }, { CloseIt, 0 } };
    TestScreen* top = Dialog("Main", 0, 0, 800, 600);
    TestScreen* middle = Dialog("Middle", 50, 50);
    // Builds a chain of three, top over middle over the dialog, so that the disabling has to climb
    // past the direct owner.
    top->GetChildren().Add(middle);
    top->SetVisible(true);
    middle->SetVisible(true);
    for (const Case& c : cases) {
        // Each round needs a new dialog, since the one before it was closed at the end of its
        // round.
        auto* dialog = Dialog("Ask", 100, 200);
        middle->GetChildren().Add(dialog);
        // A leftover result must not survive into a modal run. The CloseIt round shows it best:
        // the owner is told 0, not 99.
        dialog->SetModalResult(99);
        dialog->DoModal(true);
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_TRUE(dialog->IsActive());
        EXPECT_FALSE(middle->IsEnabled());
        EXPECT_FALSE(top->IsEnabled());
        Press(*dialog, c.button);
        EXPECT_FALSE(dialog->IsVisible());
        EXPECT_TRUE(middle->IsEnabled());
        EXPECT_TRUE(top->IsEnabled());
        EXPECT_TRUE(middle->IsActive());
        ASSERT_FALSE(middle->childResults.empty());
        EXPECT_EQ(middle->childResults.back(), c.result) << c.button;
        // Only the direct owner hears the result, though the screens further up were disabled and
        // enabled along with it.
        EXPECT_TRUE(top->childResults.empty());
        // An answer hides the dialog but leaves it with the manager. Close removes it, so it is
        // gone before the next round adds another of the same name.
        dialog->Close();
    }
}

TEST_F(ScreenTest, TheFocusTakenByAModalGoesBackToTheOwnersControlWhenItEnds)
{
    TestScreen* owner = Dialog("Form", 0, 0, 800, 600);
    owner->SetVisible(true);
    VC_Control* field = owner->GetLayout().FindObject("YesButton")->GetControl();
    field->SetFocusable(true);
    // The focus has to be in place before DoModal: disabling the owner takes it away, and the
    // control that lost it at that moment is the one that gets it back.
    field->SetFocus();
    auto* dialog = Dialog("Ask", 100, 200);
    owner->GetChildren().Add(dialog);
    dialog->DoModal(true);
    EXPECT_FALSE(field->IsFocused()) << "a disabled owner keeps no focus";
    Press(*dialog, Ok);
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(ScreenTest, DialogButtonsKeepTheirOwnClickHandlersAndPlayTheDialogSounds)
{
    // The manager owns the player once it is set, so the numbers go into a vector that belongs to
    // the test and can be read there.
    struct Player : UISoundPlayer {
        explicit Player(std::vector<int>& played) : played(played) { }
        void Play(int number) override { played.push_back(number); }
        std::vector<int>& played;
    };
    std::vector<int> played;
    manager->SetSoundPlayer(std::make_unique<Player>(played));
    auto* screen = new TestScreen("Dialog");
    std::vector<std::string> ownClicks;
    // Handlers a screen installs while it creates itself are kept and called by the dialog flow.
    screen->onCreate = [&ownClicks](TestScreen& self) {
        VC_Control* ok = self.GetLayout().FindObject("OkButton")->GetControl();
        // Works on a copy of the whole set and puts it back, so that only the fields changed here
        // differ and the control's other handlers stay.
        ControlHandlers h = ok->GetHandlers();
        h.userData = &self;
        // Notes whether the screen was showing at the moment of the click. The expected "visible"
        // means that the screen's own handler runs before the dialog flow hides the screen.
        h.OnClick = [&ownClicks, &self](VC_Control*) { ownClicks.push_back(self.IsVisible() ? "visible" : "hidden"); };
        ok->SetHandlers(h);
        // A button with a sound of its own plays no dialog sound.
        LayoutObject* no = self.GetLayout().FindObject("NoButton");
        no->ResetProperties();
        no->GetProperty(no->FindProperty("SoundName"))->stringValue = "beep";
        no->ApplyProperties();
    };
    ASSERT_TRUE(screen->LoadProject(Write("dialog.xml", DialogLayout(0, 0, 600, 300))));
    screen->SetVisible(true);
    Press(*screen, Ok);
    EXPECT_EQ(ownClicks, (std::vector<std::string> { "visible" }));
    EXPECT_EQ(screen->GetModalResult(), UI::ResultOk);
    EXPECT_FALSE(screen->IsVisible());
    // Each answer hides the screen, so it has to be shown again before the next press can reach a
    // button.
    screen->SetVisible(true);
    Press(*screen, No);
    screen->SetVisible(true);
    Press(*screen, CloseIt);
    // Three presses give a single dialog sound. No is silent because it has a sound of its own,
    // and one of the other two plays none.
    EXPECT_EQ(played, (std::vector<int> { 2 }));
    // CloseIt hides the screen without touching the result, so the answer of the earlier press on
    // No is still there.
    EXPECT_EQ(screen->GetModalResult(), UI::ResultNo);
    EXPECT_FALSE(screen->IsVisible());
}

TEST_F(ScreenTest, DraggingTheTitleKeepsFiftyPixelsOfTheScreenInside)
{
    TestScreen* screen = Dialog("Drag", 100, 100, 600, 300);
    screen->SetVisible(true);
    VC_Control* title = screen->GetLayout().FindObject("Title")->GetControl();
    EXPECT_TRUE(title->IsDraggable());
    Input(UIManager::InputPointerMove, 110, 110);
    Input(UIManager::InputPrimaryDown, 110, 110);
    Input(UIManager::InputPointerMove, 400, 110);
    // The title was gripped 10 pixels from its left edge, so this move asks for x = 1490. The
    // screen stops at 750, where its first 50 pixels are still inside the client.
    Input(UIManager::InputPointerMove, 1500, 110);
    Input(UIManager::InputPrimaryUp, 1500, 110);
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 750); // 800 - 50
    // The drag moves the whole layout, not just the title that was gripped.
    EXPECT_EQ(screen->GetLayout().FindObject("Frame")->GetControl()->GetLeft(), 750);
    EXPECT_EQ(title->GetLeft(), 750);

    // The screen now starts at 750, so 760 lies on the strip of the title that is still inside;
    // this strip is what lets the user fetch the screen back.
    Input(UIManager::InputPrimaryDown, 760, 110);
    Input(UIManager::InputPointerMove, 700, 110);
    Input(UIManager::InputPointerMove, -2000, 110);
    Input(UIManager::InputPrimaryUp, -2000, 110);
    screen->GetPosition(x, y);
    // On the left the limit applies to the right edge: 50 - 600 is -550, and -550 + 600 leaves 50
    // pixels inside.
    EXPECT_EQ(x, 50 - 600);
}

TEST_F(ScreenTest, StayOnTopAndStayAtBottomExcludeEachOther)
{
    TestScreen* screen = Dialog("Styled", 0, 0);
    screen->SetStyle(UI::StyleStayAtBottom, true);
    screen->SetStyle(UI::StyleStayOnTop, true);
    EXPECT_TRUE(screen->HasStyle(UI::StyleStayOnTop));
    EXPECT_FALSE(screen->HasStyle(UI::StyleStayAtBottom));
    // The exclusion works between calls: setting one style clears the other that was there. When
    // both come in one call neither is cleared, and the screen ends up with both.
    screen->SetStyle(UI::StyleStayOnTop | UI::StyleStayAtBottom, true);
    EXPECT_TRUE(screen->HasStyle(UI::StyleStayOnTop));
    EXPECT_TRUE(screen->HasStyle(UI::StyleStayAtBottom));
}

TEST_F(ScreenTest, AModalDialogOpenedActiveComesAboveTheStayOnTopFrame)
{
    TestScreen* frame = Dialog("Frame", 0, 0, 800, 600);
    frame->SetStyle(UI::StyleStayOnTop, true);
    frame->SetVisible(true);
    // Frame and dialog use the same rectangle, so their OK buttons lie on the same spot, and the
    // control found at that point tells which screen is on top.
    VC_Control* frameOk = frame->GetLayout().FindObject("OkButton")->GetControl();
    // Shown and activated first, as a screen opens, and only then made modal.
    TestScreen* dialog = Dialog("Ask", 0, 0, 800, 600);
    // Becoming active is not enough to pass a stay-on-top screen; the check before DoModal pins
    // that down, so the change after it can only come from the modal call.
    dialog->SetActive(true);
    VC_Control* dialogOk = dialog->GetLayout().FindObject("OkButton")->GetControl();
    ASSERT_EQ(desktop().ControlAt(frameOk->GetLeft() + 1, frameOk->GetTop() + 1), frameOk) << "the frame stays on top of a screen";
    dialog->DoModal(false);
    EXPECT_EQ(desktop().ControlAt(frameOk->GetLeft() + 1, frameOk->GetTop() + 1), dialogOk) << "a modal dialog covers the frame";
}

// A dialog's backdrop dims every screen but the dialogs: a screen raised, or shown again at the place
// it had, while a modal dialog is open goes under the dialog, and so do the stay-on-top screens raised
// with it; a screen the dialog holds and a stay-on-top menu shown on its own stay above it.
TEST_F(ScreenTest, AnOpenModalDialogStaysInFrontOfScreensRaisedOrShownUnderIt)
{
    // Every control of the front screen is drawn after (has a lower draw order than) every one of the back.
    const auto inFront = [](UI& front, UI& back) {
        // Compares the rearmost control of the front screen with the foremost of the back one.
        // With orders 3 to 8 in front and 9 to 14 behind, 8 < 9 holds; a single overlap in the
        // ranges makes it false. A screen without controls passes on either side, because the
        // starting extremes remain.
        int frontBack = INT_MIN, backFront = INT_MAX;
        for (int i = 0; i < front.GetLayout().GetCount(); ++i)
            frontBack = std::max(frontBack, front.GetLayout().GetObject(i)->GetControl()->GetDrawOrder());
        for (int i = 0; i < back.GetLayout().GetCount(); ++i)
            backFront = std::min(backFront, back.GetLayout().GetObject(i)->GetControl()->GetDrawOrder());
        return frontBack < backFront;
    };
    TestScreen* frame = Dialog("Frame", 0, 0, 800, 80);
    frame->SetStyle(UI::StyleStayOnTop, true);
    frame->SetVisible(true);
    TestScreen* page = Dialog("Page", 0, 80, 800, 520);
    TestScreen* column = Dialog("Column", 500, 80, 300, 520);
    // Column and the dialog are both children of the page, so owning alone does not explain why
    // one must stay above the other; only the dialog is modal.
    page->GetChildren().Add(column);
    page->SetVisible(true);
    column->SetVisible(true);
    TestScreen* dialog = Dialog("Ask", 100, 200);
    page->GetChildren().Add(dialog);
    dialog->DoModal(true);
    // The starting order is asserted, since the steps below only make sense if the dialog was in
    // front to begin with.
    ASSERT_TRUE(inFront(*dialog, *column));
    ASSERT_TRUE(inFront(*dialog, *frame));
    // The steps run one after another on the same screens with no reset between them, so each
    // starts from the order the previous one left. The last one also leaves another screen
    // showing.
    const std::pair<const char*, std::function<void()>> steps[] = {
        { "the column raised", [&] { column->BringToFront(nullptr); } },
        { "the column shown again", [&] { column->SetVisible(false); column->SetVisible(true); } },
        { "the page raised with its children", [&] { page->BringToFront(nullptr); } },
        { "another screen shown, which raises the stay-on-top frame", [&] { Dialog("Other", 0, 80, 200, 200)->SetVisible(true); } },
    };
    for (const auto& [name, step] : steps) {
        step();
        EXPECT_TRUE(inFront(*dialog, *column)) << name;
        EXPECT_TRUE(inFront(*dialog, *page)) << name;
        EXPECT_TRUE(inFront(*dialog, *frame)) << name;
    }
    // A second dialog over the first keeps its place above it.
    TestScreen* question = Dialog("Question", 150, 250, 300, 100);
    dialog->GetChildren().Add(question);
    question->DoModal(true);
    // The column is raised with two modal dialogs open and has to stay below the lower one, not
    // just below the topmost.
    column->BringToFront(nullptr);
    EXPECT_TRUE(inFront(*question, *dialog));
    EXPECT_TRUE(inFront(*dialog, *column));
    // Hidden so that the first dialog is again the only modal screen showing when the menu
    // appears.
    question->SetVisible(false);
    // A stay-on-top screen shown on its own (an edit's menu) comes over it.
    TestScreen* menu = Dialog("Menu", 300, 300, 100, 100);
    menu->SetStyle(UI::StyleStayOnTop, true);
    menu->SetVisible(true);
    EXPECT_TRUE(inFront(*menu, *dialog));
    menu->SetVisible(false);
    // A screen the dialog holds (a list it drops down) comes over it.
    TestScreen* list = Dialog("List", 120, 260, 200, 100);
    dialog->GetChildren().Add(list);
    list->SetVisible(true);
    // The same call that leaves the column under the dialog puts the list above it, because the
    // list is the dialog's own child.
    list->BringToFront(nullptr);
    EXPECT_TRUE(inFront(*list, *dialog));
}

TEST_F(ScreenTest, ScreensComeToTheFrontInLayoutOrderAboveOthers)
{
    TestScreen* back = Dialog("Back", 0, 0);
    TestScreen* front = Dialog("Front", 0, 0);
    back->SetVisible(true);
    front->SetVisible(true);
    // Both screens use the same rectangle, so a single point hits whichever is in front. The one
    // shown last starts on top.
    VC_Control* backOk = back->GetLayout().FindObject("OkButton")->GetControl();
    VC_Control* frontOk = front->GetLayout().FindObject("OkButton")->GetControl();
    EXPECT_EQ(desktop().ControlAt(backOk->GetLeft() + 1, backOk->GetTop() + 1), frontOk);
    back->BringToFront(nullptr);
    EXPECT_EQ(desktop().ControlAt(backOk->GetLeft() + 1, backOk->GetTop() + 1), backOk);
    front->BringToFront(back);
    EXPECT_EQ(desktop().ControlAt(backOk->GetLeft() + 1, backOk->GetTop() + 1), frontOk);
    front->SendToBack(nullptr);
    EXPECT_EQ(desktop().ControlAt(backOk->GetLeft() + 1, backOk->GetTop() + 1), backOk);
}

TEST_F(ScreenTest, ClosingTwiceIsHarmlessAndTheScreenGoesAtTheNextUpdate)
{
    bool destroyed = false;
    TestScreen* screen = Dialog("Closing", 0, 0);
    screen->destroyed = &destroyed;
    screen->SetVisible(true);
    screen->Close();
    screen->Close();
    EXPECT_FALSE(manager->Contains(screen));
    EXPECT_FALSE(desktop().Contains(screen->GetLayout().GetObject(0)->GetControl()));
    // The path is one that loaded before, so the refusal comes from the screen being closed, not
    // from the file.
    EXPECT_FALSE(screen->LoadProject(screen->GetLayoutFile()));
    EXPECT_FALSE(destroyed);
    // Close only marks the end: until this update the pointer may still be used, as the checks
    // above do. Afterwards only the flag, which lives in the test, can be read.
    manager->Update(0.016f);
    EXPECT_TRUE(destroyed);
}

TEST_F(ScreenTest, ChildListsHoldAScreenOnceAndMoveItBetweenOwners)
{
    TestScreen* first = Dialog("First", 0, 0);
    TestScreen* second = Dialog("Second", 0, 0);
    TestScreen* child = Dialog("Child", 0, 0);
    first->GetChildren().Add(child);
    first->GetChildren().Add(child);
    EXPECT_EQ(first->GetChildren().GetCount(), 1);
    // Adding to a second owner takes the child out of the first one's list, so no separate removal
    // is needed and a screen has one owner at a time.
    second->GetChildren().Add(child);
    EXPECT_EQ(first->GetChildren().GetCount(), 0);
    EXPECT_EQ(child->GetOwner(), second);
    // The root is the topmost owner. Second has no owner itself, so here it is both owner and
    // root.
    EXPECT_EQ(child->GetRoot(), second);
    EXPECT_EQ(second->FindChild("Child"), child);
    EXPECT_EQ(second->FindDescendant("Child"), child);
}

TEST_F(ScreenTest, AMessageBoxAnswerReachesTheScreenThatAsked)
{
    TestBox* box = Box();
    auto* screen = new TestScreen("Orders");
    screen->box = box;
    ASSERT_TRUE(screen->LoadProject(Write("orders.xml", DialogLayout(0, 0, 800, 600))));
    screen->SetVisible(true);
    EXPECT_TRUE(screen->ShowMessageBox("刪單？", "cancel-order", MessageBoxRequest::ButtonsYesNo, 7, true));
    EXPECT_TRUE(box->IsVisible());
    EXPECT_TRUE(box->IsModal());
    EXPECT_FALSE(screen->IsEnabled());
    // Only Yes and No are shown.
    LayoutProject& layout = box->GetLayout();
    EXPECT_FALSE(layout.FindObject("OkButton")->GetControl()->IsVisible());
    EXPECT_TRUE(layout.FindObject("YesButton")->GetControl()->IsVisible());
    // The same question again while the first is still open is refused. The single answer counted
    // below confirms that it was not queued either.
    EXPECT_FALSE(screen->ShowMessageBox("刪單？", "cancel-order", MessageBoxRequest::ButtonsYesNo, 7, true));
    Press(*box, Yes);
    // Asserted because the checks that follow read the first element.
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].first.tag, "cancel-order");
    EXPECT_EQ(screen->answers[0].first.parameter, 7);
    EXPECT_EQ(screen->answers[0].second, UI::ResultYes);
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_FALSE(box->IsVisible());
}

TEST_F(ScreenTest, AnOwnerStaysDisabledWhileAnotherOfItsModalScreensIsOpen)
{
    // A screen with a dialog open gets a notice (a refused reply) over it: answering the notice
    // leaves the dialog in charge; only the dialog's end gives the screen back its controls.
    TestScreen* frame = Dialog("Frame", 0, 0, 800, 600);
    frame->SetVisible(true);
    TestBox* box = Box();
    auto* screen = new TestScreen("Groups");
    screen->box = box;
    ASSERT_TRUE(screen->LoadProject(Write("groups.xml", DialogLayout(0, 0, 800, 600))));
    // Gives the screen an owner of its own, so that the test also covers how far up the disabling
    // and its end reach.
    frame->GetChildren().Add(screen);
    screen->SetVisible(true);
    TestScreen* dialog = Dialog("AddStock", 100, 200, 500, 250);
    screen->GetChildren().Add(dialog);
    dialog->DoModal(true);
    ASSERT_FALSE(screen->IsEnabled());
    EXPECT_TRUE(screen->ShowMessageBox("refused", "error", MessageBoxRequest::ButtonsOk, 0, true));
    Press(*box, Ok);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_TRUE(dialog->IsVisible());
    // Answering the notice ends one modal screen, but the dialog below it still holds its owners
    // disabled. Enabling them at every modal end would let the user work behind the open dialog.
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_FALSE(frame->IsEnabled());
    // Activation returns to the dialog that is still open, not to the screen that asked the
    // question.
    EXPECT_TRUE(dialog->IsActive());
    Press(*dialog, Cancel);
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(screen->IsActive());
}

TEST_F(ScreenTest, QuestionsWaitTheirTurnAndOnlyTheFirstBoxMayLeaveTheOwnersEnabled)
{
    TestBox* box = Box();
    auto* screen = new TestScreen("Orders");
    screen->box = box;
    ASSERT_TRUE(screen->LoadProject(Write("orders.xml", DialogLayout(0, 0, 800, 600))));
    screen->SetVisible(true);
    // The last argument, false, leaves the owners enabled. The second question differs only in its
    // parameter, 2 instead of 1, and that is enough to be queued; the third equals the waiting one
    // and is refused, so duplicates are looked for in the queue too.
    EXPECT_TRUE(screen->ShowMessageBox("same", "t", MessageBoxRequest::ButtonsOk, 1, false));
    EXPECT_TRUE(screen->ShowMessageBox("same", "t", MessageBoxRequest::ButtonsOk, 2, false));
    EXPECT_FALSE(screen->ShowMessageBox("same", "t", MessageBoxRequest::ButtonsOk, 2, false));
    EXPECT_TRUE(screen->IsEnabled());
    Press(*box, Ok);
    // The first answer brings up the waiting question at once, in the same box, with no update in
    // between.
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_FALSE(screen->IsEnabled()); // the continuation disables the owners
    EXPECT_EQ(box->GetRequest().parameter, 2);
    Press(*box, CloseIt);
    ASSERT_EQ(screen->answers.size(), 2u);
    EXPECT_EQ(screen->answers[0].second, UI::ResultOk);
    EXPECT_EQ(screen->answers[1].first.parameter, 2);
    // Closing the box still produces an answer, so the asking screen hears about every question
    // that was shown, here with ResultNone.
    EXPECT_EQ(screen->answers[1].second, UI::ResultNone);
}

TEST_F(ScreenTest, AVetoedQuestionShowsNothingAndGetsNoAnswer)
{
    TestBox* box = Box();
    auto* screen = new TestScreen("Orders");
    screen->box = box;
    screen->vetoTag = "quiet";
    ASSERT_TRUE(screen->LoadProject(Write("orders.xml", DialogLayout(0, 0, 800, 600))));
    // True means that the question was accepted, not that a box appeared: a vetoed one also
    // returns true, and its caller must not wait for an answer.
    EXPECT_TRUE(screen->ShowMessageBox("x", "quiet", MessageBoxRequest::ButtonsOk, 0, true));
    EXPECT_FALSE(box->IsVisible());
    EXPECT_TRUE(screen->answers.empty());
    // Without a box there is nowhere to show the question, and this is the case that returns
    // false.
    auto* lonely = new TestScreen("NoBox");
    ASSERT_TRUE(lonely->LoadProject(Write("lonely.xml", DialogLayout(0, 0, 800, 600))));
    EXPECT_FALSE(lonely->ShowMessageBox("x", "t", MessageBoxRequest::ButtonsOk, 0, true));
}

TEST_F(ScreenTest, TheBoxArrangesTheButtonsOfItsSetAroundItsCentre)
{
    TestBox* box = Box(); // at x = 100, 600 wide, buttons 100 wide
    box->SetClientSize(400, 200);
    box->MoveTo(200, 100);
    LayoutProject& layout = box->GetLayout();
    // Gives -1 for a hidden button, so one number per button checks both its visibility and its
    // place.
    const auto left = [&layout](const char* name) {
        VC_Control* c = layout.FindObject(name)->GetControl();
        return c->IsVisible() ? c->GetLeft() : -1;
    };
    struct Case {
        int set;
        int ok, cancel, yes, no;
    };
    // The centre is 200 + 400 / 2 = 400, and neighbours are 16 pixels apart. One button starts at
    // 400 - 50 = 350. Two take 216 pixels and start at 292 and 408. Three take 332 and start at
    // 234, 350 and 466, in the order Yes, No, Cancel. The unknown set 9 shows no button.
    const Case cases[] = {
        { MessageBoxRequest::ButtonsOk, 350, -1, -1, -1 },
        { MessageBoxRequest::ButtonsOkCancel, 292, 408, -1, -1 },
        { MessageBoxRequest::ButtonsYesNo, -1, -1, 292, 408 },
        { MessageBoxRequest::ButtonsYesNoCancel, -1, 466, 234, 350 },
        { 9, -1, -1, -1, -1 },
    };
    for (const Case& c : cases) {
        MessageBoxRequest request;
        request.buttonSet = c.set;
        box->SetRequest(request);
        // Called directly, without showing the box: the buttons are arranged here from the
        // request, so SetRequest has to come first.
        box->OnShow(true);
        EXPECT_EQ(left("OkButton"), c.ok) << c.set;
        EXPECT_EQ(left("CancelButton"), c.cancel) << c.set;
        EXPECT_EQ(left("YesButton"), c.yes) << c.set;
        EXPECT_EQ(left("NoButton"), c.no) << c.set;
    }
    // A set whose buttons are not all bound shows none.
    box->GetCreateContext().cancel = nullptr;
    MessageBoxRequest request;
    request.buttonSet = MessageBoxRequest::ButtonsYesNoCancel;
    box->SetRequest(request);
    box->OnShow(true);
    // Yes is still bound, yet it is hidden too: the set is shown whole or not at all.
    EXPECT_EQ(left("YesButton"), -1);
}
