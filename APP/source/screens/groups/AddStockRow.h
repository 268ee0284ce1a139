#pragma once
// One watch-list group as the add-stock dialog lists it.
#include "data/StockGroupRecord.h"
#include "Plinth/base/RefCountable.h"

#include <string>

struct AddStockRow {
    int y { 0 };
    int width { 0 };
    int height { 0 };
    bool ticked { false };
    bool holds { false }; // the group held the stock when the dialog was shown
    bool full { false };  // cannot take the stock: it holds the most a group may
    std::string id;
    std::string name;
    RefPtr<GameCenter::StockGroup> group;
};
