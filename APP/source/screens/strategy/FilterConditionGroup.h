#pragma once
// A category group of the filter editor's condition list: its header (title, open state) and its
// rows, in list coordinates.
#include "screens/strategy/FilterConditionItem.h"

#include <memory>
#include <string>
#include <vector>

struct FilterConditionGroup {
    int top { 0 };
    int height { 0 };
    std::string title;
    int categoryIndex { 0 };
    std::vector<std::unique_ptr<FilterConditionItem>> rows;
    bool expanded { false };
};
