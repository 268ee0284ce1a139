#include "ui/PendingScreenUI.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenControls.h"

PendingScreenUI::PendingScreenUI(std::string className, std::string title, bool embedded)
    : m_className(std::move(className))
    , m_title(std::move(title))
    , m_embedded(embedded)
{
}

void PendingScreenUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    if (auto* label = BindControlAs<VC_Label>(*this, "TitleLabel"))
        label->SetCaption(m_title);
    context.anchor = GetLayout().FindObject("BgPanel");
}

void PendingScreenUI::OnResize(int width, int height)
{
    // A hosted screen keeps its host's area when the window's resize reaches it too.
    int requestedWidth = 0, requestedHeight = 0;
    GetRequestedSize(requestedWidth, requestedHeight);
    if (m_embedded && requestedWidth > 0 && requestedHeight > 0) {
        width = requestedWidth;
        height = requestedHeight;
    }
    VC_Control* background = BindControl(*this, "BgPanel");
    if (!background || width <= 0 || height <= 0) {
        CustomUI::OnResize(width, height);
        return;
    }
    RelayoutFromLayout(width, height, 0, 0);
    // The card stays in the middle of whatever height the area has.
    CentreCardInArea(*this, *background, width, height);
    if (!m_embedded)
        MoveTo(0, 0);
}

void PendingScreenUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible() && IsModal() && (message.id == EventEscape || message.id == EventPointerUp)) {
        SetVisible(false);
        handled = true;
        return;
    }
    CustomUI::OnEvent(message, handled);
}
