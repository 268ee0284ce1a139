#pragma once
// One watch-list group in the batch-add dialog.
#include "data/StockGroupRecord.h"
#include "Plinth/base/RefCountable.h"

#include <string>
#include <vector>

struct BatchGroupRow {
    std::string name;
    std::string id;
    bool hover { false };
    int nameWidth { 0 };
    int sort { 0 }; // after a layout: the place among the live rows from 1, 9999 when deleted
    int y { 0 };
    int height { 0 };
    bool deleted { false };
    bool ticked { false };
    bool full { false }; // cannot take the listed stocks
    RefPtr<GameCenter::StockGroup> group; // none for a group made in the dialog
    std::vector<std::string> codes;       // the record's codes the stock table knows
};
