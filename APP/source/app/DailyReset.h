#pragma once
// The daily reset: once at each of 08:25:30, 08:30:00, 09:00:00 and 14:45:30 Taiwan time the main
// window's data hub forgets the day's cached lists, every stream is closed and its subscriptions
// dropped, every resting session poll counts again towards the next session, every window is told
// (EventDailyReset) and the market-data token is fetched again.
// A threshold fires only while the program runs past it, never at start-up, and once a day.
#include <ctime>

class GameCenter;

// When the last reset ran, and whether the current time has passed a threshold since.
class DailyResetClock {
public:
    // The last reset time becomes the current Taiwan time.
    void Start();
    // True when a threshold has been passed since the last reset; the time is then recorded as
    // the last reset time.
    bool Check();
    // The rule on its own: whether `now` passes a threshold that `lastReset` has not reached.
    // The hour must match exactly; minute and second are compared separately, so 08:26:10 does
    // not pass 08:25:30 but 08:26:30 does.
    static bool IsDue(const std::tm& now, const std::tm& lastReset);
    // Whether a threshold's moment lies after lastReset and at or before now, however far apart
    // (a machine that slept through it); the rule of a program that ran all along is IsDue.
    static bool PassedBetween(const std::tm& lastReset, const std::tm& now);
    // Back from a sleep: true, the current time then recorded as the last reset, when a threshold
    // passed since the last reset.
    bool CheckAfterSleep();

    const std::tm& GetLastReset() const { return m_lastReset; }

private:
    std::tm m_lastReset {};
};

// Empties the lists of the hub that hold the previous day's data, each under its own lock.
void ClearDailyLists(GameCenter& hub);
// The reset of the main window's data hub and of every stream; the last reset time is the caller's.
void DailyReset();
// Back from a sleep, whose start emptied every stream: the daily reset when one of its moments
// passed meanwhile, otherwise every window told as the reset tells them (EventDailyReset), so that
// every open page, in every window, loads its figures again. True when the daily reset ran.
bool ReloadAfterSleep(DailyResetClock& clock);
