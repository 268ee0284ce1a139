#include "screens/order/TransactionDeleteUI.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"
#include "ui/ScreenControls.h"

void TransactionDeleteUI::OnCreate(UICreateContext& context)
{
    OrderRowConfirmUI::OnCreate(context);
    m_numberLabel = BindControlAs<VC_Label>(*this, "NumberLabel");
}

void TransactionDeleteUI::SetOrder(const OrderRow& row, const std::string& account)
{
    TakeOrder(row);
    const std::vector<std::string> values = OrderDialogValues(account, row.symbol + " " + row.name, row.lots, row.ot, row.price);
    FillValueList(m_content, values);
    SetValueItem(m_content, kOrderNumberItem, row.oid);
    if (m_numberLabel)
        m_numberLabel->SetCaption(values[2]);
}

OrderTicket TransactionDeleteUI::Ticket() const
{
    const OrderRow& order = Order();
    OrderTicket ticket;
    ticket.fn = "C";
    ticket.side = order.isSell ? OrderSide::Sell : OrderSide::Buy;
    ticket.kind = order.ot;
    ticket.symbol = order.symbol;
    ticket.name = order.name;
    ticket.exchange = order.ex;
    ticket.price = order.price;
    ticket.lots = order.lots;
    ticket.tif = order.tif;
    ticket.tot = order.tot;
    ticket.oid = order.oid;
    return ticket;
}
