/*
 * Fits axis labels into a chart's span, tests rectangles for overlap and builds the outline of a
 * radial wipe over a unit square. The label functions share one rule: centre on the value, then
 * clamp, unless the span is too short to hold the label.
 */
#include "ui/ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr float kPi = 3.1415927f;
// Rounding of the direction may put a corner hit a hair outside the square.
constexpr float kSlack = 1e-5f;

bool Within(float v)
{
    return v >= -kSlack && v <= 1.0f + kSlack;
}

// Where the ray from the centre in direction (dx, dy) leaves the unit square; edges are tried top,
// right, bottom, left.
bool EdgePoint(float dx, float dy, float& x, float& y)
{
    struct Edge {
        bool vertical; // x fixed
        float at;
    };
    constexpr Edge edges[] = { { false, 0.0f }, { true, 1.0f }, { false, 1.0f }, { true, 0.0f } };
    for (const Edge& edge : edges) {
        const float along = edge.vertical ? dx : dy;
        // A ray parallel to this edge never meets it, and the division below would be by zero.
        if (along == 0)
            continue;
        const float t = (edge.at - 0.5f) / along;
        const float across = 0.5f + t * (edge.vertical ? dy : dx);
        if (Within(t) && Within(across)) {
            x = std::clamp(edge.vertical ? edge.at : across, 0.0f, 1.0f);
            y = std::clamp(edge.vertical ? across : edge.at, 0.0f, 1.0f);
            return true;
        }
    }
    return false;
}

} // namespace

int AxisLabelLeft(float x, int width, float left, float right)
{
    const int centred = static_cast<int>(std::floor(x - static_cast<float>(width) / 2));
    const int first = static_cast<int>(std::ceil(left));
    const int last = static_cast<int>(std::floor(right)) - width;
    if (last < first)
        return centred;
    return std::clamp(centred, first, last);
}

int AxisFigureTop(float y, int figureHeight, float top, float height)
{
    const int centred = static_cast<int>(std::floor(y)) - figureHeight / 2;
    const int first = static_cast<int>(std::ceil(top));
    const int last = static_cast<int>(std::floor(top + height)) - figureHeight;
    if (last < first)
        return centred;
    return std::clamp(centred, first, last);
}

std::optional<int> NextAxisLabelLeft(float x, int width, float left, float right, int& previousRight)
{
    const int at = AxisLabelLeft(x, width, left, right);
    // Labels must come from left to right. With previousRight at 40, a label at 38 is dropped and
    // leaves it unchanged; one at 40 may touch its neighbour.
    if (at < previousRight)
        return std::nullopt;
    previousRight = at + width;
    return at;
}

bool RectsIntersect(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void BuildRadialWipeFan(float startDegrees, float endDegrees, std::vector<float>& out)
{
    out.clear();
    // A sweep through zero is unrolled: 300 to 60 becomes 300 to 420, which is why the corner list
    // runs past 360.
    if (startDegrees > endDegrees)
        endDegrees += 360.0f;
    // The set sorts the angles and drops duplicates, such as a start that lies on a corner.
    std::set<float> angles { startDegrees, endDegrees };
    for (float corner : { 45.0f, 135.0f, 225.0f, 315.0f, 405.0f, 495.0f, 585.0f, 675.0f }) {
        // Without the corners inside the sweep, the fan would cut straight across them.
        if (corner >= startDegrees && corner <= endDegrees)
            angles.insert(corner);
    }
    out.push_back(0.5f);
    out.push_back(0.5f);
    for (float angle : angles) {
        // Zero degrees points up and angles run clockwise: 0 becomes 270, whose ray leaves at
        // (0.5, 0).
        float b = angle - 90.0f;
        if (b < 0)
            b += 360.0f;
        else if (b >= 360.0f)
            b -= 360.0f;
        const float radians = b * kPi / 180.0f;
        float x = 0;
        float y = 0;
        if (EdgePoint(std::cos(radians), std::sin(radians), x, y)) {
            out.push_back(x);
            out.push_back(y);
        }
    }
}
