#pragma once
// The settings page of the main frame's menu: a column of function buttons and, beside them, the
// function area ("BgBasePanel") in which the chosen function's dialog stands: the password change,
// the feedback form and the update history. Below the buttons: the social-network page of the
// edition, the blog (edition 6 only), the version and the logged-in account.
//
// The dialog of the current function (the first at the start) appears on the page's first frame
// after it is shown; choosing another function hides the one before; hiding the page hides them all.
#include "screens/frame/SettingFunction.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class VC_Label;

class SettingPageframeUI : public CustomUI {
public:
    static constexpr int kBlogEdition = 6;

    SettingPageframeUI();
    ~SettingPageframeUI() override;

    std::string GetClassName() const override { return "SettingPageframeUI"; }
    UI* CreateInstance() const override { return new SettingPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/settingpageframeui.xml"; }
    void FitToMainFrame() override;

    // Null chooses none: every dialog hidden, no button down.
    void SelectFunction(VC_Control* button);
    void OnFacebookButton();
    void OnBlogButton();

    // The address the social-network button opens for an edition (editions 3 and 5 share one).
    static std::string SocialPageFor(int edition);

    int GetCurrentFunction() const { return m_current; }
    // The dialog of a function, loaded or not; null for an index out of range.
    CustomUI* GetFunctionDialog(int index) const;
    bool IsFunctionShown(int index) const;
    VC_Control* GetFunctionButton(int index) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void PlaceDialog(CustomUI& dialog);

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_bgBasePanel { nullptr };
    VC_Control* m_facebookButton { nullptr };
    VC_Control* m_blogButton { nullptr };
    VC_Label* m_versionLabel { nullptr };
    VC_Label* m_accountLabel { nullptr };
    VC_Control* m_specialLabel { nullptr };
    VC_Control* m_label0 { nullptr };
    VC_Control* m_menuPanel { nullptr };
    VC_Control* m_menuLine { nullptr };
    std::vector<SettingFunction> m_functions;
    int m_current { 0 };
};
