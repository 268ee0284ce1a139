#pragma once
// What a control that owns attached scroll bars (memos, list boxes, HTML viewers) tells them on
// every tick: whether to show themselves, and the range its content gives them.

class AttachedScrollBar;
class AttachedHScrollBar;
class AttachedVScrollBar;
class VC_Control;

class AttachedScrollHost {
public:
    enum : int { ScrollNone = 0, ScrollVertical = 1, ScrollHorizontal = 2, ScrollBoth = 3 };

    virtual ~AttachedScrollHost() = default;

    // Show a bar only while it has a range.
    virtual bool GetAutoScroll() const = 0;
    // The bars shown whatever their range.
    virtual int GetScrollType() const = 0;
    // First on each tick of a bar: the host sets the bar's range from its content.
    virtual void UpdateScrollRange(AttachedScrollBar& bar) = 0;
    // After the bar clamped its position into that range.
    virtual void ScrollPositionClamped(AttachedScrollBar&) { }
};

// Makes the host's two attached bars with the given page size, as its children, and hands back
// where they are.
void AttachScrollBars(VC_Control& host, AttachedScrollHost& scrollHost, int pageSize,
    AttachedVScrollBar*& vertical, AttachedHScrollBar*& horizontal);
