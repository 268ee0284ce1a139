#pragma once
// The privacy text, shown as the service terms are.
#include "screens/dialogs/ServiceUI.h"

class PrivacyUI : public ServiceUI {
public:
    std::string GetClassName() const override { return "PrivacyUI"; }
    UI* CreateInstance() const override { return new PrivacyUI(); }
    std::string GetLayoutFileName() const override { return "ui/privacyui.xml"; }
};
