/*
 * Loads a screen from its layout file, fits its controls to the window and runs its motion,
 * scrolling and input. Open loads the project; OnCreate takes over the base panel's painting and
 * parses the layout a second time, so that OnResize and RelayoutFromLayout can compute bounds from
 * design pixels. Update steps the slide, fade and scroll controllers and ends a transition once
 * the screen is hidden. OnEvent hands messages to the pointer, wheel, key and focus handlers,
 * which act on the bound lists before the screen's own scroller.
 */
#include "ui/CustomUI.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/ui/AttachedScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_FadeCtrl.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UI_SlideCtrl.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/LayoutRescale.h"
#include "ui/MainFrameAccess.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pointer travel up to and including 10 still counts as a click; from 11 on the drag is a scroll
// and its event is marked handled.
constexpr int kDragClickLimit = 10;

void GetWindowSize(int& width, int& height)
{
    // Without a current manager the size stays 0 by 0, and speeds or overscroll derived from it
    // become 0 as well.
    width = height = 0;
    if (UIManager* manager = UIManager::GetCurrent())
        manager->GetClientSize(width, height);
}

// The main frame when it is shown in the screen's own window.
MainFrameAccess* VisibleMainFrame(const UI& screen)
{
    MainFrameAccess* frame = MainFrameOf(screen);
    if (!frame || !frame->GetFrameScreen() || !frame->GetFrameScreen()->IsVisible())
        return nullptr;
    return frame;
}

bool StrictlyInside(const Rect& r, int x, int y)
{
    // All four edges are excluded: for a box from 10 to 20 the values 11 to 19 pass.
    return x > r.left && x < r.right && y > r.top && y < r.bottom;
}

Rect ControlRect(const VC_Control& control)
{
    return { control.GetLeft(), control.GetTop(), control.GetLeft() + control.GetWidth(),
        control.GetTop() + control.GetHeight() };
}

// The bar a wheel binding moves: the target when it is a scroll bar, else the vertical bar that a
// list box, memo or viewer given as the target owns.
VC_Scrollbar* BoundBar(VC_Control* target)
{
    if (auto* bar = dynamic_cast<VC_Scrollbar*>(target))
        return bar;
    // The target must not be null here; AddWheelScroll refuses null bindings for that reason. The
    // host is compared as well, so a vertical bar found among the children but serving another
    // control is passed over.
    for (const auto& child : target->GetChildren()) {
        auto* bar = dynamic_cast<AttachedVScrollBar*>(child.get());
        if (bar && &bar->GetHost() == target)
            return bar;
    }
    return nullptr;
}

// A list's own bar shows only while the list wants it: the list's visibility is what counts.
bool BoundTargetShown(const VC_Control& target)
{
    if (const auto* bar = dynamic_cast<const AttachedScrollBar*>(&target))
        return bar->GetHost().IsVisible();
    return target.IsVisible();
}

// The list box a binding scrolls, given itself or by its vertical bar; null for other targets.
VC_Listbox* BoundList(VC_Control* target)
{
    if (auto* list = dynamic_cast<VC_Listbox*>(target))
        return list;
    if (auto* bar = dynamic_cast<AttachedVScrollBar*>(target))
        return dynamic_cast<VC_Listbox*>(&bar->GetHost());
    return nullptr;
}

// Moves the bar to the position, within its range; false when it stays where it was.
bool MoveBar(VC_Scrollbar& bar, int position)
{
    const int before = bar.GetPosition();
    // The upper bound is raised to the minimum because std::clamp needs ordered bounds: a bar with
    // minimum 0 and maximum -5 is held at 0.
    bar.SetPosition(std::clamp(position, bar.GetMin(), std::max(bar.GetMin(), bar.GetMax())));
    // The position is read back instead of comparing the request, so a move past the end that
    // changes nothing reports false and callers can leave the event to others.
    return bar.GetPosition() != before;
}

const TreeNode* ChildNamed(const TreeNode& node, std::string_view name)
{
    for (const TreeNode& child : node.children) {
        if (child.name == name)
            return &child;
    }
    return nullptr;
}

int ReadDesignInt(const TreeNode* properties, std::string_view key)
{
    const TreeNode* value = properties ? ChildNamed(*properties, key) : nullptr;
    // A missing property list, a missing key and text that is no number all read as 0, so a caller
    // cannot tell them from a real 0.
    return value ? std::atoi(value->value.c_str()) : 0;
}

// Across the bar of the given size: 1 keeps the control at the window's near edge, 2 at the far
// one, 3 stretches it over both bars.
void AnchorToWindow(int anchor, int bar, int& position, int& size)
{
    // With a bar of 40, a position of 100 and a size of 200, anchor 1 gives position 60, anchor 2
    // gives 140, and anchor 3 gives position 60 with size 280, which reaches 40 past each side.
    // Anchor 0 changes nothing.
    if (anchor == 1 || anchor == 3)
        position -= bar;
    if (anchor == 2)
        position += bar;
    if (anchor == 3)
        size += 2 * bar;
}

void HideChildrenOf(UI& screen)
{
    UIList& children = screen.GetChildren();
    // Hiding may change the list: its length is read again after each child.
    for (int i = 0; i < children.GetCount(); ++i) {
        UI* child = children.GetAt(i);
        if (!child)
            continue;
        // The deepest screens are hidden first, and OnHiddenByParent runs before the child's own
        // SetVisible(false). Children already hidden take the same path, so an override of the
        // hook must bear being called on them. Message boxes skip the hook but are still hidden.
        HideChildrenOf(*child);
        auto* custom = dynamic_cast<CustomUI*>(child);
        if (custom && child->GetClassName() != "CMessageBoxUI")
            custom->OnHiddenByParent();
        child->SetVisible(false);
    }
}

} // namespace

CustomUI::CustomUI()
    : UI(std::string())
{
}

CustomUI::~CustomUI() = default;

void CustomUI::OnVisibilityChanged(bool visible)
{
    m_subscriptions.SetShown(visible);
}

bool CustomUI::Open(bool activate)
{
    // A failed load closes the screen, yet m_opened is written afterwards, so Close has to leave
    // the object alive until this method has returned.
    if (!LoadProject(GetLayoutFileName())) {
        Close();
        m_opened = false;
        return false;
    }
    // Activation comes before m_opened is set: a SetSize made from within it stores the size
    // without running OnResize.
    if (activate)
        SetActive(true);
    m_opened = true;
    return true;
}

void CustomUI::OnCreate(UICreateContext& context)
{
    m_loadPlacementKept = false;
    m_backgroundPanel = nullptr;
    m_backgroundImage = nullptr;
    if (LayoutObject* base = GetLayout().FindObject("BasePanel")) {
        // The base panel becomes the anchor, whose place and size PlaceAfterRescale and
        // InsertSpace later use as the origin and client size of the screen.
        context.anchor = base;
        if (auto* panel = dynamic_cast<VC_Panel*>(base->GetControl())) {
            m_backgroundPanel = panel;
            auto* bitPanel = dynamic_cast<VC_BitPanel*>(panel);
            // The picture is taken when the layout itself gives a Glyph property; otherwise
            // m_backgroundImage stays null and DrawBackground falls back to the colour.
            if (bitPanel && base->FindProperty("Glyph") >= 0)
                m_backgroundImage = bitPanel->GetGlyph().bitmap;
            // The colour is saved before its alpha is cleared. The panel then has no visible
            // colour of its own, and DrawBackground paints the saved one, over the whole window
            // where needed.
            m_backgroundColor = panel->GetColor();
            ColorF clear = panel->GetColor();
            clear.a = 0.0f;
            panel->SetColor(clear);
            // SetHandlers receives a set in which just userData and OnPaint are filled, so a
            // screen that wants further handlers on its base panel must pass this OnPaint along or
            // lose its background.
            ControlHandlers handlers;
            handlers.userData = this;
            handlers.OnPaint = [this](VC_Control* sender) { DrawBackground(sender->GetCanvas()); };
            panel->SetHandlers(handlers);
        }
    }
    // The controllers are dropped on each load and made again on demand, so references from
    // GetFadeCtrl, GetSlideCtrl or GetScrollCtrl must not be kept across a load.
    m_slideCtrl.reset();
    m_fadeCtrl.reset();
    m_scrollCtrl.reset();
    m_listScroller.reset();
    m_animationState = AnimationNone;
    m_transitionState = TransitionNone;
    if (GetName().empty())
        SetName(GetClassName());
    // This second copy of the layout keeps the unscaled numbers. The controls themselves hold
    // scaled bounds after the first resize, and scaling those again would add up rounding and
    // factors.
    m_layoutTree = TreeNode();
    m_layoutTree.LoadXml(GetLayoutFileName().c_str());
}

namespace {

// A see-through colour over the window: a dialog's backdrop.
bool IsBackdrop(const CustomUI& screen)
{
    const float alpha = screen.GetBackgroundColor().a;
    // Both ends are excluded: an alpha of 0.5 on a modal screen dims the window, while 0 shows
    // nothing and 1 hides the window altogether.
    return screen.IsModal() && screen.GetBackgroundPanel() && alpha > 0.0f && alpha < 1.0f;
}

} // namespace

const VC_Control* CustomUI::BackdropPanel() const
{
    return IsBackdrop(*this) ? m_backgroundPanel : nullptr;
}

bool CustomUI::DimsTheWindow() const
{
    return IsBackdrop(*this);
}

void CustomUI::DrawBackground(Canvas& canvas)
{
    ShapeDisplay* display = CurrentDisplay;
    if (!display || !m_backgroundPanel)
        return;
    // The viewport is widened to the whole screen for this drawing and must be put back at the
    // end, since the controls painted next rely on the panel's own.
    const Rect saved = display->GetViewport();
    int dw = 0, dh = 0;
    display->GetScreenSize(dw, dh);
    const Rect whole { 0, 0, dw, dh };
    display->SetViewport(&whole);
    display->SetClipRect(nullptr);
    // The canvas counts from the panel; the background counts from the window.
    const int originX = -m_backgroundPanel->GetLeft();
    // For a panel at (30, 50) the origin is (-30, -50), so drawing there lands on the window's top
    // left corner.
    const int originY = -m_backgroundPanel->GetTop();
    auto* bitPanel = dynamic_cast<VC_BitPanel*>(m_backgroundPanel);
    if (m_backgroundImage && bitPanel && m_backgroundImage->GetWidth() > 0 && m_backgroundImage->GetHeight() > 0) {
        const int iw = m_backgroundImage->GetWidth();
        const int ih = m_backgroundImage->GetHeight();
        const int dx = (dw - iw) / 2;
        const int dy = (dh - ih) / 2;
        // The start values draw the picture centred at its own size, and they stand when it covers
        // the window both ways. In a window of 800 by 600 a picture of 1000 by 700 gets x -100 and
        // y -50, and its borders are cut.
        int x = dx, y = dy, w = iw, h = ih;
        // Covers the window, never scaled down, aspect kept.
        if (dx < 1 && dy < 1) {
        } else if (dx < 1) {
            // Wide enough but too short: the height is fitted and the width follows. In a window
            // of 800 by 600 a picture of 1000 by 300 becomes 2000 by 600 at x -600.
            h = dh;
            w = dh * iw / ih;
            x = (dw - w) / 2;
            y = 0;
        } else if (dy < 1 || static_cast<float>(iw) / static_cast<float>(dw) <= static_cast<float>(ih) / static_cast<float>(dh)) {
            // Too narrow, or too small both ways with the width needing the larger enlargement. In
            // a window of 800 by 600 a picture of 400 by 400 becomes 800 by 800 at y -100; fitting
            // its height would give a width of 600 and leave gaps at the sides.
            w = dw;
            h = dw * ih / iw;
            x = 0;
            y = (dh - h) / 2;
        } else {
            // Too small both ways with the height needing the larger enlargement: 400 by 200 in
            // 800 by 600 becomes 1200 by 600 at x -200.
            h = dh;
            w = dh * iw / ih;
            x = (dw - w) / 2;
            y = 0;
        }
        // Stretching is switched on in a local copy, so the panel's own glyph property keeps its
        // setting.
        ImageProperty image = bitPanel->GetGlyph();
        image.stretch = true;
        canvas.MoveTo(originX + x, originY + y);
        canvas.StretchDraw(w, h, &image, false);
    } else if (m_backgroundColor.a > 0.0f && !BackdropCoveredByAnother()) {
        canvas.penColor = m_backgroundColor;
        if (!IsModal() && IsEmbedded() && VisibleMainFrame(*this)) {
            // A page under the main frame grounds its own panel only: over the whole window its
            // ground would cover the bars drawn before it (the index bar under the top bar).
            canvas.MoveTo(0, 0);
            canvas.FillRect(m_backgroundPanel->GetWidth(), m_backgroundPanel->GetHeight());
        } else {
            canvas.MoveTo(originX, originY);
            canvas.FillRect(dw, dh);
        }
    }
    display->SetViewport(&saved);
}

UI_FadeCtrl& CustomUI::GetFadeCtrl()
{
    // Made on first use, because Update steps the controllers that exist and a screen that never
    // fades has none to step. The speed of 2 is a starting value that FinishTransition may
    // replace.
    if (!m_fadeCtrl) {
        m_fadeCtrl = std::make_unique<UI_FadeCtrl>(this);
        m_fadeCtrl->SetSpeed(2.0f);
    }
    return *m_fadeCtrl;
}

UI_SlideCtrl& CustomUI::GetSlideCtrl()
{
    if (!m_slideCtrl) {
        m_slideCtrl = std::make_unique<UI_SlideCtrl>(this);
        int width = 0, height = 0;
        GetWindowSize(width, height);
        // The window size is read once, when the controller is made; Slide sets the speed anew on
        // each call.
        m_slideCtrl->SetSpeed(4.0f * static_cast<float>(width), static_cast<float>(height));
    }
    return *m_slideCtrl;
}

UI_ScrollCtrl& CustomUI::GetScrollCtrl()
{
    if (!m_scrollCtrl)
        m_scrollCtrl = NewScrollCtrl();
    return *m_scrollCtrl;
}

std::unique_ptr<UI_ScrollCtrl> CustomUI::NewScrollCtrl()
{
    auto scroll = std::make_unique<UI_ScrollCtrl>(this);
    int width = 0, height = 0;
    GetWindowSize(width, height);
    scroll->SetFriction(2.0f);
    // The overscroll is a fifth of the window's height: 200 for a window 1000 high.
    scroll->SetOverscroll(static_cast<int>(0.2f * static_cast<float>(height)));
    return scroll;
}

void CustomUI::Update(float seconds)
{
    if (IsVisible() && m_looks.Turned())
        OnStreamLookTurned();
    if (m_slideCtrl)
        m_slideCtrl->Update(seconds);
    // The fade is stepped before the transition test below, because it is the fade that hides the
    // screen and so lets the transition finish.
    if (m_fadeCtrl) {
        m_fadeCtrl->Update(seconds);
        if (!m_fadeCtrl->IsRunning())
            m_animationState = AnimationNone;
    }
    // A transition ends when the screen is no longer visible, which FadeOut(true) brings about
    // when its fade is done. Until then the method returns early and no scroller moves the fading
    // screen.
    if (m_transitionState != TransitionNone) {
        if (!IsVisible())
            FinishTransition();
        return;
    }
    if (m_scrollCtrl)
        m_scrollCtrl->Update(seconds);
    if (m_listDrag)
        m_listDrag->Update(seconds);
    // The bar's position is the negated place of the screen: position 120 puts its top at -120.
    // UI::MoveTo is called directly so that scrolling does not overwrite the home place recorded
    // by CustomUI::MoveTo. This runs last, so along the bar's direction it overrides what a slide
    // set in the same update.
    if (m_listScroller && m_listScroller->GetBar()) {
        m_listScroller->Update(seconds);
        const VC_Scrollbar* bar = m_listScroller->GetBar();
        int x = 0, y = 0;
        GetPosition(x, y);
        if (bar->GetOrientation() == VC_Scrollbar::Vertical)
            UI::MoveTo(x, -bar->GetPosition());
        else
            UI::MoveTo(-bar->GetPosition(), y);
    }
}

void CustomUI::FinishTransition()
{
    // State and target are copied and cleared before anything is activated, so a transition begun
    // from within the activation is kept and this one is not finished twice.
    const int state = m_transitionState;
    m_transitionState = TransitionNone;
    // The screen is moved while it is hidden, so it stands in place when it is next shown.
    MoveHome();
    UI* target = m_transitionTarget;
    m_transitionTarget = nullptr;
    if (target) {
        target->SetActive(true);
        if (auto* screen = dynamic_cast<CustomUI*>(target)) {
            // Going back to the owner fades in faster than opening a new target. The speed stays
            // on the target's controller for its later fades until it is set again.
            screen->GetFadeCtrl().SetSpeed(state == TransitionToParent ? 5.0f : 2.0f);
            // Without a target, as when a screen has no owner to return to, an embedded screen
            // falls back to the main page and others just stay hidden.
            screen->FadeIn(false);
        }
    } else if (IsEmbedded()) {
        if (MainFrameAccess* frame = GetMainFrame())
            frame->OpenMainPage(false);
    }
}

void CustomUI::MoveHome()
{
    // A screen outside the main frame, or one whose frame is hidden, goes to the window's corner
    // instead.
    MainFrameAccess* frame = IsEmbedded() ? VisibleMainFrame(*this) : nullptr;
    if (!frame) {
        UI::MoveTo(0, 0);
        return;
    }
    Rect content;
    frame->GetContentRect(content, 1);
    int width = 0, height = 0;
    GetClientSize(width, height);
    // Centred across the content area and flush with its top: content from 100 to 900 and a width
    // of 600 give x 200. The place recorded in m_homeX and m_homeY is not consulted.
    UI::MoveTo((content.left + content.right - width) / 2, content.top);
}

void CustomUI::OnActivate(bool activated)
{
    MainFrameAccess* frame = VisibleMainFrame(*this);
    // The frame's own screen is left out, since it must not be placed inside its own content area.
    if (activated && IsEmbedded() && frame && frame->GetFrameScreen() != this) {
        int horizontal = 0, vertical = 0;
        GetAlignment(horizontal, vertical);
        // A screen with a vertical alignment keeps the place it has; the move is for unaligned
        // ones.
        if (vertical == AlignNone) {
            Rect content;
            frame->GetContentRect(content, 1);
            int width = 0, height = 0;
            GetClientSize(width, height);
            UI::MoveTo((content.left + content.right - width) / 2, content.top);
        }
    }
    // Cleared on activation and deactivation alike, so GetKeyboardMargin returns 0 until a field
    // of this screen gains the focus again.
    m_focusedInput = nullptr;
}

void CustomUI::Slide(int horizontalMode, int verticalMode, float speedFactor, bool hideWhenDone)
{
    int windowWidth = 0, windowHeight = 0;
    GetWindowSize(windowWidth, windowHeight);
    const Rect r = GetLetterboxRect(windowWidth, windowHeight, m_fullWidthLayout);
    int sw = 0, sh = 0;
    if (CurrentDisplay)
        CurrentDisplay->GetScreenSize(sw, sh);
    int fromX = 0, fromY = 0;
    GetPosition(fromX, fromY);
    int toX = fromX, toY = fromY;
    // Modes 1 and 2 enter from and leave to the left or top, modes 3 and 4 the right or bottom;
    // other values leave the axis still. With near 0 and a screen size of 800, mode 1 runs from
    // -800 to 0 and mode 4 from the current place to 800.
    const auto axis = [](int mode, int near, int screen, int& from, int& to) {
        switch (mode) {
        case 1:
            from = near - screen;
            to = near;
            break;
        case 2:
            to = near - screen;
            break;
        case 3:
            from = near + screen;
            to = near;
            break;
        case 4:
            to = near + screen;
            break;
        default:
            break;
        }
    };
    axis(horizontalMode, r.left, sw, fromX, toX);
    axis(verticalMode, r.top, sh, fromY, toY);
    // When both axes move, the height decides the distance and with it both speeds, so a taller
    // layout slides proportionally faster.
    const float distance = static_cast<float>(verticalMode != 0 ? r.Height() : r.Width());
    UI_SlideCtrl& slide = GetSlideCtrl();
    slide.SetSpeed(4.0f * distance * speedFactor, distance * speedFactor);
    slide.Start(fromX, fromY, toX, toY);
    slide.SetHideWhenDone(hideWhenDone);
    slide.Update(0.0f);
}

void CustomUI::FadeIn(bool hideWhenDone)
{
    UI_FadeCtrl& fade = GetFadeCtrl();
    fade.SetHideWhenDone(hideWhenDone);
    fade.FadeIn();
    fade.Update(0.0f);
    // Set after the controller has been started; Update puts the state back to AnimationNone once
    // the fade no longer runs.
    m_animationState = AnimationFadingIn;
}

void CustomUI::FadeOut(bool hideWhenDone)
{
    UI_FadeCtrl& fade = GetFadeCtrl();
    fade.SetHideWhenDone(hideWhenDone);
    fade.FadeOut();
    fade.Update(0.0f);
    m_animationState = AnimationFadingOut;
}

bool CustomUI::IsSliding() const
{
    return m_slideCtrl && m_slideCtrl->IsMoving();
}

void CustomUI::HideChildren()
{
    // This screen itself stays as it is; the hiding covers its descendants.
    HideChildrenOf(*this);
}

Rect CustomUI::VisibleRect() const
{
    if (IsEmbedded()) {
        // Unlike MoveHome, this takes the frame even when the frame is hidden, so the pointer test
        // in HandlePointer still gets the content area.
        if (MainFrameAccess* frame = MainFrameOf(*this)) {
            Rect content;
            frame->GetContentRect(content, 1);
            return content;
        }
    }
    int x = 0, y = 0, width = 0, height = 0;
    GetPosition(x, y);
    GetClientSize(width, height);
    return { x, y, x + width, y + height };
}

void CustomUI::AttachListScroller(VC_Scrollbar* panel)
{
    if (!panel) {
        m_listScroller.reset();
        return;
    }
    int windowWidth = 0, windowHeight = 0;
    GetWindowSize(windowWidth, windowHeight);
    Rect visible { 0, 0, windowWidth, windowHeight };
    // A modal screen scrolls against the whole window even when it is embedded, since it is not
    // confined to the frame's content area.
    if (IsEmbedded() && !IsModal()) {
        if (MainFrameAccess* frame = MainFrameOf(*this))
            frame->GetContentRect(visible, 1);
    }
    const bool first = !m_listScroller;
    if (first) {
        m_listScroller = std::make_unique<UI_ScrollCtrl>(this);
        m_listScroller->SetFriction(2.0f);
        m_listScroller->SetOverscroll(static_cast<int>(0.2f * static_cast<float>(windowHeight)));
    }
    int width = 0, height = 0;
    GetClientSize(width, height);
    int minimum = 0, maximum = 0;
    if (panel->GetOrientation() == VC_Scrollbar::Vertical) {
        // The range is that of the negated place. For a screen 1500 high in content from 100 to
        // 900 it runs from -100 to 600: at -100 the screen's top stands at 100, at 600 its bottom
        // stands at 900. A screen 700 high would get -200, which is raised to -100, so it cannot
        // scroll.
        minimum = -visible.top;
        maximum = std::max(height - visible.bottom, minimum);
    } else {
        minimum = -visible.left;
        maximum = std::max(width - visible.right, minimum);
    }
    panel->SetMin(minimum);
    panel->SetMax(maximum);
    // Later calls, such as the one from InsertSpace, renew the range but do not send the user back
    // to the start.
    if (first)
        panel->SetPosition(minimum);
    m_listScroller->Attach(panel, false);
}

void CustomUI::SetListScrollLocked(bool locked)
{
    if (m_listScroller)
        m_listScroller->SetDisabled(locked);
}

void CustomUI::SetSize(int width, int height)
{
    // The size is remembered even before the screen is opened, and RelayoutFromLayout uses it as
    // the client size.
    m_requestedWidth = width;
    m_requestedHeight = height;
    if (m_opened)
        OnResize(width, height);
}

void CustomUI::MoveTo(int x, int y)
{
    m_homeX = x;
    m_homeY = y;
    UI::MoveTo(x, y);
}

int CustomUI::GetKeyboardMargin() const
{
    // Twice the height of the focused field: a field 40 high asks for 80, and no focus asks for 0.
    return m_focusedInput ? 2 * m_focusedInput->GetHeight() : 0;
}

void CustomUI::InsertSpace(VC_Control* control, int amount, int minimumHeight)
{
    if (!control)
        return;
    const int height = control->GetHeight();
    // A negative amount shrinks the control, but not below the minimum: height 100, amount -80 and
    // minimum 50 turn the amount into -50, and that amount is then used for everything below.
    if (height + amount < minimumHeight)
        amount = minimumHeight - height;
    // The height counts as at least 1, so the limit lies under the control's own top and an empty
    // control does not shift itself.
    ShiftControlsBelow(control->GetTop() + std::max(height, 1), amount);
    control->SetHeight(height + amount);
    int width = 0, clientHeight = 0;
    GetClientSize(width, clientHeight);
    if (GetCreateContext().anchor && GetCreateContext().anchor->GetControl()) {
        VC_Control* anchor = GetCreateContext().anchor->GetControl();
        // When the control is the anchor it has already grown above; adding the amount again would
        // count it twice.
        if (anchor != control)
            anchor->SetHeight(anchor->GetHeight() + amount);
        SetClientSize(anchor->GetWidth(), anchor->GetHeight());
    } else {
        SetClientSize(width, clientHeight + amount);
    }
    // The scroll range depends on the client height, which has just changed, so the bar is
    // attached again to compute it anew.
    if (m_listScroller && m_listScroller->GetBar())
        AttachListScroller(m_listScroller->GetBar());
}

void CustomUI::AddWheelScroll(VC_Control* region, VC_Control* list)
{
    // Pairs with a null are dropped here, which lets the event handlers use region and target
    // without testing them. Bindings are tried in the order they were added.
    if (region && list)
        m_wheelScrolls.push_back({ region, list });
}

void CustomUI::AddWheelHandler(VC_Control* region, VC_Control* second)
{
    if (region && second)
        m_wheelHandlers.push_back({ region, second });
}

void CustomUI::ShowGroup(int groupKey, bool show)
{
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        // The whole id is compared, and OnResize reads the low four bits of the same id as window
        // anchors, so giving a control another group also changes where it is placed.
        if (!control || control->GetGroupId() != groupKey)
            continue;
        if (show)
            control->Show();
        else
            control->Hide();
    }
}

void CustomUI::MoveGroup(int groupKey, int dx, int dy)
{
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        if (!control || control->GetGroupId() != groupKey)
            continue;
        // The move is relative and lasts until OnResize or RelayoutFromLayout sets the bounds from
        // the design again; it has to be repeated after them.
        control->SetLeft(control->GetLeft() + dx);
        control->SetTop(control->GetTop() + dy);
        control->OffsetChildren(dx, dy);
    }
}

void CustomUI::ShiftControlsBelow(int y, int dy)
{
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        // The control's top decides: for y 200 a control starting at 200 moves, while one starting
        // at 199 stays even if it reaches far below.
        if (!control || control->GetTop() < y)
            continue;
        control->SetTop(control->GetTop() + dy);
        control->OffsetChildren(0, dy);
    }
}

void CustomUI::SetControlsAlpha(float alpha)
{
    GetLayout().SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void CustomUI::FadeOutAndOpen(UI* target)
{
    // The fade does the waiting: Update calls FinishTransition once the screen is hidden. The
    // target is held as a plain pointer meanwhile and must outlive the fade.
    m_transitionState = TransitionToTarget;
    m_transitionTarget = target;
    FadeOut(true);
}

void CustomUI::FadeOutToParent()
{
    m_transitionState = TransitionToParent;
    m_transitionTarget = GetOwner();
    FadeOut(true);
}

void CustomUI::ShowErrorCode(int code)
{
    // 401 makes the screen authenticate again; 912 and 943 come with the kick-out notice.
    if (code <= 0 || code == 401 || code == 912 || code == 943)
        return;
    const std::string text = GetString(code) + "(" + GetString(16, code) + ")";
    ShowMessageBox(text, "error", MessageBoxRequest::ButtonsOk, 0, true);
}

void CustomUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventPointerDown:
    case EventPointerMove:
    case EventPointerUp:
        // Pointer and wheel messages go on even when already handled, so a drag in progress still
        // gets its release; keys are dropped in that case.
        HandlePointer(message, handled);
        break;
    case EventWheel:
        HandleWheel(message, handled);
        break;
    case EventKeyDown:
        if (!handled)
            HandleListKey(message, handled);
        break;
    case EventTextFocus:
        HandleFocus(message, handled);
        break;
    default:
        break;
    }
}

bool CustomUI::HandlePointer(const UiMessage& message, bool& handled)
{
    // A bound list under the pointer comes first. When it takes the message the screen's own
    // scroller does not see it, so one drag cannot move both.
    if (HandleListDrag(message, handled))
        return handled;
    if (!m_listScroller || m_listScroller->IsDisabled() || message.param1 != 0 || !IsEnabled())
        return false;
    if (m_scrollCtrl && m_scrollCtrl->IsDragging()) {
        const VC_Scrollbar* own = m_scrollCtrl->GetBar();
        const VC_Scrollbar* list = m_listScroller->GetBar();
        // An inner scroller along the same direction keeps the drag to itself. With crossed
        // directions both may follow until the inner one has moved more than the click limit;
        // after that the screen stays out.
        const bool sameOrientation = own && list && own->GetOrientation() == list->GetOrientation();
        if (sameOrientation || m_scrollCtrl->GetMoved() > kDragClickLimit)
            return false;
    }
    const int* position = reinterpret_cast<const int*>(message.param2);
    if (!position)
        return false;
    const int x = position[0];
    const int y = position[1];
    switch (message.id) {
    case EventPointerDown:
        // The press must start in the visible part of the screen, while later moves and the
        // release are followed wherever the pointer goes.
        if (StrictlyInside(VisibleRect(), x, y))
            m_listScroller->OnPointerDown(x, y);
        break;
    case EventPointerMove:
        if (m_listScroller->IsDragging())
            m_listScroller->OnPointerMove(x, y);
        break;
    default:
        if (m_listScroller->IsDragging())
            m_listScroller->OnPointerUp(x, y);
        // The inner scroller is released here as well, so it is not left dragging when the release
        // is marked handled and goes no further.
        if (m_scrollCtrl && m_scrollCtrl->IsDragging())
            m_scrollCtrl->OnPointerUp(x, y);
        break;
    }
    // A drag that scrolled the screen must not click the control under the pointer.
    handled = m_listScroller->GetMoved() > kDragClickLimit;
    if (handled)
        OnDragScrolled();
    return handled;
}

bool CustomUI::HandleListDrag(const UiMessage& message, bool& handled)
{
    // The result tells whether the message belongs to a list drag, and handled tells whether to
    // keep it from the controls; a press returns true and leaves handled alone.
    const int* position = reinterpret_cast<const int*>(message.param2);
    if (!position || message.param1 != 0)
        return false;
    const int x = position[0];
    const int y = position[1];
    if (message.id == EventPointerDown) {
        // A press during a drag means its release never arrived, so the old drag is ended before a
        // new one may begin.
        if (m_listDrag && m_listDrag->IsDragging())
            m_listDrag->OnPointerUp(x, y);
        if (!IsEnabled())
            return false;
        for (const WheelBinding& binding : m_wheelScrolls) {
            VC_Listbox* list = BoundList(binding.target);
            if (!list || !list->IsVisible() || !binding.region->IsVisible() ||
                !StrictlyInside(ControlRect(*binding.region), x, y))
                continue;
            VC_Scrollbar& bar = list->GetVScrollBar();
            // A list that fits its box has nothing to scroll; it is passed over so that the press
            // can drag the whole screen instead.
            if (bar.GetMax() <= bar.GetMin())
                continue;
            if (!m_listDrag) {
                m_listDrag = std::make_unique<UI_ScrollCtrl>(this);
                m_listDrag->SetFriction(2.0f);
            }
            // One controller serves all the bound lists, attached at each press to the bar of the
            // list under the pointer.
            m_listDrag->Attach(&bar, false);
            m_listDrag->OnPointerDown(x, y);
            // The press itself still reaches the list (its row, its handlers).
            return true;
        }
        return false;
    }
    if (!m_listDrag || !m_listDrag->IsDragging())
        return false;
    if (message.id == EventPointerMove)
        m_listDrag->OnPointerMove(x, y);
    else
        m_listDrag->OnPointerUp(x, y);
    // A drag that scrolled the list must not click the row under the pointer.
    handled = m_listDrag->GetMoved() > kDragClickLimit;
    if (handled)
        OnDragScrolled();
    return true;
}

CustomUI::PagedList CustomUI::PagedListOf(const WheelBinding& binding) const
{
    // An empty result, with a null bar, means that the binding cannot be paged now: hidden, or
    // with nothing to scroll.
    if (!binding.region->IsVisible())
        return {};
    if (VC_Listbox* list = BoundList(binding.target)) {
        VC_Scrollbar& bar = list->GetVScrollBar();
        if (!list->IsVisible() || bar.GetMax() <= bar.GetMin())
            return {};
        // A page is the rows that fit below the header, at least one.
        const int row = std::max(1, list->GetItemHeight());
        // Integer division cuts the page to whole rows: height 205, header 30 and rows of 20 give
        // 175 / 20 * 20 = 160. The outer max keeps one row when the box is lower than that.
        return { &bar, std::max(row, (list->GetHeight() - list->GetHeaderBand()) / row * row) };
    }
    // A painted list: its bar steps a row (its page size), and a page is the rows its box holds.
    VC_Scrollbar* bar = BoundBar(binding.target);
    if (!bar || !bar->IsVertical() || !BoundTargetShown(*binding.target) || bar->GetMax() <= bar->GetMin())
        return {};
    const int row = std::max(1, bar->GetPageSize());
    // The same rounding with the bar's page size as the row: a region 100 high with steps of 24
    // gives 96.
    return { bar, std::max(row, binding.region->GetHeight() / row * row) };
}

CustomUI::PagedList CustomUI::PagedListAt(int x, int y) const
{
    // HandleListKey also asks this of other screens, so visibility and enabling are tested here
    // and not left to the caller.
    if (!IsVisible() || !IsEnabled())
        return {};
    for (const WheelBinding& binding : m_wheelScrolls) {
        const PagedList list = PagedListOf(binding);
        if (list.bar && StrictlyInside(ControlRect(*binding.region), x, y))
            return list;
    }
    return {};
}

void CustomUI::HandleListKey(const UiMessage& message, bool& handled)
{
    constexpr int kPageUp = 33;
    constexpr int kPageDown = 34;
    constexpr int kEnd = 35;
    constexpr int kHome = 36;
    const int key = static_cast<int>(message.param1);
    if ((key != kPageUp && key != kPageDown && key != kEnd && key != kHome) || !IsEnabled())
        return;
    UIManager* manager = GetManager();
    Desktop* desktop = manager ? manager->GetDesktop() : nullptr;
    // A field being typed in keeps its keys.
    if (!desktop || desktop->GetFocusedControl())
        return;
    int x = 0, y = 0;
    desktop->GetPointerPosition(x, y);
    PagedList chosen = PagedListAt(x, y);
    if (!chosen.bar) {
        // The list under the pointer is another screen's: the keys are that screen's, whichever
        // screen hears them first.
        for (UI* screen : manager->Copy()) {
            const auto* other = dynamic_cast<const CustomUI*>(screen);
            if (other && other != this && other->PagedListAt(x, y).bar)
                return;
        }
        // With the pointer over no list at all, the first binding that can scroll takes the keys.
        for (const WheelBinding& binding : m_wheelScrolls) {
            chosen = PagedListOf(binding);
            if (chosen.bar)
                break;
        }
    }
    if (!chosen.bar)
        return;
    VC_Scrollbar& bar = *chosen.bar;
    int target = bar.GetPosition();
    switch (key) {
    case kPageUp:
        // The target may run past either end here; MoveBar brings it back into the range.
        target -= chosen.page;
        break;
    case kPageDown:
        target += chosen.page;
        break;
    case kHome:
        target = bar.GetMin();
        break;
    default:
        target = bar.GetMax();
        break;
    }
    // A key that moved nothing, such as Page Down at the end, stays unhandled.
    handled = MoveBar(bar, target);
}

bool CustomUI::HandleWheel(const UiMessage& message, bool& handled)
{
    const int* position = reinterpret_cast<const int*>(message.param1);
    if (!position)
        return false;
    const int x = position[0];
    const int y = position[1];
    // A parameter of 200 makes 2 steps, and with a page size of 20 the bar goes back by 40;
    // negative values move it forward.
    const float steps = static_cast<float>(message.param2) / 100.0f;
    for (const WheelBinding& binding : m_wheelScrolls) {
        if (!BoundTargetShown(*binding.target) || !binding.region->IsVisible() ||
            !StrictlyInside(ControlRect(*binding.region), x, y))
            continue;
        VC_Scrollbar* bar = BoundBar(binding.target);
        // The product is cut to a whole number, so a small turn can come to 0: page size 20 and
        // 0.04 steps give 0.8, hence no move.
        const int moved = bar ? static_cast<int>(static_cast<float>(bar->GetPageSize()) * steps) : 0;
        // A wheel that moved nothing (a list at its end, or one that fits its box) is left to others.
        if (!bar || !MoveBar(*bar, bar->GetPosition() - moved))
            continue;
        handled = true;
        return true;
    }
    // The bars above are tried even for a wheel someone has handled; the custom handlers below get
    // just the unhandled ones.
    if (handled)
        return false;
    for (const WheelBinding& binding : m_wheelHandlers) {
        const Rect region = ControlRect(*binding.region);
        // Here the left and top edges count as inside and the right and bottom ones do not, unlike
        // the strict test for bars, so the local coordinates passed on run from 0 to the size less
        // 1.
        if (!binding.target->IsVisible() || !binding.region->IsVisible() || x < region.left || x >= region.right ||
            y < region.top || y >= region.bottom)
            continue;
        OnWheel(binding.region, x - region.left, y - region.top, steps);
        handled = true;
        return true;
    }
    return false;
}

void CustomUI::HandleFocus(const UiMessage& message, bool& handled)
{
    auto* gained = reinterpret_cast<VC_Control*>(message.param1);
    auto* lost = reinterpret_cast<VC_Control*>(message.param2);
    if (gained) {
        // The gaining control is looked at first, so a change between two fields of this screen
        // sets the new one and does not pass through the clearing branch.
        if (ContainsControl(gained)) {
            m_focusedInput = gained;
            handled = true;
        }
    } else if (lost && ContainsControl(lost)) {
        m_focusedInput = nullptr;
        handled = true;
    }
}

const TreeNode* CustomUI::FindDesignElement(const std::string& name) const
{
    if (m_layoutTree.children.empty())
        return nullptr;
    // The objects are the children of the root's first child. The first with the name wins, and
    // names are compared exactly.
    for (const TreeNode& object : m_layoutTree.children.front().children) {
        const TreeNode* objectName = ChildNamed(object, "Name");
        if (objectName && objectName->value == name)
            return &object;
    }
    return nullptr;
}

void CustomUI::OnResize(int width, int height)
{
    // Every layout starts from the screen's origin and client size as loaded, in design pixels, as
    // the first one did: the controls are placed again from the design, and a screen laid out before
    // would otherwise be shifted by its last origin and scale its size twice.
    if (!m_loadPlacementKept) {
        GetAnchorPoint(m_loadAnchorX, m_loadAnchorY);
        GetClientSize(m_loadClientWidth, m_loadClientHeight);
        m_loadPlacementKept = true;
    } else {
        SetClientSize(m_loadClientWidth, m_loadClientHeight);
        SetAnchorPoint(m_loadAnchorX, m_loadAnchorY);
    }
    int w = width;
    int h = height;
    if (MainFrameAccess* frame = IsEmbedded() && !m_fullWidthLayout ? VisibleMainFrame(*this) : nullptr) {
        Rect content;
        frame->GetContentRect(content, 1);
        int clientWidth = 0, clientHeight = 0;
        GetClientSize(clientWidth, clientHeight);
        w = content.Width();
        // The window height is corrected by the difference between the content area and the
        // screen's scaled height. With client height 800 and height 1024 the scaled height is 800:
        // content 800 high gives 1024, and content 700 high gives 924. The loaded client size
        // restored above is needed for this.
        h = content.Height() + height - static_cast<int>(static_cast<float>(clientHeight) * static_cast<float>(height) / 1024.0f + 0.5f);
    }
    const Rect r = GetLetterboxRect(w, h, m_fullWidthLayout);
    const DesignScale scale = DesignScale::Letterbox(r.Width(), r.Height());
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        LayoutObject* object = layout.GetObject(i);
        VC_Control* control = object->GetControl();
        // Controls without an entry in the design, such as those made in code, keep their bounds.
        const TreeNode* element = control ? FindDesignElement(object->GetName()) : nullptr;
        if (!element)
            continue;
        const TreeNode* properties = ChildNamed(*element, "Property");
        int left = scale.Position(ReadDesignInt(properties, "Left"), true);
        int top = scale.Position(ReadDesignInt(properties, "Top"), false);
        int controlWidth = scale.Size(ReadDesignInt(properties, "Width"), true);
        int controlHeight = scale.Size(ReadDesignInt(properties, "Height"), false);
        // Group bits 0-1 anchor vertically, bits 2-3 horizontally.
        const int group = control->GetGroupId();
        // Group 9 is binary 1001: the vertical anchor is 1 (top edge) and the horizontal one is 2
        // (right edge). The origin of the letterbox rectangle serves as the bar size.
        AnchorToWindow(group & 3, r.top, top, controlHeight);
        AnchorToWindow((group >> 2) & 3, r.left, left, controlWidth);
        control->SetBounds(left, top, controlWidth, controlHeight);
        RescaleControlMetrics(*control, object->GetType(), properties, scale);
    }
    // Called after the loop, because it reads the anchor control's new bounds.
    PlaceAfterRescale(scale, r.left, r.top);
    m_layoutWidth = r.Width();
    m_layoutHeight = r.Height();
}

void CustomUI::PlaceAfterRescale(const DesignScale& scale, int x, int y)
{
    int oldX = 0, oldY = 0;
    GetAnchorPoint(oldX, oldY);
    int newX = 0, newY = 0, width = 0, height = 0;
    LayoutObject* anchorObject = GetCreateContext().anchor;
    // The anchor control was already scaled by the caller, so its bounds are taken as they are;
    // without one the old origin and client size are scaled here.
    if (VC_Control* anchor = anchorObject ? anchorObject->GetControl() : nullptr) {
        newX = anchor->GetLeft();
        newY = anchor->GetTop();
        width = anchor->GetWidth();
        height = anchor->GetHeight();
    } else {
        int clientWidth = 0, clientHeight = 0;
        GetClientSize(clientWidth, clientHeight);
        newX = scale.Position(oldX, true);
        newY = scale.Position(oldY, false);
        width = scale.Size(clientWidth, true);
        height = scale.Size(clientHeight, false);
    }
    // The rescaled controls stand at their design places: the anchor becomes the origin without
    // moving them, then the whole screen goes to the layout rectangle.
    LayoutProject& layout = GetLayout();
    layout.SetPosition(oldX - newX, oldY - newY);
    layout.ClearOrigin();
    layout.SetPosition(newX, newY);
    SetAnchorPoint(newX, newY);
    SetClientSize(width, height);
    // The base MoveTo is used, so a resize leaves the recorded home place alone.
    UI::MoveTo(x, y);
}

int CustomUI::RelayoutFromLayout(int width, int height, int referenceWidth, int referenceHeight)
{
    (void)height;
    // With neither reference given the design width is used. With a reference height alone nothing
    // is laid out and the result is 0.
    if (referenceWidth <= 0 && referenceHeight <= 0)
        referenceWidth = kDesignWidth;
    if (referenceWidth <= 0)
        return 0;
    const float factor = static_cast<float>(width) / static_cast<float>(referenceWidth);
    // One factor serves both directions, which keeps the proportions: width 1500 against a
    // reference of 1000 scales everything by 1.5.
    return RelayoutFromLayout(factor, factor);
}

int CustomUI::DesignInt(const std::string& objectName, std::string_view key) const
{
    const TreeNode* element = FindDesignElement(objectName);
    // The value is in unscaled design pixels, and an unknown object or key reads as 0.
    return element ? ReadDesignInt(ChildNamed(*element, "Property"), key) : 0;
}

int CustomUI::RelayoutFromLayout(float horizontalFactor, float verticalFactor)
{
    // Unlike OnResize, this applies no window anchors and leaves the screen's origin and place
    // alone; the bounds are the design values times the factors.
    const DesignScale scale = DesignScale::Uniform(horizontalFactor, verticalFactor);
    LayoutProject& layout = GetLayout();
    int count = 0;
    for (int i = 0; i < layout.GetCount(); ++i) {
        LayoutObject* object = layout.GetObject(i);
        VC_Control* control = object->GetControl();
        const TreeNode* element = control ? FindDesignElement(object->GetName()) : nullptr;
        if (!element)
            continue;
        const TreeNode* properties = ChildNamed(*element, "Property");
        control->SetBounds(scale.Position(ReadDesignInt(properties, "Left"), true),
            scale.Position(ReadDesignInt(properties, "Top"), false), scale.Size(ReadDesignInt(properties, "Width"), true),
            scale.Size(ReadDesignInt(properties, "Height"), false));
        RescaleControlMetrics(*control, object->GetType(), properties, scale);
        ++count;
    }
    // The client size only: a resize that calls this would otherwise come back here.
    SetClientSize(m_requestedWidth, m_requestedHeight);
    // The count covers the controls found in the design, so 0 means that nothing was placed.
    return count;
}
