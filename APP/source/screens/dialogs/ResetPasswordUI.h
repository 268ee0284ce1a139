#pragma once
// The password reset of a member who forgot it: the account (the e-mail address used at
// registration) goes to the member service as typed, which mails the member what to do. The login
// screen shows it modally; it closes with the result 1 once the user has read the success box, with
// 2 from Cancel, and fades back to its owner on Escape. A refused reset shows the service's error.
#include "ui/CustomUI.h"

class VC_Label;
class VC_TextInput;

class ResetPasswordUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ResetPasswordUI"; }
    UI* CreateInstance() const override { return new ResetPasswordUI(); }
    std::string GetLayoutFileName() const override { return "ui/resetpasswordui.xml"; }

    void OnOk();
    void OnCancel();
    // "VerifyButton": the registration's account check, under this dialog's name.
    void CheckAccount();

    VC_TextInput* GetNameEdit() const { return m_nameEdit; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    VC_Control* m_bgPanel { nullptr };
    VC_TextInput* m_nameEdit { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_verifyButton { nullptr };
    VC_Control* m_verifyLabel { nullptr };
    VC_Label* m_versionLabel { nullptr };
};
