#pragma once
// One stock of a group in the group editor (and a stock row of the batch-add dialog).
#include <string>

struct GroupEditStock {
    int y { 0 };
    int height { 0 };
    std::string text; // as the row shows it
    std::string code;
    bool hover { false };
    bool deleted { false };
};
