/*
 * Keeps a run of visible slots inside a list of rows, with first, maximum and barWidth following
 * from the slot count. Fit comes after the rows change, since ScrollTo relies on the maximum it
 * leaves.
 */
#include "screens/chips/ChipsWindow.h"

#include <algorithm>
#include <cmath>

void ChipsWindow::Fit(int rows, float panelWidth)
{
    if (rows <= 0)
        return;
    // The count only shrinks here, so an earlier zoom survives a rebuild.
    visibleCount = std::min(visibleCount, rows);
    if (visibleCount <= 0)
        visibleCount = rows;
    Resize(panelWidth);
    maximum = std::max(0, rows - visibleCount);
    first = maximum;
}

void ChipsWindow::Zoom(int rows, float steps, float panelWidth)
{
    if (rows <= 0 || !std::isfinite(steps))
        return;
    const int after = rows - first - visibleCount;
    // Cut toward zero, then kept within the rows (a huge turn must not overflow the conversion).
    const float wanted = std::clamp(static_cast<float>(visibleCount) - steps, 0.0f, static_cast<float>(rows));
    const int count = std::max(static_cast<int>(wanted), std::min(kFewestSlots, rows));
    visibleCount = count;
    Resize(panelWidth);
    maximum = std::max(0, rows - visibleCount);
    // With 100 rows, 60 slots from row 30 and 10 steps, after is 10, 50 slots remain and first
    // becomes 40: row 89 stays last.
    first = std::clamp(rows - after - visibleCount, 0, maximum);
}

void ChipsWindow::Resize(float panelWidth)
{
    barWidth = visibleCount > 0 ? panelWidth / static_cast<float>(visibleCount) : 0.0f;
}

void ChipsWindow::ScrollTo(int position)
{
    first = std::clamp(position, 0, maximum);
}

bool ChipsWindow::Shows(int slot, float panelWidth, float tolerance) const
{
    const float x = Centre(slot);
    return !(x + barWidth / 2 < 0 || x - barWidth / 2 > panelWidth + tolerance);
}
