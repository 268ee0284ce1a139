#include "screens/order/TransactionDeleteUI.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"
#include "ui/ScreenControls.h"

void TransactionDeleteUI::OnCreate(UICreateContext& context)
{
    OrderConfirmUI::OnCreate(context);
    m_numberLabel = BindControlAs<VC_Label>(*this, "NumberLabel");
    m_frame.Bind(*this);
}

void TransactionDeleteUI::OnResize(int width, int height)
{
    OrderConfirmUI::OnResize(width, height);
    m_frame.Relaid();
}

void TransactionDeleteUI::OnShow(bool shown)
{
    OrderConfirmUI::OnShow(shown);
    if (shown)
        m_frame.MarkSide(m_order.isSell);
}

void TransactionDeleteUI::SetOrder(const OrderRow& row, const std::string& account)
{
    m_order = row;
    const std::vector<std::string> values = OrderDialogValues(account, row.symbol + " " + row.name, row.lots, row.ot, row.price);
    FillValueList(m_content, values);
    SetValueItem(m_content, kOrderNumberItem, row.oid);
    if (m_numberLabel)
        m_numberLabel->SetCaption(values[2]);
    m_frame.MarkSide(row.isSell);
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
