#pragma once
// A request asked again every period through the session of a trading day, from its open (09:00
// unless told) to an end minute: the one rule of every screen that keeps a figure fresh while the
// market trades.
//
// A round started by the screen (its opening, a pick, a switch, a retry) asks whatever the time.
// Its repeats ask only in the session: before the open of a trading day the poll goes on counting
// towards it; after the end, or on a day without trading, it rests. A resting poll wakes by itself
// when the Taiwan day turns, at the daily reset and after a sleep (RearmAllSessionPolls), and when a
// day it took for one without trading turns out to trade, and counts again towards the session: a
// page shown before 09:00, or kept open from one day to the next, is asked again through every
// session it stays open for. Only Stop (the screen hidden, its subject gone) ends the poll for good.
//
// A session whose end comes before its open runs past midnight (the index future's night session,
// 15:00 of a trading day to 05:00 of the next morning): up to its end minute the session of the
// day before is the one that runs, and it runs only when that day traded.
#include <cstdint>

class SessionPoll {
public:
    // A poll of the stock market's session, from 09:00 to the end minute (included).
    SessionPoll(float period, int endHour, int endMinute)
        : m_period(period), m_endHour(endHour), m_endMinute(endMinute)
    {
    }
    // A poll of a session that opens at another minute (the bonds' quote hours from 08:30), or
    // that ends the next morning (an end before the open).
    SessionPoll(float period, int openHour, int openMinute, int endHour, int endMinute)
        : m_period(period), m_openHour(openHour), m_openMinute(openMinute), m_endHour(endHour), m_endMinute(endMinute)
    {
    }

    // The screen's own round, asked after the delay whatever the time (0: on the next Tick).
    void Start(float delay = 0);
    // A round due after the delay that asks only in the session (a reply that arms the next one).
    void Repeat(float delay);
    // A retry: a started round within the delay; one already counting and due sooner keeps its time.
    void StartWithin(float delay);
    // The round after the one that asked now comes after the delay instead of the period (a poll
    // whose rounds keep to marks of the clock); nothing while the poll rests or is stopped.
    void DelayNext(float delay);
    // The poll ends until it is started again.
    void Stop();

    // Runs the countdown by the frame's seconds: true when the request is to be sent now. The
    // trading day is the screen's hub's answer for today; a session that runs past midnight also
    // takes whether the day before traded (its night is the one of the small hours).
    bool Tick(float seconds, bool tradingDay, bool dayBeforeTrades = false);
    // Whether the session runs past midnight into the next morning.
    bool Overnight() const { return m_endHour * 60 + m_endMinute < m_openHour * 60 + m_openMinute; }

    // The round the last Tick asked for was a repeat of the one before (the period's, or one armed
    // by Repeat), not a round the screen started: it asked again for what the screen shows.
    bool AskedAgain() const { return m_askedAgain; }
    // Counting towards a round (in or before the session).
    bool Counting() const { return m_state == State::Counting; }
    // Resting after the session until the day turns.
    bool Resting() const { return m_state == State::Resting; }
    // The seconds to the next round, 0 while it rests or is stopped.
    float Countdown() const { return m_state == State::Counting ? m_countdown : 0.0f; }
    float Period() const { return m_period; }
    // Another end of the session (a market whose session runs longer), from the next round on.
    void SetEnd(int endHour, int endMinute)
    {
        m_endHour = endHour;
        m_endMinute = endMinute;
    }

private:
    enum class State { Stopped, Counting, Resting };
    bool WokenSinceRest(bool tradingDay) const;

    float m_period;
    int m_openHour { 9 };
    int m_openMinute { 0 };
    int m_endHour;
    int m_endMinute;
    State m_state { State::Stopped };
    float m_countdown { 0 };
    bool m_repeat { false };
    bool m_askedAgain { false };
    int64_t m_restDay { 0 };
    unsigned m_restEpoch { 0 };
    bool m_restTradingDay { false };
};

// The daily reset and a wake from a sleep: every resting poll of every window counts again towards
// the next session from its next Tick.
void RearmAllSessionPolls();
// How often the polls were armed again so (each daily reset's message comes with it): a screen
// hidden through a reset, which ignored its message, tells by it that what it took before is of the
// day before.
unsigned SessionRearmCount();
