#include "Plinth/ui/MessageBoxUI.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Control.h"

MessageBoxUI::MessageBoxUI()
    : UI("MessageBox")
{
}

void MessageBoxUI::Present(const MessageBoxRequest& request, bool disableOwners)
{
    SetRequest(request);
    DoModal(disableOwners);
}

void MessageBoxUI::OnShow(bool shown)
{
    if (!shown)
        return;
    UICreateContext& context = GetCreateContext();
    const auto control = [](LayoutObject* object) { return object ? object->GetControl() : nullptr; };
    VC_Control* ok = control(context.ok);
    VC_Control* cancel = control(context.cancel);
    VC_Control* yes = control(context.yes);
    VC_Control* no = control(context.no);
    for (VC_Control* button : { ok, cancel, yes, no }) {
        if (button)
            button->Hide();
    }
    int x = 0, y = 0, W = 0, height = 0;
    GetPosition(x, y);
    GetClientSize(W, height);
    const int g = m_buttonGap;
    // Two buttons either side of the centre, the gap between them.
    const auto pair = [x, W, g](VC_Control* first, VC_Control* second) {
        first->SetLeft(x + (W - g) / 2 - first->GetWidth());
        first->Show();
        second->SetLeft(first->GetLeft() + first->GetWidth() + g);
        second->Show();
        second->SetTop(first->GetTop());
    };
    switch (m_request.buttonSet) {
    case MessageBoxRequest::ButtonsOk:
        if (ok) {
            ok->SetLeft(x + (W - ok->GetWidth()) / 2);
            ok->Show();
        }
        break;
    case MessageBoxRequest::ButtonsOkCancel:
        if (ok && cancel)
            pair(ok, cancel);
        break;
    case MessageBoxRequest::ButtonsYesNo:
        if (yes && no)
            pair(yes, no);
        break;
    case MessageBoxRequest::ButtonsYesNoCancel:
        if (yes && no && cancel) {
            yes->SetLeft(x + (W - no->GetWidth()) / 2 - g - yes->GetWidth());
            yes->Show();
            no->SetLeft(yes->GetLeft() + yes->GetWidth() + g);
            no->Show();
            cancel->SetLeft(no->GetLeft() + no->GetWidth() + g);
            cancel->Show();
            no->SetTop(cancel->GetTop());
            yes->SetTop(cancel->GetTop());
        }
        break;
    default:
        break;
    }
}
