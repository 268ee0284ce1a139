#pragma once
// One cell of the combined-tactics page's condition chooser, placed in the grid of its tab (long
// for even kinds, short for odd ones) in chooser coordinates before scrolling.
#include <string>

struct ConditionCell {
    int x { 0 };
    int width { 0 };
    int y { 0 };
    int height { 0 };
    int kind { 0 };
    int code { 0 };
    int conditionId { 0 };
    std::string label;
    bool ticked { false };
};
