#include "Plinth/ui/Desktop.h"

#include "Plinth/display/DrawObserver.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/ui/VC_BitPanel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

namespace {

std::unique_ptr<VC_BitPanel> MakeOwnPanel(int width, int height)
{
    auto panel = std::make_unique<VC_BitPanel>();
    panel->SetColor({ 0.0f, 0.0f, 0.0f, 0.0f });
    panel->SetBevelStyle(VC_Panel::BevelNone);
    panel->SetBounds(0, 0, width, height);
    return panel;
}

bool IsClickKey(int key) { return key == Desktop::KeyEnter || key == Desktop::KeySpace; }

} // namespace

Desktop::Desktop()
{
    int width = 800, height = 600;
    if (CurrentDisplay) {
        const Rect& viewport = CurrentDisplay->GetViewport();
        width = viewport.Width();
        height = viewport.Height();
    }
    m_hintTextStyle.fontName = "Arial";
    m_hintTextStyle.size = 10;
    m_hintTextStyle.textColor = { 0.0f, 0.0f, 0.0f, 1.0f };
    m_hintTextStyle.shadowColor = { 0.0f, 0.0f, 0.0f, 1.0f };
    m_rootPanel = MakeOwnPanel(width, height);
    m_cursorPanel = MakeOwnPanel(32, 32);
    for (VC_BitPanel* panel : { m_rootPanel.get(), m_cursorPanel.get() }) {
        AddControl(panel);
        panel->SetEnabled(false);
        panel->Hide();
    }
    m_hintTimer.Stop();
}

Desktop::~Desktop()
{
    CS_AutoLock guard(m_lock);
    // Controls of layouts still on the list belong to their projects: they are only let go here.
    for (VC_Control* control : m_controls) {
        control->SetDesktop(nullptr);
        control->ForEachDescendant([](VC_Control& part) { part.SetDesktop(nullptr); });
    }
    m_controls.clear();
    m_hover = m_focused = m_pressed = m_capture = nullptr;
    m_rootPanel.reset();
    m_cursorPanel.reset();
}

void Desktop::AddControl(VC_Control* control)
{
    if (!control)
        return;
    if (Desktop* previous = control->GetDesktop())
        previous->RemoveControl(control);
    // Every part of the control at any depth is hit, hovered, pressed and focused through this
    // Desktop, so each one knows it, and does before any part hears that it is attached.
    control->SetDesktop(this);
    control->ForEachDescendant([this](VC_Control& part) { part.SetDesktop(this); });
    control->ForEachDescendant([](VC_Control& part) { part.OnAttached(); });
    {
        CS_AutoLock guard(m_lock);
        m_controls.push_front(control);
        // Stable: a control whose number equals others' stays in front of them.
        std::vector<VC_Control*> sorted(m_controls.begin(), m_controls.end());
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const VC_Control* a, const VC_Control* b) { return a->GetDrawOrder() < b->GetDrawOrder(); });
        m_controls.assign(sorted.begin(), sorted.end());
    }
    if (m_hover && m_hover->IsDragging()) {
        m_hover->SetDragging(false);
        m_hover->EndDrag(nullptr);
    }
    control->OnAttached();
}

void Desktop::DetachFlags(VC_Control* control)
{
    control->OnDetached();
    control->SetDesktop(nullptr);
    control->SetHovered(false);
    control->SetPressed(false);
    control->SetDragging(false);
    control->SetPointerInside(false);
    control->SetFocused(false);
    if (m_hover == control)
        m_hover = nullptr;
    if (m_focused == control)
        SetFocus(nullptr);
    if (m_pressed == control)
        m_pressed = nullptr;
    if (m_capture == control)
        m_capture = nullptr;
}

bool Desktop::RemoveControl(VC_Control* control)
{
    if (!control)
        return false;
    if (control->IsDragging()) {
        control->SetDragging(false);
        control->EndDrag(nullptr);
    }
    // ControlAt reaches every depth, so any part may be the hover, pressed, capture or focused
    // control: none of those references may outlive the part.
    DetachFlags(control);
    control->ForEachDescendant([this](VC_Control& part) { DetachFlags(&part); });
    CS_AutoLock guard(m_lock);
    auto found = std::find(m_controls.begin(), m_controls.end(), control);
    if (found == m_controls.end())
        return false;
    m_controls.erase(found);
    return true;
}

void Desktop::MoveInDrawOrder(VC_Control* control, VC_Control* reference, bool behind)
{
    CS_AutoLock guard(m_lock);
    auto found = std::find(m_controls.begin(), m_controls.end(), control);
    if (found == m_controls.end())
        return;
    m_controls.erase(found);
    auto renumberFrom = [this](std::list<VC_Control*>::iterator it) {
        for (; it != m_controls.end(); ++it)
            (*it)->SetDrawOrder((*it)->GetDrawOrder() + 1);
    };
    auto at = reference ? std::find(m_controls.begin(), m_controls.end(), reference) : m_controls.end();
    if (at != m_controls.end()) {
        const int number = (*at)->GetDrawOrder();
        if (!behind) {
            control->SetDrawOrder(number);
            auto moved = m_controls.insert(at, control);
            renumberFrom(std::next(moved));
        } else {
            control->SetDrawOrder(number + 1);
            auto moved = m_controls.insert(std::next(at), control);
            renumberFrom(std::next(moved));
        }
        return;
    }
    if (m_controls.empty()) {
        m_controls.push_back(control);
        return;
    }
    if (!behind) {
        control->SetDrawOrder(m_controls.front()->GetDrawOrder());
        m_controls.push_front(control);
        renumberFrom(std::next(m_controls.begin()));
    } else {
        control->SetDrawOrder(m_controls.back()->GetDrawOrder() + 1);
        m_controls.push_back(control);
    }
}

VC_Control* Desktop::ControlAt(int x, int y)
{
    CS_AutoLock guard(m_lock);
    for (VC_Control* control : m_controls) {
        if (!control->IsVisible() || !control->IsPickable())
            continue;
        if (VC_Control* hit = control->HitTest(x, y))
            return hit;
    }
    return nullptr;
}

bool Desktop::Contains(const VC_Control* control)
{
    if (!control)
        return false;
    CS_AutoLock guard(m_lock);
    for (VC_Control* top : m_controls) {
        if (top->Contains(control))
            return true;
    }
    return false;
}

std::list<VC_Control*> Desktop::GetControls()
{
    CS_AutoLock guard(m_lock);
    return m_controls;
}

void Desktop::SetFocus(VC_Control* control)
{
    if (control == m_focused)
        return;
    VC_Control* previous = m_focused;
    if (control && control->IsEnabled() && control->IsVisible() && control->IsFocusable() && control->GetDesktop() == this) {
        m_focused = control;
        control->SetFocused(true);
        if (m_focusChangedHook)
            m_focusChangedHook(control);
        if (previous) {
            previous->SetFocused(false);
            previous->Leave();
        }
        return;
    }
    m_focused = nullptr;
    if (!previous)
        return;
    if (m_focusChangedHook)
        m_focusChangedHook(nullptr);
    previous->SetFocused(false);
    previous->Leave();
}

void Desktop::UpdateHover()
{
    VC_Control* old = m_hover;
    m_hover = nullptr;
    {
        CS_AutoLock guard(m_lock);
        for (VC_Control* control : m_controls)
            control->SetHovered(false);
    }
    if (old && old->IsDragging())
        m_hover = old;
    else
        m_hover = ControlAt(m_pointerX, m_pointerY);
    if (m_hover)
        m_hover->SetHovered(true);
    if (m_hover == old)
        return;
    m_hintTimer.Stop();
    if (old) {
        old->SetPressed(false);
        old->SetDragging(false);
        old->SetPointerInside(false);
        old->Leave();
    }
    if (VC_Control* hover = m_hover) {
        hover->SetPointerInside(true);
        hover->MouseEnter();
        if (hover->GetShowHint() && !hover->GetHint().empty()) {
            m_hintTimer.SetInterval(m_hintDelay);
            m_hintTimer.Start();
        }
    }
}

void Desktop::CancelPress()
{
    VC_Control* pressed = m_pressed;
    m_hover = nullptr;
    m_pressed = nullptr;
    if (pressed) {
        pressed->SetPressed(false);
        pressed->MouseUp(0, m_pointerX - pressed->GetLeft(), m_pointerY - pressed->GetTop(), true);
    }
}

void Desktop::GetPointerPosition(int& x, int& y) const
{
    x = m_pointerX;
    y = m_pointerY;
}

VC_Control* Desktop::ResolveTarget()
{
    if (m_capture) {
        m_hover = m_capture;
        return m_capture;
    }
    if (m_pressed) {
        m_hover = m_pressed;
        return m_pressed;
    }
    UpdateHover();
    return m_hover;
}

void Desktop::PointerDown(int button, int x, int y)
{
    m_pointerX = x;
    m_pointerY = y;
    if (m_hover && m_hover->IsDragging())
        return;
    m_capture = nullptr;
    UpdateHover();
    VC_Control* target = m_hover;
    if (!target || !target->IsEnabled() || target->IsDragging())
        return;
    if (button == 0) {
        target->SetPressed(true);
        m_pressed = target;
    }
    target->MouseDown(button, x - target->GetLeft(), y - target->GetTop());
}

void Desktop::PointerMove(int x, int y)
{
    const int previousX = m_pointerX;
    const int previousY = m_pointerY;
    m_pointerX = x;
    m_pointerY = y;
    const int dx = x - previousX;
    const int dy = y - previousY;
    VC_Control* target = ResolveTarget();
    if (!target || !target->IsEnabled())
        return;
    if (target->IsDraggable() && target->IsPressed()) {
        if (!target->IsDragging() && (std::abs(dx) > 2 || std::abs(dy) > 2)) {
            target->SetDragging(true);
            target->BeginDrag(previousX - target->GetLeft(), previousY - target->GetTop());
        }
        if (target->IsDragging()) {
            target->SetLeft(target->GetLeft() + dx);
            target->SetTop(target->GetTop() + dy);
            target->Drag(dx, dy);
            target->MouseMove(x - target->GetLeft(), y - target->GetTop());
        }
    }
    target->MouseMove(x - target->GetLeft(), y - target->GetTop());
}

void Desktop::PointerUp(int button, int x, int y)
{
    m_pointerX = x;
    m_pointerY = y;
    VC_Control* target = ResolveTarget();
    if (button == 0)
        m_pressed = nullptr;
    if (!target || !target->IsEnabled())
        return;
    VC_Control* focusedBefore = m_focused;
    if (target->IsDragging()) {
        if (button == 0)
            target->SetPressed(false);
        target->SetDragging(false);
        const bool visible = target->IsVisible();
        target->SetVisibleFlag(false);
        VC_Control* dropTarget = ControlAt(x, y);
        target->SetVisibleFlag(visible);
        target->EndDrag(dropTarget);
    }
    if (button == 0) {
        if (!target->IsPressed())
            return;
        target->MouseUp(0, x - target->GetLeft(), y - target->GetTop(), false);
        target->SetPressed(false);
        if (ControlAt(x, y) == target) {
            if (m_focused == focusedBefore)
                target->SetFocus();
            target->Click();
        }
    } else if (button == 1) {
        target->MouseUp(1, x - target->GetLeft(), y - target->GetTop(), false);
    }
}

void Desktop::PointerDoubleClick(int button, int x, int y)
{
    m_pointerX = x;
    m_pointerY = y;
    const bool fromPress = !m_capture && m_pressed;
    VC_Control* target = ResolveTarget();
    if (fromPress && button == 0)
        m_pressed = nullptr;
    if (target && target->IsEnabled() && target->IsVisible() && target->IsPickable() && target->HitTest(x, y))
        target->DoubleClick(button, x - target->GetLeft(), y - target->GetTop());
}

void Desktop::KeyDown(int key)
{
    VC_Control* focused = m_focused;
    if (!focused || !focused->IsEnabled() || !focused->IsVisible())
        return;
    if (IsClickKey(key))
        focused->SetPressed(true);
    focused->KeyDown(key);
}

void Desktop::KeyUp(int key)
{
    VC_Control* focused = m_focused;
    if (!focused)
        return;
    if (focused->IsEnabled() && focused->IsPressed() && IsClickKey(key)) {
        focused->SetPressed(false);
        focused->Click();
        // The click may have moved the focus.
        if (m_focused)
            m_focused->KeyUp(key);
        return;
    }
    focused->KeyUp(key);
}

void Desktop::TextInput(const std::string& text)
{
    if (m_focused && m_focused->IsEnabled())
        m_focused->TextInput(text);
}

void Desktop::MouseWheel(int delta)
{
    if (m_hover && m_hover->IsEnabled())
        m_hover->MouseWheel(delta);
}

void Desktop::PlaySound(const std::string& name) const
{
    if (m_soundHook && !name.empty())
        m_soundHook(name);
}

void Desktop::Draw()
{
    if (CurrentDisplay) {
        const Rect& viewport = CurrentDisplay->GetViewport();
        m_rootPanel->SetWidth(viewport.Width());
        m_rootPanel->SetHeight(viewport.Height());
    }
    // A copy, as a control's tick or paint may add or remove controls; one allocation a frame.
    std::vector<VC_Control*> controls;
    {
        CS_AutoLock guard(m_lock);
        controls.assign(m_controls.begin(), m_controls.end());
    }
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        VC_Control* control = *it;
        control->Tick();
        if (!control->IsVisible() || control == m_cursorPanel.get())
            continue;
        const Rect clip { 0, 0, control->GetWidth() + 1, control->GetHeight() + 1 };
        control->GetCanvas().SetClipRect(&clip);
        const ObservedPaint observed(*control);
        control->Paint();
        const ControlHandlers& handlers = control->GetHandlers();
        handlers.Call(handlers.OnPaint, control);
    }
    if (CurrentDisplay)
        CurrentDisplay->SetClipRect(nullptr);
    m_cursorPanel->SetLeft(m_pointerX);
    m_cursorPanel->SetTop(m_pointerY);
    if (m_cursorPanel->IsVisible())
        m_cursorPanel->Paint();
    DrawHint();
}

namespace {

// The controls whose hints stand left of the pointer; controls are destroyed on whichever thread
// releases their screens, so the set is locked.
struct HintsLeftOfPointer {
    std::mutex lock;
    std::set<const VC_Control*> controls;
};

HintsLeftOfPointer& LeftHints()
{
    static HintsLeftOfPointer hints;
    return hints;
}

// Whether any control was ever marked: every control's destruction asks to be forgotten, which
// costs nothing until one was.
std::atomic<bool> g_anyHintLeftOfPointer { false };

} // namespace

void Desktop::PlaceHintLeftOfPointer(const VC_Control* control, bool left)
{
    if (left)
        g_anyHintLeftOfPointer = true;
    else if (!g_anyHintLeftOfPointer)
        return;
    HintsLeftOfPointer& hints = LeftHints();
    std::lock_guard guard(hints.lock);
    if (left)
        hints.controls.insert(control);
    else
        hints.controls.erase(control);
}

bool Desktop::HintLeftOfPointer(const VC_Control* control)
{
    if (!g_anyHintLeftOfPointer)
        return false;
    HintsLeftOfPointer& hints = LeftHints();
    std::lock_guard guard(hints.lock);
    return hints.controls.contains(control);
}

void Desktop::DrawHint()
{
    if (!m_hover)
        return;
    m_hintTimer.Update();
    // A control that was disabled under the pointer (its screen behind a modal dialog that opened
    // there) keeps its hover until the pointer moves, but not its hint.
    if (!m_hintTimer.IsShowing() || m_hover->GetHint().empty() || !m_hover->IsEnabled())
        return;
    std::string text = m_hover->GetHint();
    Canvas& canvas = m_rootPanel->GetCanvas();
    canvas.SetTextStyle(m_hintTextStyle);
    int w = 0, h = 0;
    canvas.MeasureText(text, w, h);
    if (m_hintMeasureHook)
        m_hintMeasureHook(m_hover, text, w, h);
    const int rootWidth = m_rootPanel->GetWidth();
    int x = m_pointerX + w < rootWidth ? m_pointerX : rootWidth - w;
    if (HintLeftOfPointer(m_hover))
        x = std::max(0, m_pointerX - w);
    const int y = m_pointerY - h > 0 ? m_pointerY - h : m_pointerY + m_cursorPanel->GetHeight();
    if (m_hintDrawHook) {
        m_hintDrawHook(m_pointerX, m_pointerY);
        return;
    }
    canvas.penColor = m_hintColor;
    canvas.MoveTo(x, y);
    canvas.FillRect(w, h);
    canvas.TextOut(text);
    canvas.penColor = { 0.0f, 0.0f, 0.0f, 0.8f };
    canvas.MoveTo(x - 1, y - 1);
    canvas.FrameRect(w + 1, h + 1);
}
