#pragma once
// The busy indicator of the main window: two dots circling over a small panel, faded in while
// requests are outstanding and faded out when the last one has answered. It polls nothing: it
// counts the busy notices (EventBusyIndicator) that the data hub posts around the requests that
// ask for it and that screens post around work of their own. After 30 seconds on screen it asks
// whether to keep waiting. Made once by the start-up, loaded hidden; main thread only.
#include "ui/CustomUI.h"

#include <cstdint>
#include <deque>

class VC_Control;

class LoadingUI : public CustomUI {
public:
    static constexpr float kTimeout = 30.0f;

    std::string GetClassName() const override { return "LoadingUI"; }
    UI* CreateInstance() const override { return new LoadingUI(); }
    static constexpr const char* kLayoutFile = "ui/loadingui.xml";
    std::string GetLayoutFileName() const override { return kLayoutFile; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    int GetBusyCount() const { return m_busyCount; }
    float GetCountdown() const { return m_countdown; }
    float GetFirstAngle() const { return m_angle1; }
    float GetSecondAngle() const { return m_angle2; }
    std::size_t GetPendingCount() const { return m_pending.size(); }

private:
    void DrawDots(VC_Control& panel);
    void StartFadeOut();

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_dotPanel { nullptr };
    VC_Control* m_dotPanel2 { nullptr };
    VC_Control* m_msgLabel { nullptr };
    float m_angle1 { 0.0f };
    float m_angle2 { 0.0f };
    int m_busyCount { 0 };
    float m_countdown { 0.0f };
    bool m_immediate { false };
    // The requests whose answers are awaited, by identity, in the order they were sent.
    std::deque<std::intptr_t> m_pending;
};
