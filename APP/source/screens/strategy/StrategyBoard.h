#pragma once
// One saved strategy as the combined-tactics page lists it: a board of its name over its
// conditions, placed in the board list's content before scrolling.
#include "screens/strategy/SelectedCondition.h"

#include <string>
#include <vector>

struct StrategyBoard {
    int y { 0 };
    int height { 0 };
    std::vector<SelectedCondition> conditions;
    std::string uid;
    std::string name;
    std::string tactics;
    bool selected { false };
    bool editable { false };
    bool deleted { false };
};
