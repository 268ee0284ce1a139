#pragma once
// A watch-list group of the member.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TreeNode;

// One watch-list group: its stocks as loaded and as the user edited them. The group screens edit
// the record in place; the lock of the list that holds it is theirs to take.
class GameCenter::StockGroup : public RefCountable {
public:
    // "name", "id" and "sort" (a missing one reads as an empty text, and is added to the node),
    // then the stock numbers of every "stockList" entry in document order.
    void ReadJson(TreeNode& node);
    // Whether the group has edits to save: it was deleted, renamed, or its stocks differ from the
    // loaded ones. The stock lists are compared as their texts run together.
    bool IsChanged() const;
    // Drops the edits and the deletion; the group counts as loaded.
    void ResetEdit();

    std::string_view KeyText() const { return id; }

    std::string id;
    std::string name;
    int32_t sort { -1 };
    std::vector<std::string> stockList;
    bool deleted { false };
    std::string editedName;                   // empty: no rename pending
    std::vector<std::string> editedStockList; // empty: no stock edit pending
    bool stocksLoaded { false };
};
