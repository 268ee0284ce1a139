#pragma once
// One group of the stock pool editor, with its stock chips and the add chip last.
#include "data/StockGroupRecord.h"
#include "Plinth/base/RefCountable.h"
#include "screens/groups/StockEditItem.h"

#include <memory>
#include <string>
#include <vector>

struct StockEditRow {
    std::string name;
    std::string id;
    bool hover { false };
    int sort { 0 }; // after a layout: the place among the live rows from 1, 9999 when deleted
    int y { 0 };
    int height { 0 };
    int nameWidth { 0 };
    bool expanded { false };
    bool deleted { false };
    RefPtr<GameCenter::StockGroup> group; // none for a group made in the editor
    std::vector<std::unique_ptr<StockEditItem>> entries;

    std::vector<std::string> LiveCodes() const
    {
        std::vector<std::string> codes;
        for (const auto& item : entries) {
            if (!item->deleted && !item->IsAddChip())
                codes.push_back(item->code);
        }
        return codes;
    }
};
