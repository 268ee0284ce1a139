#include "ui/ReferenceSplitLine.h"

#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr ColorF kUp { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
constexpr ColorF kDown { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
constexpr ColorF kEven { 1, 1, 1, 1 };

// A fill alpha from a distance over a span, up to 127; nothing over an empty span.
int FillAlpha(float distance, float span)
{
    if (!(span > 0) || !std::isfinite(distance))
        return 0;
    return static_cast<int>(std::trunc(distance * 127 / span));
}

} // namespace

ColorVertex RoundedVertex(float x, float y, const ColorF& colour, int alpha)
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

ReferenceSplitLine::ReferenceSplitLine(ChartPainter& painter, std::vector<ColorVertex>& fill, float left, float top,
    float referenceY, float height, bool referenced)
    : m_painter(painter)
    , m_fill(fill)
    , m_left(left)
    , m_top(top)
    , m_yRef(referenceY)
    , m_height(height)
    , m_referenced(referenced)
{
    m_fill.clear();
}

void ReferenceSplitLine::Add(float x, float y, int side)
{
    if (!m_referenced) {
        // Nothing rises or falls: one white line, faded below it.
        if (m_havePrevious && x >= 0) {
            m_painter.SetColor(kEven);
            m_painter.Line(m_left + m_x, m_top + m_y, m_left + x, m_top + y, 1);
        }
        m_fill.push_back(RoundedVertex(m_left + x, m_top + y, kEven, FillAlpha(std::fabs(y - m_yRef), m_height)));
        m_fill.push_back(RoundedVertex(m_left + x, m_top + m_yRef, kEven, 0));
        m_havePrevious = true;
        m_x = x;
        m_y = y;
        return;
    }
    if (m_havePrevious && x >= 0) {
        const ColorF previousSide = m_y < m_yRef ? kUp : m_y > m_yRef ? kDown : kEven;
        if ((m_y - m_yRef) * (y - m_yRef) >= 0) {
            m_painter.SetColor(side == 0 ? previousSide : side > 0 ? kUp : kDown);
            m_painter.Line(m_left + m_x, m_top + m_y, m_left + x, m_top + y, 1);
        } else {
            const float xc = (x - m_x) * (m_yRef - m_y) / (y - m_y) + m_x;
            const ColorF newSide = y < m_yRef ? kUp : kDown;
            m_painter.SetColor(previousSide);
            m_painter.Line(m_left + m_x, m_top + m_y, m_left + xc, m_top + m_yRef, 1);
            m_painter.SetColor(newSide);
            m_painter.Line(m_left + xc, m_top + m_yRef, m_left + x, m_top + y, 1);
            m_fill.push_back(RoundedVertex(m_left + xc, m_top + m_yRef, previousSide, 0));
            m_fill.push_back(RoundedVertex(m_left + xc, m_top + m_yRef, newSide, 0));
        }
    }
    const bool above = side > 0;
    const int alpha = above ? FillAlpha(m_yRef - y, m_yRef) : FillAlpha(y - m_yRef, m_height - m_yRef);
    m_fill.push_back(RoundedVertex(m_left + x, m_top + y, above ? kUp : kDown, alpha));
    m_fill.push_back(RoundedVertex(m_left + x, m_top + m_yRef, above ? kUp : kDown, 0));
    m_havePrevious = true;
    m_x = x;
    m_y = y;
}
