#include "Plinth/ui/VC_ScrollbarDragBar.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/VC_Scrollbar.h"

VC_ScrollbarDragBar::VC_ScrollbarDragBar(VC_Scrollbar& owner)
    : m_owner(owner)
{
    SetBounds(0, 0, 16, 15);
    m_bevelStyle = BevelRaised;
    SetDraggable(true);
}

int VC_ScrollbarDragBar::MinWidth()
{
    if (m_glyph.bitmap && m_glyph.bitmap->GetTexture())
        return static_cast<int>(static_cast<float>(m_glyph.bitmap->GetWidth()) * m_glyph.width);
    return 16;
}

int VC_ScrollbarDragBar::MinHeight()
{
    if (m_glyph.bitmap && m_glyph.bitmap->GetTexture())
        return static_cast<int>(static_cast<float>(m_glyph.bitmap->GetHeight()) * m_glyph.height);
    return 15;
}

VC_Control* VC_ScrollbarDragBar::HitTest(int x, int y)
{
    if (m_owner.GetMax() <= m_owner.GetMin())
        return nullptr;
    return VC_BitPanel::HitTest(x, y);
}

void VC_ScrollbarDragBar::Tick()
{
    const int min = m_owner.GetMin();
    const int max = m_owner.GetMax();
    if (IsDragging() || max <= min)
        return;
    const long long offset = static_cast<long long>(m_owner.GetPosition()) - min;
    const long long range = static_cast<long long>(max) - min;
    if (m_owner.IsVertical()) {
        m_top = m_owner.GetTrackY() + static_cast<int>(offset * (m_owner.GetTrackHeight() - m_height) / range);
        m_left = m_owner.GetTrackX();
        m_width = m_owner.GetTrackWidth();
    } else {
        m_left = m_owner.GetTrackX() + static_cast<int>(offset * (m_owner.GetTrackWidth() - m_width) / range);
        m_top = m_owner.GetTrackY();
        m_height = m_owner.GetTrackHeight();
    }
}

void VC_ScrollbarDragBar::Paint()
{
    if (m_owner.GetMax() <= m_owner.GetMin())
        return;
    if (!m_glyph.bitmap) {
        VC_Panel::Paint();
        return;
    }
    DrawThreeSlices();
}

void VC_ScrollbarDragBar::DrawThreeSlices()
{
    // Two caps at the picture's own scale and the middle stretched between them.
    ImageProperty slice = m_glyph;
    slice.stretch = true;
    const bool vertical = m_owner.IsVertical();
    const int natural = vertical ? MinHeight() : MinWidth();
    if (natural <= 0)
        return;
    const int length = vertical ? m_height : m_width;
    const int cap = natural / 4 < length / 2 ? natural / 4 : length / 2;
    const int middle = length - 2 * cap;
    const float source = vertical ? m_glyph.height : m_glyph.width;
    const float start = vertical ? m_glyph.v : m_glyph.u;
    const float n = static_cast<float>(natural);
    float& sliceStart = vertical ? slice.v : slice.u;
    float& sliceLength = vertical ? slice.height : slice.width;
    const auto draw = [&](int at, int size) {
        if (vertical) {
            m_canvas.MoveTo(0, at);
            m_canvas.StretchDraw(m_width, size, &slice, false);
        } else {
            m_canvas.MoveTo(at, 0);
            m_canvas.StretchDraw(size, m_height, &slice, false);
        }
    };
    sliceStart = start;
    sliceLength = static_cast<float>(cap) * source / n;
    draw(0, cap);
    sliceStart = start + static_cast<float>(natural - cap) * source / n;
    draw(middle + cap, cap);
    sliceStart = start + static_cast<float>(cap) * source / n;
    sliceLength = static_cast<float>(natural - 2 * cap) * source / n;
    draw(cap, middle);
}

void VC_ScrollbarDragBar::MouseMove(int x, int y)
{
    if (IsDragging()) {
        const long long range = static_cast<long long>(m_owner.GetMax()) - m_owner.GetMin();
        if (m_owner.IsVertical()) {
            const int trackY = m_owner.GetTrackY();
            const int room = m_owner.GetTrackHeight() - m_height;
            if (room > 0) {
                if (m_top < trackY)
                    m_top = trackY;
                if (m_top + m_height > trackY + m_owner.GetTrackHeight())
                    m_top = trackY + m_owner.GetTrackHeight() - m_height;
                m_owner.SetPosition(static_cast<int>((m_top - trackY) * range / room + m_owner.GetMin()));
            }
            m_left = m_owner.GetTrackX();
        } else {
            const int trackX = m_owner.GetTrackX();
            const int room = m_owner.GetTrackWidth() - m_width;
            if (room > 0) {
                if (m_left < trackX)
                    m_left = trackX;
                if (m_left + m_width > trackX + m_owner.GetTrackWidth())
                    m_left = trackX + m_owner.GetTrackWidth() - m_width;
                m_owner.SetPosition(static_cast<int>((m_left - trackX) * range / room + m_owner.GetMin()));
            }
            m_top = m_owner.GetTrackY();
        }
        m_owner.ClampPosition();
        if (Desktop* desktop = GetDesktop())
            desktop->PlaySound(m_owner.GetDraggedSoundName());
        m_owner.NotifyChange();
    }
    VC_BitPanel::MouseMove(x, y);
}
