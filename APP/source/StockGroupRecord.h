#pragma once
// A watch-list group of the member.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>
#include <vector>

// One watch-list group: its stocks as loaded and as the user edited them.
class GameCenter::StockGroup : public RefCountable {
public:
    std::string_view KeyText() const { return id; }

    std::string id;
    std::vector<std::string> stockList;
    std::vector<std::string> editedStockList;
};
