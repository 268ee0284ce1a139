/*
 * Every change goes through ShowDropDown, which keeps the button's down state equal to the list's
 * visibility.
 */
#include "ui/DropDownList.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/ScreenControls.h"

#include <algorithm>

void ShowDropDown(VC_Listbox* list, VC_Button* opener, bool open)
{
    ShowControl(list, open);
    // The list drops over controls that may be screens of their own.
    if (open && list)
        list->BringToFront();
    if (opener)
        opener->SetDown(open);
}

void ToggleDropDown(VC_Listbox* list, VC_Button* opener)
{
    if (list)
        ShowDropDown(list, opener, !list->IsVisible());
}

void CloseDropDown(VC_Listbox* list, VC_Button* opener)
{
    ShowDropDown(list, opener, false);
}

void FitDropDownHeight(VC_Listbox* list, int rows, const VC_Control* background)
{
    if (!list)
        return;
    int height = rows * list->GetItemHeight();
    // With the background's bottom at 300 and the list's top at 100, 15 rows of 20 are cut from
    // 300 to 200.
    if (background)
        height = std::min(height, background->GetTop() + background->GetHeight() - list->GetTop());
    // A list starting below the background's bottom would get a negative height.
    list->SetHeight(std::max(height, 0));
}
