/*
 * Cuts an oscillator line at two levels as its points arrive, adding vertices in pairs of one on
 * the line and one on the level. Each call works from the point before it, so the points must come
 * in drawing order.
 */
#include "ui/BandFill.h"

namespace {

ColorVertex Above(float x, float y)
{
    return { x, y, 225, 59, 59, 128 };
}

ColorVertex Below(float x, float y)
{
    return { x, y, 49, 169, 49, 128 };
}

} // namespace

void BandFill::Add(float x, float value, float y)
{
    if (!m_started) {
        m_started = true;
        if (value > 80) {
            m_above.push_back(Above(x, y));
            m_above.push_back(Above(x, m_y80));
        } else if (value < 20) {
            m_below.push_back(Below(x, m_y20));
            m_below.push_back(Below(x, y));
        }
    } else {
        if ((m_previous - m_y80) * (y - m_y80) < 0) {
            // With the level at 20, a line from (10, 30) to (20, 10) crosses at 10 + 10 * (20 -
            // 30) / (10 - 30) = 15. The ordinates lie on opposite sides of the level, so the
            // divisor is not 0.
            const float xc = m_previousX + (x - m_previousX) * (m_y80 - m_previous) / (y - m_previous);
            m_above.push_back(Above(xc, m_y80));
            m_above.push_back(Above(xc, m_y80));
            if (value >= 80) {
                m_above.push_back(Above(x, y));
                m_above.push_back(Above(x, m_y80));
            }
        } else if (value >= 80) {
            m_above.push_back(Above(x, y));
            m_above.push_back(Above(x, m_y80));
        }
        // Tested apart from the upper level, since a single step from 90 to 10 crosses both.
        if ((m_previous - m_y20) * (y - m_y20) < 0) {
            const float xc = m_previousX + (x - m_previousX) * (m_y20 - m_previous) / (y - m_previous);
            m_below.push_back(Below(xc, m_y20));
            m_below.push_back(Below(xc, m_y20));
            if (value <= 20) {
                m_below.push_back(Below(x, m_y20));
                m_below.push_back(Below(x, y));
            }
        } else if (value <= 20) {
            m_below.push_back(Below(x, m_y20));
            m_below.push_back(Below(x, y));
        }
    }
    m_previous = y;
    m_previousX = x;
}
