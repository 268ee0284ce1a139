#include "screens/dialogs/VerifyUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/VersionCaption.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kNoPhoneText = 1002;
constexpr int kNoCodeText = 1003;
constexpr int kResentText = 1004;
constexpr int kResendCountdownText = 1053;
constexpr int kSmsType = 1;

} // namespace

void VerifyUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_codeEdit = BindControlAs<VC_TextInput>(*this, "OtpCodeEdit");
    m_phoneEdit = BindControlAs<VC_TextInput>(*this, "PhoneEdit");
    // The code goes to the number being verified: the field only shows it.
    if (m_phoneEdit)
        m_phoneEdit->SetEnabled(false);
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    m_resendButton = BindControlAs<VC_Button>(*this, "ResendButton");
    OnControlClick(m_resendButton, [this](VC_Control*) { OnResend(); });
    if (m_resendButton)
        m_resendCaption = m_resendButton->GetCaption();
    m_verifyLabel = BindControl(*this, "VerifyLabel");
    m_versionLabel = BindControlAs<VC_Label>(*this, "VersionLabel");
    m_scrollBar = BindControl(*this, "ScrollBar");
    ShowControl(m_scrollBar, false);
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void VerifyUI::SetPhone(const std::string& phone)
{
    m_phone = phone;
    if (m_phoneEdit)
        m_phoneEdit->SetText(phone);
    m_resendCountdown = kResendSeconds;
    ShowResendState();
}

std::string VerifyUI::GetCode() const
{
    return m_codeEdit ? m_codeEdit->GetText() : std::string();
}

void VerifyUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_codeEdit)
        m_codeEdit->SetText({});
    ShowControl(m_verifyLabel, false);
    if (m_versionLabel)
        m_versionLabel->SetCaption(VersionCaption());
    ShowResendState();
}

void VerifyUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_resendCountdown <= 0)
        return;
    m_resendCountdown = seconds >= m_resendCountdown ? 0.0f : m_resendCountdown - seconds;
    ShowResendState();
}

void VerifyUI::ShowResendState()
{
    if (!m_resendButton)
        return;
    const int left = static_cast<int>(std::ceil(m_resendCountdown));
    if (left == m_shownSeconds)
        return;
    m_shownSeconds = left;
    m_resendButton->SetEnabled(left <= 0);
    m_resendButton->SetCaption(left > 0 ? GetString(kResendCountdownText, left) : m_resendCaption);
}

void VerifyUI::OnOk()
{
    if (GetCode().empty()) {
        ShowMessageBox(GetString(kNoCodeText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    SetModalResult(ResultOk);
    SetVisible(false);
}

void VerifyUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void VerifyUI::OnResend()
{
    if (m_phone.empty()) {
        ShowMessageBox(GetString(kNoPhoneText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (m_resendCountdown > 0)
        return;
    GameCenter* hub = CurrentHub();
    if (!hub || !hub->RequestSmsCode(m_phone, kSmsType, GetClassName()))
        return;
    m_resendCountdown = kResendSeconds;
    ShowResendState();
}

void VerifyUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == EventGoBack) {
        // Escape cancels, and stops here rather than closing the screen below.
        OnCancel();
        handled = true;
        return;
    }
    if (message.id == EventSmsCodeSent) {
        const int code = static_cast<int>(message.param1);
        std::printf("verify: code sent %d\n", code);
        std::fflush(stdout);
        if (code == 0)
            ShowMessageBox(GetString(kResentText), "resent", MessageBoxRequest::ButtonsOk, 0, true);
        else
            ShowErrorCode(code);
        handled = true;
        return;
    }
    CustomUI::OnEvent(message, handled);
}

void VerifyUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    int x = 0, y = 0;
    GetAnchorPoint(x, y);
    if (x != 0) {
        SetAnchorPoint(0, y);
        GetLayout().ClearOrigin();
    }
}
