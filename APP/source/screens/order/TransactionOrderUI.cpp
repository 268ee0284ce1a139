#include "screens/order/TransactionOrderUI.h"

#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"

void TransactionOrderUI::OnCreate(UICreateContext& context)
{
    OrderConfirmUI::OnCreate(context);
    m_sideMarks.Bind(*this, "TypeButton0", "TypeButton1");
}

void TransactionOrderUI::OnShow(bool shown)
{
    OrderConfirmUI::OnShow(shown);
    if (shown)
        m_sideMarks.Mark(m_ticket.side);
}

void TransactionOrderUI::SetOrder(const OrderTicket& ticket, const std::string& account, const std::string& stockText)
{
    m_ticket = ticket;
    m_sideMarks.Mark(ticket.side);
    FillValueList(m_content, OrderDialogValues(account, stockText, ticket.lots, ticket.kind, ticket.price));
}
