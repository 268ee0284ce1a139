/*
 * Keeps the visible range of bars as a count and a first index, and maps pointer positions to
 * cells. Rebuild, Wheel and ScrollTo each keep m_position between 0 and m_maximum, so the window
 * does not run past the last bar.
 */
#include "screens/convertible/CBBarWindow.h"

#include <algorithm>

namespace {

constexpr int kFewestBars = 10;

} // namespace

void CBBarWindow::Rebuild(int barCount, int defaultCount, bool held)
{
    m_barCount = std::max(barCount, 0);
    m_visible = std::clamp(defaultCount, 0, m_barCount);
    m_maximum = std::max(m_barCount - m_visible, 0);
    // 100 bars with a default of 60 give a maximum of 40, which is also the position that shows
    // the newest bars.
    m_position = held ? std::clamp(m_position, 0, m_maximum) : m_maximum;
}

void CBBarWindow::Wheel(float amount)
{
    if (m_barCount <= 0)
        return;
    // The bars hidden right of the window. With 100 bars and 60 visible from 20, that is 20; an
    // amount of 5 then shows 55 and moves the position to 25, which keeps the 20.
    const int right = m_barCount - m_position - m_visible;
    int visible = std::max(static_cast<int>(static_cast<float>(m_visible) - amount), 0);
    if (visible > m_barCount)
        visible = m_barCount;
    else if (visible < kFewestBars)
        visible = std::min(kFewestBars, m_barCount);
    m_visible = visible;
    m_maximum = std::max(m_barCount - m_visible, 0);
    m_position = std::clamp(m_barCount - right - m_visible, 0, m_maximum);
}

void CBBarWindow::ScrollTo(int position)
{
    m_position = std::clamp(position, 0, m_maximum);
}

float CBBarWindow::CellWidth(float panelWidth) const
{
    return m_visible > 0 ? panelWidth / static_cast<float>(m_visible) : 0.0f;
}

std::optional<int> CBBarWindow::Pick(float x, float panelWidth) const
{
    const float width = CellWidth(panelWidth);
    if (m_barCount <= 0 || m_visible <= 0)
        return std::nullopt;
    for (int i = 0; i < m_visible; ++i) {
        const float left = static_cast<float>(i) * width;
        // Both borders are excluded, so a point on one is settled by the next cell's x < left
        // test. A negative x with bars before the window gives -1, the bar just before it.
        if (x > left && x < left + width)
            return i;
        if (x < left)
            return m_position + i <= 0 ? 0 : i - 1;
    }
    return std::nullopt;
}
