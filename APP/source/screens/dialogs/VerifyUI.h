#pragma once
// The phone verification dialog: the user types the one-time code the member service texted to a
// number. The registration screen puts the number in (SetPhone, right after the service sent the
// first code), shows it modally and reads the code after OK (GetCode). The number cannot be changed
// here: a code asked for again goes to the number being verified, at most once a minute.
#include "ui/CustomUI.h"

#include <string>

class VC_Button;
class VC_Label;
class VC_TextInput;

class VerifyUI : public CustomUI {
public:
    static constexpr float kResendSeconds = 60.0f;

    std::string GetClassName() const override { return "VerifyUI"; }
    UI* CreateInstance() const override { return new VerifyUI(); }
    std::string GetLayoutFileName() const override { return "ui/verifyui.xml"; }

    // The number the code went to; a code was just sent to it, so re-sending waits a minute.
    void SetPhone(const std::string& phone);
    const std::string& GetPhone() const { return m_phone; }
    std::string GetCode() const;

    void OnOk();
    void OnCancel();
    void OnResend();

    float GetResendCountdown() const { return m_resendCountdown; }
    VC_TextInput* GetCodeEdit() const { return m_codeEdit; }
    VC_TextInput* GetPhoneEdit() const { return m_phoneEdit; }
    VC_Button* GetResendButton() const { return m_resendButton; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void ShowResendState();

    VC_Control* m_bgPanel { nullptr };
    VC_TextInput* m_codeEdit { nullptr };
    VC_TextInput* m_phoneEdit { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Button* m_resendButton { nullptr };
    VC_Control* m_verifyLabel { nullptr };
    VC_Label* m_versionLabel { nullptr };
    VC_Control* m_scrollBar { nullptr };
    std::string m_phone;
    std::string m_resendCaption;
    float m_resendCountdown { 0 };
    // The last whole second shown on the resend button.
    int m_shownSeconds { -1 };
};
