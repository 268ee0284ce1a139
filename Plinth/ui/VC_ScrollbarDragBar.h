#pragma once
// The draggable bar of a scroll bar. It follows the position on every tick unless it is being
// dragged; while dragged it stays on the track and sets the position from where it lies. With a
// picture it draws as three slices, so its ends keep their shape however long the bar is.

#include "Plinth/ui/VC_BitPanel.h"

class VC_Scrollbar;

class VC_ScrollbarDragBar : public VC_BitPanel {
public:
    explicit VC_ScrollbarDragBar(VC_Scrollbar& owner);

    VC_Control* HitTest(int x, int y) override;
    void Tick() override;
    void Paint() override;
    void MouseMove(int x, int y) override;

    // The natural size of the picture when it has a texture, else 16 by 15.
    int MinWidth();
    int MinHeight();

private:
    void DrawThreeSlices();

    VC_Scrollbar& m_owner;
};
