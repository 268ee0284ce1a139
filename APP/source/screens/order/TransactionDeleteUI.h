#pragma once
// The cancel confirmation of one pending order: the order as account, stock, shares, price, amount
// and its number, its side marked, and its shares once more in the question. OK closes it with
// ResultOk and its opener sends the cancel it holds (Ticket); Cancel and Escape close it with
// ResultCancel; Enter does nothing.
#include "screens/order/OrderRowConfirmUI.h"
#include "screens/order/OrderTicket.h"

class VC_Label;

class TransactionDeleteUI : public OrderRowConfirmUI {
public:
    std::string GetClassName() const override { return "TransactionDeleteUI"; }
    UI* CreateInstance() const override { return new TransactionDeleteUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactiondeleteui.xml"; }

    void SetOrder(const OrderRow& row, const std::string& account);
    // The cancel of the order shown: function "C", all its lots, its own price.
    OrderTicket Ticket() const;

protected:
    void OnCreate(UICreateContext& context) override;

private:
    VC_Label* m_numberLabel { nullptr };
};
