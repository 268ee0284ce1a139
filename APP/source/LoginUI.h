#pragma once
// The login screen. This build has only its frame: it says that signing in is not available yet.
#include "CustomUI.h"

class LoginUI : public CustomUI {
public:
    std::string GetClassName() const override { return "LoginUI"; }
    UI* CreateInstance() const override { return new LoginUI(); }
    std::string GetLayoutFileName() const override { return "ui/loginui.xml"; }
};
