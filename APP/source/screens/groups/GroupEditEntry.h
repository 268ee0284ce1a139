#pragma once
// One watch-list group in the group editor.
#include "data/StockGroupRecord.h"
#include "Plinth/base/RefCountable.h"
#include "screens/groups/GroupEditStock.h"

#include <memory>
#include <string>
#include <vector>

struct GroupEditEntry {
    std::string name;
    std::string id;
    bool hover { false };
    int sort { 0 }; // after a layout: the place among the live entries from 1, 9999 when deleted
    int y { 0 };
    int height { 0 };
    bool selected { false };
    bool deleted { false };
    RefPtr<GameCenter::StockGroup> group; // none for a group made in the editor
    std::vector<std::unique_ptr<GroupEditStock>> stocks;
    int stocksHeight { 0 };

    // The codes of the stocks not deleted, in order.
    std::vector<std::string> LiveCodes() const
    {
        std::vector<std::string> codes;
        for (const auto& stock : stocks) {
            if (!stock->deleted)
                codes.push_back(stock->code);
        }
        return codes;
    }
};
