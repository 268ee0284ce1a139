#pragma once
// One row of the industry list's ranked lists: the sector, the figure it is ranked by, that figure
// as shown, and the sector's change as shown.
#include <string>

struct IndustryListRow {
    std::string name;
    float value { 0 };
    std::string valueText;
    std::string changeText;
};
