/*
 * Binds the manual's controls and routes its ways of closing through CloseManual. While the manual
 * is visible, OnEvent deals with the closing keys, swallows the arrows and the wheel, and passes
 * the remaining events to the base class.
 */
#include "screens/dialogs/ManualUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

} // namespace

void ManualUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_boundaryPanel = BindControl(*this, "BoundaryPanel");
    m_viewer = BindControlAs<VC_HTMLViewer>(*this, "HTMLViewer");
    m_okButton = BindControl(*this, "OkButton");
    m_cancelButton = BindControl(*this, "CancelButton");
    for (VC_Control* button : { m_okButton, m_cancelButton })
        OnControlClick(button, [this](VC_Control*) { CloseManual(); });
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    SetStyle(StyleStayOnTop, true);
}

void ManualUI::CloseManual()
{
    // Set before hiding, so that whatever reacts to the hiding already finds the result.
    SetModalResult(ResultOk);
    SetVisible(false);
}

void ManualUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden manual must leave the event unhandled, or it would take keys and wheel turns from
    // the page.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventGoBack:
        CloseManual();
        handled = true;
        return;
    case EventKeyDown:
        if (message.param1 == kKeyEnter) {
            CloseManual();
            handled = true;
            return;
        }
        // Marked as handled without any action; other keys fall through to the base class.
        if (message.param1 == kKeyUp || message.param1 == kKeyDown) {
            handled = true;
            return;
        }
        break;
    case EventWheel:
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}
