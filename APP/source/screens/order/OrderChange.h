#pragma once
// What the change-order dialog works on: a copy of one pending order and the user's choice of
// taking lots off, moving the price or cancelling, with the new lots and price stepped as whole
// numbers (lots; hundredths on the tick grid of the order's instrument, by the price reached). It
// builds the ticket OK sends.
#include "screens/order/OrderQuote.h"
#include "screens/order/OrderRow.h"
#include "screens/order/OrderTicket.h"

#include <optional>
#include <string>
#include <vector>

class OrderChange {
public:
    enum Choice : int { ReduceLots = 0, ChangePrice = 1, CancelOrder = 2 };

    // Takes a copy of the row: nothing changed yet, the lots choice.
    void SetOrder(const OrderRow& row);
    void Choose(int choice);
    // The lots (ReduceLots) or the price (ChangePrice) one step down or up. Lots to take off stay
    // between 0 and the lots left, and below all lots of an order with no fill (that is a cancel);
    // a price steps by the tick at the price it leaves, never to 0 or below.
    void StepDown();
    void StepUp();
    // A price button: the limit-up, limit-down or reference price of the order's quote; one the
    // row does not know yet (0, before its quote) leaves the price as it is.
    void SetPrice(int64_t price);

    bool OkEnabled() const;
    // 1 when OK has something to send, 2 when nothing changed.
    int OkResult() const;
    // The change (fn "R": a new price, or lots to take off) or the cancel (fn "C", all lots).
    OrderTicket Ticket() const;
    // The order's limits as its row last saw them.
    OrderQuote Quote() const;

    // The label/value list's values at SetOrder: account, stock and name, shares, and by kind the
    // price and amount, or the market text and "-".
    std::vector<std::string> Values(const std::string& account) const;
    // What the dialog shows for the choice: the lots taken off (or cancelled) in shares, the new
    // price, and the list's shares-left (the unfilled shares after the change, or those the cancel
    // takes off), price and amount items (a price item left as it is while empty).
    std::string LotsText() const;
    std::string PriceText() const;
    std::string LeftItem() const;
    std::optional<std::string> PriceItem() const;
    std::string AmountItem() const;

    const OrderRow& Order() const { return m_order; }
    int GetChoice() const { return m_choice; }
    int NewLots() const { return m_newLots; }
    int64_t NewPrice() const { return m_newPrice; }

private:
    OrderRow m_order;
    int m_choice { ReduceLots };
    int m_newLots { 0 };
    int64_t m_newPrice { 0 };
};
