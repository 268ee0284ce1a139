#pragma once
// One group of a strategy page's strip: the stock page frame's group entry with what the strategy
// and screening pages keep of it. The strip places it (stripX, stripWidth), paints its displayName
// and compares its id (the group's code) with the page's remembered group.
#include "screens/stock/PageframeGroupItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StrategyGroupItem : public PageframeGroupItem {
public:
    // The page's own mark of the entry: whether its timed request is due on the strategy pages, a
    // stream subscription on others; emptied when the entry is tapped.
    std::string tag;
    // The string-table id of the group's code text (0 when the page names none).
    int32_t textId { 0 };
    // Page-specific: the strategy parameter of a screening group.
    int32_t extra { 0 };
    // 1 to 4: which quarter of the mark picture is painted over the entry; 0 none.
    int32_t mark { 0 };
    // The group offers the history toggle.
    bool hasHistory { false };
    // The group is asked for again on a timer while the market trades.
    bool autoRefresh { false };
};

// The page frame's group list holds a strategy page's entries through their base class, which has
// no virtual destructor: the pages empty it through this, which deletes each entry as what it is.
inline void ClearStrategyItems(std::vector<std::unique_ptr<PageframeGroupItem>>& items)
{
    for (std::unique_ptr<PageframeGroupItem>& item : items)
        delete static_cast<StrategyGroupItem*>(item.release());
    items.clear();
}
