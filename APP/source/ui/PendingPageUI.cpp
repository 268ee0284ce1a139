#include "ui/PendingPageUI.h"

#include "Plinth/ui/VC_Label.h"
#include "ui/ScreenControls.h"

PendingPageUI::PendingPageUI(std::string className, std::string layoutFile)
    : m_className(std::move(className))
    , m_layoutFile(std::move(layoutFile))
{
}

void PendingPageUI::SetTitle(std::string title)
{
    m_title = std::move(title);
    if (auto* label = IsOpened() ? BindControlAs<VC_Label>(*this, "TitleLabel") : nullptr)
        label->SetCaption(m_title);
}

void PendingPageUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    if (auto* label = BindControlAs<VC_Label>(*this, "TitleLabel"))
        label->SetCaption(m_title);
}
