#pragma once
// Minute bars of the K-line screens from the data hub's minute rows, and the bar a live trade falls
// in. The bars are the program's KBarRecord (or a record derived from it, through BarSpan).
#include "data/GameCenter.h"
#include "shell/BarSpan.h"

#include <string>

// Fills the record part of a minute bar from a row keyed YYYYMMDDhhmm: date = the key, label
// "hh:mm", dateLabel2 "YYYY/MM/DD hh:mm", dateLabel "MM/DD hh:mm", periodLabel = dateLabel on the
// first bar of each hour (hourLabels) or of each day, the prices and volume, and volumeCopy = the
// day's volume up to this bar (counted on from the bar before when it is of the same day). False,
// the bar untouched, for a row whose key is too short.
bool FillMinuteBar(const GameCenter::MinK& row, bool hourLabels, std::string& previousAxisKey, const KBarRecord* before,
    KBarRecord& bar);

// True when the newest bar that has a date is the row of the key: the bars are up to date.
bool NewestBarIs(BarSpan bars, const std::string& key);

// How a session names the minute bar a live trade falls in. A bar is named by its end, counted from
// the session's open; the stock session opens at 09:00, a trade on a bar's boundary closes that bar,
// and bars below 60 minutes stop at 13:30 (the hour bar of 13:00 ends at 14:00). The index
// future's day session opens at 08:45, a trade on a boundary opens the next bar, and every bar
// stops at 13:45.
struct MinuteSlotRule {
    int openHour { 9 };
    int openMinute { 0 };
    int closeSeconds { 16200 };      // the last bar's end, in seconds after the open
    bool closeHourBars { false };    // whether 60-minute bars stop at the close too
    bool boundaryOpensNext { false };

    static MinuteSlotRule Stock() { return {}; }
    static MinuteSlotRule IndexFuture() { return { 8, 45, 18000, true, true }; }
};

// The end of the bar of the given minutes that a trade at hour:minute:second falls in, by the
// session's rule. False before the open and from 14:00 on.
bool LiveMinuteSlot(int minutes, int hour, int minute, int second, int& barHour, int& barMinute,
    const MinuteSlotRule& rule = MinuteSlotRule::Stock());
