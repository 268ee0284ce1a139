#include "screens/order/TransactionOrderUI.h"

#include "Plinth/ui/VC_Button.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"
#include "ui/ScreenControls.h"

void TransactionOrderUI::OnCreate(UICreateContext& context)
{
    OrderConfirmUI::OnCreate(context);
    for (std::size_t i = 0; i < m_sideMarks.size(); ++i)
        m_sideMarks[i] = BindControlAs<VC_Button>(*this, "TypeButton" + std::to_string(i));
}

void TransactionOrderUI::OnShow(bool shown)
{
    OrderConfirmUI::OnShow(shown);
    if (shown)
        MarkSide();
}

void TransactionOrderUI::MarkSide()
{
    for (std::size_t i = 0; i < m_sideMarks.size(); ++i) {
        const bool side = static_cast<int>(i) == static_cast<int>(m_ticket.side);
        ShowControl(m_sideMarks[i], side);
        if (m_sideMarks[i])
            m_sideMarks[i]->SetDown(side);
    }
}

void TransactionOrderUI::SetOrder(const OrderTicket& ticket, const std::string& account, const std::string& stockText)
{
    m_ticket = ticket;
    MarkSide();
    FillValueList(m_content, OrderDialogValues(account, stockText, ticket.lots, ticket.kind, ticket.price));
}
