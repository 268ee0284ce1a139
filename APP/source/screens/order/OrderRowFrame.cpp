/*
 * Moves a dialog's controls sideways so that its board ends at a given design x. Place works from
 * the layout's own position, found by taking m_shift off the current one, so repeated calls do not
 * add up.
 */
#include "screens/order/OrderRowFrame.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Control.h"
#include "ui/CustomUI.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cmath>

void OrderRowFrame::Bind(CustomUI& dialog)
{
    m_dialog = &dialog;
    m_board = FindLayoutControl(dialog, "BgPanel");
    m_backdrop = FindLayoutControl(dialog, "BasePanel");
    m_sideMarks.Bind(dialog, "BuyMark", "SellMark");
    m_shift = 0;
}

void OrderRowFrame::StandLeftOf(int designX)
{
    m_designRight = designX;
    Place();
}

void OrderRowFrame::Relaid()
{
    // The new layout has undone the shift; keeping the old value would falsify laidLeft.
    m_shift = 0;
    Place();
}

void OrderRowFrame::Place()
{
    if (!m_dialog || !m_board)
        return;
    const int designLeft = m_dialog->DesignInt("BgPanel", "Left");
    const int designWidth = m_dialog->DesignInt("BgPanel", "Width");
    if (designWidth <= 0)
        return;
    // Where the layout put the board, and so where its design x 0 lies at this size.
    const double scale = static_cast<double>(m_board->GetWidth()) / designWidth;
    const int laidLeft = m_board->GetLeft() - m_shift;
    int target = laidLeft;
    if (m_designRight >= 0) {
        const double origin = laidLeft - designLeft * scale;
        // Board 600 wide in the design at left 660, laid out 300 wide at 400: scale 0.5, origin
        // 70. A design x of 1000 gives 70 + 400 * 0.5 = 270, so dx is -130.
        target = static_cast<int>(std::lround(origin + std::max(0, m_designRight - designWidth) * scale));
    }
    const int dx = target - m_board->GetLeft();
    if (dx == 0)
        return;
    LayoutProject& layout = m_dialog->GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        // The backdrop stays where it is.
        if (control && control != m_backdrop)
            control->SetLeft(control->GetLeft() + dx);
    }
    m_shift += dx;
}
