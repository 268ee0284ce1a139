#pragma once
// The order confirmation: the ticket the order form built, shown as account, stock, shares, price
// and amount with its side marked. It sends nothing: its opener sends exactly the ticket it showed
// when OK closes it (ResultOk); Cancel and Escape close it with ResultCancel. Enter does nothing,
// so that no key sends an order by itself.
#include "screens/order/OrderTicket.h"
#include "ui/CustomUI.h"

#include <array>

class VC_Listbox;

class TransactionOrderUI : public CustomUI {
public:
    std::string GetClassName() const override { return "TransactionOrderUI"; }
    UI* CreateInstance() const override { return new TransactionOrderUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactionorderui.xml"; }

    // Shows the ticket; stockText names its stock ("2330 台積電").
    void SetOrder(const OrderTicket& ticket, const std::string& account, const std::string& stockText);
    // The ticket shown, which OK sends.
    const OrderTicket& Ticket() const { return m_ticket; }

    void OnOk();
    void OnCancel();

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    OrderTicket m_ticket;
    VC_Listbox* m_content { nullptr };
    std::array<VC_Control*, 2> m_sideMarks {};
};
