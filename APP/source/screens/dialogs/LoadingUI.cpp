/*
 * Paints two circling dots while work is under way and asks the user whether to go on when it
 * takes too long. EventBusyIndicator messages raise and lower m_busyCount, and the fade-out starts
 * when it returns to 0. OnShow resets the angles, the countdown and the fade; Update then advances
 * the dots and the countdown, and BgPanel's paint handler draws the dots.
 */
#include "screens/dialogs/LoadingUI.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_FadeCtrl.h"
#include "Plinth/ui/VC_Control.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTurn = 6.283185f;
constexpr float kHalfTurn = 3.1415925f;
// Radians a second.
constexpr float kSpin = 10.0f;
constexpr int kTimeoutText = 1029;

} // namespace

void LoadingUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    if (m_bgPanel) {
        ControlHandlers handlers = m_bgPanel->GetHandlers();
        handlers.OnPaint = [this](VC_Control* sender) { DrawDots(*sender); };
        m_bgPanel->SetHandlers(handlers);
    }
    m_dotPanel = BindControl(*this, "DotPanel");
    m_dotPanel2 = BindControl(*this, "DotPanel2");
    m_msgLabel = BindControl(*this, "MsgLabel");
    // The dots are painted by DrawDots, never as controls of their own.
    for (VC_Control* control : { m_dotPanel, m_dotPanel2, m_msgLabel }) {
        if (control)
            control->Hide();
    }
    CMessageBoxUI::CreateFor(*this, context);
}

void LoadingUI::DrawDots(VC_Control& panel)
{
    panel.GetCanvas().SetClipRect(nullptr);
    // Half the panel's width is the radius on both axes, and the dot's top left corner is put on
    // the circle. A panel 100 wide at left 200 gives centre 250, so angle 0 puts the dot at 300
    // and half a turn at 200.
    const int r = panel.GetWidth() / 2;
    const int cx = panel.GetLeft() + r;
    const int cy = panel.GetTop() + panel.GetHeight() / 2;
    const float radius = static_cast<float>(r);
    const auto place = [&](VC_Control* dot, float angle) {
        if (!dot)
            return;
        dot->SetLeft(static_cast<int>(std::cos(angle) * radius + static_cast<float>(cx)));
        dot->SetTop(static_cast<int>(std::sin(angle) * radius + static_cast<float>(cy)));
    };
    place(m_dotPanel, m_angle1);
    place(m_dotPanel2, m_angle2);
    for (VC_Control* dot : { m_dotPanel, m_dotPanel2 }) {
        if (!dot)
            continue;
        dot->GetCanvas().SetClipRect(nullptr);
        dot->Paint();
    }
}

void LoadingUI::OnShow(bool shown)
{
    if (!shown)
        return;
    m_angle1 = 0.0f;
    // Half a turn apart; Update moves both by the same angle, so they stay opposite.
    m_angle2 = kHalfTurn;
    m_countdown = kTimeout;
    UI_FadeCtrl& fade = GetFadeCtrl();
    fade.SetSpeed(1.0f);
    // StartFadeOut sets this to true, so it must be taken back here or the fade-in would end by
    // hiding the indicator.
    fade.SetHideWhenDone(false);
    // From -1 the indicator stays invisible for its first second: quick answers show nothing.
    fade.Start(m_immediate ? 0.0f : -1.0f, 1.0f);
    fade.ApplyAlpha();
}

void LoadingUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_countdown > 0.0f) {
        m_countdown -= seconds;
        if (m_countdown <= 0.0f) {
            // At 0 the test above fails, so the question is asked once per wait;
            // OnMessageBoxResult starts the next wait.
            m_countdown = 0.0f;
            ShowMessageBox(GetString(kTimeoutText), "MsgTimeOut", MessageBoxRequest::ButtonsOkCancel, 0, true);
        }
    }
    // At 10 radians a second a turn takes about 0.63 seconds. One subtraction brings the angle
    // back as long as a step is shorter than that.
    for (float* angle : { &m_angle1, &m_angle2 }) {
        *angle += kSpin * seconds;
        if (*angle > kTurn)
            *angle -= kTurn;
    }
}

void LoadingUI::OnMessageBoxResult(const MessageBoxRequest& request, int result)
{
    if (request.tag != "MsgTimeOut")
        return;
    // OK keeps waiting (the box asks whether to); any other answer ends the indicator.
    if (result == ResultOk || result == ResultYes) {
        m_countdown = kTimeout;
        return;
    }
    m_busyCount = 0;
    SetVisible(false);
}

void LoadingUI::StartFadeOut()
{
    UI_FadeCtrl& fade = GetFadeCtrl();
    fade.SetSpeed(1.0f);
    fade.SetHideWhenDone(true);
    // Starts from the value reached, so a fade-in cut short turns back without a jump.
    fade.Start(fade.GetCurrent(), 0.0f);
}

void LoadingUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (message.id != EventBusyIndicator)
        return;
    handled = true;
    const std::intptr_t request = message.param2;
    // A param1 of 1 begins a piece of work, any other value ends one. A non-zero param2 identifies
    // the work and is kept in m_pending until its end.
    if (message.param1 == 1) {
        ++m_busyCount;
        if (request) {
            m_pending.push_back(request);
            m_immediate = false;
        } else {
            m_immediate = true;
            // Called directly to restart angles, countdown and fade even if the indicator is
            // already up; m_immediate must be set before, as OnShow reads it.
            OnShow(true);
        }
        SetVisible(true);
        return;
    }
    if (request) {
        const auto found = std::find(m_pending.begin(), m_pending.end(), request);
        // An end whose request is not pending changes nothing, so it cannot lower the count for
        // other work. Two begins with the same value add two entries, and each end removes one.
        if (found == m_pending.end())
            return;
        m_pending.erase(found);
    }
    if (m_busyCount > 0) {
        if (--m_busyCount == 0)
            StartFadeOut();
    } else {
        // An end arriving at count 0 still fades out, and the count does not go below 0.
        StartFadeOut();
    }
}
