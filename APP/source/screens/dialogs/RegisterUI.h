#pragma once
// Registration of a new member: an e-mail account, a mobile number and a password typed twice, in
// three requests to the member service. The account is checked first ("ConfirmButton"; OK stays
// locked until a check passes), then the passwords are checked here and a code is texted to the
// number, and once the user has typed the code into the verification dialog the registration goes
// out. Success fades back to the login screen (its owner); a refusal shows the service's error and
// keeps the texts, so a new code can be asked for.
//
// Accounts lose their blanks and passwords the blanks around them before they are checked and sent;
// the texts live only in the fields (nothing is stored) and the passwords go out only inside the
// member service's encrypted body.
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "screens/dialogs/VerifyUI.h"

class VC_Label;
class VC_TextInput;

class RegisterUI : public CustomUI {
public:
    RegisterUI();

    std::string GetClassName() const override { return "RegisterUI"; }
    UI* CreateInstance() const override { return new RegisterUI(); }
    std::string GetLayoutFileName() const override { return "ui/registerui.xml"; }

    // "ConfirmButton": the account check.
    void CheckAccount();
    // "OkButton": the password checks, then the code to the mobile number.
    void RequestCode();
    void OnCancel();

    VC_TextInput* GetNameEdit() const { return m_nameEdit; }
    VC_TextInput* GetPhoneEdit() const { return m_phoneEdit; }
    VC_TextInput* GetPasswordEdit() const { return m_passwordEdit; }
    VC_TextInput* GetConfirmEdit() const { return m_confirmEdit; }
    VC_Control* GetOkButton() const { return m_okButton; }
    VerifyUI* GetVerifyDialog() const { return m_verify.Peek(); }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    std::string TextOf(const VC_TextInput* edit) const;
    void Refuse(int text);

    VC_Control* m_bgPanel { nullptr };
    VC_TextInput* m_nameEdit { nullptr };
    VC_TextInput* m_phoneEdit { nullptr };
    VC_TextInput* m_passwordEdit { nullptr };
    VC_TextInput* m_confirmEdit { nullptr };
    VC_Control* m_verifyLabel { nullptr };
    VC_Label* m_versionLabel { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_confirmButton { nullptr };
    VC_Control* m_phoneButton { nullptr };
    VC_Control* m_scrollBar { nullptr };
    DialogHolder<VerifyUI> m_verify;
};
