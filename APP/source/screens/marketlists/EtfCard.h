#pragma once
// One card of the ETF page's card grids.
#include <string>

struct EtfCard {
    std::string name;
    std::string code;
    bool selected { false };
};
