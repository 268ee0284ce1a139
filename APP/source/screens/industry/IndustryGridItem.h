#pragma once
// One cell of the industry page's concept or business-group grid.
#include <string>

struct IndustryGridItem {
    std::string name;
    bool selected { false };
};
