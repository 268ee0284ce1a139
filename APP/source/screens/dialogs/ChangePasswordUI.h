#pragma once
// The password change of a logged-in member: the new password twice, checked here (at least eight
// ASCII letters and digits, both entries equal) before the member service is asked; on success the
// profile keeps the new password. The settings page shows it in its function area. The password
// sent is kept until its answer, which is taken also when the page was left meanwhile: the profile
// keeps the password the service accepted, whatever the fields hold by then.
#include "ui/CustomUI.h"

#include <optional>
#include <string>

class VC_Control;
class VC_TextInput;

class ChangePasswordUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ChangePasswordUI"; }
    UI* CreateInstance() const override { return new ChangePasswordUI(); }
    std::string GetLayoutFileName() const override { return "ui/changepasswordui.xml"; }

    // The "OkButton" click: the local checks, then the request.
    void Submit();
    void ClearFields();

    VC_TextInput* GetNewCodeEdit() const { return m_newCodeEdit; }
    VC_TextInput* GetCheckCodeEdit() const { return m_checkCodeEdit; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    VC_Control* m_bgPanel { nullptr };
    VC_TextInput* m_newCodeEdit { nullptr };
    VC_TextInput* m_checkCodeEdit { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_mainLabel { nullptr };
    // The new password of the change on its way.
    std::optional<std::string> m_sent;
};
