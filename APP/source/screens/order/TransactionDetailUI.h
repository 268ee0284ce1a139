#pragma once
// One order of the list as it stands, to read only: its number first (the number the notices about
// an order's outcome name it by), its stock, lots, price, filled shares and state, its side marked.
// Any row opens it, whatever its state; it sends nothing. Close and Escape close it.
#include "screens/order/OrderRowConfirmUI.h"

class TransactionDetailUI : public OrderRowConfirmUI {
public:
    std::string GetClassName() const override { return "TransactionDetailUI"; }
    UI* CreateInstance() const override { return new TransactionDetailUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactiondetailui.xml"; }

    void SetOrder(const OrderRow& row);
};
