#pragma once
// One tab of the information page's category strip: its place along the strip and its category.
#include <string>

struct InformationGroupItem {
    int x { 0 };
    int width { 0 };
    std::string categoryId;
    std::string name;
    bool selected { false };
};
