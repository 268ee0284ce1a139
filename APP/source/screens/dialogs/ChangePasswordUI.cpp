/*
 * Checks two password entries, sends the change and acts on the answer when it comes back as a
 * message. Submit keeps the sent text in m_sent, which marks that an answer is awaited; OnEvent
 * takes it out again and writes it to the profile on code 0. The "succeed" box shown then leads to
 * OnMessageBoxResult, which empties the fields once the user has closed it.
 */
#include "screens/dialogs/ChangePasswordUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "shell/UserProfile.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr std::size_t kMinimumLength = 8;

} // namespace

void ChangePasswordUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_newCodeEdit = BindControlAs<VC_TextInput>(*this, "NewCodeEdit");
    m_checkCodeEdit = BindControlAs<VC_TextInput>(*this, "CheckCodeEdit");
    m_mainLabel = BindControl(*this, "MainLabel");
    ShowControl(m_mainLabel, false);
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { Submit(); });
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void ChangePasswordUI::OnShow(bool shown)
{
    // Emptied at each showing, so entries left from an earlier visit do not come back.
    if (shown)
        ClearFields();
}

void ChangePasswordUI::ClearFields()
{
    for (VC_TextInput* edit : { m_newCodeEdit, m_checkCodeEdit }) {
        if (edit)
            edit->SetText({});
    }
}

void ChangePasswordUI::Submit()
{
    const std::string first = m_newCodeEdit ? m_newCodeEdit->GetText() : std::string();
    const std::string second = m_checkCodeEdit ? m_checkCodeEdit->GetText() : std::string();
    // The first rule that fails picks the text, 0 meaning none did. With "abcd1234" and "abcd123"
    // the second is 7 long, so 1007 comes up before the comparison could give 1006. The second
    // entry needs no character check of its own, as it must equal the first.
    int refusal = 0;
    if (first.size() < kMinimumLength)
        refusal = 1005;
    else if (!IsAsciiAlnum(first))
        refusal = 1028;
    else if (second.size() < kMinimumLength)
        refusal = 1007;
    else if (first != second)
        refusal = 1006;
    if (refusal != 0) {
        ShowMessageBox(GetString(refusal), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    GameCenter* hub = CurrentHub();
    if (hub && hub->RequestChangePassword(first, second, GetClassName()))
        m_sent = first;
}

void ChangePasswordUI::OnEvent(const UiMessage& message, bool& handled)
{
    // The answer to the change sent is taken also when the page was left before it came.
    if (message.id == EventPasswordChanged && m_sent) {
        const int code = static_cast<int>(message.param1);
        const std::string sent = std::move(*m_sent);
        // Moving the string out leaves the optional engaged; without the reset a further answer
        // would be taken for this change.
        m_sent.reset();
        if (code == 0) {
            if (UserProfile* profile = UserProfile::Current()) {
                profile->Password = sent;
                profile->Save();
            }
        }
        // Only the boxes depend on the page being shown; the profile has been saved by now.
        if (IsVisible()) {
            if (code != 0)
                ShowErrorCode(code);
            else
                ShowMessageBox(GetString(1026), "succeed", MessageBoxRequest::ButtonsOk, 0, true);
        }
        handled = true;
        return;
    }
    if (!IsVisible())
        return;
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void ChangePasswordUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    if (request.tag == "succeed")
        ClearFields();
}

void ChangePasswordUI::OnResize(int width, int height)
{
    FitEmbeddedDialog(*this, m_bgPanel, width, height);
}
