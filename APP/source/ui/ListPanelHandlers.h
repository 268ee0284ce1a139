#pragma once
// The lists the dialogs draw themselves: a panel whose paint handler paints every visible row by
// moving hidden template controls to the row's place, painting them and moving them back, and whose
// pointer handlers get points relative to the panel.
#include <functional>

class VC_Control;

struct ListPanelHandlers {
    std::function<void(int x, int y)> down;
    std::function<void(int x, int y)> move;
    std::function<void(int x, int y)> up;
    std::function<void(int x, int y)> doubleClick;
    std::function<void()> paint;
};

// Installs the handlers that are set; nothing for a null panel.
void InstallListPanel(VC_Control* panel, ListPanelHandlers handlers);

// Paints the template moved by (dx, dy) and puts it back; nothing for a null control.
void PaintMoved(VC_Control* control, int dx, int dy);

// Whether the point (relative to the panel) lies strictly inside the control moved by (dx, dy),
// the control's place taken relative to the panel as well.
bool InsideMoved(const VC_Control* control, const VC_Control* panel, int dx, int dy, int x, int y);
