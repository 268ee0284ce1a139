#pragma once
// The hours of the Taiwan market day as a quote shows them: the one rule by which every screen
// decides whether a quote out of its trading (the stream's trading state 1) shows the last session's
// figures, a pre-opening caption or nothing, and whether a change counts before the open. Only a day
// with a session has a reset, a pre-open and a session: on a day without one (a weekend, a holiday)
// the last session's price, change and volume stand all day, as they do from a session's close to
// the next trading day's 08:25 reset.

#include <cstdint>
#include <string_view>

enum class QuoteHours {
    Closed,      // the last session's figures stand
    Reset,       // 08:25 to 08:29: the last session's figures are gone, the day's not yet in
    PreOpen,     // 08:30 to 08:59: the pre-opening trial matches
    Continuous,  // 09:00 to 13:24: only a regular trade of today counts
    ClosingCall, // 13:25 to 13:29: the closing auction's trial matches
};

// The hours at the Taiwan clock's time (read once), on a day with a session or without.
QuoteHours QuoteHoursAt(bool tradingDay);
// The hours now, with TodayTrades.
QuoteHours QuoteHoursNow();
// Whether today has a session: the main data hub's answer of today, or before it (and after a
// failed ask) the clock and the hub's calendar; without a hub, whether it is a weekday.
bool TodayTrades();
// 08:25 to 08:59 of a trading day: no change counts yet and the day's bars are the last session's.
bool IsBeforeTheOpen(QuoteHours hours);
// Whether a trade of the time text ("YYYY/MM/DD hh:mm:ss" or digits) is the finished session's
// while the reference is already the new day's: from the reset to the open, a trade of a day before
// today. Its lots and change stand beside the new reference no more; the instrument stands at that
// reference with nothing traded, as a page opened after the open of the new day's session shows it.
bool IsFinishedSessionsTrade(std::string_view timeText);

// A trading day's after-close figures (its institutional, margin, main-force and day-trade figures)
// come out at 15:00 of the day. Whether today's are out: from 15:00 of a day with a session.
bool TodaysAfterCloseFiguresOut();
// The moment the newest after-close figures came out, in the Taiwan clock's seconds
// (`TaiwanClock::NowTaiwan`): 15:00 today once they are out, else 15:00 of the last weekday before
// (a holiday among them only makes a page that loaded before it load once more).
int64_t LastAfterCloseRelease();
