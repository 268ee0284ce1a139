#pragma once
// The periods a chart of the financial report tab shows: a window of consecutive rows of its row set
// (stored newest first) with the newest of the window at its right end. Slot i, counted from the
// left, shows row (rows - 1 - position - i); the scroll position runs from 0 (the oldest rows) to
// rows - visibleCount (the newest), which is where a chart starts.
struct ReportChartWindow {
    // At most this many periods when a chart is filled, at least this many after a zoom.
    static constexpr int kFittedPeriods = 10;
    static constexpr int kFewestPeriods = 5;

    int visibleCount { 0 };
    float slotWidth { 0 };
    int position { 0 };
    int maximum { 0 };

    // Up to ten periods over the panel's width, the newest in view; an empty set changes nothing.
    void Fit(int rows, int panelWidth);
    // A wheel turn of delta: a positive one shows fewer, wider periods, a negative one more, from
    // five (all, when there are fewer) to all of them, with the newest edge of the window held.
    void Zoom(int rows, int chartWidth, float delta);
    // The row of the slot; -1 outside the row set.
    int RowOf(int rows, int slot) const;
};
