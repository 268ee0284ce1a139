#include "screens/order/TransactionOrderUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"

void TransactionOrderUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindControl(*this, "BoundaryPanel");
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    m_content = BindControlAs<VC_Listbox>(*this, "ContentListBox");
    InstallValueListDraw(m_content);
    for (std::size_t i = 0; i < m_sideMarks.size(); ++i)
        m_sideMarks[i] = BindControl(*this, "TypeButton" + std::to_string(i));
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void TransactionOrderUI::SetOrder(const OrderTicket& ticket, const std::string& account, const std::string& stockText)
{
    m_ticket = ticket;
    for (std::size_t i = 0; i < m_sideMarks.size(); ++i)
        ShowControl(m_sideMarks[i], static_cast<int>(i) == static_cast<int>(ticket.side));
    FillValueList(m_content, OrderDialogValues(account, stockText, ticket.lots, ticket.kind, ticket.price));
}

void TransactionOrderUI::OnOk()
{
    SetModalResult(ResultOk);
    SetVisible(false);
}

void TransactionOrderUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void TransactionOrderUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    if (HandleDialogKeys(message, handled, [] {}, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
