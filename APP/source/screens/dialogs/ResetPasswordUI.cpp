/*
 * Asks the member service to reset an account's password and reports the outcome as a modal
 * result. OnOk sends the request, OnEvent receives the answer, and success opens a box tagged
 * kResetTag. Closing that box reaches OnMessageBoxResult, which sets ResultOk and hides the
 * screen. Error boxes leave the screen open, so the user can correct the account and try again.
 */
#include "screens/dialogs/ResetPasswordUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/AccountCheck.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/VersionCaption.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kNoAccountText = 1008;
constexpr int kMailedText = 1025;
// Links the success box to OnMessageBoxResult; both places must use the same tag or the screen
// would stay open after success.
constexpr const char* kResetTag = "reset";

} // namespace

void ResetPasswordUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_nameEdit = BindControlAs<VC_TextInput>(*this, "NameEdit");
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    m_verifyButton = BindControl(*this, "VerifyButton");
    OnControlClick(m_verifyButton, [this](VC_Control*) { CheckAccount(); });
    m_verifyLabel = BindControl(*this, "VerifyLabel");
    m_versionLabel = BindControlAs<VC_Label>(*this, "VersionLabel");
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

// The account field is not cleared here, so text from an earlier showing is still there.
void ResetPasswordUI::OnShow(bool shown)
{
    if (!shown)
        return;
    ShowControl(m_verifyButton, false);
    ShowControl(m_verifyLabel, false);
    if (m_versionLabel)
        m_versionLabel->SetCaption(VersionCaption());
}

void ResetPasswordUI::OnOk()
{
    const std::string account = m_nameEdit ? m_nameEdit->GetText() : std::string();
    // Only an empty field is stopped here; any other text goes to the service, whose answer
    // decides.
    if (account.empty()) {
        ShowMessageBox(GetString(kNoAccountText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (GameCenter* hub = CurrentHub())
        hub->RequestResetPassword(account, GetClassName());
}

void ResetPasswordUI::OnCancel()
{
    // The result is set before hiding, so it is already in place when the screen goes away;
    // OnMessageBoxResult keeps the same order.
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void ResetPasswordUI::CheckAccount()
{
    RequestAccountCheck(*this, m_nameEdit);
}

void ResetPasswordUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventPasswordReset:
        std::printf("reset: result %d\n", code);
        // Pushes the line out at once, even when standard output is buffered.
        std::fflush(stdout);
        // The screen stays up behind this box; it hides once the user has closed the box.
        if (code == 0)
            ShowMessageBox(GetString(kMailedText), kResetTag, MessageBoxRequest::ButtonsOk, 0, true);
        else
            ShowErrorCode(code);
        handled = true;
        return;
    case EventCheckAccountResult:
        if (code == 0) {
            if (m_okButton)
                m_okButton->SetEnabled(true);
        } else {
            RefuseCheckedAccount(*this, m_nameEdit, code);
        }
        handled = true;
        return;
    case EventGoBack:
        FadeOutToParent();
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void ResetPasswordUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    // The empty-account notice carries the tag "err" and returns here, leaving the modal result
    // unset and the screen visible.
    if (request.tag != kResetTag)
        return;
    SetModalResult(ResultOk);
    SetVisible(false);
}

void ResetPasswordUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    int x = 0, y = 0;
    GetAnchorPoint(x, y);
    // Moves the screen back to the left edge and keeps its height: an anchor of (40, 12) becomes
    // (0, 12). With x already 0, neither the anchor nor the layout's origin is touched.
    if (x != 0) {
        SetAnchorPoint(0, y);
        GetLayout().ClearOrigin();
    }
}
