#pragma once
// The feedback form: a receiver address (the member's e-mail address to begin with), a subject
// made from the layout's pattern and the product name, and the message, sent through the member
// service. The login screen reaches it by fading itself out; the form fades back to its parent when
// the mail has gone or is cancelled. SettingMailUI is the same form inside the settings page.
#include "ui/CustomUI.h"

#include <ctime>
#include <string>
#include <vector>

class VC_Control;
class VC_Label;
class VC_RichEdit;
class VC_TextInput;

// Appends one blank when the text is not empty, then the time as "YYYY/MM/DD hh:mm:ss" with the year
// unpadded.
void AppendDateTimeWithSpace(std::string& text, const std::tm& time);

class MailUI : public CustomUI {
public:
    static constexpr std::size_t kMaxSubjectBytes = 63;

    std::string GetClassName() const override { return "MailUI"; }
    UI* CreateInstance() const override { return new MailUI(); }
    std::string GetLayoutFileName() const override { return "ui/mailui.xml"; }

    void Send();
    void Cancel();

    VC_TextInput* GetReceiverEdit() const { return m_receiverEdit; }
    VC_TextInput* GetSubjectEdit() const { return m_subjectEdit; }
    VC_RichEdit* GetContentEdit() const { return m_contentEdit; }
    // The message as it is sent: the lines in order, the first line feed of each one as CR LF.
    std::string ContentText() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // The message's lines as the box holds them (a line that ends a paragraph keeps its line feed).
    std::vector<std::string> ContentLines() const;
    void ClearContent();
    VC_Control* GetBgPanel() const { return m_bgPanel; }

private:
    VC_Control* m_bgPanel { nullptr };
    VC_TextInput* m_receiverEdit { nullptr };
    VC_TextInput* m_subjectEdit { nullptr };
    VC_RichEdit* m_contentEdit { nullptr };
    VC_Label* m_versionLabel { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
};
