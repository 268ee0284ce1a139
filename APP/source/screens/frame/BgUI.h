#pragma once
// The window background behind the main frame's pages; it never comes in front of other screens.
#include "ui/CustomUI.h"

class BgUI : public CustomUI {
public:
    std::string GetClassName() const override { return "BgUI"; }
    UI* CreateInstance() const override { return new BgUI(); }
    std::string GetLayoutFileName() const override { return "ui/bgui.xml"; }
    bool IsEmbedded() const override { return false; }

protected:
    void OnCreate(UICreateContext& context) override;
};
