#pragma once
// The feedback form as the settings page shows it: it stays open after a successful send (the
// message is emptied) and its background fills the function area it is given.
#include "screens/dialogs/MailUI.h"

class SettingMailUI : public MailUI {
public:
    std::string GetClassName() const override { return "SettingMailUI"; }
    UI* CreateInstance() const override { return new SettingMailUI(); }
    std::string GetLayoutFileName() const override { return "ui/settingmailui.xml"; }

protected:
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnResize(int width, int height) override;
};
