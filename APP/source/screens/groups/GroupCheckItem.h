#pragma once
// One row of the new-to-group page: a group with its tick, or a stock found by the code box.
#include "data/StockGroupRecord.h"
#include "Plinth/base/RefCountable.h"

#include <string>
#include <vector>

struct GroupCheckItem {
    int y { 0 };
    int height { 0 };
    bool holds { false };   // the group holds the chosen stock
    bool ticked { false };
    bool changed { false }; // the group must be saved
    std::string id;         // the group's id; a result's stock number
    std::string text;       // the group's name; a result's "number name"
    std::vector<std::string> codes;
    RefPtr<GameCenter::StockGroup> group; // none for the new-group row and for results
};
