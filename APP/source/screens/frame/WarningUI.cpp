#include "screens/frame/WarningUI.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/ShellEvents.h"

namespace {

constexpr int kEnterKey = 0x0D; // its virtual-key code

VC_Control* ControlNamed(LayoutProject& layout, const char* name)
{
    LayoutObject* object = layout.FindObject(name);
    return object ? object->GetControl() : nullptr;
}

} // namespace

void WarningUI::ShowMessage(const std::string& title, const std::string& text, int mode)
{
    m_mode = mode;
    if (m_titleLabel)
        m_titleLabel->SetCaption(title);
    if (m_messageLabel)
        m_messageLabel->SetCaption(text);
    PlaceButtons();
}

void WarningUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    LayoutProject& layout = GetLayout();
    context.ok = layout.FindObject("OKButton");
    context.cancel = layout.FindObject("CancelButton");
    m_titleLabel = dynamic_cast<VC_Label*>(ControlNamed(layout, "TitleLabel"));
    m_messageLabel = dynamic_cast<VC_Label*>(ControlNamed(layout, "MessageLabel"));
    m_okButton = ControlNamed(layout, "OKButton");
    m_cancelButton = ControlNamed(layout, "CancelButton");
    SetStyle(StyleStayOnTop, true);
}

void WarningUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    if (m_okButton)
        m_okLeft = m_okButton->GetLeft();
    PlaceButtons();
}

void WarningUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible() && message.id == EventKeyDown && message.param1 == kEnterKey) {
        handled = true;
        SetModalResult(ResultOk);
        SetVisible(false);
        return;
    }
    CustomUI::OnEvent(message, handled);
}

void WarningUI::PlaceButtons()
{
    if (!m_okButton || !m_cancelButton)
        return;
    if (m_mode == ModeOkCancel) {
        m_okButton->SetLeft(m_okLeft);
        m_cancelButton->Show();
        return;
    }
    // OK alone stands where Cancel stands in the pair: the dialog's bottom-right corner.
    m_cancelButton->Hide();
    m_okButton->SetLeft(m_cancelButton->GetLeft());
}
