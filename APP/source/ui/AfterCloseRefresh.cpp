#include "ui/AfterCloseRefresh.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "ui/QuoteHours.h"

void AfterCloseRefresh::Filled(const std::string& day)
{
    if (day.empty() || day != m_day || m_loadedAt == 0)
        m_loadedAt = TaiwanClock::NowTaiwan();
    m_day = day;
}

bool AfterCloseRefresh::Due(float seconds)
{
    if (m_loadedAt == 0)
        return false;
    // The wait runs on while an ask is out (the screen shows no day meanwhile).
    if (m_olderWait > 0)
        m_olderWait -= seconds;
    const bool loadedBefore = m_loadedAt < LastAfterCloseRelease();
    // Today's date is read only when the wait allows an ask.
    const auto olderDay = [this] { return !m_day.empty() && TodaysAfterCloseFiguresOut() && m_day < GetTaiwanDateString(); };
    if (!loadedBefore && (m_olderWait > 0 || !olderDay()))
        return false;
    m_olderWait = kOlderFiguresRetrySeconds;
    m_loadedAt = TaiwanClock::NowTaiwan();
    return true;
}

void AfterCloseRefresh::Clear()
{
    m_day.clear();
    m_loadedAt = 0;
    m_olderWait = 0;
}
