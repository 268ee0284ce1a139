#include "screens/order/OrderValueList.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/display/TextStyle.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/VC_Listbox.h"

namespace {

void DrawValueItem(VC_Listbox& list, int item, const Rect& cell)
{
    const std::vector<std::string>& items = list.GetItems();
    if (item < 0 || item >= static_cast<int>(items.size()))
        return;
    Canvas& canvas = list.GetCanvas();
    if (item % 2 == 0) {
        TextStyle style = list.GetFont();
        style.hAlign = TextStyle::AlignRight;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        canvas.MoveTo(cell.right - list.GetTextPadding(), cell.top + list.GetItemHeight() / 2);
    }
    canvas.TextOut(items[static_cast<std::size_t>(item)]);
}

} // namespace

void InstallValueListDraw(VC_Listbox* list)
{
    if (!list)
        return;
    ControlHandlers handlers = list->GetHandlers();
    handlers.OnDrawItem = [list](VC_Control*, int item, const Rect& cell) { DrawValueItem(*list, item, cell); };
    list->SetHandlers(handlers);
}

void FillValueList(VC_Listbox* list, const std::vector<std::string>& values)
{
    if (!list)
        return;
    std::vector<std::string> items = list->GetItems();
    for (std::size_t k = 0; k < values.size() && 2 * k + 1 < items.size(); ++k)
        items[2 * k + 1] = values[k];
    list->SetItems(std::move(items));
}

void SetValueItem(VC_Listbox* list, int item, const std::string& text)
{
    if (!list || item < 0 || item >= static_cast<int>(list->GetItems().size()))
        return;
    std::vector<std::string> items = list->GetItems();
    items[static_cast<std::size_t>(item)] = text;
    list->SetItems(std::move(items));
}
