#include "screens/order/TransactionDeleteUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"

void TransactionDeleteUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindControl(*this, "BoundaryPanel");
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    m_content = BindControlAs<VC_Listbox>(*this, "ContentListBox");
    InstallValueListDraw(m_content);
    m_numberLabel = BindControlAs<VC_Label>(*this, "NumberLabel");
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void TransactionDeleteUI::SetOrder(const OrderRow& row, const std::string& account)
{
    m_order = row;
    const std::vector<std::string> values = OrderDialogValues(account, row.symbol + " " + row.name, row.lots, row.ot, row.price);
    FillValueList(m_content, values);
    if (m_numberLabel)
        m_numberLabel->SetCaption(values[2]);
}

OrderTicket TransactionDeleteUI::Ticket() const
{
    OrderTicket ticket;
    ticket.fn = "C";
    ticket.side = m_order.isSell ? OrderSide::Sell : OrderSide::Buy;
    ticket.kind = m_order.ot;
    ticket.symbol = m_order.symbol;
    ticket.name = m_order.name;
    ticket.exchange = m_order.ex;
    ticket.price = m_order.price;
    ticket.lots = m_order.lots;
    ticket.tif = m_order.tif;
    ticket.tot = m_order.tot;
    ticket.oid = m_order.oid;
    return ticket;
}

void TransactionDeleteUI::OnOk()
{
    SetModalResult(ResultOk);
    SetVisible(false);
}

void TransactionDeleteUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void TransactionDeleteUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    if (HandleDialogKeys(message, handled, [] {}, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
