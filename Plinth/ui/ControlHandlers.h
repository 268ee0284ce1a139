#pragma once
// What a control reports to its owner: the owner's object (user data) and twenty handler slots.
// The table is one copyable value: owners copy it out of the control, set the user data and the
// slots they want, and write it back whole; an owner taking over a slot may keep the old value
// to call it itself. A handler runs only when both the user data and its slot are set.

#include <functional>
#include <string>

class VC_Control;
struct Rect;

struct ControlHandlers {
    void* userData { nullptr };

    std::function<void(VC_Control* sender, int x, int y)> OnMouseMove;
    std::function<void(VC_Control* sender, int button, int x, int y)> OnMouseDown;
    std::function<void(VC_Control* sender, int button, int x, int y)> OnMouseUp;
    std::function<void(VC_Control* sender, int key)> OnKeyDown;
    std::function<void(VC_Control* sender, int key)> OnKeyUp;
    std::function<void(VC_Control* sender, const std::string& text)> OnChar;
    std::function<void(VC_Control* sender)> OnMouseEnter;
    std::function<void(VC_Control* sender)> OnMouseLeave;
    std::function<void(VC_Control* sender)> OnClick;
    std::function<void(VC_Control* sender, int button, int x, int y)> OnDoubleClick;
    std::function<void(VC_Control* sender, int x, int y)> OnBeginDrag;
    std::function<void(VC_Control* sender, VC_Control* dropTarget)> OnEndDrag;
    std::function<void(VC_Control* sender, int dx, int dy)> OnDrag;
    std::function<void(VC_Control* sender, int delta)> OnMouseWheel;
    std::function<void(VC_Control* sender)> OnChange;
    std::function<void(VC_Control* sender)> OnPaint;
    std::function<void(VC_Control* sender)> OnAnimationEnd;
    std::function<void(VC_Control* sender, int item, const Rect& cell)> OnDrawItem;
    std::function<void(VC_Control* sender, const std::string& target)> OnLinkClick;
    // A list box passes a column and its cell (link null); an HTML viewer passes column -1, no
    // cell and the hovered link text or null.
    std::function<void(VC_Control* sender, int column, const Rect* cell, const char* link)> OnDrawHeader;

    // Calls the slot with the arguments when the user data and the slot are both set.
    template <typename Slot, typename... Args>
    void Call(const Slot& slot, Args&&... args) const
    {
        if (userData && slot)
            slot(std::forward<Args>(args)...);
    }
};
