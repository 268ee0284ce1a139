#pragma once
// What the dialogs opened from a row of the order list share: the order's side marked in the title
// bar ("BuyMark" or "SellMark"), and the board standing clear of the list, so that the row the
// dialog was opened from stays in sight beside it (its opener marks that row). Each dialog binds it
// in OnCreate, marks the side with the order and at every showing, and places the board again after
// every resize.
#include "screens/order/OrderSideMarks.h"

class CustomUI;
class VC_Control;

class OrderRowFrame {
public:
    // The dialog's board ("BgPanel"), its backdrop ("BasePanel") and the two marks.
    void Bind(CustomUI& dialog);
    void MarkSide(bool sell) { m_sideMarks.Mark(sell ? OrderSide::Sell : OrderSide::Buy); }
    // Everything on the board stands left of the design x (the list's left edge), as far as the
    // layout's left edge lets it; a negative x leaves the board where the layout puts it.
    void StandLeftOf(int designX);
    // The layout was read again at a new size: the board goes back to its place beside the list.
    void Relaid();

private:
    void Place();

    CustomUI* m_dialog { nullptr };
    VC_Control* m_board { nullptr };
    VC_Control* m_backdrop { nullptr };
    OrderSideMarks m_sideMarks;
    int m_designRight { -1 };
    int m_shift { 0 }; // how far the board stands from its layout place, in pixels
};
