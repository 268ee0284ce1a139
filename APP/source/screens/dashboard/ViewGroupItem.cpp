#include "screens/dashboard/ViewGroupItem.h"

#include "screens/groups/WatchListGroupRules.h"

ViewGroupItem::ViewGroupItem(RefPtr<GameCenter::StockGroup> group) : record(std::move(group))
{
    if (!record)
        return;
    id = record->id;
    name = GroupNameWithoutLineFeeds(record->name);
    sort = record->sort;
    stocks = record->editedStockList.empty() ? record->stockList : record->editedStockList;
}
