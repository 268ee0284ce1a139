#pragma once
// An analysis tab that a later release brings: it stands in a stock page frame's tab map under
// the tab's own class name, so that the strip finds it by that name, and says that the tab is not
// available yet, with the tab's caption as its title. It fills whatever area the page frame gives
// it, its layout scaled to the area's width.
#include "ui/CustomUI.h"

#include <string>

class PendingTabUI : public CustomUI {
public:
    explicit PendingTabUI(std::string className);

    std::string GetClassName() const override { return m_className; }
    UI* CreateInstance() const override { return new PendingTabUI(m_className); }
    std::string GetLayoutFileName() const override { return "ui/pendingtabui.xml"; }

    void SetTitle(std::string title);
    const std::string& GetTitle() const { return m_title; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;

private:
    std::string m_className;
    std::string m_title;
};
