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

// The end of the bar of the given minutes that a trade at hour:minute:second falls in (a bar is
// named by its end; the last bar below 60 minutes ends at 13:30). False before 09:00 and from 14:00 on.
bool LiveMinuteSlot(int minutes, int hour, int minute, int second, int& barHour, int& barMinute);
