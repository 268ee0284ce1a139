#pragma once
// A saved tactic as a row of the filter editor's tactic list.
#include "data/GameCenter.h"
#include "data/GeneRecords.h"

#include <string>

struct FilterTacticRow {
    int top { 0 };
    int height { 0 };
    std::string id;
    std::string title;
    RefPtr<GameCenter::GeneTactics> tactic;
    // The row of the tactic in the editor; its button is drawn down.
    bool selected { false };
};
