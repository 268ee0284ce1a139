#include "ui/PendingScreenUI.h"

#include "shell/ShellEvents.h"

PendingScreenUI::PendingScreenUI(std::string className, std::string title, bool embedded)
    : PendingUI(std::move(className), "ui/pendingscreenui.xml", std::move(title))
    , m_embedded(embedded)
{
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
    if (!FitToArea(width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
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
    PendingUI::OnEvent(message, handled);
}
