#pragma once
// The two texts a save of the watch-list groups writes side by side from one list of groups: the
// group array, which the member service takes as the member's whole set of groups ("jsonData" of
// GameCenter::RequestSaveStockGroups), and the pool document {"pool":[...]}, the same groups with
// their ids, which the user profile keeps and GameCenter::LoadStockGroupsFromPoolJson reads back.
//
// Groups and their stocks are numbered from 1 in the order written ("sort", a quoted number).
// Every name, id and stock number is written as a JSON string with its escapes, so both texts are
// valid JSON whatever a name holds.
#include "data/GameCenter.h"
#include "shell/LockedRecordList.h"

#include <string>
#include <string_view>
#include <vector>

class UserProfile;

class StockGroupsDocument {
public:
    StockGroupsDocument();

    void AddGroup(std::string_view name, std::string_view id, const std::vector<std::string>& stocks);

    // "[...]", closed.
    std::string GroupArray() const;
    // "{"pool":[...]}", closed.
    std::string PoolDocument() const;

    // The groups of the hub's list as the user left them, in list order: deleted groups left out,
    // a pending rename or stock edit in place of the loaded name or stocks.
    static StockGroupsDocument FromGroups(LockedRecordList<GameCenter::StockGroup>& groups);
    // Saves every group of the hub: the pool document replaces the profile's, then the array is
    // sent (busy indicator on). The hub's records keep their edits until the saved groups are
    // loaded back, so a failed save loses nothing; its code comes with EventStockGroupsSaved.
    static bool Save(GameCenter& hub, UserProfile& profile, const std::string& tag);

private:
    std::string m_array;
    std::string m_pool;
    int m_count { 0 };
};
