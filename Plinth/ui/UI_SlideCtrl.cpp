#include "Plinth/ui/UI_SlideCtrl.h"

#include "Plinth/ui/UI.h"

#include <algorithm>
#include <cmath>

namespace {

float Distance(float x1, float y1, float x2, float y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

} // namespace

void UI_SlideCtrl::SetSpeed(float startSpeed, float endSpeed)
{
    m_startSpeed = startSpeed;
    m_endSpeed = endSpeed;
}

void UI_SlideCtrl::Start(int fromX, int fromY, int toX, int toY)
{
    m_startX = fromX;
    m_startY = fromY;
    m_endX = toX;
    m_endY = toY;
    m_speed = m_startSpeed;
    m_justStarted = true;
    m_finished = false;
    m_currentX = static_cast<float>(fromX);
    m_currentY = static_cast<float>(fromY);
}

void UI_SlideCtrl::SlideTo(int x, int y)
{
    int px = 0, py = 0;
    m_owner->GetPosition(px, py);
    Start(px, py, x, y);
}

void UI_SlideCtrl::SlideToX(int x)
{
    int px = 0, py = 0;
    m_owner->GetPosition(px, py);
    Start(px, py, x, py);
}

void UI_SlideCtrl::SlideToY(int y)
{
    int px = 0, py = 0;
    m_owner->GetPosition(px, py);
    Start(px, py, px, y);
}

void UI_SlideCtrl::SlideX(int fromX, int toX)
{
    int px = 0, py = 0;
    m_owner->GetPosition(px, py);
    Start(fromX, py, toX, py);
}

void UI_SlideCtrl::SlideY(int fromY, int toY)
{
    int px = 0, py = 0;
    m_owner->GetPosition(px, py);
    Start(px, fromY, px, toY);
}

void UI_SlideCtrl::Finish()
{
    if (m_speed == 0.0f)
        return;
    m_speed = 0.0f;
    m_justStarted = false;
    m_currentX = static_cast<float>(m_endX);
    m_currentY = static_cast<float>(m_endY);
    m_owner->MoveTo(m_endX, m_endY);
    m_finished = true;
}

float UI_SlideCtrl::GetProgress() const
{
    const float total = Distance(float(m_startX), float(m_startY), float(m_endX), float(m_endY));
    if (total <= 0.0f)
        return 0.0f;
    return std::clamp(Distance(float(m_startX), float(m_startY), m_currentX, m_currentY) / total, 0.0f, 1.0f);
}

void UI_SlideCtrl::GetDelta(int& dx, int& dy) const
{
    dx = m_endX - m_startX;
    dy = m_endY - m_startY;
}

void UI_SlideCtrl::Update(float seconds)
{
    const float step = m_justStarted ? 0.0f : std::min(seconds, 0.05f);
    m_justStarted = false;
    if (m_speed == 0.0f) {
        if (m_finished) {
            m_finished = false;
            if (m_hideWhenDone)
                m_owner->SetVisible(false);
        }
        return;
    }
    const float dx = float(m_endX - m_startX);
    const float dy = float(m_endY - m_startY);
    const float total = std::sqrt(dx * dx + dy * dy);
    if (total <= 0.0f) {
        Finish();
        return;
    }
    const float k = m_speed * step / total;
    m_currentX += k * dx;
    m_currentY += k * dy;
    const float covered = Distance(float(m_startX), float(m_startY), m_currentX, m_currentY);
    // A slide that slows to an end speed of 0 only approaches the end: within half a pixel it is
    // there.
    if (covered >= total - 0.5f) {
        Finish();
        return;
    }
    const float t = covered / total;
    m_speed = m_startSpeed + (m_endSpeed - m_startSpeed) * t * t;
    m_owner->MoveTo(static_cast<int>(m_currentX), static_cast<int>(m_currentY));
}
