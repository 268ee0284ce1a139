#pragma once
// One option of the option list popup: the caption shown, the value the caller gets back, its row's
// top in list coordinates and whether it is drawn highlighted.
#include <string>

struct OptionListItem {
    int y { 0 };
    std::string caption;
    std::string value;
    bool selected { false };
};
