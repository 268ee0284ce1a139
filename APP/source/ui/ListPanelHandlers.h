#pragma once
// The lists the dialogs draw themselves: a panel whose paint handler paints every visible row by
// moving hidden template controls to the row's place, painting them and moving them back, and whose
// pointer handlers get points relative to the panel.
#include <functional>
#include <string>

class VC_Control;
class VC_Label;
class VC_Scrollbar;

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

// Paints a column's title moved by dx with the sort arrow at the column's right end. A title
// whose centred text would run under the arrow stands further left, by at most half the arrow,
// so that a title filling a narrow column stays readable; others keep their place.
void PaintTitleWithArrow(VC_Label* title, VC_Control* arrow, int dx);

// Whether the point (relative to the panel) lies strictly inside the control moved by (dx, dy),
// the control's place taken relative to the panel as well.
bool InsideMoved(const VC_Control* control, const VC_Control* panel, int dx, int dy, int x, int y);

// A list contentHeight pixels tall on the panel: the scroll bar runs from 0 to what overflows the
// panel, its position kept within; nothing without the bar or the panel.
void FitScrollToContent(VC_Scrollbar* bar, const VC_Control* panel, int contentHeight);

// The width the template label takes for the text, which it keeps as its caption; 0 without a label.
int MeasureCaption(VC_Label* label, const std::string& text);
// The width of the text in the label's font, the label left as it is (its caption and box); 0
// without a label or a display to measure on.
int MeasureTextWidth(VC_Label* label, const std::string& text);
