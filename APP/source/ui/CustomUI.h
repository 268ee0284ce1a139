#pragma once
// The base of every screen, page, tab and dialog of the application: a layout file (the class name
// in lower case with ".xml") plus the overrides of its class. On top of the engine's screen it
// draws the layout's "BasePanel" as a background covering the whole window, moves and resizes
// every control from the 1920 by 1024 design to the window size by re-reading the layout file
// (letter-boxed, with controls anchored to the window's edges by their group id), slides and fades
// the whole screen, scrolls it by dragging and by the wheel, runs group operations on controls and
// shows the error box.
//
// Screens that override OnCreate, Update, OnEvent, OnResize or OnChildClosed call the base from
// their override (OnCreate first; OnEvent for the messages they do not consume). Main thread only.
#include "Plinth/base/Rect.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/ColorF.h"
#include "Plinth/ui/UI.h"
#include "ui/LayoutRescale.h"
#include "ui/ScreenSubscriptions.h"
#include "ui/StreamLook.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

class Bitmap;
class Canvas;
class UI_FadeCtrl;
class UI_ScrollCtrl;
class UI_SlideCtrl;
class VC_Panel;
class VC_Control;
class VC_Scrollbar;

// A control whose area reacts to the wheel, and the list it scrolls (or a second control that
// must be visible for the wheel handler to be called).
struct WheelBinding {
    VC_Control* region { nullptr };
    VC_Control* target { nullptr };
};

class CustomUI : public UI {
public:
    // Animation states.
    enum : int { AnimationNone = 0, AnimationFadingIn = 1, AnimationFadingOut = 2 };
    // Transition states: a fade-out that then activates its target or returns to the owner.
    enum : int { TransitionNone = 0, TransitionToTarget = 1, TransitionToParent = 2 };

    CustomUI();
    ~CustomUI() override;

    // Loads the layout and activates it (or only loads it, hidden); false, with the screen
    // closed, when the layout cannot be loaded.
    virtual bool Open(bool activate);
    virtual bool IsOpened() const { return m_opened; }
    virtual std::string GetLayoutFileName() const = 0;
    virtual void OnHiddenByParent() { }
    // Modes per axis: 0 none, 1 in from the near side, 2 out to the near side, 3 in from the far
    // side, 4 out to the far side.
    virtual void Slide(int horizontalMode, int verticalMode, float speedFactor, bool hideWhenDone);
    virtual void FadeIn(bool hideWhenDone);
    virtual void FadeOut(bool hideWhenDone);
    virtual bool IsSliding() const;
    virtual void HideChildren();
    // A drag scrolled the screen (and so clicked nothing).
    virtual void OnDragScrolled() { }
    virtual void OnPageSelected() { }
    virtual void RefreshTitle() { }
    virtual void FitToMainFrame() { }
    // Binds the whole-screen scroller to the bar that holds the screen's scroll range; null
    // unbinds it.
    virtual void AttachListScroller(VC_Scrollbar* panel);
    virtual bool IsEmbedded() const { return true; }
    virtual void SetSize(int width, int height);
    // The size last given through SetSize (0 by 0 before).
    void GetRequestedSize(int& width, int& height) const
    {
        width = m_requestedWidth;
        height = m_requestedHeight;
    }
    // The home position: where transitions bring the screen back to.
    virtual void MoveTo(int x, int y);
    virtual int GetKeyboardMargin() const;
    virtual void BuildTabs(int) { }
    // The wheel over a bound region: x and y relative to the region, steps of 100 delta units.
    virtual void OnWheel(VC_Control* region, int x, int y, float steps) { (void)region, (void)x, (void)y, (void)steps; }
    // Grows the control by amount (at least to the minimum height) and moves everything below it.
    virtual void InsertSpace(VC_Control* control, int amount, int minimumHeight);

    // The screen's stream subscriptions: held while the screen is shown, released when it hides,
    // released and forgotten when it is deleted (see ScreenSubscriptions.h).
    ScreenSubscriptions& Subscriptions() { return m_subscriptions; }
    // The looks the screen drew its stream figures with (see StreamLook.h): once one turns, the
    // frame calls OnStreamLookTurned, which builds again what the screen built with them.
    StreamLooks& Looks() { return m_looks; }
    virtual void OnStreamLookTurned() { }

    UI_FadeCtrl& GetFadeCtrl();
    UI_SlideCtrl& GetSlideCtrl();
    UI_ScrollCtrl& GetScrollCtrl();
    // A further scroll controller set up as the screen's own (a second list of a dialog).
    std::unique_ptr<UI_ScrollCtrl> NewScrollCtrl();
    UI_ScrollCtrl* GetListScroller() const { return m_listScroller.get(); }

    // The wheel over the region scrolls the list: a scroll bar, or the vertical bar of a list box,
    // memo or viewer given itself. A bound list box also follows a drag that starts on the region.
    // Every bound vertical list follows the page keys; a painted list's bar steps one of its rows
    // (its page size), so that a wheel line moves the list by a row at least.
    void AddWheelScroll(VC_Control* region, VC_Control* list);
    void AddWheelHandler(VC_Control* region, VC_Control* second);
    void ClearWheelScrolls() { m_wheelScrolls.clear(); }
    void ClearWheelHandlers() { m_wheelHandlers.clear(); }
    void SetListScrollLocked(bool locked);

    // Over the controls whose "GroupId" equals the key.
    void ShowGroup(int groupKey, bool show);
    void MoveGroup(int groupKey, int dx, int dy);
    void ShiftControlsBelow(int y, int dy);
    void SetControlsAlpha(float alpha);

    void FadeOutAndOpen(UI* target);
    void FadeOutToParent();
    // The error box: the code's text and its number; nothing for codes at or below 0 and for the
    // ones handled elsewhere (401, 912, 943).
    void ShowErrorCode(int code);

    // Uniform rescale from a reference width (1920 when none is given); the height arguments
    // are not used.
    int RelayoutFromLayout(int width, int height, int referenceWidth, int referenceHeight);
    // The same with a factor of its own for each direction: every design value times the factor.
    int RelayoutFromLayout(float horizontalFactor, float verticalFactor);
    // A design property of the layout's object as an integer ("Left", "Width", ...); 0 when the
    // layout has no such object or property.
    int DesignInt(const std::string& objectName, std::string_view key) const;

    VC_Panel* GetBackgroundPanel() const { return m_backgroundPanel; }
    const ColorF& GetBackgroundColor() const { return m_backgroundColor; }
    // A modal screen whose see-through background dims the window under it.
    bool DimsTheWindow() const;
    // Its background panel when that dims the window (DimsTheWindow).
    const VC_Control* BackdropPanel() const override;
    int GetAnimationState() const { return m_animationState; }
    int GetTransitionState() const { return m_transitionState; }
    VC_Control* GetFocusedInputControl() const { return m_focusedInput; }
    bool IsFullWidthLayout() const { return m_fullWidthLayout; }
    void SetFullWidthLayout(bool on) { m_fullWidthLayout = on; }
    int GetLayoutWidth() const { return m_layoutWidth; }
    int GetLayoutHeight() const { return m_layoutHeight; }
    const TreeNode& GetLayoutTree() const { return m_layoutTree; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnActivate(bool activated) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;
    void OnVisibilityChanged(bool visible) final;

    // Paint handler of the background panel: the background image covering the window, or the
    // background colour.
    void DrawBackground(Canvas& canvas);

private:
    // The screen's area for its drag scroller: the main frame's content area for an embedded
    // screen while there is a main frame, else the screen's own rectangle.
    Rect VisibleRect() const;
    bool HandlePointer(const UiMessage& message, bool& handled);
    // A press on a list bound for wheel scrolling that can move drags the list; true while the
    // press is the list's (the whole-screen scroller leaves it alone).
    bool HandleListDrag(const UiMessage& message, bool& handled);
    bool HandleWheel(const UiMessage& message, bool& handled);
    // A list bound for wheel scrolling that the page keys can move, and how far a page goes.
    struct PagedList {
        VC_Scrollbar* bar { nullptr };
        int page { 0 };
    };
    // The binding's list when it is shown and longer than its box, else no bar.
    PagedList PagedListOf(const WheelBinding& binding) const;
    // The list of the screen shown under the window point that the page keys can move.
    PagedList PagedListAt(int x, int y) const;
    // Page Up and Page Down move a list bound for wheel scrolling by a box of rows, Home and End
    // to its first and last rows: the list under the pointer, else, while the pointer is over no
    // other screen's list, the first that can move.
    void HandleListKey(const UiMessage& message, bool& handled);
    void HandleFocus(const UiMessage& message, bool& handled);
    void MoveHome();
    // The object element of the layout tree named like the control; null when none.
    const TreeNode* FindDesignElement(const std::string& name) const;
    // The other end of a fade-out that hid the screen.
    void FinishTransition();
    // Makes the anchor control's place the screen's origin and moves the screen to (x, y).
    void PlaceAfterRescale(const DesignScale& scale, int x, int y);

    VC_Panel* m_backgroundPanel { nullptr };
    bool m_opened { false };
    bool m_fullWidthLayout { true };
    Bitmap* m_backgroundImage { nullptr };
    ColorF m_backgroundColor { 0.0f, 0.0f, 0.0f, 1.0f };
    std::unique_ptr<UI_SlideCtrl> m_slideCtrl;
    std::unique_ptr<UI_FadeCtrl> m_fadeCtrl;
    std::unique_ptr<UI_ScrollCtrl> m_scrollCtrl;
    std::unique_ptr<UI_ScrollCtrl> m_listScroller;
    // Drags the bound lists (created on the first such press).
    std::unique_ptr<UI_ScrollCtrl> m_listDrag;
    int m_animationState { AnimationNone };
    int m_transitionState { TransitionNone };
    UI* m_transitionTarget { nullptr };
    VC_Control* m_focusedInput { nullptr };
    int m_layoutWidth { 1920 };
    int m_layoutHeight { 1024 };
    // The anchor point and client size the layout was loaded with (design pixels), which every
    // layout after the first starts from again.
    bool m_loadPlacementKept { false };
    int m_loadAnchorX { 0 };
    int m_loadAnchorY { 0 };
    int m_loadClientWidth { 0 };
    int m_loadClientHeight { 0 };
    int m_requestedWidth { 0 };
    int m_requestedHeight { 0 };
    int m_homeX { 0 };
    int m_homeY { 0 };
    std::deque<WheelBinding> m_wheelScrolls;
    std::deque<WheelBinding> m_wheelHandlers;
    TreeNode m_layoutTree;
    ScreenSubscriptions m_subscriptions;
    StreamLooks m_looks;
};
