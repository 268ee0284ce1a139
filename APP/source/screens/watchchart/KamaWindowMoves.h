#pragma once
// How the watch-list chart view's window of bars moves: the wheel zoom, which keeps the bars right
// of the window where they are, and the window of a picked date range.
#include "shell/KBarRecord.h"

#include <optional>
#include <string>

namespace kama {

struct WindowMove {
    int first { 0 };
    int visibleBars { 0 };
};

// The window after a wheel delta: visibleBars - delta / 100 (truncated), at least 10 and at most
// the bar count, with as many bars right of it as before.
WindowMove ZoomWindow(int barCount, int first, int visibleBars, float delta);

// From the first bar of the start date (the oldest bar when no bar has it) to the last bar of the
// end date. Dates compare by their digits ("20250312" and "2025/03/12" are one day). None when no
// bar has the end date or the end lies before the start.
std::optional<WindowMove> DateRangeWindow(const BarSeries& bars, const std::string& start, const std::string& end);

} // namespace kama
