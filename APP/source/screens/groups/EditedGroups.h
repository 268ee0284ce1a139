#pragma once
// The group editors' rows against the hub's groups they were loaded from. A row has a name, an id,
// a sort place, a deleted mark, the group it came from (none for one made in the editor) and
// LiveCodes(), its stocks not deleted, in order.
#include "data/StockGroupRecord.h"
#include "data/StockGroupsDocument.h"
#include "Plinth/base/RefCountable.h"
#include "screens/groups/HubGroups.h"
#include "screens/groups/WatchListGroupRules.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The sort place a deleted row takes, behind every live one.
inline constexpr int kDeletedGroupSort = 9999;

// An editor's row of one of the hub's groups: its name without line feeds, id, sort place, deleted
// mark and the group itself.
template <typename Row>
std::unique_ptr<Row> RowOfGroup(RefPtr<GameCenter::StockGroup> group)
{
    auto row = std::make_unique<Row>();
    row->name = GroupNameWithoutLineFeeds(group->name);
    row->id = group->id;
    row->sort = group->sort;
    row->deleted = group->deleted;
    row->group = std::move(group);
    return row;
}

// Stacks the live rows from y 0 in their order, height(row) giving each one's height (and laying out
// what it holds), numbers their sort places from 1 and puts the deleted rows last. Answers the
// height of the stack.
template <typename Rows, typename Height>
int StackLiveRows(Rows& rows, Height&& height)
{
    int y = 0;
    int count = 0;
    for (auto& row : rows) {
        if (row->deleted) {
            row->sort = kDeletedGroupSort;
            continue;
        }
        row->sort = ++count;
        row->y = y;
        row->height = height(*row);
        y += row->height;
    }
    std::stable_sort(std::begin(rows), std::end(rows), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    return y;
}

// The codes run together, as the editors compare two stock lists.
inline std::string JoinedCodes(const std::vector<std::string>& codes)
{
    std::string out;
    for (const std::string& code : codes)
        out += code;
    return out;
}

// Whether saving the rows would change the groups: a new live row, or a loaded row deleted,
// renamed, moved or with other stocks.
template <typename Rows>
bool GroupsEdited(const Rows& rows)
{
    for (const auto& row : rows) {
        if (!row->group) {
            if (!row->deleted)
                return true;
            continue;
        }
        if (row->deleted || row->name != row->group->name || row->sort != row->group->sort
            || JoinedCodes(row->LiveCodes()) != JoinedCodes(row->group->stockList))
            return true;
    }
    return false;
}

// The groups document of the live rows, in their order.
template <typename Rows>
StockGroupsDocument LiveGroupsDocument(const Rows& rows)
{
    StockGroupsDocument document;
    for (const auto& row : rows) {
        if (!row->deleted)
            document.AddGroup(row->name, row->id, row->LiveCodes());
    }
    return document;
}
