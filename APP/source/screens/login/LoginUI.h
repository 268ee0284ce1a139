#pragma once
// The login screen: the account (the member's phone number) and the password, the remember
// choices, and the ways to registration, password reset, feedback and the contact page. It always
// logs in under the same product; other products are reached from the main frame. Every frame it
// watches the main window's data hub and, when the hub is ready (login state 3), gives way to the
// main frame. Its boxes report rejected input, refused logins, a kick-out, failed market-data
// tokens (the fifth failure logs out) and a failed stock master list (logs out).
#include "ui/CustomUI.h"

class CustomUI;
class EULA_UI;
class MailUI;
class RegisterUI;
class ResetPasswordUI;
class VC_CheckBox;
class VC_Control;
class VC_Label;
class VC_Listbox;
class VC_TextInput;

class LoginUI : public CustomUI {
public:
    // The product every login from this screen takes.
    static constexpr int kProductRow = 2;
    static constexpr int kTokenRetries = 5;
    static constexpr const char* kLayoutFile = "ui/loginui.xml";

    std::string GetClassName() const override { return "LoginUI"; }
    UI* CreateInstance() const override { return new LoginUI(); }
    std::string GetLayoutFileName() const override { return kLayoutFile; }

    // The "ConfirmButton" click, also Enter in the password field.
    void Confirm();
    void OnSelectClicked();
    void OnProductPicked();
    void OnEditKeyDown(VC_Control* control, int key);
    void OnEditTextChanged(VC_Control* control);
    void OnSaveAccountClicked();
    void OnSavePasswordClicked();
    void OnServiceClicked();
    void OnClearDataClicked();
    void OnClearFieldClicked(VC_Control* control);
    void OnRegisterClicked();
    void OnResetClicked();
    void OnEyeClicked();
    void OnContactClicked();
    void FitToMainFrame() override;

    int GetTokenRetries() const { return m_tokenRetries; }
    VC_TextInput* GetPhoneEdit() const { return m_phoneEdit; }
    VC_TextInput* GetCodeEdit() const { return m_codeEdit; }
    VC_Control* GetConfirmButton() const { return m_confirmButton; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // A child dialog made on first use, opened hidden, kept among the screen's children.
    template <typename Dialog>
    Dialog* ChildDialog(Dialog*& slot);
    void OpenMainFrame();
    void FocusField(VC_TextInput* edit);

    VC_Control* m_bgPanel { nullptr };
    VC_Label* m_versionLabel { nullptr };
    VC_Control* m_selectButton { nullptr };
    VC_Control* m_openButton { nullptr };
    VC_Label* m_selectLabel { nullptr };
    VC_Listbox* m_selectListBox { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_TextInput* m_phoneEdit { nullptr };
    VC_TextInput* m_codeEdit { nullptr };
    VC_CheckBox* m_accountButton { nullptr };
    VC_CheckBox* m_pswdButton { nullptr };
    VC_Control* m_serviceButton { nullptr };
    VC_Control* m_confirmButton { nullptr };
    VC_Control* m_clearDataButton { nullptr };
    VC_Control* m_clearPanel0 { nullptr };
    VC_Control* m_clearPanel1 { nullptr };
    VC_Control* m_clearButton0 { nullptr };
    VC_Control* m_clearButton1 { nullptr };
    VC_Control* m_registerButton { nullptr };
    VC_Control* m_resetButton { nullptr };
    VC_Control* m_exitButton { nullptr };
    VC_Control* m_maxButton { nullptr };
    VC_Control* m_normButton { nullptr };
    VC_Control* m_minButton { nullptr };
    VC_Control* m_eyeButton { nullptr };
    VC_Control* m_contactButton { nullptr };
    VC_Control* m_scrollBar { nullptr };
    int m_tokenRetries { kTokenRetries };
    RegisterUI* m_registerDialog { nullptr };
    MailUI* m_mailDialog { nullptr };
    ResetPasswordUI* m_resetDialog { nullptr };
    EULA_UI* m_termsDialog { nullptr };
};
