#include "ui/PendingUI.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "ui/ScreenControls.h"

#include <sstream>

PendingUI::PendingUI(std::string className, std::string layoutFile, std::string title)
    : m_className(std::move(className))
    , m_layoutFile(std::move(layoutFile))
    , m_title(std::move(title))
{
}

void PendingUI::SetTitle(std::string title)
{
    m_title = std::move(title);
    if (IsOpened())
        ShowTitle();
}

void PendingUI::ShowTitle()
{
    if (m_title.empty())
        return;
    if (auto* label = BindControlAs<VC_Label>(*this, "TitleLabel"))
        label->SetCaption(m_title);
}

void PendingUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    ShowTitle();
    if (LayoutObject* background = GetLayout().FindObject("BgPanel"))
        context.anchor = background;
}

void PendingUI::OnResize(int width, int height)
{
    if (!FitToArea(width, height))
        CustomUI::OnResize(width, height);
}

bool PendingUI::FitToArea(int width, int height)
{
    VC_Control* background = BindControl(*this, "BgPanel");
    if (!background || width <= 0 || height <= 0)
        return false;
    std::istringstream hint(background->GetHint());
    int designWidth = 0;
    hint >> designWidth;
    if (designWidth <= 0)
        return false;
    RelayoutFromLayout(width, height, designWidth, 0);
    // The card stays in the middle of whatever height the area has.
    CentreCardInArea(*this, *background, width, height);
    return true;
}
