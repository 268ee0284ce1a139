#pragma once
// One entry of a trigger list's strategy-type list: the strategy id (or title) a row must carry and
// the text the list shows.
#include <string>

struct SignalType {
    std::string strategyId;
    std::string listText;
    // The rows' title the type matches where titles name the types (the LM product's signals).
    std::string title;
};
