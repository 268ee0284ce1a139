#pragma once
// The group editors' rows against the hub's groups they were loaded from. A row has a name, an id,
// a sort place, a deleted mark, the group it came from (none for one made in the editor) and
// LiveCodes(), its stocks not deleted, in order.
#include "data/StockGroupsDocument.h"

#include <string>
#include <vector>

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
