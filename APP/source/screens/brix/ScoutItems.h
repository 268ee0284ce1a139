#pragma once
// The rows of the Brix scout list: the stock's pool-history signals of its long and short topics,
// read with the strategy list's row reader, numbered and badged per day and shown newest first.
#include "screens/brix/StrategyRow.h"

#include <cstdint>
#include <string>
#include <vector>

struct ScoutItem {
    // The date, the time with its suffix, the badge (the day's run of the side's letters so far, in
    // name), price, change and colour, and the type (in kind); y, height and the date header are
    // the layout's.
    StrategyRow row;
    // The text of the type's side and period, or text 0 for a type of neither side or period.
    std::string typeText;
    // The row's place within its day, from 1.
    int32_t ordinal { 0 };
};

// The text id of a type: a long type's period from its fifth character, a short type's from its
// sixth ("long30", "short120"); 0 for any other type or period.
int ScoutTypeTextId(const std::string& type);

// Both topics' rows, badged and numbered per day in time order, then newest first; none for
// bodies that are not JSON.
std::vector<ScoutItem> BuildScoutItems(const std::string& longHistory, const std::string& shortHistory,
    const std::string& timeSuffix);
