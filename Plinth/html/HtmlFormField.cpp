/*
 * Splits an item's "name=value" text into a field name and a starting value, writes edited values
 * back into the item, and keeps a control positioned over the item's box. Painting places the
 * control first, because the clip is computed from the control's bounds, and puts the canvas's
 * former clip back afterwards.
 */
#include "Plinth/html/HtmlFormField.h"

#include "Plinth/base/Rect.h"
#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"

#include <algorithm>

HtmlFormField::HtmlFormField(VC_HTMLViewer& viewer, HtmlItem& item)
    : m_viewer(viewer), m_item(&item)
{
    // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c". Without one the
    // whole text is the name and the value stays empty.
    const std::size_t equals = item.text.find('=');
    m_name = item.text.substr(0, equals);
    if (equals != std::string::npos)
        m_value = item.text.substr(equals + 1);
}

void HtmlFormField::SetFieldValue(const std::string& value) { m_item->text = m_name + "=" + value; }

void HtmlFormField::PlaceOverItem(VC_Control& control) const
{
    control.SetBounds(m_viewer.GetLeft() + m_item->x - m_viewer.GetHScrollPosition() + 6,
        m_viewer.GetTop() + m_item->y - m_viewer.VerticalScrollPixels() + 4, m_item->width - 4, m_item->height - 4);
}

void HtmlFormField::PaintOverItem(VC_Control& control, const std::function<void()>& paint) const
{
    PlaceOverItem(control);
    Canvas& canvas = m_viewer.GetCanvas();
    Rect saved;
    canvas.GetClipRect(saved);
    // The viewer's rectangle, and within it the field's own box, as the Desktop clips the
    // controls it paints itself.
    const int left = control.GetLeft() - m_viewer.GetLeft();
    const int top = control.GetTop() - m_viewer.GetTop();
    const Rect clip { std::max(left, 0), std::max(top, 0), std::min(left + control.GetWidth() + 1, m_viewer.GetWidth()),
        std::min(top + control.GetHeight() + 1, m_viewer.GetHeight()) };
    // An empty intersection, as for a field scrolled out of view, paints nothing.
    if (clip.right > clip.left && clip.bottom > clip.top) {
        canvas.SetClipRect(&clip);
        paint();
    }
    canvas.SetClipRect(&saved);
}
