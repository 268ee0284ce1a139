/*
 * Fills the feedback form when it is shown, checks it, and hands the mail to the hub. Showing
 * resets the fields from the member record, the product name and the layout's hint text, so
 * nothing typed earlier survives a reopening. Send only starts the request: the answer arrives as
 * an event in OnEvent, which opens a message box tagged "succeed", and the result of that box is
 * what fades the form out.
 */
#include "screens/dialogs/MailUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_RichEdit.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/VersionCaption.h"
#include "shell/FormatTemplate.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include "Plinth/base/DateTime.h"

#include <sstream>

namespace {

constexpr int kNoReceiverText = 1009;
constexpr int kSentText = 1046;
constexpr int kEmptyContentText = 1047;

// At most the byte count, never ending inside a UTF-8 character.
std::string CutUtf8(const std::string& text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    // text[end] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back to the lead byte. With a limit of 63, one ASCII
    // letter and 21 three-byte characters make 64 bytes; byte 63 ends the character that starts at
    // 61, so 61 bytes are kept.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

void AppendDateTimeWithSpace(std::string& text, const std::tm& time)
{
    if (!text.empty())
        text += ' ';
    std::ostringstream out;
    FormatDateTime(out, time);
    text += out.str();
}

void MailUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_receiverEdit = BindControlAs<VC_TextInput>(*this, "ReceiverEdit");
    m_subjectEdit = BindControlAs<VC_TextInput>(*this, "SubjectEdit");
    m_contentEdit = BindControlAs<VC_RichEdit>(*this, "ContentEdit");
    m_versionLabel = BindControlAs<VC_Label>(*this, "VersionLabel");
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { Send(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { Cancel(); });
    // Set before CreateFor, which is given the same context.
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void MailUI::OnShow(bool shown)
{
    if (!shown)
        return;
    GameCenter* hub = CurrentHub();
    if (m_receiverEdit)
        m_receiverEdit->SetText(hub ? hub->memberInfo.Get().email : std::string());
    if (m_subjectEdit) {
        const std::string product = hub ? hub->productName : std::string();
        // The hint serves as the pattern and is not changed, so each showing can fill it again.
        // The cut comes last because the product name counts towards the limit.
        m_subjectEdit->SetText(CutUtf8(FormatTemplate(m_subjectEdit->GetHint(), { product }), kMaxSubjectBytes));
    }
    ClearContent();
    if (m_versionLabel)
        m_versionLabel->SetCaption(VersionCaption());
}

std::vector<std::string> MailUI::ContentLines() const
{
    if (!m_contentEdit || m_contentEdit->IsEmpty())
        return {};
    return m_contentEdit->GetLines().Lines();
}

void MailUI::ClearContent()
{
    if (m_contentEdit)
        m_contentEdit->Clear();
}

std::string MailUI::ContentText() const
{
    std::string content;
    for (std::string line : ContentLines()) {
        // The lines "ab\n" and "cd" give "ab\r\ncd"; a line without a feed runs straight on into
        // the next one.
        const std::size_t feed = line.find('\n');
        if (feed != std::string::npos)
            line.replace(feed, 1, "\r\n");
        content += line;
    }
    return content;
}

void MailUI::Send()
{
    GameCenter* hub = CurrentHub();
    const std::string receiver = m_receiverEdit ? m_receiverEdit->GetText() : std::string();
    // An empty receiver is refused only when the member record has no address either; otherwise
    // the request goes out with the empty string.
    if (receiver.empty() && (!hub || hub->memberInfo.Get().email.empty())) {
        ShowMessageBox(GetString(kNoReceiverText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    std::string subject = m_subjectEdit ? m_subjectEdit->GetText() : std::string();
    if (subject.empty() && m_subjectEdit)
        subject = m_subjectEdit->GetHint();
    const std::string content = ContentText();
    if (content.empty()) {
        ShowMessageBox(GetString(kEmptyContentText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (hub)
        hub->RequestSendFeedback(1, content, receiver, subject, GetClassName());
}

void MailUI::Cancel()
{
    FadeOutToParent();
}

void MailUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventGoBack:
        FadeOutToParent();
        handled = true;
        return;
    case EventFeedbackSent:
        // Any other value leaves the form open with its text in place.
        if (message.param1 == 0)
            ShowMessageBox(GetString(kSentText), "succeed", MessageBoxRequest::ButtonsOk, 0, true);
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void MailUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    // The boxes for a missing receiver or message carry the tag "err", so after them the form
    // stays open for correction.
    if (request.tag == "succeed")
        FadeOutToParent();
}
