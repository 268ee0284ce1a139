#pragma once
// One watch-list group as the group views offer it: the data hub's record (held while the item
// lives), its id, its name without line feeds, its sort value and its stock codes (the edited list
// when the record has one, else the loaded one).
#include "data/GameCenter.h"
#include "data/StockGroupRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class ViewGroupItem {
public:
    explicit ViewGroupItem(RefPtr<GameCenter::StockGroup> group);

    RefPtr<GameCenter::StockGroup> record;
    std::string id;
    std::string name;
    int32_t sort { -1 };
    std::vector<std::string> stocks;
};
