#pragma once
// One watch-list group as a stock page frame lists it: the data hub's record (held while the item
// lives) and what the frame shows and writes back of it.
#include "data/GameCenter.h"
#include "data/StockGroupRecord.h"

#include "Plinth/base/RefCountable.h"

#include <cstdint>
#include <string>
#include <vector>

class PageframeGroupItem {
public:
    // The record's id, its edited name when it has one (else its name), its sort value and a copy
    // of its stock codes.
    explicit PageframeGroupItem(RefPtr<GameCenter::StockGroup> record);
    // An entry of no watch-list group (a page's own grouping of stocks): empty texts, no stocks.
    PageframeGroupItem() = default;

    RefPtr<GameCenter::StockGroup> group;
    std::string id;
    std::string displayName;
    int32_t sort { 0 };
    bool selected { false };
    // Left out when the groups are written back (set by page frames that list other groups).
    bool excluded { false };
    std::vector<std::string> stockNumbers;
    // Free for the owning page's layout (a strip's x offset and width).
    int32_t stripX { 0 };
    int32_t stripWidth { 0 };
};
