/*
 * Reports drawing to one global observer; each ObservedPaint keeps the pointer it saw when built,
 * so its begin and end calls reach the same observer even if SetDrawObserver runs between them.
 */
#include "Plinth/display/DrawObserver.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/CanvasOwner.h"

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

ShapeTexture* TextureToDraw(Bitmap& bitmap)
{
    ShapeTexture* texture = bitmap.GetTexture();
    if (g_observer)
        g_observer->Picture(bitmap, texture != nullptr);
    return texture;
}

ObservedPaint::ObservedPaint(const CanvasOwner& owner)
    : m_observer(g_observer)
{
    if (m_observer)
        m_observer->BeginPaint(owner);
}

ObservedPaint::ObservedPaint(const CanvasOwner& owner, const Rect& cell)
    : m_observer(g_observer)
{
    if (m_observer) {
        // Adds the owner's position: a left of 5 in an owner at 100 is reported as 105.
        m_observer->BeginCell({ cell.left + owner.GetLeft(), cell.top + owner.GetTop(), cell.right + owner.GetLeft(),
            cell.bottom + owner.GetTop() });
    }
}

ObservedPaint::~ObservedPaint()
{
    if (m_observer)
        m_observer->EndPaint();
}
