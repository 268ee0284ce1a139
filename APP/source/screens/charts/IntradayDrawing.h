#pragma once
// What the intraday chart's paint handlers share: the rise and fall colours, the hair the minutes
// sit right of their mark, and a vertex of a batched fill in a colour rounded to bytes.
#include "Plinth/display/ColorF.h"
#include "ui/DrawPrimitives.h"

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
    ColorVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.r = static_cast<std::uint8_t>(std::lround(colour.r * 255));
    vertex.g = static_cast<std::uint8_t>(std::lround(colour.g * 255));
    vertex.b = static_cast<std::uint8_t>(std::lround(colour.b * 255));
    vertex.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    return vertex;
}

} // namespace intraday
