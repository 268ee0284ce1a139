#pragma once
// Windows of the Taiwan trading day. Each predicate reads the Taiwan clock once and compares only
// its hour and minute, so a window that ends at a minute includes every second of it; times of one
// day are compared, never wrapping past midnight. Two calls may straddle a minute boundary.
#include "shell/TradingCalendar.h"

#include <string>

bool IsTaiwanTimeAtOrAfter(int hour, int minute);  // from hour:minute:00 on
bool IsTaiwanTimeAtOrBefore(int hour, int minute); // up to hour:minute:59
bool IsTaiwanTimeBefore(int hour, int minute);     // up to the minute before hour:minute

bool IsTaiwanTime0825To0829(); // pre-opening trial matches, 08:25:00 to 08:29:59
bool IsTaiwanTime0830To0859(); // pre-opening orders, 08:30:00 to 08:59:59
bool IsTaiwanTime1325To1329(); // closing auction, 13:25:00 to 13:29:59
bool IsTaiwanTime0900To1324(); // continuous trading, 09:00:00 to 13:24:59
bool IsTaiwanTime0900To1330(); // the session with its close, 09:00:00 to 13:30:59
// The index future trades continuously: its day session of a trading day, 08:45:00 to 13:44:59, or
// its night session, from 15:00:00 of a trading day to 04:59:59 of the next morning (in the small
// hours, the night of the day before, which runs when that day traded).
bool IsTaiwanFuturesSessionTrading(bool tradingDay, bool dayBeforeTrades);

// The hours in which the trading service's orders move: a weekday's pre-opening orders, session and
// after-hours sessions, 08:30:00 to 14:30:59 (a holiday is not known here).
bool IsTaiwanOrderHours();

// One round of a request asked again every period through the session, from 09:00 to
// endHour:endMinute of a trading day (a screen's poll keeps its rounds in SessionPoll): whether it
// asks now, and the countdown to its next round (0: the poll stops). The round armed by an
// opening, a switch or a retry asks whatever the time; a repeat asks only while the session runs.
// Before the open of a trading day the poll goes on counting towards it instead of stopping, so
// that a page kept open across 09:00 is refreshed through the session; after the end, or on a day
// without trading, it stops.
struct SessionPollRound {
    bool ask = false;
    float next = 0;
};
SessionPollRound NextSessionPollRound(bool repeat, bool tradingDay, int endHour, int endMinute, float period);
// The same for hours that open at openHour:openMinute (the bonds' quote hours from 08:30).
SessionPollRound NextSessionPollRound(
    bool repeat, bool tradingDay, int openHour, int openMinute, int endHour, int endMinute, float period);
// The same for hours that run past midnight, from openHour:openMinute of a trading day to
// endHour:endMinute of the next morning (the index future's night session): up to the end minute
// the night of the day before runs when that day traded; after it the poll counts towards the
// evening's open of a trading day, and on a day without trading it stops.
SessionPollRound NextOvernightPollRound(bool repeat, bool tradingDay, bool dayBeforeTrades, int openHour,
    int openMinute, int endHour, int endMinute, float period);

// The market day whose orders and fills the trading service tells now, as "YYYYMMDD": today from
// 08:30 of a trading day of the calendar, else the trading day before (TradingCalendar::MarketDay;
// with the default calendar a weekday holiday is not known, and on one the day turns at 08:30 all
// the same: a caller with a data hub passes the hub's calendar).
std::string TaiwanMarketDay(const TradingCalendar& calendar = {});
