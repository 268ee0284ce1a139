/*
 * Keeps a tree of controls and passes painting, ticking, hit tests and the enabled state down it.
 * The input operations call the matching entry of the handler table. Focus and draw order belong
 * to the Desktop, reached through a pointer that may be null; requests for either then do nothing.
 * A parent owns its children, and the order of the child list decides both what is painted on top
 * and what is hit first.
 */
#include "Plinth/ui/VC_Control.h"

#include "Plinth/display/DrawObserver.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"

VC_Control::VC_Control() = default;

VC_Control::~VC_Control()
{
    // Owners may be going away too: nothing is reported during tear-down.
    m_handlers = {};
    // The children go while this control's members still exist; left to member destruction, they
    // would go after this body, when the control has already left the Desktop.
    m_children.clear();
    if (m_desktop)
        m_desktop->RemoveControl(this);
    Desktop::PlaceHintLeftOfPointer(this, false);
}

void VC_Control::Show()
{
    m_visible = true;
    m_pointerInside = false;
}

void VC_Control::Hide()
{
    m_visible = false;
    m_hovered = false;
    m_pointerInside = false;
    ClearFocusWithin();
}

// Drops the focus when it is on this control or on anything below it, so hiding a composite also
// takes the focus from its sub-parts.
void VC_Control::ClearFocusWithin()
{
    if (!m_desktop)
        return;
    VC_Control* focused = m_desktop->GetFocusedControl();
    if (focused && Contains(focused))
        m_desktop->SetFocus(nullptr);
}

void VC_Control::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    ++m_enabledChanges;
    // The new value overwrites each child's own: a child disabled alone is enabled again when its
    // parent is. Each child's call also tests the focus for itself, so comparing with this control
    // is enough below.
    for (auto& child : m_children)
        child->SetEnabled(enabled);
    if (!enabled && m_desktop && m_desktop->GetFocusedControl() == this)
        m_desktop->SetFocus(nullptr);
}

void VC_Control::SetFocus()
{
    if (m_desktop)
        m_desktop->SetFocus(this);
}

void VC_Control::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    // The prefix goes in front of every name: with "Bar" the left edge is read from "BarLeft".
    // Enabled goes straight into the flag, so m_enabledChanges does not count it and the children
    // keep theirs.
    object.Read(prefix + "Left", m_left);
    object.Read(prefix + "Top", m_top);
    object.Read(prefix + "Width", m_width);
    object.Read(prefix + "Height", m_height);
    object.Read(prefix + "GroupId", m_groupId);
    object.Read(prefix + "Enabled", m_enabled);
    object.Read(prefix + "Visible", m_visible);
    object.Read(prefix + "Draggable", m_draggable);
    object.Read(prefix + "Pickable", m_pickable);
    object.Read(prefix + "ShowHint", m_showHint);
    object.Read(prefix + "Hint", m_hint);
}

void VC_Control::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    object.AddProperty({ prefix + "Left", m_left });
    object.AddProperty({ prefix + "Top", m_top });
    object.AddProperty({ prefix + "Width", m_width });
    object.AddProperty({ prefix + "Height", m_height });
    object.AddProperty({ prefix + "GroupId", m_groupId });
    object.AddProperty({ prefix + "Enabled", m_enabled });
    object.AddProperty({ prefix + "Visible", m_visible });
    object.AddProperty({ prefix + "Draggable", m_draggable });
    object.AddProperty({ prefix + "Pickable", m_pickable });
    object.AddProperty({ prefix + "ShowHint", m_showHint });
    object.AddProperty({ prefix + "Hint", m_hint });
}

VC_Control* VC_Control::HitTest(int x, int y)
{
    // Backwards, because Paint draws forwards and the last child lies on top. Children come before
    // the control's own bounds, so one reaching outside its parent can still be hit.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        VC_Control* child = it->get();
        if (!child->m_visible || !child->m_pickable)
            continue;
        if (VC_Control* hit = child->HitTest(x, y))
            return hit;
    }
    if (m_left <= x && x <= m_left + m_width && m_top <= y && y <= m_top + m_height)
        return this;
    return nullptr;
}

void VC_Control::Tick()
{
    for (auto& child : m_children)
        child->Tick();
}

void VC_Control::Paint()
{
    if (m_children.empty())
        return;
    Rect saved;
    m_canvas.GetClipRect(saved);
    for (auto& child : m_children) {
        if (!child->m_visible)
            continue;
        const Rect own { 0, 0, child->m_width, child->m_height };
        child->m_canvas.SetClipRect(&own);
        // Lives to the end of this pass of the loop, so it spans the child's Paint.
        const ObservedPaint observed(*child);
        child->Paint();
    }
    m_canvas.SetClipRect(&saved);
}

// These calls are what reaches the handler table, so an override that leaves out the base call
// silences its event.
void VC_Control::MouseMove(int x, int y) { m_handlers.Call(m_handlers.OnMouseMove, this, x, y); }
void VC_Control::MouseDown(int button, int x, int y) { m_handlers.Call(m_handlers.OnMouseDown, this, button, x, y); }

void VC_Control::MouseUp(int button, int x, int y, bool cancelled)
{
    if (!cancelled)
        m_handlers.Call(m_handlers.OnMouseUp, this, button, x, y);
}

void VC_Control::KeyDown(int key) { m_handlers.Call(m_handlers.OnKeyDown, this, key); }
void VC_Control::KeyUp(int key) { m_handlers.Call(m_handlers.OnKeyUp, this, key); }
void VC_Control::TextInput(const std::string& text) { m_handlers.Call(m_handlers.OnChar, this, text); }
void VC_Control::MouseEnter() { m_handlers.Call(m_handlers.OnMouseEnter, this); }
void VC_Control::Leave() { m_handlers.Call(m_handlers.OnMouseLeave, this); }
void VC_Control::Click() { m_handlers.Call(m_handlers.OnClick, this); }
void VC_Control::DoubleClick(int button, int x, int y) { m_handlers.Call(m_handlers.OnDoubleClick, this, button, x, y); }
void VC_Control::BeginDrag(int x, int y) { m_handlers.Call(m_handlers.OnBeginDrag, this, x, y); }
void VC_Control::EndDrag(VC_Control* dropTarget) { m_handlers.Call(m_handlers.OnEndDrag, this, dropTarget); }
void VC_Control::Drag(int dx, int dy) { m_handlers.Call(m_handlers.OnDrag, this, dx, dy); }
void VC_Control::MouseWheel(int delta) { m_handlers.Call(m_handlers.OnMouseWheel, this, delta); }

void VC_Control::AddChild(std::unique_ptr<VC_Control> child)
{
    if (!child)
        return;
    // Set before the move, which leaves child null. The whole subtree is covered here because
    // SetDesktop changes one control only.
    child->m_desktop = m_desktop;
    child->ForEachDescendant([this](VC_Control& part) { part.m_desktop = m_desktop; });
    m_children.push_back(std::move(child));
}

bool VC_Control::Contains(const VC_Control* control) const
{
    if (control == this)
        return true;
    for (const auto& child : m_children) {
        if (child->Contains(control))
            return true;
    }
    return false;
}

void VC_Control::BringToFront()
{
    // Null as the other control stands for the end of the whole order; the flag picks below or
    // behind when true, above or in front when false.
    if (m_desktop)
        m_desktop->MoveInDrawOrder(this, nullptr, false);
}

void VC_Control::SendToBack()
{
    if (m_desktop)
        m_desktop->MoveInDrawOrder(this, nullptr, true);
}

void VC_Control::PlaceAbove(VC_Control* other)
{
    if (m_desktop)
        m_desktop->MoveInDrawOrder(this, other, false);
}

void VC_Control::PlaceBelow(VC_Control* other)
{
    if (m_desktop)
        m_desktop->MoveInDrawOrder(this, other, true);
}

void VC_Control::OffsetChildren(int dx, int dy)
{
    for (auto& child : m_children) {
        child->m_left += dx;
        child->m_top += dy;
    }
}

void VC_Control::SetBounds(int left, int top, int width, int height)
{
    // Children hold absolute positions and stay where they are. A composite moved from left 10 to
    // 25 brings its direct children along with OffsetChildren(15, 0).
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}
