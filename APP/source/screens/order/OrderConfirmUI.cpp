/*
 * Binds the dialog's controls and routes OK, Cancel and Escape to two ways of closing, which
 * differ only in the modal result they leave.
 */
#include "screens/order/OrderConfirmUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/OrderValueList.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"

void OrderConfirmUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindControl(*this, "BoundaryPanel");
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    m_content = BindControlAs<VC_Listbox>(*this, "ContentListBox");
    InstallValueListDraw(m_content);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void OrderConfirmUI::OnOk()
{
    // The result is set before the dialog hides, so it is already there for whoever reacts to the
    // hiding.
    SetModalResult(ResultOk);
    SetVisible(false);
}

void OrderConfirmUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void OrderConfirmUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden dialog must not react to keys, nor may a message be used twice.
    if (!IsVisible() || handled)
        return;
    // The empty action is the one for Enter; Escape takes the path of the Cancel button.
    if (HandleDialogKeys(message, handled, [] {}, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
