#include "screens/dialogs/RowPickUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ShellEvents.h"
#include "shell/UserProfile.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <string>

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// The digit a caption begins with, or -1.
int LeadingDigit(const std::string& caption)
{
    if (caption.empty() || caption[0] < '0' || caption[0] > '9')
        return -1;
    return caption[0] - '0';
}

} // namespace

void RowPickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = BindControlAs<VC_CheckBox>(*this, "CheckBox" + std::to_string(i));
        OnControlClick(m_boxes[i], [this](VC_Control* sender) { TickOnly(sender); });
    }
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void RowPickUI::OnClose()
{
}

void RowPickUI::OnActivate(bool)
{
}

int RowPickUI::GetPickedRow() const
{
    for (const VC_CheckBox* box : m_boxes) {
        if (box && box->IsChecked())
            return LeadingDigit(box->GetCaption());
    }
    return -1;
}

void RowPickUI::TickOnly(const VC_Control* chosen)
{
    for (VC_CheckBox* box : m_boxes) {
        if (box)
            box->SetChecked(box == chosen);
    }
}

void RowPickUI::OnShow(bool shown)
{
    if (!shown)
        return;
    const int number = UserProfile::Current() ? UserProfile::Current()->ShowBrowseNum : -1;
    for (VC_CheckBox* box : m_boxes) {
        if (box)
            box->SetChecked(number >= 0 && number <= 9 && LeadingDigit(box->GetCaption()) == number);
    }
    if (GetPickedRow() == -1 && m_boxes[0])
        TickOnly(m_boxes[0]);
}

void RowPickUI::OnOk()
{
    SetModalResult(ResultOk);
    SetVisible(false);
}

void RowPickUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void RowPickUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

void RowPickUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    // Enter takes the ticked count as OK does; Escape cancels; the arrows stop here.
    if (message.id == EventKeyDown && message.param1 == kKeyEnter) {
        OnOk();
        handled = true;
        return;
    }
    if (message.id == EventGoBack) {
        OnCancel();
        handled = true;
        return;
    }
    if (message.id == EventKeyDown && (message.param1 == kKeyUp || message.param1 == kKeyDown)) {
        handled = true;
        return;
    }
    CustomUI::OnEvent(message, handled);
}
