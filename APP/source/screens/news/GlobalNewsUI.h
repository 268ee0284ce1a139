#pragma once
// The news list over the whole window: made (hidden) by the login screens when they hand over to
// the main frame, it follows the window's size and asks for the news whenever it is shown.
#include "screens/news/NewsUI.h"

class GlobalNewsUI : public NewsUI {
public:
    std::string GetClassName() const override { return "GlobalNewsUI"; }
    UI* CreateInstance() const override { return new GlobalNewsUI(); }
    std::string GetLayoutFileName() const override { return "ui/globalnewsui.xml"; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override { }
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;

private:
    VC_Control* m_stdLabel { nullptr };
};
