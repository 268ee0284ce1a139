#pragma once
// A screen of a later release that another screen hosts in an area of its own (a sub-page, a chart
// beside a list, a popup) or that a detached window shows, in the one placeholder form (PendingUI)
// with the screen's title. It fills the area its host gives it (embedded) or its window
// (detached). Shown as a popup (modal), a press or Escape closes it.
#include "ui/PendingUI.h"

#include <string>

class PendingScreenUI : public PendingUI {
public:
    PendingScreenUI(std::string className, std::string title, bool embedded = true);

    UI* CreateInstance() const override { return new PendingScreenUI(GetClassName(), GetTitle(), m_embedded); }
    bool IsEmbedded() const override { return m_embedded; }

protected:
    void OnResize(int width, int height) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    bool m_embedded { true };
};
