#pragma once
// One entry of a trigger list's strategy-type list: the strategy id a row must carry and the text
// the list shows.
#include <string>

struct SignalType {
    std::string strategyId;
    std::string listText;
};
