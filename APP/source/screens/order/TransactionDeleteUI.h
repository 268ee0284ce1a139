#pragma once
// The cancel confirmation of one pending order: the order as account, stock, shares, price and
// amount, and its shares once more in the question. OK closes it with ResultOk and its opener sends
// the cancel it holds (Ticket); Cancel and Escape close it with ResultCancel; Enter does nothing.
#include "screens/order/OrderRow.h"
#include "screens/order/OrderTicket.h"
#include "ui/CustomUI.h"

class VC_Label;
class VC_Listbox;

class TransactionDeleteUI : public CustomUI {
public:
    std::string GetClassName() const override { return "TransactionDeleteUI"; }
    UI* CreateInstance() const override { return new TransactionDeleteUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactiondeleteui.xml"; }

    void SetOrder(const OrderRow& row, const std::string& account);
    // The cancel of the order shown: function "C", all its lots, its own price.
    OrderTicket Ticket() const;

    void OnOk();
    void OnCancel();

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    OrderRow m_order;
    VC_Listbox* m_content { nullptr };
    VC_Label* m_numberLabel { nullptr };
};
