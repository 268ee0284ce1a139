#include "screens/news/InformationRows.h"

#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"

#include <algorithm>

namespace {

const ColorF kRowText { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kOpenedRowText { 16.0f / 255.0f, 169.0f / 255.0f, 207.0f / 255.0f, 1.0f };

} // namespace

void PaintShifted(VC_Control& control, int dy)
{
    control.SetTop(control.GetTop() + dy);
    control.Paint();
    control.SetTop(control.GetTop() - dy);
}

void PaintInformationRow(VC_Label& label, const VC_Control& panel, const VC_Control* titleList, const std::string& date,
    const std::string& title, bool opened, int dy)
{
    const auto* columns = dynamic_cast<const VC_Listbox*>(titleList);
    const int dateWidth = columns ? columns->GetColumnWidth(0) : 0;
    const int titleWidth = columns ? columns->GetColumnWidth(1) : 0;
    TextStyle font = label.GetFont();
    font.textColor = opened ? kOpenedRowText : kRowText;
    label.SetFont(font);
    label.SetLeft(panel.GetLeft());
    label.SetWidth(dateWidth);
    label.SetCaption(date);
    PaintShifted(label, dy);
    label.SetLeft(panel.GetLeft() + dateWidth);
    label.SetWidth(titleWidth);
    label.SetCaption(title);
    PaintShifted(label, dy);
}

void FitInformationScroll(VC_Scrollbar* bar, const VC_Control& list, int total, int pitch, UI_ScrollCtrl& scroll)
{
    if (!bar)
        return;
    const int listHeight = list.GetHeight();
    bar->SetMax(std::max(std::max(total, listHeight) - listHeight, 0));
    if (bar->GetPosition() > bar->GetMax())
        bar->SetPosition(bar->GetMax());
    bar->SetAutoDragSize(false);
    bar->SetPageSize(pitch);
    scroll.Attach(bar, false);
}

bool IsOnInformationRow(const VC_Control& list, int position, int top, int height, int x, int y)
{
    const int left = list.GetLeft();
    const int right = left + list.GetWidth();
    const int rowTop = list.GetTop() + top - position;
    return left < x && x < right && rowTop < y && y < rowTop + height;
}
