#pragma once
// The main frame's home page, shown first after login: the application's backdrop over the content
// area, while it brings the member's data in: the watch-list groups first (default groups on the
// first run), then the last match of every stock of the stock table in three chained requests,
// whose records the frame keeps as its quote snapshots. When the last one has answered, the product
// starts (MainFrameHost::StartProduct). Escape here asks whether to log out.
#include "ui/CustomUI.h"

#include <string>

class VC_Control;

class MainUI : public CustomUI {
public:
    std::string GetClassName() const override { return "MainUI"; }
    UI* CreateInstance() const override { return new MainUI(); }
    std::string GetLayoutFileName() const override { return "ui/mainui.xml"; }

    bool IsMatchPassPending() const { return m_matchPassPending; }
    const std::string& GetSecondMatchBody() const { return m_secondMatchBody; }
    const std::string& GetThirdMatchBody() const { return m_thirdMatchBody; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override { }
    void Update(float seconds) override;
    void OnActivate(bool) override { }
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void OnGroupsReply(int code);
    // After a match reply: the snapshots kept, then the next body, or the product's start.
    void OnMatchReply(int code, const std::string* nextBody, int nextMode);
    void SendMatchPass();

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_scrollBar { nullptr };
    VC_Control* m_mainLabel { nullptr };
    std::string m_secondMatchBody;
    std::string m_thirdMatchBody;
    bool m_matchPassPending { false };
};
