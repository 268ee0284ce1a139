#pragma once
// The terms of use, an HTML document from the layout, with OK and Cancel. The login screen shows
// it before the registration dialog and opens that dialog only when the terms close with OK
// (result 1); Cancel and the go-back message close them with result 2. Links open outside.
#include "ui/CustomUI.h"

class VC_Control;
class VC_HTMLViewer;

class EULA_UI : public CustomUI {
public:
    std::string GetClassName() const override { return "EULA_UI"; }
    UI* CreateInstance() const override { return new EULA_UI(); }
    std::string GetLayoutFileName() const override { return "ui/eulaui.xml"; }

    void OnOk();
    void OnCancel();
    void OnLinkClicked(const std::string& link);

    VC_HTMLViewer* GetDescViewer() const { return m_descHtml; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_HTMLViewer* m_descHtml { nullptr };
};
