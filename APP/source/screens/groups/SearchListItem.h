#pragma once
// One row of the search dialog's history.
#include <string>

struct SearchListItem {
    int y { 0 };
    int height { 0 };
    std::string code;
    std::string name;
};
