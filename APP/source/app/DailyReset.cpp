#include "app/DailyReset.h"

#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"
#include "Plinth/base/DateTime.h"
#include "shell/MainWindow.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamControl.h"

#include <iterator>

namespace {

// The last reset lies before the threshold of today (or on another day).
bool IsStale(const std::tm& lastReset, const std::tm& now, int hour, int minute, int second)
{
    return !IsSameDate(lastReset, now) || IsTimeBefore(lastReset, hour, minute, second);
}

struct Threshold {
    int hour, minute, second;
};
constexpr Threshold kThresholds[] = { { 8, 25, 30 }, { 8, 30, 0 }, { 9, 0, 0 }, { 14, 45, 30 } };

} // namespace

void DailyResetClock::Start()
{
    GetTaiwanLocalTime(m_lastReset);
}

bool DailyResetClock::Check()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    if (!IsDue(now, m_lastReset))
        return false;
    m_lastReset = now;
    return true;
}

bool DailyResetClock::IsDue(const std::tm& now, const std::tm& lastReset)
{
    if (now.tm_hour == 9)
        return IsStale(lastReset, now, 9, 0, 0);
    if (now.tm_hour == 8 && now.tm_min >= 30)
        return IsStale(lastReset, now, 8, 30, 0);
    if (now.tm_hour == 8 && now.tm_min >= 25 && now.tm_sec >= 30)
        return IsStale(lastReset, now, 8, 25, 30);
    if (now.tm_hour == 14 && now.tm_min >= 45 && now.tm_sec >= 30)
        return IsStale(lastReset, now, 14, 45, 30);
    return false;
}

bool DailyResetClock::PassedBetween(const std::tm& lastReset, const std::tm& now)
{
    // The newest threshold's moment at or before now: today's latest one passed, or yesterday's last.
    std::tm moment = now;
    bool found = false;
    for (const Threshold& t : kThresholds) {
        if (!IsTimeBefore(now, t.hour, t.minute, t.second)) {
            moment.tm_hour = t.hour;
            moment.tm_min = t.minute;
            moment.tm_sec = t.second;
            found = true;
        }
    }
    if (!found) {
        const Threshold& last = kThresholds[std::size(kThresholds) - 1];
        moment.tm_hour = last.hour;
        moment.tm_min = last.minute;
        moment.tm_sec = last.second;
        AddDays(moment, -1);
    }
    std::tm since = lastReset;
    return DiffTime(moment, since) > 0;
}

bool DailyResetClock::CheckAfterSleep()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    if (!PassedBetween(m_lastReset, now))
        return false;
    m_lastReset = now;
    return true;
}

void ClearDailyLists(GameCenter& hub)
{
    hub.mediaCategoryList.Clear();
    // The 3-, 5-, 10- and 20-day sector summaries (the third to sixth industry lists).
    hub.ClearSectorSummaries();
    hub.marketCalendarList.Clear();
    hub.etf0050Holdings.Set({});
    // The ETF page's cards: which ETFs are hot and chosen is the day's.
    hub.etfStockList.Clear();
    hub.marketCorporateList.Clear();
    hub.corporateLists[1].Clear();
    hub.treasureStockLists[2].Clear();
    hub.lecturerBondList.Clear();
    for (auto& list : hub.marketKLineLists)
        list.Clear();
    hub.surpriseIndexList.Clear();
    hub.netProfileList.Clear();
    hub.treasurySharesList.Clear();
    for (auto& list : hub.netSellBuy10024Lists)
        list.Clear();
    for (auto& list : hub.netSellBuy10025Lists)
        list.Clear();
    hub.overBuyD101List.Clear();
    hub.overBuyD102List.Clear();
    hub.geneStockList.Clear();
    hub.strategyList10030.Clear();
    hub.strategyList10031.Clear();
    hub.conceptList.Clear();
    // The price-volume ranges count back from the day before, which has just become another day.
    for (auto& list : hub.priceVolumeLists)
        list.Clear();
}

void DailyReset()
{
    GameCenter* hub = GetMainDataHub();
    if (hub)
        ClearDailyLists(*hub);
    DisconnectAllStreams(true);
    ResetAllStreams();
    RearmAllSessionPolls();
    BroadcastUiMessage(EventDailyReset, 0, 0);
    if (hub)
        hub->ResetAuthToken();
}

bool ReloadAfterSleep(DailyResetClock& clock)
{
    if (clock.CheckAfterSleep()) {
        DailyReset();
        return true;
    }
    // The sleep's start emptied the records in place, which marks no gap: every page loads again.
    RearmAllSessionPolls();
    BroadcastUiMessage(EventDailyReset, 0, 0);
    return false;
}
