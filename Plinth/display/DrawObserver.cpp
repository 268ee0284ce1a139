#include "Plinth/display/DrawObserver.h"

#include <algorithm>

namespace {

DrawObserver* g_observer = nullptr;

} // namespace

DrawObserver* CurrentDrawObserver()
{
    return g_observer;
}

void SetDrawObserver(DrawObserver* observer)
{
    g_observer = observer;
}

ObservedPaint::ObservedPaint(const CanvasOwner& owner)
    : m_observer(g_observer)
{
    if (m_observer)
        m_observer->BeginPaint(owner);
}

ObservedPaint::~ObservedPaint()
{
    if (m_observer)
        m_observer->EndPaint();
}

void ObserveShape(const Point* points, int count)
{
    if (!g_observer || !points || count <= 0)
        return;
    Rect box { points[0].x, points[0].y, points[0].x, points[0].y };
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    g_observer->Shape(box);
}
