#pragma once
// What the intraday chart's paint handlers share: the rise and fall colours, the hair the minutes
// sit right of their mark, and a vertex of a batched fill in a colour rounded to bytes.
#include "Plinth/display/ColorF.h"
#include "ui/DrawPrimitives.h"
#include "ui/ReferenceSplitLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace intraday {

inline constexpr ColorF kUp { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
inline constexpr ColorF kDown { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
// The minutes sit a hair right of their mark so that 09:00 is inside the chart.
inline constexpr float kMinuteOffset = 0.005f;

// The colour's components rounded to bytes, the alpha given (clamped to 0..255).
inline ColorVertex Vertex(float x, float y, const ColorF& colour, int alpha = 255)
{
    return RoundedVertex(x, y, colour, alpha);
}

} // namespace intraday
