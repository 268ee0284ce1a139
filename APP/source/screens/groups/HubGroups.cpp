/*
 * Takes references to the main hub's groups, skipping empty slots, and sorts that separate vector,
 * so the hub's own list keeps its order.
 */
#include "screens/groups/HubGroups.h"

#include "data/GameCenter.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

std::vector<RefPtr<GameCenter::StockGroup>> HubGroupsInOrder()
{
    std::vector<RefPtr<GameCenter::StockGroup>> groups;
    if (GameCenter* hub = MainHub()) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
            if (group)
                groups.push_back(std::move(group));
        }
    }
    // Groups with equal sort values stay in the order the hub lists them.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    return groups;
}
