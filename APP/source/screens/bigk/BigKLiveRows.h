#pragma once
// Today's live records of a big-K screen built from its stream's subscription record, and the four
// items per line of its tick lists (newest line first).
#include "shell/KBarRecord.h"
#include "stream/FutureKBar.h"
#include "stream/FutureTick.h"

#include <string>
#include <vector>

// One record per index tick text ("YYYYMMDDhhmmss,price,volume,...,amount,..."): ticks from 14:00
// on are dropped, ticks after 13:30 overwrite the closing record (and are dropped while there is
// none), texts of fewer than six items are skipped.
void BuildIndexLiveBars(const std::vector<std::string>& tickTexts, BarSeries& live);
// time, price, the tick's own amount and the running amount, newest tick first.
std::vector<std::string> IndexTickItems(const BarSeries& live);

// One record per minute K-bar row of the futures session stream, with the running volume; the
// whole-hour rows carry the time-axis marks.
void BuildFutureLiveBars(const std::vector<FutureKBar>& rows, BarSeries& live);
// time of day, price, volume and running volume of the ticks first to last - 1, newest first.
std::vector<std::string> FutureTickItems(const std::vector<FutureTick>& ticks, std::size_t first);
