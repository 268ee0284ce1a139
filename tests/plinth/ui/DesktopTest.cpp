// The Desktop through the UI manager's input: drawing order, hit testing, press, drag threshold,
// release, click, focus, keys, capture and the hint delay on the settable millisecond clock.

#include "Plinth/base/TextEncoding.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Panel.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

using uitest::UiFixture;

namespace {

// Every handler of the control appends "name.Event args" to the log.
void Record(VC_Control& control, const std::string& name, std::vector<std::string>& log)
{
    // Starts from an empty set of handlers, so whatever the control had before is replaced as a
    // whole.
    ControlHandlers h;
    h.userData = &log;
    // The name is copied because the handlers outlive this call. The log is held by reference and
    // has to outlive the control.
    const auto add = [&log, name](const std::string& what) { log.push_back(name + "." + what); };
    h.OnMouseMove = [add](VC_Control*, int x, int y) { add("MouseMove " + std::to_string(x) + "," + std::to_string(y)); };
    h.OnMouseDown = [add](VC_Control*, int b, int x, int y) { add("MouseDown " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y)); };
    h.OnMouseUp = [add](VC_Control*, int b, int x, int y) { add("MouseUp " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y)); };
    h.OnKeyDown = [add](VC_Control*, int key) { add("KeyDown " + std::to_string(key)); };
    h.OnKeyUp = [add](VC_Control*, int key) { add("KeyUp " + std::to_string(key)); };
    h.OnChar = [add](VC_Control*, const std::string& text) { add("Char " + text); };
    h.OnMouseEnter = [add](VC_Control*) { add("Enter"); };
    h.OnMouseLeave = [add](VC_Control*) { add("Leave"); };
    h.OnClick = [add](VC_Control*) { add("Click"); };
    h.OnDoubleClick = [add](VC_Control*, int b, int x, int y) { add("DoubleClick " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y)); };
    h.OnBeginDrag = [add](VC_Control*, int x, int y) { add("BeginDrag " + std::to_string(x) + "," + std::to_string(y)); };
    // Only whether there was a drop target is logged, not which control it was.
    h.OnEndDrag = [add](VC_Control*, VC_Control* target) { add(std::string("EndDrag ") + (target ? "target" : "none")); };
    h.OnDrag = [add](VC_Control*, int dx, int dy) { add("Drag " + std::to_string(dx) + "," + std::to_string(dy)); };
    h.OnMouseWheel = [add](VC_Control*, int delta) { add("Wheel " + std::to_string(delta)); };
    control.SetHandlers(h);
}

// controls owns the panels and the Desktop gets plain pointers. Handlers write into log, and a
// test reads it in portions with Take, so each comparison covers just the input since the previous
// one.
class DesktopTest : public UiFixture {
protected:
    VC_Panel& Panel(const std::string& name, int left, int top, int width, int height)
    {
        auto& panel = controls.emplace_back(std::make_unique<VC_Panel>());
        panel->SetBounds(left, top, width, height);
        Record(*panel, name, log);
        desktop().AddControl(panel.get());
        // The reference stays good when the vector grows, since growing moves the unique_ptrs and
        // not the panels.
        return static_cast<VC_Panel&>(*panel);
    }
    void TearDown() override
    {
        // The panels go while the Desktop still exists, before the base fixture is torn down.
        controls.clear();
        UiFixture::TearDown();
    }
    // The log since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<VC_Control>> controls;
};

using Log = std::vector<std::string>;

// The position parameter of a pointer window message.
constexpr std::intptr_t At(int x, int y) { return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint16_t>(x)); }

} // namespace

TEST_F(DesktopTest, ControlsOfEqualOrderStackInTheOrderTheyWereAdded)
{
    VC_Panel& a = Panel("a", 0, 0, 100, 100);
    VC_Panel& b = Panel("b", 50, 50, 100, 100);
    // The point lies in both panels, and b wins because it was added later. Once b is not
    // pickable, the same point falls through to a.
    EXPECT_EQ(desktop().ControlAt(60, 60), &b);
    EXPECT_EQ(desktop().ControlAt(10, 10), &a);
    b.SetPickable(false);
    EXPECT_EQ(desktop().ControlAt(60, 60), &a);

    // Painting goes bottom first: a's fill comes before b's.
    a.SetColor({ 1, 0, 0, 1 });
    b.SetColor({ 0, 1, 0, 1 });
    display.primitives.clear();
    desktop().Draw();
    std::vector<std::uint32_t> fills;
    for (const RecordedPrimitive& p : display.primitives) {
        if (p.kind == "fill")
            fills.push_back(p.colour);
    }
    ASSERT_EQ(fills.size(), 2u);
    // Red sits in the lowest byte of the packed colour and alpha in the highest, so opaque red is
    // 0xFF0000FF.
    EXPECT_EQ(fills[0], 0xFF0000FFu);
    EXPECT_EQ(fills[1], 0xFF00FF00u);
}

TEST_F(DesktopTest, MovingToTheFrontTakesTheFrontNumberAndRenumbersTheRest)
{
    // The comparisons below are against the complete list, so whatever the fixture has already put
    // on the Desktop has to go first.
    for (const auto& control : desktop().GetControls())
        desktop().RemoveControl(control);
    VC_Panel& c = Panel("c", 0, 0, 10, 10);
    // The number is set first and the panel then taken off and added again, so that its place in
    // the list follows the new number.
    c.SetDrawOrder(1);
    desktop().RemoveControl(&c);
    desktop().AddControl(&c);
    VC_Panel& b = Panel("b", 0, 0, 10, 10);
    VC_Panel& a = Panel("a", 0, 0, 10, 10);
    // The list runs from front to back. a and b both have 0, and the later a stands in front; c
    // has 1 and comes last.
    ASSERT_EQ(desktop().GetControls(), (std::list<VC_Control*> { &a, &b, &c }));
    // Without a reference control, c goes to the very front with number 0, which pushes a and b
    // from 0 to 1.
    desktop().MoveInDrawOrder(&c, nullptr, false);
    EXPECT_EQ(desktop().GetControls(), (std::list<VC_Control*> { &c, &a, &b }));
    EXPECT_EQ(c.GetDrawOrder(), 0);
    EXPECT_EQ(a.GetDrawOrder(), 1);
    EXPECT_EQ(b.GetDrawOrder(), 1);

    // Below a reference: the number after it; the ones after the moved control go up by one.
    c.PlaceBelow(&a);
    EXPECT_EQ(desktop().GetControls(), (std::list<VC_Control*> { &a, &c, &b }));
    EXPECT_EQ(c.GetDrawOrder(), 2);
    EXPECT_EQ(b.GetDrawOrder(), 2);
    // The last number in use is 2, so c leaves with 3.
    c.SendToBack();
    EXPECT_EQ(desktop().GetControls().back(), &c);
    EXPECT_EQ(c.GetDrawOrder(), 3);

    // A control that is not on the list changes nothing and leaves the lock free.
    VC_Panel stray;
    desktop().MoveInDrawOrder(&stray, &a, false);
    EXPECT_EQ(desktop().GetControls().size(), 3u);
    bool lockedElsewhere = false;
    // A lock left held by the test's own thread shows only from another thread. The timeout of 200
    // lets that thread give up instead of hanging the test, and is set back to 0 afterwards. The
    // join makes lockedElsewhere readable without a race.
    std::thread([&] {
        desktop().GetLock().SetTimeout(200);
        lockedElsewhere = desktop().GetLock().Lock(__FILE__, __LINE__);
        if (lockedElsewhere)
            desktop().GetLock().Unlock();
        desktop().GetLock().SetTimeout(0);
    }).join();
    EXPECT_TRUE(lockedElsewhere);
}

TEST_F(DesktopTest, HitTestingTakesEdgesChildrenOutsideAndSkipsUnpickableSubtrees)
{
    VC_Panel& parent = Panel("parent", 100, 100, 50, 50);
    auto child = std::make_unique<VC_Panel>();
    // Far outside the parent, which ends at 150. The child must be found there all the same, so
    // hit testing may not stop at the parent's bounds.
    child->SetBounds(300, 300, 20, 20);
    VC_Control* outside = child.get();
    parent.AddChild(std::move(child));
    auto cover = std::make_unique<VC_Panel>();
    cover->SetBounds(100, 100, 20, 20);
    VC_Control* covering = cover.get();
    parent.AddChild(std::move(cover));

    EXPECT_EQ(desktop().ControlAt(150, 150), &parent); // right and bottom edges belong to it
    EXPECT_EQ(desktop().ControlAt(151, 150), nullptr);
    EXPECT_EQ(desktop().ControlAt(310, 310), outside);
    EXPECT_EQ(desktop().ControlAt(110, 110), covering);
    // Only the cover is switched off; the parent beneath it takes the hit at the same point.
    covering->SetPickable(false);
    EXPECT_EQ(desktop().ControlAt(110, 110), &parent);
    // Hiding the parent takes its children with it, even the one that lies outside.
    parent.Hide();
    EXPECT_EQ(desktop().ControlAt(310, 310), nullptr);
}

TEST_F(DesktopTest, PressAndReleaseOverAControlClickIt)
{
    Panel("target", 100, 100, 80, 40);
    // Handlers get positions relative to the control: 110 - 100 = 10 and 120 - 100 = 20. The
    // release two pixels further on still counts as a click.
    Input(UIManager::InputPointerMove, 110, 120);
    Input(UIManager::InputPrimaryDown, 110, 120);
    Input(UIManager::InputPrimaryUp, 112, 121);
    EXPECT_EQ(Take(), (Log { "target.Enter", "target.MouseMove 10,20", "target.MouseDown 0 10,20", "target.MouseUp 0 12,21", "target.Click" }));

    // Released elsewhere: the pressed control keeps the pointer, gets its release, and no click.
    Input(UIManager::InputPrimaryDown, 110, 120);
    Input(UIManager::InputPointerMove, 400, 400);
    Input(UIManager::InputPrimaryUp, 400, 400);
    EXPECT_EQ(Take(), (Log { "target.MouseDown 0 10,20", "target.MouseMove 300,300", "target.MouseUp 0 300,300" }));

    // The secondary button presses without arming a click.
    Input(UIManager::InputSecondaryDown, 110, 120);
    Input(UIManager::InputSecondaryUp, 110, 120);
    EXPECT_EQ(Take(), (Log { "target.MouseDown 1 10,20", "target.MouseUp 1 10,20" }));
}

TEST_F(DesktopTest, DragsStartBeyondTwoPixelsBetweenEventsAndEndWithoutAClick)
{
    VC_Panel& dragged = Panel("dragged", 100, 100, 50, 50);
    dragged.SetDraggable(true);
    Panel("below", 300, 300, 100, 100);
    Input(UIManager::InputPointerMove, 110, 110);
    Input(UIManager::InputPrimaryDown, 110, 110);
    Take();
    Input(UIManager::InputPointerMove, 112, 112); // two pixels in both axes: no drag
    EXPECT_EQ(Take(), (Log { "dragged.MouseMove 12,12" }));
    // BeginDrag reports the position of the previous event, 112 - 100 = 12, before anything moves.
    // The panel then moves by 115 - 112 = 3, and so the pointer is at 115 - 103 = 12 within it for
    // the MouseMove calls that follow.
    Input(UIManager::InputPointerMove, 115, 112); // three in one axis: the drag starts
    EXPECT_EQ(Take(), (Log { "dragged.BeginDrag 12,12", "dragged.Drag 3,0", "dragged.MouseMove 12,12", "dragged.MouseMove 12,12" }));
    EXPECT_EQ(dragged.GetLeft(), 103);
    // Once dragging, every move drags, and a press is ignored.
    Input(UIManager::InputPointerMove, 316, 313);
    Input(UIManager::InputSecondaryDown, 316, 313);
    EXPECT_EQ(Take(), (Log { "dragged.Drag 201,201", "dragged.MouseMove 12,12", "dragged.MouseMove 12,12" }));
    // The drop target is found beneath the dragged control.
    Input(UIManager::InputPrimaryUp, 316, 313);
    EXPECT_EQ(Take(), (Log { "dragged.EndDrag target" }));
    EXPECT_FALSE(dragged.IsDragging());
    EXPECT_FALSE(dragged.IsPressed());
}

TEST_F(DesktopTest, ABeginDragHandlerMayRefuseTheDrag)
{
    VC_Panel& panel = Panel("p", 100, 100, 50, 50);
    panel.SetDraggable(true);
    // Starts from the recording handlers and swaps one of them, so the rest still log. Assigning a
    // new set would silence them all.
    ControlHandlers h = panel.GetHandlers();
    // The handler refuses by clearing the dragging flag on the sender, so the flag has to be
    // looked at again after the handler returns and before the panel is moved.
    h.OnBeginDrag = [](VC_Control* sender, int, int) { sender->SetDragging(false); };
    panel.SetHandlers(h);
    Input(UIManager::InputPointerMove, 110, 110);
    Input(UIManager::InputPrimaryDown, 110, 110);
    Input(UIManager::InputPointerMove, 130, 110);
    EXPECT_EQ(panel.GetLeft(), 100);
    Take();
    Input(UIManager::InputPrimaryUp, 130, 110);
    // A refused drag leaves an ordinary press behind: the release arrives at 130 - 100 = 30 and
    // the click is still given, though the pointer moved 20 pixels.
    EXPECT_EQ(Take(), (Log { "p.MouseUp 0 30,10", "p.Click" }));
}

TEST_F(DesktopTest, FocusFollowsClicksUnlessTheReleaseMovedItAndKeysGoToTheFocus)
{
    VC_Panel& first = Panel("first", 0, 0, 50, 50);
    VC_Panel& second = Panel("second", 100, 0, 50, 50);
    first.SetFocusable(true);
    second.SetFocusable(true);
    std::vector<VC_Control*> told;
    desktop().SetFocusChangedHook([&told](VC_Control* control) { told.push_back(control); });
    // Nothing had the focus, so this is no change and the hook stays silent.
    desktop().SetFocus(nullptr);
    EXPECT_TRUE(told.empty());

    Click(10, 10);
    EXPECT_EQ(desktop().GetFocusedControl(), &first);
    EXPECT_TRUE(first.IsFocused());
    Take();
    // A release handler that moves the focus elsewhere: the click still comes, the focus stays.
    ControlHandlers h = second.GetHandlers();
    h.OnMouseUp = [&first](VC_Control*, int, int, int) { first.SetFocus(); };
    second.SetHandlers(h);
    desktop().SetFocus(&second);
    Click(110, 10);
    EXPECT_EQ(desktop().GetFocusedControl(), &first);
    // One entry comes from the first click, one from SetFocus on second and one from the release
    // handler. A fourth would mean that the click had taken the focus back from first.
    EXPECT_EQ(told, (std::vector<VC_Control*> { &first, &second, &first }));
    Take();

    // Key 13 is Enter, which also clicks the focused control between its down and its up. Key 65
    // is an ordinary key and does not.
    Key(UIManager::InputKeyDown, 13);
    Key(UIManager::InputKeyUp, 13);
    Key(UIManager::InputKeyDown, 65);
    Key(UIManager::InputKeyUp, 65);
    const char text[] = "台";
    manager->HandleInput(UIManager::InputText, nullptr, text);
    EXPECT_EQ(Take(), (Log { "first.KeyDown 13", "first.Click", "first.KeyUp 13", "first.KeyDown 65", "first.KeyUp 65", "first.Char 台" }));

    // Hiding the focused control gives up the focus and tells the hook null; showing it again does
    // not bring the focus back.
    first.Hide();
    EXPECT_EQ(desktop().GetFocusedControl(), nullptr);
    EXPECT_EQ(told.back(), nullptr);
    first.Show();
    EXPECT_EQ(desktop().GetFocusedControl(), nullptr);
}

TEST_F(DesktopTest, DisablingAParentTakesTheFocusFromItsChild)
{
    VC_Panel& parent = Panel("parent", 0, 0, 100, 100);
    auto child = std::make_unique<VC_Panel>();
    child->SetFocusable(true);
    VC_Control* inner = child.get();
    parent.AddChild(std::move(child));
    desktop().AddControl(&parent); // the child takes the Desktop again
    inner->SetFocus();
    ASSERT_EQ(desktop().GetFocusedControl(), inner);
    // The child is never touched itself. It counts as disabled through its parent, and that alone
    // has to cost it the focus.
    parent.SetEnabled(false);
    EXPECT_EQ(desktop().GetFocusedControl(), nullptr);
    EXPECT_FALSE(inner->IsEnabled());
}

TEST_F(DesktopTest, ACancelledPressReleasesWithoutTheHandlerAndRaisesTheButton)
{
    auto button = std::make_unique<VC_Button>();
    button->SetBounds(10, 10, 100, 40);
    Record(*button, "button", log);
    desktop().AddControl(button.get());
    Input(UIManager::InputPointerMove, 20, 20);
    Input(UIManager::InputPrimaryDown, 20, 20);
    EXPECT_TRUE(button->IsDown());
    // Empties the log, so the check below covers what CancelPress does and nothing earlier.
    Take();
    // The button is raised and its press ended, but no MouseUp or Click may reach the handlers,
    // since the user never released it.
    desktop().CancelPress();
    EXPECT_FALSE(button->IsDown());
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(Take().empty());
    button.reset();
}

TEST_F(DesktopTest, TheHintShowsAfterItsDelayAndHidesWhenThePointerMovesOn)
{
    // The hint's delay is read from this clock, which stands still until the test advances it. At
    // 290 milliseconds nothing shows, and at 310 the hint is there.
    SetManualMilliseconds(1000);
    VC_Panel& hinted = Panel("hinted", 100, 100, 80, 40);
    hinted.SetShowHint(true);
    hinted.SetHint("成交量");
    Panel("plain", 300, 100, 80, 40);
    Input(UIManager::InputPointerMove, 120, 120);
    desktop().Draw();
    AdvanceManualMilliseconds(290);
    desktop().Draw();
    EXPECT_FALSE(desktop().IsHintShowing());
    AdvanceManualMilliseconds(20);
    display.primitives.clear();
    desktop().Draw();
    EXPECT_TRUE(desktop().IsHintShowing());
    // The box sits above the pointer, text size 9 bytes by 16 rows.
    bool boxDrawn = false, textDrawn = false;
    for (const RecordedPrimitive& p : display.primitives) {
        // The pointer is at 120, 120. The box rises 16 rows from there to 104 and runs 90 pixels
        // right to 210, for nine bytes at ten pixels each.
        if (p.kind == "fill" && p.points[0] == Point { 120, 104 } && p.points[1] == Point { 210, 120 })
            boxDrawn = true;
        if (p.kind == "text" && p.text == "成交量")
            textDrawn = true;
    }
    EXPECT_TRUE(boxDrawn);
    EXPECT_TRUE(textDrawn);

    // Disabled under the pointer (a modal dialog opened over its screen), the control shows no hint.
    hinted.SetEnabled(false);
    // No pointer event follows the disabling, so drawing itself must notice that the control may
    // no longer show its hint.
    display.primitives.clear();
    desktop().Draw();
    EXPECT_TRUE(std::none_of(display.primitives.begin(), display.primitives.end(),
        [](const RecordedPrimitive& p) { return p.kind == "text" && p.text == "成交量"; }));
    // Enabled again so that the next step hides the hint because of the move, and not because of
    // the disabled state.
    hinted.SetEnabled(true);

    Input(UIManager::InputPointerMove, 320, 120);
    EXPECT_FALSE(desktop().IsHintShowing());
}

TEST_F(DesktopTest, TheHintKeepsInsideTheRightEdgeAndDropsBelowThePointerAtTheTop)
{
    SetManualMilliseconds(0);
    VC_Panel& hinted = Panel("hinted", 700, 0, 100, 40);
    hinted.SetShowHint(true);
    hinted.SetHint("hint text");
    std::vector<std::pair<int, int>> drawnAt;
    desktop().SetHintDrawHook([&drawnAt](int x, int y) { drawnAt.emplace_back(x, y); });
    std::pair<int, int> box;
    // The hook receives the size already measured for "hint text", nine bytes or 90 by 16. It
    // changes the text but not the size, so the hint is still placed as 90 wide.
    desktop().SetHintMeasureHook([&box](VC_Control*, std::string& text, int& w, int& h) {
        text = "changed";
        box = { w, h };
    });
    // Above the pointer the box would start at 10 - 16 = -6, outside the window, so it has to go
    // below. To the right it would reach 780 + 90 = 870, beyond the window's 800.
    Input(UIManager::InputPointerMove, 780, 10);
    desktop().Draw();
    AdvanceManualMilliseconds(300);
    // The hook comes off before the draw that shows the hint, and the text is then looked for
    // among the display's own primitives.
    desktop().SetHintDrawHook(nullptr);
    display.primitives.clear();
    desktop().Draw();
    EXPECT_EQ(box, (std::pair<int, int> { 90, 16 }));
    bool placed = false;
    for (const RecordedPrimitive& p : display.primitives) {
        // 800 - 90 = 710 from the left; 10 + the pointer panel's 32 from the top.
        if (p.kind == "text" && p.text == "changed")
            placed = p.points[0] == Point { 710, 42 };
    }
    EXPECT_TRUE(placed);
}

// A control whose right neighbour must stay readable has its hint end at the pointer, kept inside
// the left edge; every other control's hint starts at the pointer.
TEST_F(DesktopTest, AHintPlacedLeftOfThePointerEndsThere)
{
    SetManualMilliseconds(0);
    VC_Panel& hinted = Panel("hinted", 20, 100, 160, 40);
    hinted.SetShowHint(true);
    hinted.SetHint("成交量"); // 90 by 16
    // Left of the pointer the text starts at 120 - 90 = 30. For a pointer at 40 that would be -50,
    // which is held at 0. The row is the same throughout, 120 - 16 = 104.
    const struct {
        const char* what;
        bool left;
        int pointerX;
        int textX;
    } cases[] = {
        { "right of the pointer", false, 120, 120 },
        { "left of the pointer", true, 120, 30 },
        { "left, held inside the window", true, 40, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop::PlaceHintLeftOfPointer(&hinted, c.left);
        // Leaving the panel drops the hint of the previous case, and coming back starts the delay
        // afresh for this one.
        Input(UIManager::InputPointerMove, 500, 500);
        Input(UIManager::InputPointerMove, c.pointerX, 120);
        desktop().Draw();
        AdvanceManualMilliseconds(300);
        display.primitives.clear();
        desktop().Draw();
        ASSERT_TRUE(desktop().IsHintShowing());
        bool placed = false;
        for (const RecordedPrimitive& p : display.primitives) {
            if (p.kind == "text" && p.text == "成交量")
                placed = p.points[0] == Point { c.textX, 104 };
        }
        EXPECT_TRUE(placed);
    }
}

TEST_F(DesktopTest, HiddenControlsAreTickedButNotPainted)
{
    // Both overrides leave out the base class, so the counters show exactly which calls Draw
    // makes: one tick for each of the two draws, but a paint only for the one after Show.
    struct Counting : VC_Panel {
        void Tick() override { ++ticks; }
        void Paint() override { ++paints; }
        int ticks { 0 };
        int paints { 0 };
    };
    auto counting = std::make_unique<Counting>();
    desktop().AddControl(counting.get());
    counting->Hide();
    desktop().Draw();
    counting->Show();
    desktop().Draw();
    EXPECT_EQ(counting->ticks, 2);
    EXPECT_EQ(counting->paints, 1);
}

TEST_F(DesktopTest, RemovingAControlClearsItsStateAndTheDesktopsReferences)
{
    VC_Panel& panel = Panel("p", 0, 0, 50, 50);
    panel.SetFocusable(true);
    Input(UIManager::InputPointerMove, 10, 10);
    Input(UIManager::InputPrimaryDown, 10, 10);
    panel.SetFocus();
    // The capture is set last because a press ends it; set any earlier it would be gone before the
    // removal is tested.
    desktop().SetCaptureControl(&panel);
    EXPECT_TRUE(desktop().RemoveControl(&panel));
    EXPECT_EQ(desktop().GetHoverControl(), nullptr);
    EXPECT_EQ(desktop().GetPressedControl(), nullptr);
    EXPECT_EQ(desktop().GetCaptureControl(), nullptr);
    EXPECT_EQ(desktop().GetFocusedControl(), nullptr);
    // Both sides must be cleared: the Desktop's pointers to the panel and the panel's own flags.
    EXPECT_FALSE(panel.IsPressed() || panel.IsHovered() || panel.IsFocused() || panel.IsPointerInside());
    EXPECT_EQ(panel.GetDesktop(), nullptr);
    // The panel is no longer on the list, so a second removal reports false.
    EXPECT_FALSE(desktop().RemoveControl(&panel));
}

TEST_F(DesktopTest, AClosedTreeLeavesNoReferenceToAnyOfItsControlsAtAnyDepth)
{
    // A top-level panel, its child and the child's child; the pointer rests on the grandchild,
    // which is also pressed, captured and focused when its tree goes.
    struct Tree {
        // top owns the whole tree. The two raw pointers are good until top is reset and must not
        // be followed after that.
        std::unique_ptr<VC_Panel> top;
        VC_Control* child;
        VC_Control* grandchild;
    };
    // Builds from the inside out, taking each raw pointer before its owner is moved into the
    // parent. The tree joins the Desktop last, as a whole, and the grandchild has to learn its
    // Desktop through both levels. Returning the Tree moves only the owner, so the raw pointers
    // stay valid.
    const auto grow = [this]() {
        Tree tree { std::make_unique<VC_Panel>(), nullptr, nullptr };
        tree.top->SetBounds(0, 0, 300, 300);
        auto child = std::make_unique<VC_Panel>();
        child->SetBounds(50, 50, 100, 100);
        auto grandchild = std::make_unique<VC_Panel>();
        grandchild->SetBounds(60, 60, 20, 20);
        grandchild->SetFocusable(true);
        Record(*grandchild, "grandchild", log);
        tree.grandchild = grandchild.get();
        child->AddChild(std::move(grandchild));
        tree.child = child.get();
        tree.top->AddChild(std::move(child));
        desktop().AddControl(tree.top.get());
        return tree;
    };
    const struct {
        const char* name;
        bool removedFirst; // a layout removes its controls before deleting them; a delete alone also must do
    } ways[] = { { "removed, then deleted", true }, { "deleted while on the Desktop", false } };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Tree tree = grow();
        EXPECT_EQ(tree.grandchild->GetDesktop(), &desktop());
        // The point lies in all three panels, and the innermost one must win. The press comes
        // before the capture, because a press ends any capture.
        Input(UIManager::InputPointerMove, 70, 70);
        Input(UIManager::InputPrimaryDown, 70, 70);
        tree.grandchild->SetFocus();
        desktop().SetCaptureControl(tree.grandchild);
        ASSERT_EQ(desktop().GetHoverControl(), tree.grandchild);
        ASSERT_EQ(desktop().GetPressedControl(), tree.grandchild);
        EXPECT_EQ(desktop().GetFocusedControl(), tree.grandchild);
        Take();

        // Removal does not delete, so the grandchild can still be asked for its state here. In the
        // other case the deletion alone must clear the Desktop's references.
        if (way.removedFirst) {
            EXPECT_TRUE(desktop().RemoveControl(tree.top.get()));
            EXPECT_EQ(tree.grandchild->GetDesktop(), nullptr);
            EXPECT_FALSE(tree.grandchild->IsHovered() || tree.grandchild->IsPressed() || tree.grandchild->IsFocused());
        }
        tree.top.reset();
        EXPECT_EQ(desktop().GetHoverControl(), nullptr);
        EXPECT_EQ(desktop().GetPressedControl(), nullptr);
        EXPECT_EQ(desktop().GetCaptureControl(), nullptr);
        EXPECT_EQ(desktop().GetFocusedControl(), nullptr);
        Take(); // the focus it lost on the way out
        // Under the sanitizer a stale reference is a use after free here.
        Input(UIManager::InputPointerMove, 71, 71);
        manager->HandleWindowMessage(UIManager::WindowText::Unicode, UIManager::WindowWheel, 120 << 16, 0);
        Input(UIManager::InputPrimaryUp, 71, 71);
        Key(UIManager::InputKeyDown, 65);
        // Input after the deletion must reach no handler: the dead controls may not be called, and
        // there is no other recorded control under the pointer.
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(DesktopTest, AListBoxClosedUnderThePointerOnItsScrollArrowLeavesNothingBehind)
{
    auto list = std::make_unique<VC_Listbox>();
    list->SetBounds(100, 100, 200, 100);
    list->SetAutoItemHeight(false);
    list->SetItemHeight(20);
    std::vector<std::string> items;
    // Forty rows of 20 make 800 pixels of content in a list of 100, so the vertical bar has a
    // range and shows.
    for (int i = 0; i < 40; ++i)
        items.push_back("row " + std::to_string(i));
    list->SetItems(items);
    desktop().AddControl(list.get());
    desktop().Draw(); // the bar takes its place beside the list and its arrows theirs on it
    const VC_Control& arrow = list->GetVScrollBar().GetPlusButton();
    ASSERT_TRUE(list->GetVScrollBar().IsVisible());
    // The centre is copied into plain numbers now, since arrow refers into the list and is not to
    // be used after the reset.
    const int x = arrow.GetLeft() + arrow.GetWidth() / 2;
    const int y = arrow.GetTop() + arrow.GetHeight() / 2;
    Input(UIManager::InputPointerMove, x, y);
    ASSERT_EQ(desktop().GetHoverControl(), &arrow);

    // The screen closes by a key: its layout takes the list off the Desktop and deletes it.
    desktop().RemoveControl(list.get());
    list.reset();
    EXPECT_EQ(desktop().GetHoverControl(), nullptr);
    // The wheel is turned at the spot where the arrow used to be, the place where a remembered
    // hover control would be asked to scroll.
    manager->HandleWindowMessage(UIManager::WindowText::Unicode, UIManager::WindowWheel, 120 << 16, At(x, y));
    Input(UIManager::InputPointerMove, x + 1, y);
    EXPECT_EQ(desktop().GetHoverControl(), nullptr);
}

TEST_F(DesktopTest, ACapturingControlTakesEveryPointerEventUntilTheNextPress)
{
    VC_Panel& capturer = Panel("capturer", 0, 0, 50, 50);
    Panel("other", 200, 0, 50, 50);
    desktop().SetCaptureControl(&capturer);
    // The pointer is over other, yet other gets no Enter. The capturer sits at 0, 0, so its
    // position within the control equals the one in the window.
    Input(UIManager::InputPointerMove, 210, 10);
    EXPECT_EQ(Take(), (Log { "capturer.MouseMove 210,10" }));
    // The press first ends the capture, then settles who is under the pointer, and only then is
    // delivered, so it goes to other at 210 - 200 = 10.
    Input(UIManager::InputPrimaryDown, 210, 10);
    EXPECT_EQ(desktop().GetCaptureControl(), nullptr);
    EXPECT_EQ(Take(), (Log { "capturer.Leave", "other.Enter", "other.MouseDown 0 10,10" }));
    Input(UIManager::InputPrimaryUp, 210, 10);
    // The double click is reported as an event of its own, without a further MouseDown or Click.
    Input(UIManager::InputPrimaryDoubleClick, 210, 10);
    EXPECT_EQ(Take(), (Log { "other.MouseUp 0 10,10", "other.Click", "other.DoubleClick 0 10,10" }));
}

namespace {

// A screen that says which raw window messages reached it, and may handle them.
class WindowMessageScreen : public uitest::TestScreen {
public:
    WindowMessageScreen(std::string name, std::vector<std::string>& log, bool handles)
        : TestScreen(name)
        , m_log(log)
        , m_handles(handles)
    {
    }
    void OnWindowMessage(int message, std::intptr_t, std::intptr_t, bool& handled) override
    {
        m_log.push_back(GetName() + ".WindowMessage " + std::to_string(message));
        // Written on every call, with false as well as true, so a screen constructed with false
        // states plainly that the message may go on.
        handled = m_handles;
    }

private:
    std::vector<std::string>& m_log;
    bool m_handles;
};


} // namespace

TEST_F(DesktopTest, RawWindowMessagesMakeTheDesktopCallsOfTheirInput)
{
    VC_Panel& panel = Panel("p", 100, 100, 200, 100);
    // The key and character rows go to the focused control, so without the focus their lists would
    // stay empty.
    panel.SetFocusable(true);
    panel.SetFocus();
    Take();
    using M = UIManager;
    // The rows run in order and share one Desktop, so later ones build on earlier ones: the first
    // brings the pointer in, and the releases need their presses. The wheel's amount is the signed
    // upper half of the first parameter: 0xFF10 is -240, two notches towards the user, hence 2.
    // Two wheel rows carry position 0 and still reach the panel, because the pointer was last
    // moved over it.
    const struct {
        int message;
        std::intptr_t first, second;
        Log calls;
    } cases[] = {
        { M::WindowPointerMove, 0, At(110, 120), { "p.Enter", "p.MouseMove 10,20" } },
        { M::WindowPrimaryDown, 1, At(110, 120), { "p.MouseDown 0 10,20" } },
        { M::WindowPrimaryUp, 0, At(110, 120), { "p.MouseUp 0 10,20", "p.Click" } },
        { M::WindowPrimaryDoubleClick, 1, At(112, 121), { "p.DoubleClick 0 12,21" } },
        { M::WindowSecondaryDown, 2, At(130, 140), { "p.MouseDown 1 30,40" } },
        { M::WindowSecondaryUp, 0, At(130, 140), { "p.MouseUp 1 30,40" } },
        { M::WindowSecondaryDoubleClick, 2, At(131, 141), { "p.DoubleClick 1 31,41" } },
        { M::WindowKeyDown, 65, 0, { "p.KeyDown 65" } },
        { M::WindowKeyUp, 65, 0, { "p.KeyUp 65" } },
        { M::WindowChar, 0x53F0, 0, { "p.Char 台" } },
        // A control character is no typed text.
        { M::WindowChar, 8, 0, {} },
        // One notch away from the user is a step of -1; a partial notch a step of 0.
        { M::WindowWheel, 120 << 16, At(131, 141), { "p.Wheel -1" } },
        { M::WindowWheel, static_cast<std::intptr_t>(0xFF10u << 16), 0, { "p.Wheel 2" } },
        { M::WindowWheel, 60 << 16, 0, { "p.Wheel 0" } },
        // A pointer off the left and top edge arrives as negative coordinates.
        { M::WindowPointerMove, 0, At(-5, -7), { "p.Leave" } },
        { 0x0010, 0, 0, {} },
    };
    for (const auto& c : cases) {
        manager->HandleWindowMessage(UIManager::WindowText::Unicode, c.message, c.first, c.second);
        EXPECT_EQ(Take(), c.calls) << "message " << c.message;
    }
}

TEST_F(DesktopTest, CodePageCharactersWaitForTheirTrailByteAndEveryScreenHearsTheMessageUntilOneHandlesIt)
{
    VC_Panel& panel = Panel("p", 0, 0, 50, 50);
    panel.SetFocusable(true);
    panel.SetFocus();
    std::vector<std::string> heard;
    // The manager is given plain pointers, so the test removes the screens at the end and deletes
    // them itself. The removal comes first, so the manager is not left with pointers to deleted
    // screens.
    auto* first = new WindowMessageScreen("first", heard, false);
    auto* second = new WindowMessageScreen("second", heard, true);
    auto* third = new WindowMessageScreen("third", heard, false);
    for (UI* screen : { static_cast<UI*>(first), static_cast<UI*>(second), static_cast<UI*>(third) })
        manager->Add(screen);
    Take();
    // A lead byte waits for the rest of its character; an ASCII byte goes at once.
    manager->HandleWindowMessage(UIManager::WindowText::CodePage, UIManager::WindowChar, 0xC3, 0);
    EXPECT_TRUE(Take().empty());
    // 0xC3 followed by 0xA9 is é in UTF-8, so the test counts on TextCodePage being UTF-8 when it
    // starts.
    manager->HandleWindowMessage(UIManager::WindowText::CodePage, UIManager::WindowChar, 0xA9, 0);
    EXPECT_EQ(Take(), (Log { "p.Char é" }));
    manager->HandleWindowMessage(UIManager::WindowText::CodePage, UIManager::WindowChar, 'a', 0);
    EXPECT_EQ(Take(), (Log { "p.Char a" }));
    // There are three messages, one for each byte, and even the waiting lead byte is heard at
    // once. The second screen handles each of them, so the third hears nothing. The panel got its
    // text all the same: handling a message ends the round of the screens, not the typing.
    EXPECT_EQ(heard, (Log { "first.WindowMessage 258", "second.WindowMessage 258", "first.WindowMessage 258",
                         "second.WindowMessage 258", "first.WindowMessage 258", "second.WindowMessage 258" }));
    for (UI* screen : { static_cast<UI*>(first), static_cast<UI*>(second), static_cast<UI*>(third) })
        manager->Remove(screen);
    delete first;
    delete second;
    delete third;
}

TEST_F(DesktopTest, CodePageTypingAssemblesEveryByteOfEachCharacter)
{
    VC_Panel& panel = Panel("p", 0, 0, 50, 50);
    panel.SetFocusable(true);
    panel.SetFocus();
    Take();
    // TextCodePage is global, so it is put back at the end. The loop uses expectations and no
    // asserts, so a failing row cannot skip that.
    const std::uint32_t savedCodePage = TextCodePage;
    // Trail bytes are not always above the ASCII range: in the Big5 row 0x78 would be the letter x
    // by itself, but after 0xA5 it completes 台. In the row cut short, 0xE5 0x8F is dropped when
    // the a arrives, and the a itself is kept.
    const struct {
        const char* name;
        std::uint32_t codePage;
        std::vector<std::uint8_t> bytes;
        Log typed;
    } cases[] = {
        { "two-byte UTF-8", kUtf8CodePage, { 0xC3, 0xA9 }, { "p.Char é" } },
        { "three-byte UTF-8", kUtf8CodePage, { 0xE5, 0x8F, 0xB0, 0xE7, 0x81, 0xA3 }, { "p.Char 台", "p.Char 灣" } },
        { "four-byte UTF-8", kUtf8CodePage, { 0xF0, 0x9F, 0x93, 0x88 }, { "p.Char 📈" } },
        { "ASCII between", kUtf8CodePage, { 'a', 0xE8, 0x82, 0xA1, 'b' }, { "p.Char a", "p.Char 股", "p.Char b" } },
        // A character cut short by the next one is no character; neither is a byte no character starts with.
        { "cut short", kUtf8CodePage, { 0xE5, 0x8F, 'a', 0xE5, 0xB8, 0x82 }, { "p.Char a", "p.Char 市" } },
        { "stray trail byte", kUtf8CodePage, { 0x8F, 0xFF, 'c' }, { "p.Char c" } },
        { "Big5", 950, { 0xA5, 0x78, 'd', 0xAA, 0xD1 }, { "p.Char 台", "p.Char d", "p.Char 股" } },
    };
    for (const auto& c : cases) {
        // Bytes still waiting would be carried into the next row under another code page, so every
        // row should end on a finished character, as these do.
        TextCodePage = c.codePage;
        for (std::uint8_t byte : c.bytes)
            manager->HandleWindowMessage(UIManager::WindowText::CodePage, UIManager::WindowChar, byte, 0);
        EXPECT_EQ(Take(), c.typed) << c.name;
    }
    TextCodePage = savedCodePage;
}
