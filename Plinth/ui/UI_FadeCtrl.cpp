#include "Plinth/ui/UI_FadeCtrl.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/VC_Control.h"

#include <algorithm>
#include <cmath>

namespace {

int g_running = 0;

} // namespace

UI_FadeCtrl::~UI_FadeCtrl()
{
    SetRate(0.0f);
}

int UI_FadeCtrl::RunningCount()
{
    return g_running;
}

void UI_FadeCtrl::SetRate(float rate)
{
    if ((m_rate != 0.0f) != (rate != 0.0f))
        g_running += rate != 0.0f ? 1 : -1;
    m_rate = rate;
}

void UI_FadeCtrl::Start(float from, float to)
{
    m_from = m_current = from;
    m_to = to;
    SetRate(from == to ? 0.0f : m_speed);
    m_justStarted = true;
    if (m_rate == 0.0f && m_hideWhenDone) {
        m_owner->SetVisible(false);
        m_current = 1.0f;
        ApplyAlpha();
    }
}

void UI_FadeCtrl::Finish()
{
    if (m_rate == 0.0f)
        return;
    SetRate(0.0f);
    m_justStarted = false;
    if (m_hideWhenDone) {
        m_owner->SetVisible(false);
        m_current = 1.0f;
    }
    ApplyAlpha();
    m_current = m_to;
}

void UI_FadeCtrl::ApplyAlpha()
{
    const float alpha = std::isnan(m_current) ? 1.0f : std::clamp(m_current, 0.0f, 1.0f);
    LayoutProject& layout = m_owner->GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        if (control && std::find(m_exclusions.begin(), m_exclusions.end(), control) == m_exclusions.end())
            control->GetCanvas().alpha = alpha;
    }
}

void UI_FadeCtrl::Update(float seconds)
{
    const float step = m_justStarted ? 0.0f : seconds;
    m_justStarted = false;
    if (m_rate == 0.0f)
        return;
    float span = m_to - m_from;
    float progress = 0.0f;
    if (span > 0.0f) {
        m_current += m_rate * step;
        progress = m_current - m_from;
    } else {
        span = -span;
        m_current -= m_rate * step;
        progress = m_from - m_current;
    }
    if (progress >= span)
        Finish();
    else
        ApplyAlpha();
}
