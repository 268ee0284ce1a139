// The AI page's source panel: its cells laid out at the pitch of the long template, the press and
// release that toggle a cell, the cells painted from the side's template, and OK.
#include "screens/ai/AIPageframeUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

int AIPageframeUI::GetSourceScroll() const
{
    return m_sourceScrollBar ? m_sourceScrollBar->GetPosition() : 0;
}

void AIPageframeUI::LayoutSourceCells()
{
    if (!m_sourcePanel || !m_longTemplate)
        return;
    // The long template's far corner from the panel's origin is the pitch on both sides.
    const int width = m_longTemplate->GetLeft() + m_longTemplate->GetWidth() - m_sourcePanel->GetLeft();
    const int height = m_longTemplate->GetTop() + m_longTemplate->GetHeight() - m_sourcePanel->GetTop();
    const int maximum = m_cells.Layout(width, height, m_sourcePanel->GetHeight());
    if (m_sourceScrollBar) {
        m_sourceScrollBar->SetMin(0);
        m_sourceScrollBar->SetMax(maximum);
        m_sourceScrollBar->SetPageSize(height);
        m_sourceScrollBar->SetPosition(0);
    }
}

void AIPageframeUI::OnSourcePanelDown(int x, int y)
{
    m_cells.Press(x, y, GetSourceScroll());
}

void AIPageframeUI::OnSourcePanelUp(int x, int y)
{
    if (m_cells.Release(x, y, GetSourceScroll()))
        ShowControl(m_applyButton, true);
}

void AIPageframeUI::DrawSourcePanel(VC_Control* panel)
{
    if (!panel)
        return;
    VC_Button* cell = m_side == 0 ? m_longTemplate : m_side == 1 ? m_shortTemplate : nullptr;
    if (!cell)
        return;
    const int scroll = GetSourceScroll();
    ChartPainter& painter = Painter();
    // Cells scrolled half out of the panel are cut at its edges.
    painter.ClipTo(panel->GetLeft(), panel->GetTop(), panel->GetWidth(), panel->GetHeight());
    for (const AISourceItem& item : m_cells.Items()) {
        const int top = item.y - scroll;
        if (top >= panel->GetHeight() || top + item.height <= 0)
            continue;
        cell->SetDown(item.ticked);
        // The cell's place relative to the template's own offset in the panel's first cell.
        painter.Stamp(*cell, cell->GetLeft() + item.x, cell->GetTop() + top, &item.caption, nullptr);
    }
}

void AIPageframeUI::OnApply()
{
    ShowControl(m_applyButton, false);
    if (m_side == 0)
        m_longSelection = m_cells.Ticked();
    else if (m_side == 1)
        m_shortSelection = m_cells.Ticked();
    ComposeStockList(m_side);
}
