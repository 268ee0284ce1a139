#include "screens/order/TransactionOrderUI.h"

#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"
#include "ui/ScreenControls.h"

void TransactionOrderUI::OnCreate(UICreateContext& context)
{
    OrderConfirmUI::OnCreate(context);
    for (std::size_t i = 0; i < m_sideMarks.size(); ++i)
        m_sideMarks[i] = BindControl(*this, "TypeButton" + std::to_string(i));
}

void TransactionOrderUI::SetOrder(const OrderTicket& ticket, const std::string& account, const std::string& stockText)
{
    m_ticket = ticket;
    for (std::size_t i = 0; i < m_sideMarks.size(); ++i)
        ShowControl(m_sideMarks[i], static_cast<int>(i) == static_cast<int>(ticket.side));
    FillValueList(m_content, OrderDialogValues(account, stockText, ticket.lots, ticket.kind, ticket.price));
}
