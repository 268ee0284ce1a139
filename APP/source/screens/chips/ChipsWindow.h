#pragma once
// The window of a chips chart over its rows: how many bar slots run across the panel, how wide one
// is, and which row stands in the first slot (the position of the tab's scroll bar, whose maximum is
// the rows less the slots). The chips chart and the main-force tab zoom and scroll with it alike.
//
// Slot i's centre lies (i + 0.5) slot widths (and a twentieth of a thousandth of a pixel) from the
// panel's left edge; a slot whose span lies wholly outside the panel, with a tolerance past its right
// edge, is not shown.
struct ChipsWindow {
    static constexpr int kInitialCount = 60;
    static constexpr int kFewestSlots = 10;

    // After the rows were rebuilt: no more slots than rows, the newest row in the last slot.
    void Fit(int rows, float panelWidth);
    // A wheel turn of `steps` (positive shows fewer rows): between 10 slots (all the rows when fewer)
    // and the rows, the newest visible row kept in the last slot. Nothing without rows.
    void Zoom(int rows, float steps, float panelWidth);
    // The panel took a new width.
    void Resize(float panelWidth);
    // The scroll bar moved: its position, kept within 0 to the maximum.
    void ScrollTo(int position);

    float Centre(int slot) const { return (static_cast<float>(slot) + 0.5f) * barWidth + 0.00005f; }
    bool Shows(int slot, float panelWidth, float tolerance) const;
    int RowOf(int slot) const { return first + slot; }

    int visibleCount { kInitialCount };
    float barWidth { 0 };
    // The row in slot 0, and the largest such row (rows less slots, at least 0).
    int first { 0 };
    int maximum { 0 };
};
