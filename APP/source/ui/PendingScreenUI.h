#pragma once
// A screen of a later release that another screen hosts in an area of its own (a sub-page, a chart
// beside a list, a popup) or that a detached window shows: it stands under the screen's own class
// name and says that the screen is not available yet, with the screen's title. It fills the area
// its host gives it (embedded) or its window (detached), its layout scaled to the area's width. Shown
// as a popup (modal), a press or Escape closes it.
#include "ui/CustomUI.h"

#include <string>

class PendingScreenUI : public CustomUI {
public:
    PendingScreenUI(std::string className, std::string title, bool embedded = true);

    std::string GetClassName() const override { return m_className; }
    UI* CreateInstance() const override { return new PendingScreenUI(m_className, m_title, m_embedded); }
    std::string GetLayoutFileName() const override { return "ui/pendingscreenui.xml"; }
    bool IsEmbedded() const override { return m_embedded; }

    const std::string& GetTitle() const { return m_title; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    std::string m_className;
    std::string m_title;
    bool m_embedded { true };
};
