#pragma once
// The Tav induction page's trigger rows and strategy groups, from the Tav strategy table of the
// string table (text 40200 on, TriggerRows.h): a row as the induction lists make it, except that a
// signal at 14:00 (the day's closing list) carries no time and sorts after the day's timed rows,
// and a strategy the table does not list shows the record's own name in white. Group tab 1 lists the
// table's long strategies (kind 0), tab 2 its short ones (kind 1).
#include "screens/induction/TriggerRows.h"

inline constexpr int kTavStrategyTable = 40200;

bool MakeTavTriggerRow(const GameCenter::StrategyHistory& record, const std::vector<StrategyTitle>& titles,
    TriggerRecord& row);

// The strategies of tab 1 or 2 in table order; none for another tab.
std::vector<SignalType> TavSignalTypes(const std::vector<StrategyTitle>& titles, int tab);
