#include "screens/groups/AddGroupUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/groups/WatchListGroupRules.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

namespace {

constexpr int kEmptyNameText = 251;
constexpr int kBadNameText = 257;

} // namespace

void AddGroupUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_codeEdit = BindControlAs<VC_Edit>(*this, "CodeEdit");
    m_mainLabel = BindControlAs<VC_Label>(*this, "MainLabel");
    m_okButton = BindControl(*this, "OkButton");
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_okButton, [this](VC_Control*) { ValidateName(); });
    OnControlClick(m_cancelButton, [this](VC_Control*) { Cancel(); });
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void AddGroupUI::SetTitle(const std::string& title)
{
    if (m_mainLabel)
        m_mainLabel->SetCaption(title);
}

std::string AddGroupUI::GetName() const
{
    return m_codeEdit ? m_codeEdit->GetText() : std::string();
}

void AddGroupUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_codeEdit) {
        m_codeEdit->SetText(m_defaultName);
        m_codeEdit->SetFocus();
        // Typing goes on after the name that stands there.
        m_codeEdit->SetCaret(static_cast<int>(m_defaultName.size()));
    }
    m_defaultName.clear();
}

void AddGroupUI::ValidateName()
{
    const std::string name = GetName();
    if (name.empty()) {
        ShowMessageBox(GetString(kEmptyNameText), "error", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (!IsValidGroupName(name)) {
        ShowMessageBox(GetString(kBadNameText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    SetModalResult(ResultOk);
    SetVisible(false);
}

void AddGroupUI::Cancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void AddGroupUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    // Enter confirms the name in the box (checked as OK checks it); with none it cancels.
    const auto enter = [this] {
        if (GetName().empty())
            Cancel();
        else
            ValidateName();
    };
    if (HandleDialogKeys(message, handled, enter, [this] { Cancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
