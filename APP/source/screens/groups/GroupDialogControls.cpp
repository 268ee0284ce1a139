/*
 * Looks up the shared controls by their layout names, hides those that serve only as row
 * templates, and connects the scroll bars. A dialog calls Bind once its layout exists and before
 * it hands these pointers to its list helpers.
 */
#include "screens/groups/GroupDialogControls.h"

#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/CustomUI.h"
#include "ui/ScreenControls.h"

#include <initializer_list>

void GroupDialogControls::Bind(CustomUI& dialog)
{
    bgPanel = BindControl(dialog, "BgPanel");
    groupListPanel = BindControl(dialog, "GroupListPanel");
    groupBasePanel = BindControl(dialog, "GroupBasePanel");
    groupMovePanel = BindControl(dialog, "GroupMovePanel");
    detailButton = BindControlAs<VC_Button>(dialog, "DetailButton");
    groupLinePanel = BindControl(dialog, "GroupLinePanel");
    groupNameLabel = BindControlAs<VC_Label>(dialog, "GroupNameLabel");
    stockListPanel = BindControl(dialog, "StockListPanel");
    stockBasePanel = BindControl(dialog, "StockBasePanel");
    stockNameLabel = BindControlAs<VC_Label>(dialog, "StockNameLabel");
    stockMovePanel = BindControl(dialog, "StockMovePanel");
    stockDelPanel = BindControl(dialog, "StockDelPanel");
    stockLinePanel = BindControl(dialog, "StockLinePanel");
    nameEdit = BindControlAs<VC_Edit>(dialog, "NameEdit");
    addButton = BindControl(dialog, "AddButton");
    okButton = BindControl(dialog, "OkButton");
    cancelButton = BindControl(dialog, "CancelButton");
    groupScrollBar = BindControlAs<VC_Scrollbar>(dialog, "ScrollBar");
    stockScrollBar = BindControlAs<VC_Scrollbar>(dialog, "ScrollBar1");
    // These three are looked up only to be hidden, so no member keeps them.
    for (const char* name : { "GroupBoardPanel", "DownLabel0", "DownLabel1" })
        ShowControl(BindControl(dialog, name), false);
    // The list type is spelled out because the pointers are of different classes; a bare braced
    // list could not deduce one common type.
    for (VC_Control* control : std::initializer_list<VC_Control*> { groupBasePanel, groupMovePanel, detailButton,
             groupLinePanel, groupNameLabel, stockBasePanel, stockNameLabel, stockMovePanel, stockDelPanel, stockLinePanel })
        ShowControl(control, false);
    // Only the group bar is attached here. The dialog's scroll control serves one list, so the
    // stock list needs a scroll control of its own, which the dialog must attach.
    if (groupScrollBar)
        dialog.GetScrollCtrl().Attach(groupScrollBar, false);
    dialog.AddWheelScroll(groupListPanel, groupScrollBar);
    dialog.AddWheelScroll(stockListPanel, stockScrollBar);
}
