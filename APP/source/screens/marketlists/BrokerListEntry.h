#pragma once
// One cell of the broker page's branch grid.
#include <string>

struct BrokerListEntry {
    std::string name;
    std::string code;
    bool selected { false };
};
