/*
 * Hands each dialog event to the base class first, then has the frame bind its controls, place the
 * board again or mark the kept order's side.
 */
#include "screens/order/OrderRowConfirmUI.h"

void OrderRowConfirmUI::OnCreate(UICreateContext& context)
{
    OrderConfirmUI::OnCreate(context);
    m_frame.Bind(*this);
}

void OrderRowConfirmUI::OnResize(int width, int height)
{
    OrderConfirmUI::OnResize(width, height);
    m_frame.Relaid();
}

void OrderRowConfirmUI::OnShow(bool shown)
{
    OrderConfirmUI::OnShow(shown);
    if (shown)
        m_frame.MarkSide(m_order.isSell);
}

void OrderRowConfirmUI::TakeOrder(const OrderRow& row)
{
    m_order = row;
    m_frame.MarkSide(row.isSell);
}
