#pragma once
// The window of a K chart over its bar series: the slots the window asks for and the bars that stand
// in them. A series shorter than the window fills its first slots at the width a full window gives
// each bar, so that one bar or a few are drawn as wide as any other bar and not stretched over the
// panel; the window keeps its slots while the series grows into them.
#include "shell/ZoomedCount.h"

#include <algorithm>

// The bars shown: the window's slots, or the whole series when it is shorter.
inline int BarsInWindow(int slots, int barCount)
{
    return std::max(0, std::min(slots, barCount));
}

// The width of one slot: the panel over the window's slots (never fewer than the bars shown).
inline float BarSlotWidth(float panelWidth, int slots, int shown)
{
    const int n = std::max({ slots, shown, 1 });
    return panelWidth / static_cast<float>(n);
}

// The slots after a wheel turn of `steps` lines (positive away from the user: fewer slots, wider
// bars): between `least` and the series' length; a series shorter than the window never widens the
// window's slots, it only narrows them down to `least`.
inline int ZoomedSlots(int slots, int barCount, float steps, int least)
{
    const int most = std::max({ barCount, slots, 1 });
    const int next = std::max(0, ZoomedCount(slots, steps));
    return std::clamp(next, std::min(least, most), most);
}
