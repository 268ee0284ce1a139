#pragma once
// The side of an order marked in a dialog: its buy mark (red) or its sell mark (green) shown
// pressed, the other hidden. A hidden button forgets that it was down, so a dialog marks the side
// again at every showing.
#include "screens/order/OrderTicket.h"

#include <array>
#include <string>

class UI;
class VC_Button;

class OrderSideMarks {
public:
    // The dialog's two marks by name; a name its layout lacks leaves that mark out.
    void Bind(UI& dialog, const std::string& buyName, const std::string& sellName);
    void Mark(OrderSide side);

private:
    std::array<VC_Button*, 2> m_marks {};
};
