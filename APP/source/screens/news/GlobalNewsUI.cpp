/*
 * Stretches the news list to the size it is given and splits it into three columns, with the
 * hidden StdLabel as the measure for the outer two.
 */
#include "screens/news/GlobalNewsUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/ScreenControls.h"

void GlobalNewsUI::OnCreate(UICreateContext& context)
{
    NewsUI::OnCreate(context);
    m_stdLabel = BindControl(*this, "StdLabel");
    ShowControl(m_stdLabel, false);
}

void GlobalNewsUI::OnShow(bool shown)
{
    // Hiding needs no work, and the base class is not called either way.
    if (shown)
        RequestNews();
}

void GlobalNewsUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    GetLayout().ClearOrigin();
    for (VC_Control* control : { m_bgPanel, static_cast<VC_Control*>(m_newsList) }) {
        if (control) {
            control->SetWidth(width);
            control->SetHeight(height);
        }
    }
    if (m_newsList && m_stdLabel) {
        const int side = m_stdLabel->GetWidth();
        m_newsList->SetColumnWidth(0, side);
        // With a list of 1000 and a label of 150 the columns become 150, 700 and 150.
        m_newsList->SetColumnWidth(1, m_newsList->GetWidth() - 2 * side);
        m_newsList->SetColumnWidth(2, side);
    }
    if (m_newsList && m_bgPanel)
        m_newsList->SetHeight(m_bgPanel->GetHeight());
    KeepAnchorAtOrigin(*this);
}
