/*
 * Copies a watch-list group's shown fields into a page frame's item; a null record leaves the
 * defaults.
 */
#include "screens/stock/PageframeGroupItem.h"

#include "data/StockGroupRecord.h"

PageframeGroupItem::PageframeGroupItem(RefPtr<GameCenter::StockGroup> record) : group(std::move(record))
{
    if (!group)
        return;
    id = group->id;
    displayName = group->editedName.empty() ? group->name : group->editedName;
    sort = group->sort;
    stockNumbers = group->stockList;
}
