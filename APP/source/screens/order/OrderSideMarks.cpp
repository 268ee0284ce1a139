#include "screens/order/OrderSideMarks.h"

#include "Plinth/ui/VC_Button.h"
#include "ui/ScreenControls.h"

void OrderSideMarks::Bind(UI& dialog, const std::string& buyName, const std::string& sellName)
{
    m_marks = { BindControlAs<VC_Button>(dialog, buyName), BindControlAs<VC_Button>(dialog, sellName) };
}

void OrderSideMarks::Mark(OrderSide side)
{
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        const bool marked = static_cast<int>(i) == static_cast<int>(side);
        ShowControl(m_marks[i], marked);
        if (m_marks[i])
            m_marks[i]->SetDown(marked);
    }
}
