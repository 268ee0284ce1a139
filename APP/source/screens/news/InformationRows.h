#pragma once
// The rows of the information pages' item lists, drawn on the item list panel from two hidden
// templates: a label painted twice per row (the date, then the title, in the columns of the title
// list's header, the opened row's text in blue) and the line under the row; the "more" row is the
// update button. Rows lie one pitch apart (from the panel's top to the line template's top).
#include <string>

class UI_ScrollCtrl;
class VC_Control;
class VC_Label;
class VC_Scrollbar;

// Paints the control moved down by dy, then puts it back.
void PaintShifted(VC_Control& control, int dy);

// The date and title of one row shifted dy down the panel; titleList gives the column widths.
void PaintInformationRow(VC_Label& label, const VC_Control& panel, const VC_Control* titleList, const std::string& date,
    const std::string& title, bool opened, int dy);

// The scroll bar of a list `total` pixels tall that pages by one pitch, attached to the scroll
// control; nothing without a bar.
void FitInformationScroll(VC_Scrollbar* bar, const VC_Control& list, int total, int pitch, UI_ScrollCtrl& scroll);

// Whether the window point lies on the row at content top `top` of that height in the list
// scrolled by `position`: strictly inside the list's width and the row's height.
bool IsOnInformationRow(const VC_Control& list, int position, int top, int height, int x, int y);
