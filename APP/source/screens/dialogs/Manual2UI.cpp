/*
 * Adds a data table to the manual by hooking the list's cell drawing. The list calls the hook for
 * a cell, and DrawDataCell either draws the text at the pen position it finds or, for the centred
 * column, first changes the text style and moves the pen.
 */
#include "screens/dialogs/Manual2UI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/display/TextStyle.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kColumns = 4;
constexpr int kCentredColumn = 1;

} // namespace

void Manual2UI::OnCreate(UICreateContext& context)
{
    ManualUI::OnCreate(context);
    m_dataList = BindControlAs<VC_Listbox>(*this, "DataListBox");
    if (!m_dataList)
        return;
    // Works on a copy of the handlers and sets it back, so those already installed on the list are
    // kept.
    ControlHandlers handlers = m_dataList->GetHandlers();
    handlers.OnDrawItem = [](VC_Control* sender, int item, const Rect& cell) {
        if (auto* list = dynamic_cast<VC_Listbox*>(sender))
            DrawDataCell(*list, item, cell);
    };
    m_dataList->SetHandlers(handlers);
}

void Manual2UI::DrawDataCell(VC_Listbox& list, int item, const Rect& cell)
{
    const auto& items = list.GetItems();
    if (item < 0 || item >= static_cast<int>(items.size()))
        return;
    Canvas& canvas = list.GetCanvas();
    // Items run row by row, so items 1, 5 and 9 are the second column of the first three rows.
    if (item % kColumns == kCentredColumn) {
        TextStyle style = list.GetFont();
        style.hAlign = TextStyle::AlignCentre;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        // With centre alignment the pen marks the middle of the text: a cell from 100 to 180 puts
        // it at 140.
        canvas.MoveTo((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    canvas.TextOut(items[static_cast<std::size_t>(item)]);
}
