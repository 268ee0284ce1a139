/*
 * Shows a titled card in the middle of the area it is given. The title is kept as a string and
 * written to the label both on creation and on a later change, so SetTitle works before or after
 * the screen opens. Resizing scales the layout by the design width in the background's hint, then
 * centres the card.
 */
#include "screens/stock/PendingTabUI.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "ui/ScreenControls.h"

#include <sstream>

namespace {

// The layout's design width, from the background's hint ("width height").
int DesignWidthOf(const VC_Control& background)
{
    // A hint of "1200 800" gives 1200; an empty or non-numeric one gives 0, which makes OnResize
    // fall back to the default resizing.
    std::istringstream in(background.GetHint());
    int width = 0;
    in >> width;
    return width;
}

} // namespace

PendingTabUI::PendingTabUI(std::string className) : m_className(std::move(className)) { }

void PendingTabUI::SetTitle(std::string title)
{
    m_title = std::move(title);
    if (auto* label = IsOpened() ? BindControlAs<VC_Label>(*this, "TitleLabel") : nullptr)
        label->SetCaption(m_title);
}

void PendingTabUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    if (auto* label = BindControlAs<VC_Label>(*this, "TitleLabel"))
        label->SetCaption(m_title);
    context.anchor = GetLayout().FindObject("BgPanel");
}

void PendingTabUI::OnResize(int width, int height)
{
    VC_Control* background = BindControl(*this, "BgPanel");
    const int designWidth = background ? DesignWidthOf(*background) : 0;
    if (!background || designWidth <= 0 || width <= 0 || height <= 0) {
        CustomUI::OnResize(width, height);
        return;
    }
    RelayoutFromLayout(width, height, designWidth, 0);
    // The card stays in the middle of whatever height the area has.
    CentreCardInArea(*this, *background, width, height);
}
