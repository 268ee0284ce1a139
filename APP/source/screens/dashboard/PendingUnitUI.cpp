/*
 * Binds the tile's controls and lays them out. OnResize ignores its arguments and works from the
 * requested cell size, centring the two texts as one stack and then taking the whole cell as
 * client size. A text control missing from the layout is skipped.
 */
#include "screens/dashboard/PendingUnitUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Control.h"
#include "ui/ScreenControls.h"

#include <algorithm>

void PendingUnitUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    if (bgPanel)
        context.anchor = GetLayout().FindObject("BgPanel");
    titleLabel = BindControl(*this, "TitleLabel");
    messageLabel = BindControl(*this, "MessageLabel");
}

void PendingUnitUI::OnResize(int width, int height)
{
    (void)width, (void)height;
    int cellWidth = 0, cellHeight = 0;
    GetRequestedSize(cellWidth, cellHeight);
    if (!bgPanel || cellWidth <= 0 || cellHeight <= 0)
        return;
    // The texts keep their size; the frame takes the cell and the texts its middle.
    constexpr int kGap = 4;
    bgPanel->SetBounds(kGap, kGap, std::max(0, cellWidth - 2 * kGap), std::max(0, cellHeight - 2 * kGap));
    const int textHeight = (titleLabel ? titleLabel->GetHeight() : 0) + (messageLabel ? messageLabel->GetHeight() : 0);
    // A cell 100 high with texts of 40 puts the first at 30; texts taller than the cell start at
    // 0.
    int top = std::max(0, (cellHeight - textHeight) / 2);
    for (VC_Control* label : { titleLabel, messageLabel }) {
        if (!label)
            continue;
        label->SetBounds(0, top, cellWidth, label->GetHeight());
        top += label->GetHeight();
    }
    KeepAnchorAtOrigin(*this);
    SetClientSize(cellWidth, cellHeight);
}
