#pragma once
// A confirmation dialog opened from a row of the order list: it keeps the row's order, marks its
// side at every showing and stands beside the list (OrderRowFrame), so that the row stays in sight.
#include "screens/order/OrderConfirmUI.h"
#include "screens/order/OrderRow.h"
#include "screens/order/OrderRowFrame.h"

class OrderRowConfirmUI : public OrderConfirmUI {
public:
    const OrderRow& Order() const { return m_order; }
    // The board stands left of the design x, clear of the list (OrderRowFrame).
    void StandLeftOf(int designX) { m_frame.StandLeftOf(designX); }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;
    void OnShow(bool shown) override;
    // Keeps the row's order and marks its side.
    void TakeOrder(const OrderRow& row);

private:
    OrderRow m_order;
    OrderRowFrame m_frame;
};
