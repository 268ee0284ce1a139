#pragma once
// The window of bars the convertible-bond chart shows: how many bars, from which bar (the chart's
// scroll position), how wide each cell is, and which bar a pointer over the chart picks.
#include <optional>

class CBBarWindow {
public:
    // The bars were rebuilt: the window holds the default count (at most every bar) and follows the
    // newest bars unless the user holds it, in which case it keeps its place within the new range.
    void Rebuild(int barCount, int defaultCount, bool held);
    // A wheel turn of amount (positive: away from the user) shows that many fewer bars, at least 10
    // and never more than there are; the bars right of the window stay the same in number.
    void Wheel(float amount);
    // Moves the window's first bar, kept within the range.
    void ScrollTo(int position);
    // The cell under x (relative to the chart panel) of a panel width wide, relative to the
    // window's first bar: a point on a border picks the right-hand cell, a point left of the panel
    // the bar before the window (or the first bar); none at or past the window's right end.
    std::optional<int> Pick(float x, float panelWidth) const;

    int BarCount() const { return m_barCount; }
    int Visible() const { return m_visible; }
    int Position() const { return m_position; }
    int Maximum() const { return m_maximum; }
    // A cell's width on a panel of the width; 0 with no cells.
    float CellWidth(float panelWidth) const;

private:
    int m_barCount { 0 };
    int m_visible { 0 };
    int m_position { 0 };
    int m_maximum { 0 };
};
