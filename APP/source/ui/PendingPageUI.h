#pragma once
// A page of the main frame that a later release brings: it stands in the page table under the
// page's own class name, so that navigation by class works, and says that the page is not available
// yet. Its title is the page's menu caption when it has one.
#include "ui/CustomUI.h"

class PendingPageUI : public CustomUI {
public:
    PendingPageUI(std::string className, std::string layoutFile);

    std::string GetClassName() const override { return m_className; }
    UI* CreateInstance() const override { return new PendingPageUI(m_className, m_layoutFile); }
    std::string GetLayoutFileName() const override { return m_layoutFile; }

    void SetTitle(std::string title);
    const std::string& GetTitle() const { return m_title; }

protected:
    void OnCreate(UICreateContext& context) override;

private:
    std::string m_className;
    std::string m_layoutFile;
    std::string m_title;
};
