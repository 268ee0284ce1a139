#pragma once
// The base of every layout control. A control is created by the control factory from a layout
// object, reads its settings from that object's properties, is attached to a Desktop which routes
// input to it, ticks and paints it, and reports what the user does through its handler table.
// Positions are absolute display pixels; the input operations get control-local coordinates and
// HitTest absolute ones. A control owns its children (the sub-parts of composite controls),
// which are ticked, painted and hit-tested through it and are not on the Desktop's list.

#include "Plinth/display/Canvas.h"
#include "Plinth/display/CanvasOwner.h"
#include "Plinth/ui/ControlHandlers.h"

#include <memory>
#include <string>
#include <vector>

class Desktop;
class LayoutObject;

class VC_Control : public CanvasOwner {
public:
    VC_Control();
    ~VC_Control() override;

    VC_Control(const VC_Control&) = delete;
    VC_Control& operator=(const VC_Control&) = delete;

    virtual void Show();
    virtual void Hide();
    virtual void SetEnabled(bool enabled);
    virtual void SetFocus();
    virtual void ReadProperties(LayoutObject& object, const std::string& prefix);
    virtual void WriteProperties(LayoutObject& object, const std::string& prefix);
    // The deepest control under the absolute point, or null. The control's own visible and
    // pickable flags are its caller's to test.
    virtual VC_Control* HitTest(int x, int y);
    virtual void Tick();
    virtual void Paint();
    virtual void Invalidate() { }
    virtual void MouseMove(int x, int y);
    virtual void MouseDown(int button, int x, int y);
    virtual void MouseUp(int button, int x, int y, bool cancelled);
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void TextInput(const std::string& text);
    virtual void MouseEnter();
    virtual void Leave();
    virtual void Click();
    virtual void DoubleClick(int button, int x, int y);
    virtual void BeginDrag(int x, int y);
    virtual void EndDrag(VC_Control* dropTarget);
    virtual void Drag(int dx, int dy);
    virtual void MouseWheel(int delta);
    virtual void OnAttached() { }
    virtual void OnDetached() { }

    // Only composite controls add children, from their constructors. The child and its own
    // children take this control's Desktop.
    void AddChild(std::unique_ptr<VC_Control> child);
    // This control or any of its descendants.
    bool Contains(const VC_Control* control) const;
    void BringToFront();
    void SendToBack();
    void PlaceAbove(VC_Control* other);
    void PlaceBelow(VC_Control* other);
    // Moves the direct children (not deeper ones).
    void OffsetChildren(int dx, int dy);

    int GetLeft() const override { return m_left; }
    int GetTop() const override { return m_top; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void SetLeft(int left) { m_left = left; }
    void SetTop(int top) { m_top = top; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }
    void SetBounds(int left, int top, int width, int height);
    int GetGroupId() const { return m_groupId; }
    void SetGroupId(int id) { m_groupId = id; }

    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    // Counts the SetEnabled calls, so that a screen can tell whether its code changed a control
    // while the screen itself was disabled.
    unsigned GetEnabledChanges() const { return m_enabledChanges; }
    bool IsDraggable() const { return m_draggable; }
    void SetDraggable(bool draggable) { m_draggable = draggable; }
    bool IsPickable() const { return m_pickable; }
    void SetPickable(bool pickable) { m_pickable = pickable; }
    bool GetShowHint() const { return m_showHint; }
    void SetShowHint(bool show) { m_showHint = show; }
    const std::string& GetHint() const { return m_hint; }
    void SetHint(std::string hint) { m_hint = std::move(hint); }
    bool IsFocusable() const { return m_focusable; }
    void SetFocusable(bool focusable) { m_focusable = focusable; }

    // The pointer and focus state the Desktop keeps on its controls.
    bool IsHovered() const { return m_hovered; }
    bool IsPressed() const { return m_pressed; }
    bool IsDragging() const { return m_dragging; }
    bool IsPointerInside() const { return m_pointerInside; }
    bool IsFocused() const { return m_focused; }
    void SetHovered(bool on) { m_hovered = on; }
    void SetPressed(bool on) { m_pressed = on; }
    // A control refuses a drag by clearing the flag while its BeginDrag runs.
    void SetDragging(bool on) { m_dragging = on; }
    void SetPointerInside(bool on) { m_pointerInside = on; }
    void SetFocused(bool on) { m_focused = on; }

    Desktop* GetDesktop() const { return m_desktop; }
    void SetDesktop(Desktop* desktop) { m_desktop = desktop; }
    int GetDrawOrder() const { return m_drawOrder; }
    void SetDrawOrder(int order) { m_drawOrder = order; }

    Canvas& GetCanvas() { return m_canvas; }
    const ControlHandlers& GetHandlers() const { return m_handlers; }
    void SetHandlers(const ControlHandlers& handlers) { m_handlers = handlers; }
    const std::vector<std::unique_ptr<VC_Control>>& GetChildren() const { return m_children; }
    // Calls visit(control) on every descendant at any depth, each before its own children.
    template<typename Visit> void ForEachDescendant(const Visit& visit) const
    {
        for (const auto& child : m_children) {
            visit(*child);
            child->ForEachDescendant(visit);
        }
    }

protected:
    // The Desktop hides a dragged control for a moment to find what lies below it.
    friend class Desktop;

    void SetVisibleFlag(bool visible) { m_visible = visible; }
    void SetEnabledFlag(bool enabled) { m_enabled = enabled; }

    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_height { 0 };
    Canvas m_canvas { this };
    ControlHandlers m_handlers;

private:
    void ClearFocusWithin();

    int m_groupId { 0 };
    bool m_draggable { false };
    bool m_pickable { true };
    bool m_showHint { false };
    std::string m_hint;
    bool m_visible { true };
    bool m_hovered { false };
    bool m_pressed { false };
    bool m_dragging { false };
    bool m_enabled { true };
    unsigned m_enabledChanges { 0 };
    bool m_pointerInside { false };
    bool m_focused { false };
    bool m_focusable { false };
    Desktop* m_desktop { nullptr };
    int m_drawOrder { 0 };
    std::vector<std::unique_ptr<VC_Control>> m_children;
};
