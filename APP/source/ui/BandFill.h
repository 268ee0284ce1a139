#pragma once
// The translucent fills of an oscillator line beyond its 80 (above, red) and 20 (below, green)
// levels, as two triangle strips whose doubled crossing points collapse the joins between separate
// excursions, so one strip a side covers every stretch and nothing between them. A crossing between
// two points is found on the segment by linear interpolation; the first point counts only when it
// lies strictly beyond a level, later ones also on it.
#include "ui/DrawPrimitives.h"

#include <vector>

class BandFill {
public:
    // The levels' ordinates in the drawing's coordinates.
    BandFill(float y80, float y20) : m_y80(y80), m_y20(y20) { }

    // The line's next point: its value and where it is drawn.
    void Add(float x, float value, float y);
    const std::vector<ColorVertex>& AboveStrip() const { return m_above; }
    const std::vector<ColorVertex>& BelowStrip() const { return m_below; }

private:
    float m_y80;
    float m_y20;
    bool m_started { false };
    float m_previous { 0 };
    float m_previousX { 0 };
    std::vector<ColorVertex> m_above;
    std::vector<ColorVertex> m_below;
};
