#pragma once
// The order confirmation: the ticket the order form built, shown as account, stock, shares, price
// and amount with its side marked. It sends nothing: its opener sends exactly the ticket it showed
// when OK closes it (ResultOk); Cancel and Escape close it with ResultCancel. Enter does nothing,
// so that no key sends an order by itself.
#include "screens/order/OrderConfirmUI.h"
#include "screens/order/OrderSideMarks.h"
#include "screens/order/OrderTicket.h"

class TransactionOrderUI : public OrderConfirmUI {
public:
    std::string GetClassName() const override { return "TransactionOrderUI"; }
    UI* CreateInstance() const override { return new TransactionOrderUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactionorderui.xml"; }

    // Shows the ticket; stockText names its stock ("2330 台積電").
    void SetOrder(const OrderTicket& ticket, const std::string& account, const std::string& stockText);
    // The ticket shown, which OK sends.
    const OrderTicket& Ticket() const { return m_ticket; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;

private:
    OrderTicket m_ticket;
    OrderSideMarks m_sideMarks;
};
