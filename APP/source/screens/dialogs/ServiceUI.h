#pragma once
// The service terms: a long text (the layout's document) in a scrolling HTML viewer with links that
// open outside the program, closed with its one button or Escape (result 1 either way). Each show
// starts the text at its top. PrivacyUI is the same dialog for the privacy text.
#include "ui/CustomUI.h"

class VC_HTMLViewer;
class VC_Label;

class ServiceUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ServiceUI"; }
    UI* CreateInstance() const override { return new ServiceUI(); }
    std::string GetLayoutFileName() const override { return "ui/serviceui.xml"; }

    void OnYes();
    // A clicked link of the text, to the user's browser.
    void OnLinkClicked(const std::string& link);

    VC_HTMLViewer* GetDescViewer() const { return m_descHtml; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool active) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    VC_Label* m_mainLabel { nullptr };
    VC_Control* m_yesButton { nullptr };
    VC_HTMLViewer* m_descHtml { nullptr };
};
