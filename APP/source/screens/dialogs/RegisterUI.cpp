/*
 * Registers a member through a chain of requests whose answers arrive as UI messages in OnEvent.
 * CheckAccount's good answer unlocks OK, RequestCode checks the passwords and asks for a text
 * code, and the answer to that opens the verification dialog. When the dialog closes with OK,
 * OnChildClosed sends the registration from the fields and the dialog's phone and code. Each
 * request carries GetClassName, and answers that arrive while the screen is hidden are ignored.
 */
#include "screens/dialogs/RegisterUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/AccountCheck.h"
#include "screens/dialogs/AccountText.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/VersionCaption.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/LayoutRescale.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kSmsType = 1;

// The service's answers on standard output (codes only, nothing the user typed).
void Trace(const char* what, int code)
{
    std::printf("register: %s %d\n", what, code);
    // Flushed so that the line appears at once even when standard output is buffered.
    std::fflush(stdout);
}

} // namespace

RegisterUI::RegisterUI()
    : m_verify(*this)
{
}

void RegisterUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_nameEdit = BindControlAs<VC_TextInput>(*this, "NameEdit");
    m_phoneEdit = BindControlAs<VC_TextInput>(*this, "PhoneEdit");
    m_passwordEdit = BindControlAs<VC_TextInput>(*this, "PasswordEdit");
    m_confirmEdit = BindControlAs<VC_TextInput>(*this, "ConfirmEdit");
    m_verifyLabel = BindControl(*this, "VerifyLabel");
    m_versionLabel = BindControlAs<VC_Label>(*this, "VersionLabel");
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { RequestCode(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    m_confirmButton = BindControl(*this, "ConfirmButton");
    OnControlClick(m_confirmButton, [this](VC_Control*) { CheckAccount(); });
    m_phoneButton = BindControl(*this, "PhoneButton");
    m_scrollBar = BindControl(*this, "ScrollBar");
    ShowControl(m_scrollBar, false);
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

std::string RegisterUI::TextOf(const VC_TextInput* edit) const
{
    return edit ? edit->GetText() : std::string();
}

// Takes a string number, not a text; the "err" tag marks a plain notice, and closing it leaves the
// screen and its fields as they are.
void RegisterUI::Refuse(int text)
{
    ShowMessageBox(GetString(text), "err", MessageBoxRequest::ButtonsOk, 0, true);
}

void RegisterUI::OnShow(bool shown)
{
    if (!shown)
        return;
    // The login screen's picture covers the window, letter-box margins included, as there.
    if (m_bgPanel)
        CoverFitRect(*m_bgPanel);
    // Each showing starts with empty fields, so an earlier attempt's account, number and passwords
    // do not reappear.
    for (VC_TextInput* edit : { m_nameEdit, m_phoneEdit, m_confirmEdit, m_passwordEdit }) {
        if (edit)
            edit->SetText({});
    }
    // A new showing needs a new account check, as code 0 in EventCheckAccountResult is what
    // enables the button again.
    if (m_okButton)
        m_okButton->SetEnabled(false);
    ShowControl(m_verifyLabel, false);
    if (m_versionLabel)
        m_versionLabel->SetCaption(VersionCaption());
}

void RegisterUI::CheckAccount()
{
    RequestAccountCheck(*this, m_nameEdit);
}

void RegisterUI::RequestCode()
{
    const std::string password = TrimBlanks(TextOf(m_passwordEdit));
    const std::string repeated = TrimBlanks(TextOf(m_confirmEdit));
    // The trimmed text is written back because OnChildClosed reads the fields again for the
    // registration: " abc123 " becomes "abc123" here, and that same text is sent later. A field
    // that needs no trimming is not touched.
    if (m_passwordEdit && password != m_passwordEdit->GetText())
        m_passwordEdit->SetText(password);
    if (m_confirmEdit && repeated != m_confirmEdit->GetText())
        m_confirmEdit->SetText(repeated);
    // PasswordRefusal gives 0 for an acceptable pair, otherwise the number of the text that Refuse
    // shows; no code is requested in that case.
    if (const int refusal = PasswordRefusal(password, repeated)) {
        Refuse(refusal);
        return;
    }
    if (GameCenter* hub = CurrentHub())
        hub->RequestSmsCode(TextOf(m_phoneEdit), kSmsType, GetClassName());
}

void RegisterUI::OnCancel()
{
    FadeOutToParent();
}

void RegisterUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    // Children other than the verification dialog, and a dialog closed without OK, send nothing.
    // Since Is has matched the child, the pointer from Peek is used below without a null test.
    if (!m_verify.Is(child) || result != ResultOk)
        return;
    VerifyUI* verify = m_verify.Peek();
    if (GameCenter* hub = CurrentHub())
        hub->RequestRegister(TextOf(m_nameEdit), verify->GetPhone(), TextOf(m_passwordEdit), TextOf(m_confirmEdit),
            verify->GetCode(), GetClassName());
}

void RegisterUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventCheckAccountResult:
        Trace("account check", code);
        if (code == 0) {
            if (m_okButton)
                m_okButton->SetEnabled(true);
            ShowControl(m_verifyLabel, true);
        } else {
            // Receives the name field as well as the code, unlike the other refusals here, which
            // pass the code alone to ShowErrorCode.
            RefuseCheckedAccount(*this, m_nameEdit, code);
        }
        handled = true;
        return;
    case EventSmsCodeSent:
        Trace("code sent", code);
        if (code == 0) {
            if (VerifyUI* verify = m_verify.Get()) {
                // The dialog is given the number before it opens, and OnChildClosed takes the
                // phone back from the dialog, not from this screen's field.
                verify->SetPhone(TextOf(m_phoneEdit));
                verify->DoModal(true);
            }
        } else {
            // The number was refused (or asked for too often): say so instead of doing nothing.
            ShowErrorCode(code);
        }
        handled = true;
        return;
    case EventRegisterResult:
        Trace("result", code);
        if (code == 0)
            FadeOutToParent();
        else
            ShowErrorCode(code);
        handled = true;
        return;
    case EventGoBack:
        FadeOutToParent();
        handled = true;
        return;
    case EventKickOut:
        // The message text comes from outside this screen, so it is escaped to have characters
        // such as < shown as typed and not read as markup.
        ShowMessageBox(HtmlEscaped(message.text), "Kick_out", MessageBoxRequest::ButtonsOk, 0, true);
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void RegisterUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // Runs after the base has resized, so that it corrects the anchor the base leaves behind.
    KeepAnchorAtOrigin(*this);
}
