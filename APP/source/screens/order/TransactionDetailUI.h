#pragma once
// One order of the list as it stands, to read only: its number first (the number the notices about
// an order's outcome name it by), its stock, lots, price, filled shares and state, its side marked.
// Any row opens it, whatever its state; it sends nothing. Close and Escape close it.
#include "screens/order/OrderConfirmUI.h"
#include "screens/order/OrderRow.h"
#include "screens/order/OrderRowFrame.h"

class TransactionDetailUI : public OrderConfirmUI {
public:
    std::string GetClassName() const override { return "TransactionDetailUI"; }
    UI* CreateInstance() const override { return new TransactionDetailUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactiondetailui.xml"; }

    void SetOrder(const OrderRow& row);
    const OrderRow& Order() const { return m_order; }
    // The board stands left of the design x, clear of the list (OrderRowFrame).
    void StandLeftOf(int designX) { m_frame.StandLeftOf(designX); }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;
    void OnShow(bool shown) override;

private:
    OrderRow m_order;
    OrderRowFrame m_frame;
};
